// Los límites de los libros se revisan al confirmar, sobre lo guardado, sea cual sea el camino
// de la escritura: una sentencia en una transacción, una sentencia suelta o un cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "budget/motor/Guardados.h"
#include "budget/motor/LimitesLibros.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/AsientoOrdenPago.h"
#include "payments/motor/ComprobanteProgramado.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "support/Puestos.h"
#include "support/Servidor.h"

namespace presupuesto {
namespace {

// Una cifra escrita con la configuración del programa ("1.000,00") en la del entorno de prueba.
std::string Cifra(std::string s) {
  // With no variable, or with one other than ".", the expected sentences already use the program's
  // "," decimal and are returned unchanged.
  const char* d = std::getenv("TALLIVAR_TEST_DECIMAL");
  if (!d || std::string(d) != ".") return s;
  // Solo los importes (con dos decimales); los códigos de rubro y el punto final quedan.
  std::string r;
  // An amount is a digit, then digits or dots, a comma and two digits. "1.000,00" matches, but
  // "2.3.2" and a sentence's final point do not, and a leading minus sign stays outside the match.
  std::regex importe(R"(\d[\d.]*,\d\d)");
  auto ini = std::sregex_iterator(s.begin(), s.end(), importe);
  size_t desde = 0;
  for (auto it = ini; it != std::sregex_iterator(); ++it) {
    // Copies the text between the previous match and this one as it is.
    r += s.substr(desde, it->position() - desde);
    std::string m = it->str();
    // Swaps the separators inside the amount only: "1.000,00" becomes "1,000.00" and "-300,00"
    // becomes "-300.00".
    for (char& c : m) c = c == '.' ? ',' : c == ',' ? '.' : c;
    r += m;
    desde = it->position() + it->length();
  }
  return r + s.substr(desde);
}

// SetUp installs the limit check, then appropriates 1000 to 2.3.2 and 300 to 2.3.3 in movement
// "1", the only movement that the case loops keep.
class LimitesLibros : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    tv::motor::InstalarLimitesLibros();
    // 2.3.2 viene en los libros de ejemplo.
    Rubro("E", "2.3.3");
    Movimiento("1", "APR", "2026-01-02", {{"2.3.2", "E", 0, 1000}, {"2.3.3", "E", 0, 300}});
  }

  // La escritura en una transacción como la de un motor; "" cuando se confirmó, si no el mensaje.
  // `escritor`: lo que la transacción declara ("M", "OP:n", "CE", "MASIVA" o "" nada).
  std::string Grabar(const std::vector<std::string>& sentencias, const std::string& escritor = "") {
    // The check runs against what is stored, and it can refuse during a statement or at Commit;
    // either way the refusal arrives here as an engine error.
    try {
      tv::db::Transaction tx(libros.c_str());
      auto conn = tv::db::ConnectionFor(libros.c_str());
      // The declaration is made on the same connection inside the transaction before any
      // statement, so it covers every write that follows.
      Declarar(*conn, escritor);
      for (const auto& s : sentencias) conn->Exec(s);
      tx.Commit();
    } catch (const EDBEngineError& e) {
      // A refusal by the limits must carry the rule-violation code; any other engine error fails
      // the test even though its message is still returned.
      EXPECT_EQ(e.ErrorCode(), DBIERR_RULEVIOL) << e.Message.str();
      return e.Message.str();
    }
    return "";
  }
  double Num(const std::string& sql) { return Numero(sql); }

 public:
  // "" and any other text not listed declare nothing. "OP:n" declares order n, parsed from after
  // the prefix: "OP:5" declares order 5. The function is public so the workstation tests at the
  // end can declare the same way.
  static void Declarar(tv::db::Connection& conn, const std::string& escritor) {
    using tv::motor::ClaseDueno;
    if (escritor == "M") tv::motor::DeclararEscritor(conn, {ClaseDueno::Manual});
    else if (escritor == "CE") tv::motor::DeclararEscritor(conn, {ClaseDueno::Programado});
    else if (escritor == "MASIVA") tv::motor::DeclararEscrituraMasiva(conn);
    else if (escritor.rfind("OP:", 0) == 0)
      tv::motor::DeclararEscritor(conn, {ClaseDueno::OrdenPago, std::stoll(escritor.substr(3))});
  }
};

struct CasoLimite {
  const char* nombre;
  // Rows written straight to the books before the write under test; they may already be past a
  // limit.
  std::vector<std::string> semilla;  // libros como estaban (sin revisar)
  std::vector<std::string> escritura;
  const char* mensaje;  // "" = se graba; si no, la frase esperada (cifras con "," decimal)
};

