// Una escritura masiva y una grabación del diario en dos puestos (dos procesos) sobre los mismos
// libros, a la vez o una después de la otra: el documento traído antes del cambio masivo no se
// graba encima de él, y ninguna línea queda con la cuenta cambiada.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ledger/motor/CambioCodigoCuenta.h"
#include "ledger/motor/CambioMasivoCuenta.h"
#include "ledger/motor/DocumentoManual.h"
#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/Tercero.h"
#include "platform/db/Engine.h"
#include "platform/forms/Headless.h"
#include "support/Instalacion.h"
#include "support/Puestos.h"

namespace {

class MasivosPuestos : public admin::Instalacion {
 protected:
  void SetUp() override {
    admin::Instalacion::SetUp();
    Ejecutar(libros, "INSERT INTO TC (CedulaNIT, nombre, tipoDocumento) VALUES ('A1', 'PRIMERO', '1')");
    Ejecutar(libros, "INSERT INTO PL (numecuen, nombcuen) VALUES ('110505', 'CAJA')");
    Ejecutar(libros,
             "INSERT INTO MVT (descdocu, numedocu, numecuen, cedulanit, debito, credito, fecha) VALUES "
             "('CE', '1', '110505', 'A1', 100, 0, '2026-03-01'), ('CE', '1', '111005', NULL, 0, 100, '2026-03-01')");
  }
};

// Cada escritura masiva deja sin la cuenta (o el tercero) viejo todas las líneas.
struct Masiva {
  const char* nombre;
  const char* quedaVieja;  // cuenta las líneas que aún tienen lo viejo
};
const Masiva kMasivas[] = {
    {"cambio masivo", "SELECT count(*) FROM MVT WHERE numecuen='110505'"},
    {"cambio de codigo", "SELECT count(*) FROM MVT WHERE numecuen='110505'"},
    {"tercero", "SELECT count(*) FROM MVT WHERE cedulanit='A1'"},
};

TEST_F(MasivosPuestos, LaGrabacionTraidaAntesDeLaMasivaNoLaDeshace) {
  int ronda = 0;
  bool primera = true;
  for (const Masiva& m : kMasivas) {
    for (const char* turno : {"juntos", "masiva primero", "diario primero"}) {
      for (int vez = 0; vez < 2; ++vez) {
        ++ronda;
        // Cada ronda sobre libros nuevos.
        if (!primera) {
          TearDown();
          SetUp();
        }
        primera = false;
        std::string cita = dir + "/cita-masiva-" + std::to_string(ronda);
        ASSERT_TRUE(prueba::DosPuestos("PuestoMasivo.GrabaOCambia", {dir, libros, cita},
                                       {std::string("TV_MASIVA=") + m.nombre, std::string("TV_TURNO=") + turno}));
        std::string diario = prueba::LeerTexto(cita + "/mensaje-1"), masiva = prueba::LeerTexto(cita + "/mensaje-2");
        SCOPED_TRACE(std::string(m.nombre) + ", " + turno + ": [" + diario + "] / [" + masiva + "]");
        EXPECT_EQ(masiva, "grabado");
        std::string t = turno;
        std::string esperado = t == "masiva primero" ? tv::motor::kDocumentoModificado
                               : t == "diario primero" ? "grabado"
                                                       : diario;
        EXPECT_EQ(diario, esperado);
        EXPECT_TRUE(diario == "grabado" || diario == tv::motor::kDocumentoModificado);
        EXPECT_EQ(Valor(libros, m.quedaVieja), "0");
        EXPECT_EQ(Valor(libros, "SELECT CAST(sum(debito) AS INTEGER) FROM MVT WHERE descdocu='CE' AND numedocu='1'"),
                  diario == "grabado" ? "200" : "100");
      }
    }
  }
}

}  // namespace

// Un puesto: el 1 trae CE 1 y lo graba por 200 con las mismas cuentas y tercero; el 2 hace la
// escritura masiva. "masiva primero" y "diario primero" ordenan las dos escrituras; "juntos"
// las suelta a la vez. Deja lo que se le dijo.
TEST(PuestoMasivo, GrabaOCambia) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  std::string masiva = prueba::Variable("TV_MASIVA"), turno = prueba::Variable("TV_TURNO");
  tv::motor::DocumentoManual d;
  d.tipo = "CE";
  d.numeroTraido = d.numero = "1";
  d.fecha = "2026-03-01";
  d.usuario = "admin";
  d.encabezadoTraido = false;
  d.versionTraida = tv::motor::VersionDiario(*tv::db::ConnectionFor(p->libros.c_str()), "CE", "1");
  tv::motor::LineaDiario deb, cre;
  deb.cuenta = "110505";
  deb.tercero = "A1";
  deb.debito = 20000;
  cre.cuenta = "111005";
  cre.credito = 20000;
  d.lineas = {deb, cre};
  ASSERT_TRUE(p->Encuentro("traido"));
  if ((p->numero == 1 && turno == "masiva primero") || (p->numero == 2 && turno == "diario primero")) {
    ASSERT_TRUE(prueba::Esperar(p->DelOtro("mensaje")));
  }
  tv::motor::Resultado r;
  if (p->numero == 1) {
    r = tv::motor::GrabarDocumentoManual(p->libros, d);
  } else if (masiva == "cambio masivo") {
    r = tv::motor::CambiarCuentaMasivo(p->libros, {"1105%", "1205", "", false});
  } else if (masiva == "cambio de codigo") {
    r = tv::motor::CambiarCodigoCuenta(p->libros, {"110505", "120599"});
  } else {
    tv::motor::GrabacionTercero g;
    g.modificar = true;
    g.cedulaTraida = "A1";
    g.tercero.cedula = "B2";
    g.tercero.tipoDocumento = "1";
    g.tercero.apellido1 = g.tercero.nombre1 = "X";
    r = tv::motor::GrabarTercero(p->libros, g);
  }
  prueba::Marcar(p->Mio("mensaje"), r.Grabado() ? "grabado" : r.Texto());
  admin::CerrarContabilidad();
}
