// Las reglas de las líneas que escriben los motores de pagos, sin ventana: el asiento de una orden
// y un comprobante programado se rehúsan descuadrados, sin montos, con cuentas que no reciben
// movimiento o sin el tercero o el centro de costo que la cuenta pide; nada queda escrito. Cada
// motor que escribe documentos del diario se declara en su transacción.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/AsientoOrdenPago.h"
#include "payments/motor/ComprobanteProgramado.h"
#include "payments/motor/OrdenPago.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/general/Numeros.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

// Plan con 510505 y 111005 auxiliares, 5105 con subcuentas, 236540 que exige tercero y 519595
// que exige centro de costo; el tercero 800 y el centro C1.
class ReglasPagos : public Presupuesto {
 protected:
  // Rebuilds the fixture per test: accounts 236540 and 519595 are deleted and reinserted so each
  // carries one flag, exigterc 'S' (needs a third party) or centcost 'S' (needs a cost centre),
  // which the rule cases below trigger.
  void SetUp() override {
    Presupuesto::SetUp();
    PlantillaDePago(false);
    Sql("DELETE FROM PL WHERE numecuen IN ('236540', '519595')");
    Sql("INSERT INTO PL (numecuen, nombcuen, exigterc) VALUES ('236540', 'Retenciones', 'S')");
    Sql("INSERT INTO PL (numecuen, nombcuen, centcost) VALUES ('519595', 'Diversos', 'S')");
    // 800 and C1 are the only third party and cost centre added here; the cases use 801, 7 and ZZ
    // as values that do not exist.
    Sql("INSERT INTO TC (cedulanit, nombre) VALUES ('800', 'Proveedor')");
    Sql("INSERT INTO CC (CodiCent, NombCent) VALUES ('C1', 'Central')");
  }
  // Counts detail lines and header rows for one document type and number, joined as
  // "lines/headers", so a written two-line document reads "2/1".
  std::string Lineas(const std::string& tipo, const std::string& numero) {
    return Leer("SELECT count(*) FROM MVT WHERE descdocu=" + Q(tipo) +
                " AND numedocu=" + Q(numero)) +
           "/" +
           Leer("SELECT count(*) FROM mvtMaestro WHERE descdocu=" + Q(tipo) +
                " AND numedocu=" + Q(numero));
  }
  // Balanced base entry: 12345 cents debited to 510505 and credited to 111005, i.e. 123.45 on each
  // side. Each case changes one field of a copy.
  static AsientoOrdenPago Asiento() {
    AsientoOrdenPago a;
    a.tipo = "_OP";
    a.numero = "20";
    a.orden = 20;
    a.fecha = "2026-03-01";
    a.tercero = "800";
    a.lineas = {{"510505", true, 12345}, {"111005", false, 12345}};
    a.qitems = 3;
    return a;
  }
  // Balanced base voucher of 500 cents (5.00) per side; type "CE" is what the writer declaration
  // test expects it to be reported as.
  static ComprobanteProgramado Comprobante() {
    ComprobanteProgramado c;
    c.tipo = "CE";
    c.numero = "30";
    c.fecha = "2026-03-01";
    c.tercero = "800";
    c.lineas = {{"510505", "", true, 500}, {"111005", "", false, 500}};
    c.qitems = 3;
    return c;
  }
};

// Builds the exact imbalance message from amounts in units, formatted by Punto with two decimals;
// 12345 against 100 cents is passed as Descuadre(123.45, 1).
std::string Descuadre(double d, double c) {
  std::string debitos = Punto(d, 2), creditos = Punto(c, 2);  // Punto da su propio búfer
  return "La suma de débitos: " + debitos + " no es igual a la de créditos: " + creditos;
}

