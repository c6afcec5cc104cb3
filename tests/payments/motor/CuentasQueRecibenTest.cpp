// Las dos reglas de las cuentas que reciben movimiento, en cada motor que escribe: EsAuxiliar
// (más de cuatro caracteres y ninguna subcuenta) en el cambio de código y en los asientos de las
// órdenes de pago y de los comprobantes programados, con la frase que dice cuál mitad falló; la
// del editor del diario (ninguna subcuenta, sin largo mínimo) en el documento manual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Validaciones.h"
#include "budget/Presupuesto.h"
#include "ledger/motor/CambioCodigoCuenta.h"
#include "ledger/motor/DocumentoManual.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/AsientoOrdenPago.h"
#include "payments/motor/ComprobanteProgramado.h"
#include "platform/db/Engine.h"
#include "shared/motor/Cuentas.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

class CuentasQueReciben : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    // 9705 corta y sola; 9706 corta con una hija; 97070 larga con una hija; 97_801 larga y sola,
    // aunque el comodín de LIKE la haría madre de 971801.
    Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('9705', 'CORTA'), ('9706', 'CORTA MADRE'), "
        "('970601', 'HIJA'), ('97070', 'LARGA MADRE'), ('970701', 'HIJA'), ('97_801', 'COMODIN'), "
        "('971801', 'PARECIDA')");
    Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('800', 'Proveedor')");
  }
  std::string Movimiento() {
    return Leer("SELECT count(*) FROM MVT") + "/" + Leer("SELECT count(*) FROM mvtMaestro");
  }
  void Limpiar() {
    Sql("DELETE FROM MVT");
    Sql("DELETE FROM mvtMaestro");
  }
};

TEST_F(CuentasQueReciben, CadaCodigoConCadaReglaEnCadaMotor) {
  struct Caso {
    const char* codigo;
    bool esAuxiliar;
    FaltaCuenta auxiliar, diario;  // lo que falta con cada regla
  };
  const std::vector<Caso> casos = {
      {"9705", false, FaltaCuenta::Corta, FaltaCuenta::Ninguna},
      {"9706", false, FaltaCuenta::Corta, FaltaCuenta::Subcuentas},
      {"97070", false, FaltaCuenta::Subcuentas, FaltaCuenta::Subcuentas},
      {"970701", true, FaltaCuenta::Ninguna, FaltaCuenta::Ninguna},
      {"97_801", true, FaltaCuenta::Ninguna, FaltaCuenta::Ninguna},
      {"979999", true, FaltaCuenta::Inexistente,
       FaltaCuenta::Inexistente},  // larga, fuera del plan
  };
  auto conn = tv::db::ConnectionFor(libros.c_str());
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    std::string codigo = c.codigo;
    EXPECT_EQ(EsAuxiliar(*conn, codigo), c.esAuxiliar);
    EXPECT_EQ(EsAuxiliar(AnsiString(c.codigo)), c.esAuxiliar);  // la de las ventanas es la misma
    std::string fraseAuxiliar = FraseFalta(c.auxiliar, codigo);

    // Cambio de código: solo de una auxiliar, y de vuelta.
    Resultado r = CambiarCodigoCuenta(libros, {codigo, "979990"});
    EXPECT_EQ(r.Grabado(), c.esAuxiliar && c.auxiliar != FaltaCuenta::Inexistente) << r.Texto();
    if (r.Grabado())
      ASSERT_TRUE(CambiarCodigoCuenta(libros, {"979990", codigo}).Grabado());
    else if (c.auxiliar != FaltaCuenta::Inexistente)
      EXPECT_EQ(r.Texto(), "La cuenta que quiere recodificar no es una cuenta auxiliar");

    // El asiento de una orden de pago.
    Limpiar();
    AsientoOrdenPago a;
    a.tipo = "_OP";
    a.numero = std::to_string(++numero);
    a.orden = numero;
    a.fecha = "2026-03-01";
    a.tercero = "800";
    a.lineas = {{codigo, true, 12345}, {"111005", false, 12345}};
    a.qitems = 3;
    r = EscribirAsientoOrdenPago(libros, a);
    EXPECT_EQ(r.Texto(), fraseAuxiliar);
    EXPECT_EQ(Movimiento(), c.auxiliar == FaltaCuenta::Ninguna ? "2/1" : "0/0");

    // Un comprobante programado.
    Limpiar();
    ComprobanteProgramado p;
    p.tipo = "CE";
    p.numero = std::to_string(++numero);
    p.fecha = "2026-03-01";
    p.tercero = "800";
    p.lineas = {{codigo, "", true, 500}, {"111005", "", false, 500}};
    p.qitems = 3;
    r = GrabarComprobanteProgramado(libros, p);
    EXPECT_EQ(r.Texto(), fraseAuxiliar);
    EXPECT_EQ(Movimiento(), c.auxiliar == FaltaCuenta::Ninguna ? "2/1" : "0/0");

    // El documento manual del diario, con la regla del editor.
    Limpiar();
    DocumentoManual d;
    d.tipo = "CE";
    d.numeroTraido = d.numero = std::to_string(++numero);
    d.fecha = "2026-03-15";
    d.usuario = "admin";
    d.nuevoTraido = true;
    tv::motor::LineaDiario deb, cre;
    deb.cuenta = codigo;
    deb.debito = 1000;
    cre.cuenta = "111005";
    cre.credito = 1000;
    d.lineas = {deb, cre};
    r = GrabarDocumentoManual(libros, d);
    EXPECT_EQ(r.Grabado(), c.diario == FaltaCuenta::Ninguna) << r.Texto();
    if (!r.Grabado())
      EXPECT_EQ(r.Texto().rfind("Cuenta Invalida en la(s) linea(s)    : , 1", 0), 0u) << r.Texto();
  }
}

TEST(ReglasDeCuenta, LoQueFaltaYSuFrase) {
  EXPECT_EQ(FaltaDe(ReglaCuenta::Auxiliar, "11050", true, false), FaltaCuenta::Ninguna);
  EXPECT_EQ(FaltaDe(ReglaCuenta::Auxiliar, "1105", true, true),
            FaltaCuenta::Corta);  // la corta se dice primero
  EXPECT_EQ(FaltaDe(ReglaCuenta::Diario, "1", true, false), FaltaCuenta::Ninguna);
  EXPECT_EQ(FaltaDe(ReglaCuenta::Diario, "110505", false, false), FaltaCuenta::Inexistente);
  EXPECT_EQ(FraseFalta(FaltaCuenta::Corta, "1105"),
            "La cuenta 1105 no es auxiliar: tiene cuatro caracteres o menos.");
  EXPECT_EQ(FraseFalta(FaltaCuenta::Subcuentas, "5105"),
            "La cuenta 5105 no es auxiliar: tiene subcuentas.");
  EXPECT_EQ(FraseFalta(FaltaCuenta::Ninguna, "5105"), "");
}

}  // namespace
}  // namespace presupuesto