TEST_F(LimitesLibros, CadaCaminoCadaLimite) {
  // Worked numbers: a reduction of 200 on 2.3.2 leaves a final budget of 1000 - 200 = 800 against
  // 1000 certified, so -200 available. The transfer takes 300 out of 2.3.3, leaving 0 against 200
  // certified, so -200; 2.3.2 still keeps 900.
  const std::vector<CasoLimite> casos = {
      {"certificado dentro del disponible",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 900)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 900)"},
       ""},
      {"filas de -500 y +600 que suman 100",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 100)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', -500)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.3', 600)"},
       "El certificado 7 tendría el rubro 2.3.2 con valor negativo (-500,00)."
       "\nEl rubro 2.3.3 quedaría con disponible -300,00 (definitivo 300,00; certificado 600,00)."},
      {"filas que no suman el valor",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 500)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 400)"},
       "Los rubros del certificado 7 sumarían 400,00 y su valor es 500,00."},
      {"certificado de 500 con registro de 400 rebajado a 100",
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 500)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 500)",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 400)"},
       {"UPDATE mvtCertDisp SET valor=100 WHERE icd=7", "UPDATE certDispRubros SET valor=100 WHERE icd=7"},
       "El certificado 7 quedaría con registros por 400,00 sobre un valor de 100,00."},
      {"registro de 600 con 500 en órdenes de pago rebajado a 100",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 600, '2.3.2')",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 600)",
        "INSERT INTO mvtOrdenPago (iop, IRP, valor) VALUES (30, 20, 500)"},
       {"UPDATE mvtRegPptal SET valor=100 WHERE irp=20"},
       "El registro presupuestal 20 quedaría con órdenes de pago por 500,00 sobre un valor de 100,00."},
      {"órdenes de servicio y suministro sobre el registro",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 600, '2.3.2')",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 600)",
        "INSERT INTO mvtOrdenServicio (iOrdenServicio, irp, valor) VALUES (1, 20, 400)"},
       {"INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp, valorTotal) VALUES (2, 20, 250)"},
       "El registro presupuestal 20 quedaría con órdenes por 650,00 sobre un valor de 600,00."},
      {"reducción de un rubro del todo certificado",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 1000, '2.3.2')"},
       {"INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "VALUES ('2', 'RED', '2.3.2', 'E', 200, 0)"},
       "El rubro 2.3.2 quedaría con disponible -200,00 (definitivo 800,00; certificado 1.000,00)."},
      {"traslado que saca de dos rubros: el segundo no alcanza",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (8, 200, '2.3.3')"},
       {"INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "VALUES ('3', 'TRA', '2.3.2', 'E', 0, -100)",
        "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "VALUES ('3', 'TRA', '2.3.3', 'E', 0, -300)",
        "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "VALUES ('3', 'TRA', '2.3.4', 'E', 0, 400)"},
       "El rubro 2.3.3 quedaría con disponible -200,00 (definitivo 0,00; certificado 200,00)."},
      {"borrar la apropiación de un rubro certificado",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 300, '2.3.2')"},
       {"DELETE FROM mvtPptal WHERE iMvtPptal='1' AND icuenta='2.3.2'"},
       "El rubro 2.3.2 quedaría con disponible -300,00 (definitivo 0,00; certificado 300,00)."},
      {"borrar un reintegro que sostenía lo certificado",
       {"INSERT INTO reintegros (rubro, valor) VALUES ('2.3.3', 100)",
        "INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 400, '2.3.3')"},
       {"DELETE FROM reintegros WHERE rubro='2.3.3'"},
       "El rubro 2.3.3 quedaría con disponible -100,00 (definitivo 300,00; certificado 400,00)."},
      {"libros viejos ya pasados: bajar el exceso se graba",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 1200, '2.3.2')"},
       {"UPDATE mvtCertDisp SET valor=1100 WHERE icd=7"},
       ""},
      {"libros viejos ya pasados: subir el exceso no",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 1200, '2.3.2')"},
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (9, 1, '2.3.2')"},
       "El rubro 2.3.2 quedaría con disponible -201,00 (definitivo 1.000,00; certificado 1.201,00)."},
      {"número de certificado grande y exacto",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (20260001, 100, '2.3.2')"},
       {"INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20260001, 20260001, 150)"},
       "El certificado 20260001 quedaría con registros por 150,00 sobre un valor de 100,00."},
      // Toda clave se anota, también la vacía: lo que no está en un rubro no sale de ninguna apropiación.
      {"fila sin rubro (NULL) certificada y registrada",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 5000)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, NULL, 5000)",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 5000)"},
       "El certificado 7 tendría una fila sin rubro (5.000,00)."},
      {"fila con rubro vacío",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 5000)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '', 5000)"},
       "El certificado 7 tendría una fila sin rubro (5.000,00)."},
      {"fila con rubro 0",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 5000)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, 0, 5000)"},
       "El certificado 7 tendría una fila sin rubro (5.000,00)."},
      {"certificado de un solo rubro sin rubro",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 5000)",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 5000)"},
       "El certificado 7 tendría 5.000,00 sin rubro."},
      {"fila sin valor",
       {},
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 0)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', NULL)"},
       "El certificado 7 tendría una fila sin valor (rubro 2.3.2)."},
      {"registro sin certificado",
       {},
       {"INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, NULL, 500)"},
       "El registro presupuestal 20 quedaría sin certificado."},
      // Lo que ya estaba fuera del límite se compara fila por fila.
      {"libros viejos con una fila negativa: una segunda no",
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 0)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.3', -300)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 300)"},
       {"INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.3', -100)",
        "UPDATE certDispRubros SET valor=400 WHERE icd=7 AND rubroPptal='2.3.2'"},
       "El certificado 7 tendría el rubro 2.3.3 con valor negativo (-100,00)."},
      {"libros viejos con una fila negativa: menos negativa se graba",
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 0)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.3', -300)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 300)"},
       {"UPDATE certDispRubros SET valor=-200 WHERE icd=7 AND rubroPptal='2.3.3'",
        "UPDATE certDispRubros SET valor=200 WHERE icd=7 AND rubroPptal='2.3.2'"},
       ""},
      {"libros viejos con una fila negativa: pasarla a otro rubro no",
       {"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 0)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.3', -300)",
        "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (7, '2.3.2', 300)"},
       {"UPDATE certDispRubros SET rubroPptal='2.3.4' WHERE icd=7 AND valor<0"},
       "El certificado 7 tendría el rubro 2.3.4 con valor negativo (-300,00)."},
      // Un documento renumerado se compara con el número que tenía.
      {"certificado viejo pasado renumerado (en dos pasos) se graba",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 100, '2.3.2')",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 150)"},
       {"UPDATE mvtCertDisp SET icd=-(icd+1) WHERE icd>=7", "UPDATE mvtCertDisp SET icd=-icd WHERE icd<0",
        "UPDATE mvtRegPptal SET ICD=ICD+1 WHERE ICD>=7"},
       ""},
      {"certificado viejo pasado renumerado y empeorado",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 100, '2.3.2')",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 150)"},
       {"UPDATE mvtCertDisp SET icd=8 WHERE icd=7", "UPDATE mvtRegPptal SET ICD=8, valor=160 WHERE ICD=7"},
       "El certificado 8 quedaría con registros por 160,00 sobre un valor de 100,00."},
  };
  // Every case empties the documents and extra movements, keeping only appropriation "1", so that
  // no case sees another's rows.
  for (const CasoLimite& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM mvtCertDisp");
    Sql("DELETE FROM certDispRubros");
    Sql("DELETE FROM mvtRegPptal");
    Sql("DELETE FROM mvtOrdenPago");
    Sql("DELETE FROM mvtOrdenServicio");
    Sql("DELETE FROM mvtOrdenSumiMaestro");
    Sql("DELETE FROM reintegros");
    Sql("DELETE FROM mvtPptal WHERE iMvtPptal<>'1'");
    for (const auto& s : c.semilla) Sql(s);
    // Totals taken before the write, so that a refusal can be shown to have left nothing behind.
    double certificadoAntes = Num("SELECT sum(valor) FROM mvtCertDisp");
    double pptalAntes = Num("SELECT count(*) FROM mvtPptal");
    std::string msg = Grabar(c.escritura);
    // The expected sentence is written with "," decimals and converted to the test environment's
    // format before comparing.
    EXPECT_EQ(msg, Cifra(c.mensaje));
    // A non-empty expected message means the write must have been refused.
    if (*c.mensaje) {
      // Rehusada: nada de la escritura quedó.
      EXPECT_EQ(Num("SELECT sum(valor) FROM mvtCertDisp"), certificadoAntes);
      EXPECT_EQ(Num("SELECT count(*) FROM mvtPptal"), pptalAntes);
    }
  }
}

