// Libros hechos antes de que las cuentas del plan y las plantillas de asientos llevaran versión:
// sin sus disparadores, lo que otro puesto escribe no avanza nada y un cambio sobre lo viejo
// pasaría. Al abrirlos los reciben, y desde entonces lo viejo se rehúsa.
#include <gtest/gtest.h>

#include <string>

#include "app/schema/Schema.h"
#include "app/schema/Versiones.h"
#include "ledger/motor/PlanCuentas.h"
#include "payments/motor/Plantillas.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"

namespace {

using namespace tv::motor;

class VersionesAlAbrir : public admin::Instalacion {
 protected:
  // Otro puesto: su propia conexión a los mismos libros.
  void OtroPuesto(const std::string& sql) {
    tv::db::Connection otro(tv::db::IsServerLocation(libros) ? libros : libros + "/");
    otro.Exec(sql);
  }
};

TEST_F(VersionesAlAbrir, PlanYPlantillasDeLibrosAnterioresRehusanLoViejoTrasAbrirse) {
  ASSERT_TRUE(CrearCuenta(libros, {"970505", "Base"}).Grabado());
  Ejecutar(libros, "INSERT INTO asientosProgCfg (iAstoProg, nAstoProg, descDocu) VALUES (1, 'Base', 'CE')");
  {
    auto conn = tv::db::ConnectionFor(libros.c_str());
    tv::db::Catalog cat(*conn);
    for (const char* tabla : {"PL", "asientosProgCfg", "asientosprog"})
      for (const char* cuando : {"alta", "cambio", "baja"})
        cat.DropTrigger(std::string(tv::schema::kTablaVersionesDoc) + "_" + tabla + "_" + cuando);
  }
  // Así estaban: lo que escribe otro no cambia la versión.
  long long cuenta = VersionCuenta(libros, "970505");
  OtroPuesto("UPDATE PL SET nombcuen='Otro' WHERE numecuen='970505'");
  ASSERT_EQ(VersionCuenta(libros, "970505"), cuenta);

  tv::schema::UpgradeBooks(libros);  // lo que hace el programa al abrirlos

  cuenta = VersionCuenta(libros, "970505");
  long long plantilla = VersionPlantilla(libros, 1);
  OtroPuesto("UPDATE PL SET nombcuen='Otro puesto' WHERE numecuen='970505'");
  OtroPuesto("UPDATE asientosProgCfg SET nAstoProg='Otro puesto' WHERE iAstoProg=1");
  CambioCuenta c;
  c.codigo = "970505";
  c.versionTraida = cuenta;
  c.nombre = "Mio";
  EXPECT_EQ(CambiarCuenta(libros, c).Texto(), kDocumentoModificado);
  CambioPlantilla p;
  p.numero = 1;
  p.versionTraida = plantilla;
  p.nombre = "Mio";
  EXPECT_EQ(CambiarPlantilla(libros, p).Texto(), kDocumentoModificado);
  LineaPlantilla l;
  l.numero = 1;
  l.versionTraida = plantilla;
  l.cuenta = "970505";
  EXPECT_EQ(GrabarLineaPlantilla(libros, l).Texto(), kDocumentoModificado);
  EXPECT_EQ(Valor(libros, "SELECT nombcuen FROM PL WHERE numecuen='970505'"), "Otro puesto");
  EXPECT_EQ(Valor(libros, "SELECT nAstoProg FROM asientosProgCfg WHERE iAstoProg=1"), "Otro puesto");
  EXPECT_EQ(Valor(libros, "SELECT count(*) FROM asientosprog"), "0");

  // Traídos de nuevo, se graban.
  c.versionTraida = VersionCuenta(libros, "970505");
  EXPECT_TRUE(CambiarCuenta(libros, c).Grabado());
  p.versionTraida = VersionPlantilla(libros, 1);
  Resultado r = CambiarPlantilla(libros, p);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  l.versionTraida = r.version;
  EXPECT_TRUE(GrabarLineaPlantilla(libros, l).Grabado());
  EXPECT_EQ(Valor(libros, "SELECT nombcuen FROM PL WHERE numecuen='970505'"), "Mio");
  EXPECT_EQ(Valor(libros, "SELECT nAstoProg || numeCuen FROM asientosProgCfg c, asientosprog l WHERE "
                          "c.iAstoProg=l.iAstoProg"),
            "Mio970505");
}

}  // namespace