// An empty campo means the entry must save with no text and leave 2 lines and 1 header. Otherwise
// the text must match exactly, the error must carry that field, and nothing may be written.
TEST_F(ReglasPagos, AsientoDeOrdenConCadaRegla) {
  struct Caso {
    const char* nombre;
    std::function<void(AsientoOrdenPago&)> cambio;
    std::string campo, texto;  // campo "" = se graba
  };
  const std::vector<Caso> casos = {
      {"cuadrado", [](AsientoOrdenPago&) {}, "", ""},
      {"123,45 contra 1,00", [](AsientoOrdenPago& a) { a.lineas[1].monto = 100; }, "lineas",
       Descuadre(123.45, 1)},
      {"un centavo de más", [](AsientoOrdenPago& a) { a.lineas[0].monto = 12346; }, "lineas",
       Descuadre(123.46, 123.45)},
      {"sin montos", [](AsientoOrdenPago& a) { a.lineas[0].monto = a.lineas[1].monto = 0; },
       "lineas", kSinMovimiento},
      {"cuenta que no está", [](AsientoOrdenPago& a) { a.lineas[0].cuenta = "999999"; }, "lineas",
       "La cuenta 999999 no existe en el plan de cuentas."},
      {"cuenta con subcuentas", [](AsientoOrdenPago& a) { a.lineas[0].cuenta = "5105"; }, "lineas",
       "La cuenta 5105 no es auxiliar: tiene cuatro caracteres o menos."},
      {"tercero que no existe", [](AsientoOrdenPago& a) { a.tercero = "801"; }, "tercero",
       "Tercero inexistente: 801."},
      {"cuenta que exige tercero",
       [](AsientoOrdenPago& a) {
         // Clearing the third party alone would still save, as the voucher case with no third
         // party shows; moving the credit line to 236540, which demands one, is what makes it an
         // error.
         a.tercero = "";
         a.lineas[1].cuenta = "236540";
       },
       "tercero", "Con la cuenta 236540 debe digitar el tercero."},
      {"fecha que no existe", [](AsientoOrdenPago& a) { a.fecha = "2026-02-30"; }, "fecha",
       "Fecha inválida: 2026-02-30"},
      {"sin número", [](AsientoOrdenPago& a) { a.numero = ""; }, "numeDocu",
       "Falta digitar el número del movimiento contable."},
  };
  // SetUp is not rerun between cases, so both journal tables are emptied here. This keeps the row
  // counts checked below down to this case's write alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT");
    Sql("DELETE FROM mvtMaestro");
    AsientoOrdenPago a = Asiento();
    c.cambio(a);
    Resultado r = EscribirAsientoOrdenPago(libros, a);
    EXPECT_EQ(r.Grabado(), c.campo.empty());
    EXPECT_EQ(r.Texto(), c.texto);
    EXPECT_TRUE(c.campo.empty() || r.Tiene(c.campo));
    // "2/1" is the two lines plus one header of a saved entry; "0/0" shows a refused entry wrote
    // nothing, not even a header.
    EXPECT_EQ(Leer("SELECT count(*) FROM MVT") + "/" + Leer("SELECT count(*) FROM mvtMaestro"),
              c.campo.empty() ? "2/1" : "0/0");
  }
  // El valor del encabezado es el de las líneas.
  ASSERT_TRUE(EscribirAsientoOrdenPago(libros, Asiento()).Grabado());
  // The header value is the line total: 12345 cents reads back as 123.45.
  EXPECT_EQ(Leer("SELECT printf('%.2f', valor) FROM mvtMaestro WHERE numedocu='20'"), "123.45");
}

// Same pattern for the programmed voucher. The field names differ from the entry's ("numero"
// instead of "numeDocu"), a zero amount gives kSinValorComprobante, and cost-centre rules apply as
// well.
TEST_F(ReglasPagos, ComprobanteConCadaRegla) {
  struct Caso {
    const char* nombre;
    std::function<void(ComprobanteProgramado&)> cambio;
    std::string campo, texto;
  };
  const std::vector<Caso> casos = {
      {"cuadrado", [](ComprobanteProgramado&) {}, "", ""},
      {"5,00 contra 0,01", [](ComprobanteProgramado& c) { c.lineas[1].monto = 1; }, "lineas",
       Descuadre(5, 0.01)},
      {"sin montos", [](ComprobanteProgramado& c) { c.lineas[0].monto = c.lineas[1].monto = 0; },
       "lineas", kSinValorComprobante},
      {"cuenta que no está", [](ComprobanteProgramado& c) { c.lineas[1].cuenta = "111099"; },
       "lineas", "La cuenta 111099 no existe en el plan de cuentas."},
      {"cuenta con subcuentas", [](ComprobanteProgramado& c) { c.lineas[0].cuenta = "51"; },
       "lineas", "La cuenta 51 no es auxiliar: tiene cuatro caracteres o menos."},
      {"tercero que no existe", [](ComprobanteProgramado& c) { c.tercero = "7"; }, "tercero",
       "Tercero inexistente: 7."},
      {"cuenta que exige tercero",
       [](ComprobanteProgramado& c) {
         c.tercero = "";
         c.lineas[1].cuenta = "236540";
       },
       "tercero", "Con la cuenta 236540 debe digitar el tercero."},
      {"sin tercero en cuentas que no lo exigen", [](ComprobanteProgramado& c) { c.tercero = ""; },
       "", ""},
      {"cuenta que exige centro de costo",
       [](ComprobanteProgramado& c) { c.lineas[0].cuenta = "519595"; }, "centroCosto",
       "Con la cuenta 519595 debe digitar el centro de costo."},
      {"con su centro de costo",
       [](ComprobanteProgramado& c) {
         // The cost centre is set on the voucher, not on the line, and C1 exists, so 519595 passes
         // here.
         c.lineas[0].cuenta = "519595";
         c.centroCosto = "C1";
       },
       "", ""},
      {"centro de costo que no existe", [](ComprobanteProgramado& c) { c.centroCosto = "ZZ"; },
       "centroCosto", "Centro de costo inexistente: ZZ."},
      {"fecha vacía", [](ComprobanteProgramado& c) { c.fecha = ""; }, "fecha", "Fecha inválida: "},
      {"sin número", [](ComprobanteProgramado& c) { c.numero = ""; }, "numero",
       "Debe especificar un número para el comprobante de pago."},
  };
  // Tables are cleared per case for the same reason as in the entry test.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT");
    Sql("DELETE FROM mvtMaestro");
    ComprobanteProgramado comp = Comprobante();
    c.cambio(comp);
    Resultado r = GrabarComprobanteProgramado(libros, comp);
    EXPECT_EQ(r.Grabado(), c.campo.empty());
    EXPECT_EQ(r.Texto(), c.texto);
    EXPECT_TRUE(c.campo.empty() || r.Tiene(c.campo));
    EXPECT_EQ(Leer("SELECT count(*) FROM MVT") + "/" + Leer("SELECT count(*) FROM mvtMaestro"),
              c.campo.empty() ? "2/1" : "0/0");
  }
}