// Documentos del diario: cuadre al centavo y dueño. `_OP 5` es el asiento de la orden 5, `CE 3`
// un comprobante programado, `CD 1` uno hecho a mano y descuadrado en libros viejos.
struct CasoDiario {
  // One journal case: the seed rows, what the transaction declares, the write, and the expected
  // refusal ("" when it is saved).
  const char* nombre;
  std::vector<std::string> semilla;
  const char* escritor;  // lo que declara la transacción
  std::vector<std::string> escritura;
  std::string mensaje;
};

// A balanced 100/100 entry _OP 5 with its header, plus the payment order row that points to it, so
// order 5 owns the document.
const std::vector<std::string> kOrden5 = {
    "INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', '_OP', '5', '2026-03-01', 100)",
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510505', '_OP', '5', "
    "'2026-03-01', 100, 0)",
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('111005', '_OP', '5', "
    "'2026-03-01', 0, 100)",
    "INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES (5, '5', '_OP', 100)"};
// A balanced 50/50 CE 3 with its header and no order row.
const std::vector<std::string> kComprobante3 = {
    "INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', 'CE', '3', '2026-03-01', 50)",
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510505', 'CE', '3', "
    "'2026-03-01', 50, 0)",
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('111005', 'CE', '3', "
    "'2026-03-01', 0, 50)"};
// Two lines of CD 1 with 100 debit against 90 credit and no header: an old, already unbalanced
// document.
const std::vector<std::string> kDescuadradoViejo = {
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito, detalle) VALUES ('510505', 'CD', '1', "
    "'2026-02-01', 100, 0, 'viejo')",
    "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito, detalle) VALUES ('111005', 'CD', '1', "
    "'2026-02-01', 0, 90, 'viejo')"};

// One line on account 510505 dated 2026-03-02; debit and credit are pasted in as SQL text, so
// decimals such as "99.99" go in exactly as written.
std::string Linea(const std::string& tipo, const std::string& numero, const std::string& debito,
                  const std::string& credito) {
  return "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ('510505', '" + tipo + "', '" +
         numero + "', '2026-03-02', " + debito + ", " + credito + ")";
}

TEST_F(LimitesLibros, DiarioCadaCaminoCadaRegla) {
  const std::string op5 = "El documento _OP 5 es el asiento de la orden de pago 5: solo se cambia desde esa orden de pago.";
  const std::string ce3 =
      "El documento CE 3 es un comprobante programado: solo se cambia desde el comprobante programado.";
  // Changes only the account of the debit line, so the entry stays balanced and only ownership can
  // refuse it.
  const std::string cambiaOp5 = "UPDATE mvt SET numecuen='510506' WHERE descdocu='_OP' AND numedocu='5' AND debito>0";
  // Balance is checked to the centavo: 100 against 99.99 is refused, while 100.004 against 100.001
  // both round to 100.00 and pass. An old unbalanced document may change in other ways, but not
  // become more unbalanced (101 against 90).
  const std::vector<CasoDiario> casos = {
      {"cuadrado a mano", {}, "", {Linea("CD", "2", "100", "0"), Linea("CD", "2", "0", "100")}, ""},
      {"descuadrado por un centavo", {}, "M", {Linea("CD", "2", "100", "0"), Linea("CD", "2", "0", "99.99")},
       "El documento CD 2 quedaría descuadrado: débitos 100,00, créditos 99,99."},
      {"fracciones que redondean igual", {}, "", {Linea("CD", "2", "100.004", "0"), Linea("CD", "2", "0", "100.001")},
       ""},
      {"una línea sola", {}, "", {Linea("CD", "2", "5", "0")},
       "El documento CD 2 quedaría descuadrado: débitos 5,00, créditos 0,00."},
      {"descuadrado viejo: otro detalle se graba", kDescuadradoViejo, "", {"UPDATE mvt SET detalle='nuevo'"}, ""},
      {"descuadrado viejo: renumerado se graba", kDescuadradoViejo, "MASIVA",
       {"UPDATE mvt SET numedocu='9' WHERE descdocu='CD'"}, ""},
      {"descuadrado viejo: más descuadre no", kDescuadradoViejo, "", {"UPDATE mvt SET debito=101 WHERE debito=100"},
       "El documento CD 1 quedaría descuadrado: débitos 101,00, créditos 90,00."},
      {"saldos iniciales del cierre", {}, "MASIVA", {Linea("CSI", "1", "70", "0"), Linea("CSI", "1", "0", "20")}, ""},
      {"saldos iniciales escritos a mano", {}, "", {Linea("CSI", "1", "70", "0"), Linea("CSI", "1", "0", "20")},
       "El documento CSI 1 quedaría descuadrado: débitos 70,00, créditos 20,00."},
      {"una escritura masiva no descuadra otros", {}, "MASIVA", {Linea("CD", "2", "5", "0")},
       "El documento CD 2 quedaría descuadrado: débitos 5,00, créditos 0,00."},
      {"asiento de orden sin declarar", kOrden5, "", {cambiaOp5}, op5},
      {"asiento de orden desde el editor", kOrden5, "M", {cambiaOp5}, op5},
      {"asiento de orden desde otra orden", kOrden5, "OP:6", {cambiaOp5}, op5},
      {"asiento de orden desde su orden", kOrden5, "OP:5", {cambiaOp5}, ""},
      {"asiento de orden en una escritura masiva", kOrden5, "MASIVA", {cambiaOp5}, ""},
      {"encabezado del asiento de orden", kOrden5, "", {"UPDATE mvtMaestro SET detalle='x' WHERE descdocu='_OP'"},
       op5},
      {"borrar el asiento de orden", kOrden5, "M",
       {"DELETE FROM mvt WHERE descdocu='_OP'", "DELETE FROM mvtMaestro WHERE descdocu='_OP'"}, op5},
      {"renombrar el asiento de orden", kOrden5, "",
       {"UPDATE mvt SET numedocu='50' WHERE descdocu='_OP'", "UPDATE mvtMaestro SET numedocu='50' WHERE descdocu='_OP'"},
       op5 + "\nEl documento _OP 50 es un comprobante programado: solo se cambia desde el comprobante programado."},
      {"asiento de orden descuadrado por su orden", kOrden5, "OP:5",
       {"UPDATE mvt SET credito=1 WHERE descdocu='_OP' AND credito>0"},
       "El documento _OP 5 quedaría descuadrado: débitos 100,00, créditos 1,00."},
      {"comprobante programado sin declarar", kComprobante3, "", {"DELETE FROM mvt WHERE descdocu='CE'"},
       ce3},
      {"comprobante programado por su motor", kComprobante3, "CE",
       {"UPDATE mvt SET debito=60 WHERE debito=50", "UPDATE mvt SET credito=60 WHERE credito=50"}, ""},
      {"documento a mano escrito por una orden", kDescuadradoViejo, "OP:5", {"UPDATE mvt SET detalle='nuevo'"}, ""},
  };
  // Every case starts from empty journal and order tables and then writes only its own seed.
  for (const CasoDiario& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* t : {"mvt", "mvtMaestro", "mvtOrdenPago"}) Sql(std::string("DELETE FROM ") + t);
    for (const auto& s : c.semilla) Sql(s);
    // Line count and total debits and credits before the write; a refused write must leave them
    // exactly as they were.
    std::string antes = Leer("SELECT count(*) || '|' || total(debito) || '|' || total(credito) FROM mvt");
    std::string msg = Grabar(c.escritura, c.escritor);
    EXPECT_EQ(msg, Cifra(c.mensaje));
    if (!c.mensaje.empty())
      EXPECT_EQ(Leer("SELECT count(*) || '|' || total(debito) || '|' || total(credito) FROM mvt"), antes);
  }
}

// Muchas claves en una escritura se leen juntas (listas de hasta 256 claves, rellenas con la
// última): los mensajes son los de cada clave sola, y las idas y vueltas al servidor no crecen
// con las claves (en la carpeta no hay ninguna).
TEST_F(LimitesLibros, MuchasClavesSeRevisanJuntasComoDeAUna) {
  // The asset entry of order 5 is seeded so that document cases can also touch it and add an
  // ownership refusal.
  for (const auto& s : kOrden5) Sql(s);
  std::string apropiacion = "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ";
  // Three hundred rubros, 4.0 to 4.299, each with 100 appropriated.
  for (int i = 0; i < 300; ++i) apropiacion += (i ? ", " : "") + std::string("('3', 'ADI', '4.") + std::to_string(i) + "', 'E', 0, 100)";
  Sql(apropiacion);
  // Un certificado con un rubro por fila, 50 en cada uno y 150 en el rubro `malo`.
  auto certificado = [](int rubros, int malo) {
    std::string filas = "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES ";
    int total = 0;
    for (int i = 0; i < rubros; ++i) {
      int v = i == malo ? 150 : 50;
      total += v;
      filas += (i ? ", " : "") + std::string("(7, '4.") + std::to_string(i) + "', " + std::to_string(v) + ")";
    }
    return std::vector<std::string>{"INSERT INTO mvtCertDisp (icd, valor) VALUES (7, " + std::to_string(total) + ")",
                                    filas};
  };
  // Documentos CD 100, 101... de dos líneas; el `malo` con un crédito de 9 y no de 10.
  auto documentos = [](int cuantos, int malo, bool tocaOrden) {
    std::string lineas = "INSERT INTO mvt (numecuen, descdocu, numedocu, fecha, debito, credito) VALUES ";
    for (int i = 0; i < cuantos; ++i) {
      std::string n = std::to_string(100 + i);
      lineas += (i ? ", " : "") + std::string("('510505', 'CD', '") + n + "', '2026-03-02', 10, 0), ('111005', 'CD', '" +
                n + "', '2026-03-02', 0, " + (i == malo ? "9" : "10") + ")";
    }
    std::vector<std::string> r = {lineas};
    // Changing the order's lines adds an ownership refusal that a plain editor declaration does
    // not allow.
    if (tocaOrden) r.push_back("UPDATE mvt SET detalle='x' WHERE descdocu='_OP'");
    return r;
  };
  auto rubro = [](int i) {
    return "El rubro 4." + std::to_string(i) + " quedaría con disponible -50,00 (definitivo 100,00; certificado 150,00).";
  };
  auto descuadre = [](int i) {
    return "El documento CD " + std::to_string(100 + i) + " quedaría descuadrado: débitos 10,00, créditos 9,00.";
  };
  const std::string op5 = "El documento _OP 5 es el asiento de la orden de pago 5: solo se cambia desde esa orden de pago.";
  struct CasoMuchas {
    const char* nombre;
    std::vector<std::string> escritura;
    std::string escritor, mensaje;
  };
  // Rubro 257 falls in the second list because the first holds 256 keys. In the bulk write the
  // order entry may be touched, so only the imbalance is reported.
  const std::vector<CasoMuchas> casos = {
      {"3 rubros", certificado(3, 1), "", rubro(1)},
      {"20 rubros", certificado(20, 19), "", rubro(19)},
      {"300 rubros", certificado(300, 257), "", rubro(257)},
      {"3 documentos y el asiento de una orden", documentos(3, 0, true), "M", descuadre(0) + "\n" + op5},
      {"60 documentos y el asiento de una orden", documentos(60, 59, true), "M", descuadre(59) + "\n" + op5},
      {"70 documentos de una escritura masiva", documentos(70, 64, true), "MASIVA", descuadre(64)},
      {"70 documentos cuadrados", documentos(70, -1, false), "M", ""},
  };
  auto conn = tv::db::ConnectionFor(libros.c_str());
  std::vector<std::uint64_t> idas;
  for (const CasoMuchas& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A run of the same case comes first. Refused cases leave nothing; the balanced one leaves 70
    // documents that the repeat doubles but keeps balanced, and the DELETE below removes them.
    Grabar(c.escritura, c.escritor);  // lo que se prepara una vez por conexión no cuenta
    std::uint64_t antes = conn->RoundTrips();
    EXPECT_EQ(Grabar(c.escritura, c.escritor), Cifra(c.mensaje));
    // Round trips of the measured repeat only.
    idas.push_back(conn->RoundTrips() - antes);
    Sql("DELETE FROM mvt WHERE descdocu='CD'");
  }
  // Twenty rubros may cost at most two more round trips than three.
  EXPECT_LE(idas[1], idas[0] + 2);
  // Three hundred rubros may add one more round trip, since they need two lists.
  EXPECT_LE(idas[2], idas[0] + 3);  // dos listas: 256 y el resto
  // Sixty documents may cost at most two more round trips than three.
  EXPECT_LE(idas[4], idas[3] + 2);
}

// Los caminos sin transacción (una sentencia suelta, un cursor) pasan por las mismas reglas.
TEST_F(LimitesLibros, DiarioYFilasVaciasSinTransaccionTambienSeRevisan) {
  for (const auto& s : kOrden5) Sql(s);
  auto conn = tv::db::ConnectionFor(libros.c_str());
  // Returns the engine's message when the call is refused and "grabado" when it is saved.
  auto rehusado = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const EDBEngineError& e) {
      return e.Message.str();
    }
    return std::string("grabado");
  };
  // A single statement outside any transaction is still checked, and a header with a value but no
  // rubro is refused.
  EXPECT_EQ(rehusado([&] { conn->Exec("INSERT INTO mvtCertDisp (icd, valor) VALUES (7, 5000)"); }),
            Cifra("El certificado 7 tendría 5.000,00 sin rubro."));
  EXPECT_EQ(rehusado([&] { conn->Exec(Linea("CD", "2", "5", "0")); }),
            Cifra("El documento CD 2 quedaría descuadrado: débitos 5,00, créditos 0,00."));
  // Un cursor que cambia la cuenta de una línea del asiento de la orden.
  auto t = std::make_unique<TTable>(nullptr);
  t->DatabaseName = libros.c_str();
  t->TableName = "mvt";
  t->Open();
  // With the CD line refused, the only line on 510505 is the debit line of the _OP 5 entry.
  ASSERT_TRUE(t->Locate("numecuen", "510505", {}));
  EXPECT_EQ(rehusado([&] {
              t->Edit();
              t->FieldByName("numecuen")->AsString = "510506";
              t->Post();
            }),
            "El documento _OP 5 es el asiento de la orden de pago 5: solo se cambia desde esa orden de pago.");
  // Cancel drops the edit that the refused Post left pending, before the table is closed.
  t->Cancel();
  t->Close();
  // None of the three refused writes left anything: no changed account, no certificate, no CD
  // line.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvt WHERE numecuen='510506'") + "|" + Leer("SELECT count(*) FROM mvtCertDisp") +
                "|" + Leer("SELECT count(*) FROM mvt WHERE descdocu='CD'"),
            "0|0|0");
}

