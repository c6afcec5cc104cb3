// Correr la numeración de las órdenes de pago lleva cada asiento con el vínculo de la orden que lo
// nombra: una orden cuyo asiento no lleva su número (porque ese número era de un documento
// manual) sigue nombrando su propio asiento, y grabarla de nuevo no toca el de otra orden. Dos
// puestos que corren la numeración desde la misma orden la corren una sola vez.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/schema/Versiones.h"
#include "budget/Presupuesto.h"
#include "budget/motor/LimitesLibros.h"
#include "payments/motor/OrdenPago.h"
#include "platform/forms/Headless.h"
#include "support/Puestos.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

// _OP 3 es manual; la orden 3 tiene su asiento en _OP 6 y la orden 5 en _OP 5.
class Renumerar : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    PlantillaDePago(false);
    Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('800', 'Proveedor')");
    Certificado(1, "2026-02-01", 1000, "");
    Registro(1, 1, "2026-02-10", 1000);
    Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor) VALUES ('_OP', '3', "
        "'2026-02-11', 50)");
    Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, detalle) VALUES ('510505', "
        "'_OP', '3', "
        "'2026-02-11', 50, 'manual')");
    Orden(3, "6", 100);
    Orden(5, "5", 200);
  }
  void Orden(int iop, const std::string& asiento, int valor) {
    std::string v = std::to_string(valor), d = "'orden " + std::to_string(iop) + "'";
    OrdenPago(iop, 1, "2026-02-11", valor);
    Sql("UPDATE mvtOrdenPago SET numeDocu=" + Q(asiento) +
        ", descdocu='_OP', itercero='800', "
        "fechaVenc='2026-12-31' WHERE iop=" +
        std::to_string(iop));
    Sql("INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', "
        "'_OP', " +
        Q(asiento) + ", '2026-02-11', " + v + ")");
    Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito, detalle) VALUES ('510505', "
        "'_OP', " +
        Q(asiento) + ", '2026-02-11', " + v + ", " + d + ")");
    Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, credito, detalle) VALUES ('111005', "
        "'_OP', " +
        Q(asiento) + ", '2026-02-11', " + v + ", " + d + ")");
  }
  static long long V(std::int64_t orden) {
    return tv::schema::VersionDoc("OP", tv::schema::ClaveDoc(orden));
  }
  std::string Ordenes() {
    return Leer(
        "SELECT group_concat(iop || ':' || numeDocu) FROM (SELECT * FROM mvtOrdenPago ORDER BY "
        "iop)");
  }
  // Cada asiento _OP con sus líneas: número, detalle y débitos.
  std::string Asientos() {
    return Leer(
        "SELECT group_concat(x, ' ') FROM (SELECT numedocu || '=' || min(detalle) || '/' || "
        "count(*) || '/' "
        "|| CAST(sum(coalesce(debito, 0)) AS INTEGER) AS x FROM MVT WHERE descdocu='_OP' GROUP BY "
        "numedocu ORDER BY "
        "cast(numedocu AS integer))");
  }
};

TEST_F(Renumerar, CadaAsientoCorreConLaOrdenQueLoNombra) {
  Resultado r = CorrerOrdenesPago(libros, 5, +1, V(5));
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Ordenes(), "3:7,6:6");
  EXPECT_EQ(Asientos(), "3=manual/1/50 6=orden 5/2/200 7=orden 3/2/100");

  // La orden 3 grabada de nuevo reescribe su asiento y no toca el de la orden 6.
  auto o = TraerOrdenPago(libros, 3);
  ASSERT_TRUE(o);
  o->asiento.fecha = "2026-02-11";
  o->asiento.detalle = "orden 3 otra vez";
  o->asiento.lineas = {{"510505", true, 10000}, {"111005", false, 10000}};
  r = GrabarOrdenPago(libros, *o);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Asientos(), "3=manual/1/50 6=orden 5/2/200 7=orden 3 otra vez/2/100");

  // Bajar desde la 6: los dos asientos bajan, cada uno con su orden.
  r = CorrerOrdenesPago(libros, 6, -1, V(6));
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Ordenes(), "3:6,5:5");
  EXPECT_EQ(Asientos(), "3=manual/1/50 5=orden 5/2/200 6=orden 3 otra vez/2/100");

  // Un asiento que no corre en el número de destino lo impide, y nada cambia.
  Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor) VALUES ('_OP', '4', '2026-02-11', "
      "10)");
  r = CorrerOrdenesPago(libros, 5, -1, V(5));
  EXPECT_TRUE(r.Tiene("numero"));
  EXPECT_EQ(r.Texto(),
            "El asiento _OP 4 ya existe y no es de las órdenes que se corren: no se puede correr "
            "la numeración.");
  EXPECT_EQ(Ordenes(), "3:6,5:5");
  EXPECT_EQ(Asientos(), "3=manual/1/50 5=orden 5/2/200 6=orden 3 otra vez/2/100");
}

TEST_F(Renumerar, DosPuestosCorrenLaNumeracionUnaSolaVez) {
  int ronda = 0;
  for (const char* turno : {"juntos", "despues"}) {
    for (int vez = 0; vez < 3; ++vez) {
      ++ronda;
      TearDown();
      SetUp();
      std::string cita = dir + "/cita-correr-" + std::to_string(ronda);
      ASSERT_TRUE(prueba::DosPuestos("PuestoCorrer.CorreDesdeLaOrden5", {dir, libros, cita},
                                     {"TV_CORRER_TURNO=" + std::string(turno)}));
      std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"),
                  m2 = prueba::LeerTexto(cita + "/mensaje-2");
      SCOPED_TRACE(std::string(turno) + " ronda " + std::to_string(ronda) + ": [" + m1 + "] / [" +
                   m2 + "]");
      ASSERT_TRUE((m1 == "grabado") != (m2 == "grabado"));
      EXPECT_EQ(m1 == "grabado" ? m2 : m1, kDocumentoModificado);
      EXPECT_EQ(Ordenes(), "3:7,6:6");
      EXPECT_EQ(Asientos(), "3=manual/1/50 6=orden 5/2/200 7=orden 3/2/100");
    }
  }
}

}  // namespace

// Un puesto: lee la versión de la orden 5, espera al otro y corre la numeración desde ella; en
// "despues" el segundo corre cuando el primero terminó. Deja lo que se le dijo.
TEST(PuestoCorrer, CorreDesdeLaOrden5) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  long long version = tv::motor::VersionesOrdenesPago(p->libros)[5];
  ASSERT_TRUE(p->Encuentro("traida"));
  if (p->numero == 2 && prueba::Variable("TV_CORRER_TURNO") == "despues") {
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  }
  tv::motor::Resultado r = tv::motor::CorrerOrdenesPago(p->libros, 5, +1, version);
  prueba::Marcar(p->Mio("mensaje"), r.Grabado() ? "grabado" : r.Texto());
  admin::CerrarContabilidad();
}

}  // namespace presupuesto