// Quien escribe un documento del diario lo declara en la transacción: la orden con su número,
// el comprobante como programado, la renumeración como escritura masiva.
TEST_F(ReglasPagos, CadaMotorDeclaraQuienEscribe) {
  // Gives registro 1 an order 4 with its own _OP 4 header (tipoAsiento 'P'), so the delete and
  // renumber cases have an order to act on.
  Certificado(1, "2026-02-01", 1000, "");
  Registro(1, 1, "2026-02-10", 1000);
  OrdenPago(4, 1, "2026-02-11", 100);
  Sql("UPDATE mvtOrdenPago SET numeDocu='4', descdocu='_OP' WHERE iop=4");
  Sql("INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', '_OP', "
      "'4', '2026-02-11', "
      "100)");
  Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('510505', '_OP', '4', "
      "'2026-02-11', 100)");
  // declarado is the set of writer notes the transaction must hold after the write, compared
  // without order.
  struct Caso {
    const char* nombre;
    std::function<Resultado()> escribir;
    std::set<std::string> declarado;
  };
  const std::vector<Caso> casos = {
      {"asiento de la orden 20",
       [&] { return EscribirAsientoOrdenPago(libros, Asiento()); },
       {"OP:20"}},
      {"orden 9",
       [&] {
         // Order 9 for 123.45 fits the 900 still pending on registro 1 (1000 minus order 4's 100).
         tv::motor::OrdenPago o;
         o.numero = 9;
         o.registro = 1;
         o.fechaExped = "2026-03-01";
         o.fechaVenc = "2026-12-31";
         o.tercero = "800";
         o.valor = 12345;
         o.asiento = Asiento();
         // The copied entry keeps orden 20 but takes number 9, and the declaration expected is
         // "OP:9", that of the order being saved.
         o.asiento.numero = "9";
         return GrabarOrdenPago(libros, o);
       },
       {"OP:9"}},
      {"comprobante", [&] { return GrabarComprobanteProgramado(libros, Comprobante()); }, {"CE"}},
      {"borrar la orden 4",
       [&] { return BorrarOrdenPago(libros, 4, VersionesOrdenesPago(libros)[4]); },
       {"OP:4"}},
      {"correr desde la orden 4",
       [&] { return CorrerOrdenesPago(libros, 4, +1, VersionesOrdenesPago(libros)[4]); },
       {"MASIVA"}},
  };
  // Each write runs inside an outer transaction so EscritoresDeclarados can read the notes on the
  // same connection before anything commits.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto conn = tv::db::ConnectionFor(libros.c_str());
    tv::db::Transaction tx(libros.c_str());
    Resultado r = c.escribir();
    EXPECT_TRUE(r.Grabado()) << r.Texto();
    std::vector<std::string> notas = EscritoresDeclarados(*conn);
    EXPECT_EQ(std::set<std::string>(notas.begin(), notas.end()), c.declarado);
    // Rolling back undoes the case's write, so order 4, deleted in one case, is still there when
    // the next case renumbers from it.
    tx.Rollback();
  }
}

}  // namespace
}  // namespace presupuesto