// Los motores del diario: lo que escriben descuadrado no se graba.
TEST_F(LimitesLibros, MotoresDelDiarioNoGrabanDescuadrado) {
  // Turns either a refusal returned as a Resultado or a thrown engine error into its text, and a
  // save into "grabado".
  auto grabar = [](const std::function<tv::motor::Resultado()>& f) {
    try {
      tv::motor::Resultado r = f();
      return r.Grabado() ? std::string("grabado") : r.Texto();
    } catch (const EDBEngineError& e) {
      return e.Message.str();
    }
  };
  std::string m = grabar([&] {
    tv::motor::AsientoOrdenPago a;
    a.tipo = "_OP";
    a.numero = "8";
    a.orden = 8;
    a.fecha = "2026-03-15";
    // A 12345 debit against a 100 credit, so the entry is unbalanced.
    a.lineas = {{"510505", true, 12345}, {"111005", false, 100}};
    // El asiento y la fila de la orden en una transacción, como el motor de la orden.
    tv::db::Transaction tx(libros.c_str());
    tv::motor::Resultado r = tv::motor::EscribirAsientoOrdenPago(libros, a);
    tv::db::ConnectionFor(libros.c_str())
        ->Exec("INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES (8, '8', '_OP', 123.45)");
    // Commits only if the engine reports the entry as saved; otherwise the transaction is left
    // uncommitted.
    if (r.Grabado()) tx.Commit();
    return r;
  });
  // El motor lo rehúsa antes; la revisión al confirmar lo rehusaría igual (tabla de arriba).
  EXPECT_NE(m, "grabado");
  m = grabar([&] {
    tv::motor::ComprobanteProgramado c;
    c.tipo = "CE";
    c.numero = "4";
    c.fecha = "2026-03-15";
    // 500 against 1, unbalanced as well.
    c.lineas = {{"510505", "", true, 500}, {"111005", "", false, 1}};
    return tv::motor::GrabarComprobanteProgramado(libros, c);
  });
  EXPECT_NE(m, "grabado");
  // Neither engine left a line of its document type.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvt WHERE descdocu IN ('_OP', 'CE')"), "0");
}

