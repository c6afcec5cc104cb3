// Dos puestos (dos procesos): uno borra del plan una cuenta mientras el otro graba un documento
// que la usa, a la vez o uno tras otro. El motor revisa el plan dentro de su transacción: nunca
// queda escrito un documento con una cuenta que ya no estaba al grabarlo.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ledger/motor/DocumentoManual.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"
#include "support/Puestos.h"

namespace {

class DocumentoManualPuestos : public admin::Instalacion {};

TEST_F(DocumentoManualPuestos, CuentaBorradaMientrasSeGrabaNoSeEscribe) {
  int ronda = 0;
  for (const char* turno : {"juntos", "despues"}) {
    for (int vez = 0; vez < 4; ++vez) {
      ++ronda;
      std::string cuenta = "9999" + std::to_string(10 + ronda), numero = std::to_string(500 + ronda);
      Ejecutar(libros, "INSERT INTO PL (numecuen, nombcuen) VALUES ('" + cuenta + "', 'SE BORRA')");
      // Quien borra es a veces el primero y a veces el segundo.
      std::string borra = vez % 2 == 0 ? "1" : "2";
      std::string cita = dir + "/cita-cuenta-" + std::to_string(ronda);
      EXPECT_TRUE(prueba::DosPuestos("PuestoCuenta.BorraOGraba", {dir, libros, cita},
                                     {"TV_CUENTA=" + cuenta, "TV_CUENTA_NUMERO=" + numero,
                                      "TV_CUENTA_TURNO=" + std::string(turno), "TV_CUENTA_BORRA=" + borra}));
      std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"), m2 = prueba::LeerTexto(cita + "/mensaje-2");
      SCOPED_TRACE(std::string(turno) + " ronda " + std::to_string(ronda) + ": [" + m1 + "] / [" + m2 + "]");
      std::string graba = borra == "1" ? m2 : m1;
      EXPECT_EQ(borra == "1" ? m1 : m2, "borrada");
      EXPECT_EQ(Valor(libros, "SELECT count(*) FROM PL WHERE numecuen='" + cuenta + "'"), "0");
      std::string lineas = Valor(libros, "SELECT count(*) FROM MVT WHERE descdocu='CE' AND numedocu='" + numero + "'");
      if (graba == "grabado") {
        EXPECT_EQ(lineas, "2");
        // Después de que la cuenta se borró, grabar con ella no puede pasar.
        EXPECT_FALSE(std::string(turno) == "despues" && borra == "1");
      } else {
        EXPECT_EQ(graba, "Cuenta Invalida en la(s) linea(s)    : , 1");
        EXPECT_EQ(lineas, "0");
      }
    }
  }
}

}  // namespace

// Un puesto: borra la cuenta del plan o graba un documento que la usa, y deja lo que se le
// dijo. Sin las variables no hace nada.
TEST(PuestoCuenta, BorraOGraba) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  std::string cuenta = prueba::Variable("TV_CUENTA");
  bool borra = prueba::Variable("TV_CUENTA_BORRA") == std::to_string(p->numero);
  ASSERT_TRUE(p->Encuentro("listo"));
  if (p->numero == 2 && prueba::Variable("TV_CUENTA_TURNO") == "despues") {
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  }
  std::string mensaje;
  if (borra) {
    tv::db::Transaction tx(p->libros.c_str());
    tv::db::ConnectionFor(p->libros.c_str())->Exec("DELETE FROM PL WHERE numecuen='" + cuenta + "'");
    tx.Commit();
    mensaje = "borrada";
  } else {
    tv::motor::DocumentoManual d;
    d.tipo = "CE";
    d.numero = d.numeroTraido = prueba::Variable("TV_CUENTA_NUMERO");
    d.fecha = "2026-03-15";
    d.nuevoTraido = true;
    tv::motor::LineaDiario deb, cre;
    deb.cuenta = cuenta;
    cre.cuenta = "111005";
    deb.debito = cre.credito = 10000;
    d.lineas = {deb, cre};
    tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(p->libros, d);
    mensaje = r.Grabado() ? "grabado" : r.Texto();
  }
  prueba::Marcar(p->Mio("mensaje"), mensaje);
  admin::CerrarContabilidad();
}