// "Consecutivo +" sobre un certificado de libros viejos pasado de su límite: sus cifras no
// cambian, solo su número.
TEST_F(LimitesLibros, RenumerarUnCertificadoViejoPasadoSeGraba) {
  // The seed is already past its limit, with a registro of 150 on a certificate of 100.
  Sql("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 100, '2.3.2')");
  Sql("INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (20, 7, 150)");
  // Moves certificate 7 forward by one, passing the version stored for document "CD" "7".
  tv::motor::Resultado r =
      tv::motor::CorrerNumeracion(tv::motor::Numerado::Certificado, 7, +1, tv::motor::VersionGuardada("CD", "7"));
  EXPECT_TRUE(r.Grabado()) << r.Texto();
  // The registro follows the certificate to number 8, and because the amounts are unchanged the
  // move is saved.
  EXPECT_EQ(Leer("SELECT icd FROM mvtCertDisp") + "|" + Leer("SELECT ICD FROM mvtRegPptal"), "8|8");
}

// Un error de la revisión misma no deja pasar la escritura.
TEST_F(LimitesLibros, UnErrorDeLaRevisionRehusaLaEscritura) {
  // Una tabla que no es como la revisión la lee.
  Sql("ALTER TABLE reintegros RENAME COLUMN valor TO valorViejo");
  auto conn = tv::db::ConnectionFor(libros.c_str());
  try {
    // Commit must fail because the check cannot read reintegros once its column has been renamed.
    tv::db::Transaction tx(libros.c_str());
    conn->Exec("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 100, '2.3.2')");
    tx.Commit();
    ADD_FAILURE() << "se grabó sin revisar";
  } catch (const EDBEngineError& e) {
    EXPECT_NE(e.Message.str().find("No se pudieron revisar los límites de los libros"), std::string::npos)
        << e.Message.str();
  }
  // The certificate that could not be checked is not stored.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtCertDisp"), "0");
}

TEST_F(LimitesLibros, SentenciaSueltaYCursorTambienSeRevisan) {
  // 900 of the 1000 on 2.3.2, which leaves 100 available.
  Sql("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7, 900, '2.3.2')");
  auto conn = tv::db::ConnectionFor(libros.c_str());
  // Sin transacción: la sentencia toma una propia y la revisión la deshace.
  try {
    // 900 + 200 = 1100 against 1000 gives -100, and the statement's own transaction is undone.
    conn->Exec("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (8, 200, '2.3.2')");
    ADD_FAILURE() << "se grabó sin revisar";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Message.str(),
              Cifra("El rubro 2.3.2 quedaría con disponible -100,00 (definitivo 1.000,00; certificado 1.100,00)."));
  }
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtCertDisp"), "1");

  // Un cursor que borra la apropiación fuera de toda transacción.
  auto t = std::make_unique<TTable>(nullptr);
  t->DatabaseName = libros.c_str();
  t->TableName = "mvtPptal";
  t->Open();
  ASSERT_TRUE(t->Locate("icuenta", "2.3.2", {}));
  // Deleting the appropriation row of 2.3.2 with 900 certified on it would leave the rubro
  // negative, so the delete throws.
  EXPECT_THROW(t->Delete(), EDBEngineError);
  t->Close();
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtPptal WHERE icuenta='2.3.2'"), "1");

  // Lo que cabe se sigue grabando sin transacción.
  conn->Exec("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (9, 100, '2.3.2')");
  // 900 + 100 = 1000 fits exactly, and a balance of 0 is still saved.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtCertDisp"), "2");
}

// Dos puestos escriben por caminos que ninguna ventana revisa; cada escritura cabe sola, juntas
// no. La revisión al confirmar deja pasar una y rehúsa la otra con su frase.
struct Pareja {
  const char* nombre;
  // Seed rows written before the two workstations start.
  std::vector<std::string> semilla;  // con {R} = rubro y {N} = ronda
  std::string puesto1, puesto2;
  // Only the start of the refusal is compared, because the numbers inside it change with each
  // round.
  const char* frase;                 // comienzo de la frase del rehusado
};

// Replaces every {R} with the quoted rubro and every {N} with the round: with rubro 2.8.3 and
// round 3, "9{N}" becomes "93" and {R} becomes '2.8.3'. Each search starts again from the
// beginning, so a replacement must not contain its own marker.
std::string Poner(std::string s, const std::string& rubro, int ronda) {
  for (auto [marca, valor] : {std::pair<std::string, std::string>{"{R}", "'" + rubro + "'"},
                              {"{N}", std::to_string(ronda)}})
    for (size_t i = s.find(marca); i != std::string::npos; i = s.find(marca))
      s.replace(i, marca.size(), valor);
  return s;
}

// A single static list read both by the parent test and by the workstation processes, which pick
// their pair by the index in TV_LIM_CASO, so both sides see the same order.
const std::vector<Pareja>& Parejas() {
  static const std::vector<Pareja> p = {
      {"reducción y certificado",
       {},
       "INSERT INTO mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) VALUES ('R{N}', 'RED', "
       "{R}, 'E', 600, 0)",
       "INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (9{N}, 600, {R})", "El rubro "},
      {"dos certificados del mismo rubro",
       {},
       "INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (8{N}, 600, {R})",
       "INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (9{N}, 600, {R})", "El rubro "},
      {"dos registros del mismo certificado",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7{N}, 1000, {R})"},
       "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (8{N}, 7{N}, 600)",
       "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (9{N}, 7{N}, 600)", "El certificado 7"},
      {"dos órdenes de pago del mismo registro",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7{N}, 1000, {R})",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (6{N}, 7{N}, 1000)"},
       "INSERT INTO mvtOrdenPago (iop, IRP, valor) VALUES (8{N}, 6{N}, 600)",
       "INSERT INTO mvtOrdenPago (iop, IRP, valor) VALUES (9{N}, 6{N}, 600)", "El registro presupuestal 6"},
      {"orden de servicio y de suministro del mismo registro",
       {"INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (7{N}, 1000, {R})",
        "INSERT INTO mvtRegPptal (irp, ICD, valor) VALUES (6{N}, 7{N}, 1000)"},
       "INSERT INTO mvtOrdenServicio (iOrdenServicio, irp, valor) VALUES (8{N}, 6{N}, 600)",
       "INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp, valorTotal) VALUES (9{N}, 6{N}, 600)",
       "El registro presupuestal 6"},
  };
  return p;
}

class LimitesPuestos : public LimitesLibros {};

// Each pair runs four times, simultaneously and one after the other, twice each. Every round uses
// a new rubro 2.8.n with 1000 appropriated, so 600 fits alone but 600 + 600 does not.
TEST_F(LimitesPuestos, DosEscriturasQueJuntasPasanElLimiteNuncaQuedanAmbas) {
  int ronda = 0;
  for (size_t caso = 0; caso < Parejas().size(); ++caso) {
    const Pareja& par = Parejas()[caso];
    for (const char* turno : {"juntos", "despues"}) {
      for (int vez = 0; vez < 2; ++vez) {
        ++ronda;
        std::string rubro = "2.8." + std::to_string(ronda);
        Rubro("E", rubro);
        Movimiento("AP" + std::to_string(ronda), "APR", "2026-01-02", {{rubro, "E", 0, 1000}});
        for (const auto& s : par.semilla) Sql(Poner(s, rubro, ronda));
        // Per-round folder through which the workstations meet and leave their messages.
        std::string cita = dir + "/cita-limites-" + std::to_string(ronda);
        // Starts two processes that run EscribeSinVentana with the rubro, timing, round and case
        // passed in the environment.
        EXPECT_TRUE(prueba::DosPuestos("PuestoLimites.EscribeSinVentana", {dir, libros, cita},
                                       {"TV_LIM_RUBRO=" + rubro, "TV_LIM_TURNO=" + std::string(turno),
                                        "TV_LIM_RONDA=" + std::to_string(ronda),
                                        "TV_LIM_CASO=" + std::to_string(caso)}));
        std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"), m2 = prueba::LeerTexto(cita + "/mensaje-2");
        SCOPED_TRACE(std::string(par.nombre) + ", " + turno + ", ronda " + std::to_string(ronda) + ": [" + m1 +
                     "] / [" + m2 + "]");
        // Exactly one of the two writes is saved, never both and never neither.
        EXPECT_TRUE((m1 == "grabado") != (m2 == "grabado"));
        std::string frase = par.frase;
        // rfind(frase, 0) == 0 checks that the refusal starts with the pair's sentence.
        EXPECT_TRUE(m1.rfind(frase, 0) == 0 || m2.rfind(frase, 0) == 0);
        // The final budget is egress minus income; the certificates stored on the rubro must never
        // exceed it.
        double definitivo = Num("SELECT sum(egreso-ingreso) FROM mvtPptal WHERE icuenta=" + Q(rubro));
        double certificado = Num("SELECT sum(valor) FROM mvtCertDisp WHERE rubroPptal=" + Q(rubro));
        EXPECT_GE(definitivo - certificado, 0);
      }
    }
  }
}

// Dos puestos sobre el mismo documento del diario, a la vez y uno tras otro: el que escribe
// como dueño del documento y cuadrado se graba; el otro se rehúsa con su frase, gane o no la
// carrera, y el documento queda entero del primero.
struct ParejaDiario {
  const char* nombre;
  std::vector<std::string> semilla;  // {N} = ronda
  const char* escritor1;
  std::vector<std::string> puesto1;
  const char* escritor2;
  std::vector<std::string> puesto2;
  // Placeholders are replaced before comparing, so the sentence also names the round's document.
  const char* frase2;     // comienzo de la frase del rehusado ({N} = ronda)
  const char* consulta;   // lo que queda, leído al final
  const char* queda;
};

// Applies only the round number; the journal pairs have no {R} marker.
std::vector<std::string> Rondas(const std::vector<std::string>& v, int ronda) {
  std::vector<std::string> r;
  for (const auto& s : v) r.push_back(Poner(s, "", ronda));
  return r;
}

const std::vector<ParejaDiario>& ParejasDiario() {
  // In every pair the first workstation writes as the owner, or writes balanced, and the second
  // writes without ownership or unbalanced. The query read at the end must show only the first
  // workstation's result: "orden|100", "2|150" or "2|150|150".
  static const std::vector<ParejaDiario> p = {
      {"la orden contra una sentencia sin dueño",
       {"INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, valor) VALUES ('P', '_OP', '{N}', 100)",
        "INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('510505', '_OP', '{N}', 100, 0)",
        "INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('111005', '_OP', '{N}', 0, 100)",
        "INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES ({N}, '{N}', '_OP', 100)"},
       "OP:{N}",
       {"UPDATE mvt SET detalle='orden' WHERE descdocu='_OP' AND numedocu='{N}'"},
       "",
       {"UPDATE mvt SET detalle='ventana', debito=debito*2, credito=credito*2 WHERE descdocu='_OP' AND "
        "numedocu='{N}'"},
       "El documento _OP {N} es el asiento de la orden de pago {N}",
       "SELECT group_concat(DISTINCT detalle) || '|' || sum(debito) FROM mvt WHERE descdocu='_OP' AND numedocu='{N}'",
       "orden|100"},
      {"el comprobante contra el editor",
       {"INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, valor) VALUES ('P', 'CE', '{N}', 50)",
        "INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('510505', 'CE', '{N}', 50, 0)",
        "INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('111005', 'CE', '{N}', 0, 50)"},
       "CE",
       {"UPDATE mvt SET debito=debito*3, credito=credito*3 WHERE descdocu='CE' AND numedocu='{N}'"},
       "M",
       {"DELETE FROM mvt WHERE descdocu='CE' AND numedocu='{N}'",
        "DELETE FROM mvtMaestro WHERE descdocu='CE' AND numedocu='{N}'"},
       "El documento CE {N} es un comprobante programado",
       "SELECT count(*) || '|' || sum(debito) FROM mvt WHERE descdocu='CE' AND numedocu='{N}'",
       "2|150"},
      {"cuadrado contra descuadrado",
       {"INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('510505', 'CD', '{N}', 100, 0)",
        "INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('111005', 'CD', '{N}', 0, 100)"},
       "M",
       {"UPDATE mvt SET debito=150 WHERE descdocu='CD' AND numedocu='{N}' AND debito>0",
        "UPDATE mvt SET credito=150 WHERE descdocu='CD' AND numedocu='{N}' AND credito>0"},
       "",
       {"INSERT INTO mvt (numecuen, descdocu, numedocu, debito, credito) VALUES ('510505', 'CD', '{N}', 5, 0)"},
       "El documento CD {N} quedaría descuadrado",
       "SELECT count(*) || '|' || sum(debito) || '|' || sum(credito) FROM mvt WHERE descdocu='CD' AND numedocu='{N}'",
       "2|150|150"},
  };
  return p;
}

TEST_F(LimitesPuestos, DiarioDuenoYCuadreEntreDosPuestos) {
  // Rounds start at 101 and are used as the document and order numbers of each seed.
  int ronda = 100;
  for (size_t caso = 0; caso < ParejasDiario().size(); ++caso) {
    const ParejaDiario& par = ParejasDiario()[caso];
    for (const char* turno : {"juntos", "despues"}) {
      for (int vez = 0; vez < 2; ++vez) {
        ++ronda;
        for (const auto& s : Rondas(par.semilla, ronda)) Sql(s);
        std::string cita = dir + "/cita-diario-" + std::to_string(ronda);
        EXPECT_TRUE(prueba::DosPuestos("PuestoLimites.EscribeElDiario", {dir, libros, cita},
                                       {"TV_LIM_TURNO=" + std::string(turno), "TV_LIM_RONDA=" + std::to_string(ronda),
                                        "TV_LIM_CASO=" + std::to_string(caso)}));
        std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"), m2 = prueba::LeerTexto(cita + "/mensaje-2");
        SCOPED_TRACE(std::string(par.nombre) + ", " + turno + ", ronda " + std::to_string(ronda) + ": [" + m1 +
                     "] / [" + m2 + "]");
        // The owner's balanced write is saved whichever timing is used, even when both write at
        // once.
        EXPECT_EQ(m1, "grabado");
        EXPECT_EQ(m2.rfind(Poner(par.frase2, "", ronda), 0), 0u);
        // The document holds only the first workstation's change.
        EXPECT_EQ(Leer(Poner(par.consulta, "", ronda)), par.queda);
      }
    }
  }
}

// Otro proceso rehace una tabla vigilada (la reparación, o un programa que la deja sin su vigía)
// mientras un puesto la tiene abierta y ya revisada: el certificado que pasaría el disponible
// del rubro se sigue rehusando en ese puesto.
TEST_F(LimitesPuestos, TablaRehechaPorOtroProcesoSigueRevisada) {
  // Rounds from 301 give each mode its own rubro and certificate numbers.
  int ronda = 300;
  for (std::string modo : {"reparacion", "sin vigia"}) {
    // Dropping the trigger applies only on the server, so that mode is skipped elsewhere.
    if (modo == "sin vigia" && !prueba::EnServidor()) continue;  // la vigía es del servidor
    SCOPED_TRACE(modo);
    ++ronda;
    std::string rubro = "2.9." + std::to_string(ronda);
    Rubro("E", rubro);
    Movimiento("AP" + std::to_string(ronda), "APR", "2026-01-02", {{rubro, "E", 0, 1000}});
    std::string cita = dir + "/cita-rehecha-" + std::to_string(ronda);
    std::filesystem::create_directories(cita);
    // Starts one workstation and waits for its listo file, which holds the result of its first
    // certificate of 100; that certificate must be saved.
    pid_t puesto = prueba::ArrancarPuesto("PuestoLimites.CertificaTrasRehacer", {dir, libros, cita},
                                          {"TV_LIM_RUBRO=" + rubro, "TV_LIM_RONDA=" + std::to_string(ronda)});
    ASSERT_TRUE(prueba::Esperar(cita + "/listo"));
    EXPECT_EQ(prueba::LeerTexto(cita + "/listo"), "grabado");
    auto conn = tv::db::ConnectionFor(libros.c_str());
    // Counts the triggers named tv_vigia on mvtcertdisp in the current schema using the PostgreSQL
    // catalogs; it gives -1 only if the query returns no row.
    auto vigias = [&conn] {
      tv::db::Stmt st = conn->PrepareNative(
          "select count(*) from pg_trigger t join pg_class c on c.oid = t.tgrelid where c.relname = 'mvtcertdisp' "
          "and c.relnamespace = current_schema()::regnamespace and t.tgname = 'tv_vigia'");
      return st.Step() ? st.Column(0).i : -1;
    };
    if (modo == "reparacion") {
      // Rebuilds the table while the workstation keeps it open; on the server the rebuilt table
      // must still have its trigger.
      tv::db::RebuildTable(libros.c_str(), "mvtCertDisp");
      if (tv::db::IsServerLocation(conn->Folder())) EXPECT_EQ(vigias(), 1);  // rehecha con su vigía, en la misma transacción
    } else {
      ASSERT_EQ(vigias(), 1);
      // Drops the trigger directly, leaving a table that no longer watches its own writes.
      conn->ExecNative("drop trigger tv_vigia on mvtcertdisp");
    }
    // The marker lets the workstation go on to its second certificate.
    prueba::Marcar(cita + "/rehecha");
    EXPECT_TRUE(prueba::TerminaBien(puesto));
    std::string mensaje = prueba::LeerTexto(cita + "/mensaje");
    // The second certificate of 1000 on top of the 100 already there would exceed the 1000
    // appropriated, so it must still be refused in that workstation.
    EXPECT_EQ(mensaje.rfind("El rubro " + rubro + " quedaría con disponible", 0), 0u) << mensaje;
    // Only the first certificate of 100 remains on the rubro.
    EXPECT_EQ(Num("SELECT sum(valor) FROM mvtCertDisp WHERE rubroPptal=" + Q(rubro)), 100);
    if (tv::db::IsServerLocation(conn->Folder()) && modo == "reparacion") EXPECT_EQ(vigias(), 1);
  }
}

}  // namespace

// Un puesto: escribe su parte de la pareja en su propia transacción.
TEST(PuestoLimites, EscribeSinVentana) {
  auto p = prueba::EstePuesto();
  // EstePuesto returns nothing when the test is not started as another test's workstation, so a
  // normal run skips it.
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  // Each workstation installs the limit check in its own process before it writes.
  tv::motor::InstalarLimitesLibros();
  std::string rubro = prueba::Variable("TV_LIM_RUBRO");
  int ronda = std::stoi(prueba::Variable("TV_LIM_RONDA"));
  const Pareja& par = Parejas()[std::stoul(prueba::Variable("TV_LIM_CASO"))];
  // Both workstations meet at this point before either one writes.
  ASSERT_TRUE(p->Encuentro("listo"));
  // In "despues" mode workstation 2 waits for workstation 1's message file, so its write comes
  // strictly after the first one has finished.
  if (p->numero == 2 && prueba::Variable("TV_LIM_TURNO") == "despues")
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  std::string mensaje = "grabado";
  try {
    tv::db::Transaction tx(p->libros.c_str());
    auto conn = tv::db::ConnectionFor(p->libros.c_str());
    conn->Exec(Poner(p->numero == 1 ? par.puesto1 : par.puesto2, rubro, ronda));
    tx.Commit();
  } catch (const EDBEngineError& e) {
    mensaje = e.Message.str();
  }
  // Leaves the result in this workstation's own mensaje file, which the parent reads as mensaje-1
  // or mensaje-2.
  prueba::Marcar(p->Mio("mensaje"), mensaje);
  // Closes the books before the process ends.
  admin::CerrarContabilidad();
}

// Un puesto: escribe su parte de la pareja del diario declarando lo que la pareja dice.
TEST(PuestoLimites, EscribeElDiario) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  int ronda = std::stoi(prueba::Variable("TV_LIM_RONDA"));
  const ParejaDiario& par = ParejasDiario()[std::stoul(prueba::Variable("TV_LIM_CASO"))];
  ASSERT_TRUE(p->Encuentro("listo"));
  if (p->numero == 2 && prueba::Variable("TV_LIM_TURNO") == "despues")
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  std::string mensaje = "grabado";
  try {
    tv::db::Transaction tx(p->libros.c_str());
    auto conn = tv::db::ConnectionFor(p->libros.c_str());
    // The declaration comes from the pair with the round filled in: "OP:{N}" becomes the round's
    // order, and "" declares nothing.
    LimitesLibros::Declarar(*conn, Poner(p->numero == 1 ? par.escritor1 : par.escritor2, "", ronda));
    for (const auto& s : Rondas(p->numero == 1 ? par.puesto1 : par.puesto2, ronda)) conn->Exec(s);
    tx.Commit();
  } catch (const EDBEngineError& e) {
    mensaje = e.Message.str();
  }
  prueba::Marcar(p->Mio("mensaje"), mensaje);
  admin::CerrarContabilidad();
}

// Un puesto: certifica lo que cabe (así ya revisa sus escrituras), espera a que otro proceso
// rehaga la tabla y certifica lo que pasaría el disponible.
TEST(PuestoLimites, CertificaTrasRehacer) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  std::string rubro = prueba::Variable("TV_LIM_RUBRO"), ronda = prueba::Variable("TV_LIM_RONDA");
  // Certificate numbers are the prefix followed by the round: "1" + "301" gives 1301.
  auto certificar = [&](const std::string& icd, int valor) {
    try {
      tv::db::Transaction tx(p->libros.c_str());
      tv::db::ConnectionFor(p->libros.c_str())
          ->Exec("INSERT INTO mvtCertDisp (icd, valor, rubroPptal) VALUES (" + icd + ", " + std::to_string(valor) +
                 ", '" + rubro + "')");
      tx.Commit();
    } catch (const EDBEngineError& e) {
      return e.Message.str();
    }
    return std::string("grabado");
  };
  // A first certificate that fits makes this connection check its writes before the table is
  // rebuilt; its result goes into listo.
  prueba::Marcar(p->Archivo("listo"), certificar("1" + ronda, 100));
  // Waits until the other process has rebuilt the table, or dropped its trigger.
  ASSERT_TRUE(prueba::Esperar(p->Archivo("rehecha")));
  // Certifying 1000 more on the same rubro would exceed what is available; the refusal sentence is
  // written to mensaje.
  prueba::Marcar(p->Archivo("mensaje"), certificar("2" + ronda, 1000));
  admin::CerrarContabilidad();
}

}  // namespace presupuesto
