/*
 * Tests the explorer of budget registrations and the registration report printed from it, against
 * the database that the Presupuesto fixture builds. Each test inserts certificates, registrations
 * and their linked orders with SQL helpers. It then opens the form through Abrir with a filter
 * flag and a certificate number, presses buttons by caption through the ui script, and checks the
 * tables with Numeros and Leer. The state the tests share is the raw form pointer f, which
 * TearDown deletes, and the ui recorder. A prepared answer must be registered before the click
 * that asks the question.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Permisos.h"
#include "app/Sesion.h"
#include "budget/FrmExplRegPptal.h"
#include "budget/FrmRegPptal.h"
#include "budget/Presupuesto.h"
#include "budget/FrmAudPpto.h"
#include "platform/db/DBTables.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/Vcl.h"
#include "platform/report/Render.h"
#include "platform/report/ReportUi.h"
#include "app/Validaciones.h"
#include "shared/general/Numeros.h"
#include "support/Separadores.h"

namespace {

using presupuesto::Presupuesto;
using namespace presupuesto::ayuda;

// Grants record, modify and delete permissions, so every button acts; each test creates its form
// through Abrir.
class ExplRegPptal : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Permisos.BGrabar = Permisos.BModificar = Permisos.BBorrar = true;
  }
  void TearDown() override {
    // Deleting a null pointer does nothing, so tests that never open the form, or that already
    // deleted it, end cleanly.
    delete f;
    f = nullptr;
    Presupuesto::TearDown();
  }
  // filtrado and the certificate are set before Show, so the first load already uses them.
  TfrmExplRegPptal* Abrir(bool filtrado = false, double icd = 0) {
    f = new TfrmExplRegPptal(nullptr);
    f->filtrado = filtrado;
    f->setIcd(icd);
    f->Show();
    return f;
  }
  tv::forms::Script F() { return ui->now(f); }
  void Ir(double irp) { ASSERT_TRUE(f->Query1->Locate("irp", Variant(irp))); }
  // Ascending non-null values of one column, joined by commas; when no row is left the result is
  // "<null>", as the borrado test expects.
  std::string Numeros(const char* tabla, const char* campo = "irp") {
    return Leer(std::string("SELECT group_concat(") + campo + ", ',') FROM (SELECT " + campo + " FROM " + tabla +
                " WHERE " + campo + " IS NOT NULL ORDER BY 1)");
  }
  // Orden de pago con su documento contable.
  void OrdenConDocumento(double iop, double irp, double valor) {
    OrdenPago(iop, irp, "2026-03-01", valor);
    std::string numero = Nm(iop);
    Sql("UPDATE mvtOrdenPago SET descdocu='_OP', numeDocu='" + numero + "' WHERE iop=" + numero);
    // Hecho con plantilla: el asiento es de la orden que lo nombra.
    Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, tipoAsiento) VALUES ('_OP', '" + numero +
        "', '2026-03-01', 'P')");
    Sql("INSERT INTO MVT (numecuen, descdocu, numedocu, fecha, debito) VALUES ('110505', '_OP', '" + numero +
        "', '2026-03-01', 1)");
  }
  TfrmExplRegPptal* f = nullptr;
};

// Registration 1 has payment orders of 300 and 200, which add up to 500, and leaves 1000 − 500 =
// 500 to execute. Registration 2 has no orders, which leaves 50. An order grid with no rows takes
// color 0xC0C0C0, and one with rows keeps clWindow.
TEST_F(ExplRegPptal, ListaFiltradaYOrdenesDelSeleccionado) {
  Certificado(1, "2026-02-01", 5000, "");
  Certificado(2, "2026-02-01", 5000, "");
  Registro(1, 1, "2026-02-02", 1000);
  Registro(2, 2, "2026-02-02", 50);
  OrdenPago(1, 1, "2026-03-01", 300);
  OrdenPago(2, 1, "2026-03-02", 200);
  OrdenServicio(4, 1);
  Abrir(true, 2);
  EXPECT_EQ(f->Query1->RecordCount, 1);
  // setIcd(0) reloads the list with every registration even though filtrado is still true.
  f->setIcd(0);  // todos, diga lo que diga filtrado
  EXPECT_EQ(f->Query1->RecordCount, 2);
  Ir(1);
  EXPECT_EQ(f->Label1->Caption,
            "Ordenes de pago asociada al registro presupuestal, suman: " + prueba::Mostrado("500.00 falta por ejecutar: 500.00"));
  EXPECT_EQ(f->QueryOrdenPago->RecordCount, 2);
  EXPECT_EQ(f->Label5->Caption, "Ordenes de suministro (0)");
  EXPECT_EQ(f->dbgOrdenSuministro->Color, static_cast<TColor>(0xC0C0C0));
  EXPECT_EQ(f->dbgOrdenServicio->Color, clWindow);
  Ir(2);
  EXPECT_EQ(f->dbgOrdenServicio->Color, static_cast<TColor>(0xC0C0C0));
  EXPECT_EQ(f->Label1->Caption,
            "Ordenes de pago asociada al registro presupuestal, suman: " + prueba::Mostrado("0.00 falta por ejecutar: 50.00"));
}

// La lista va por número, como se grabaran los registros; también la de un certificado.
TEST_F(ExplRegPptal, ListaPorNumero) {
  Certificado(1, "2026-02-01", 5000, "");
  for (double irp : {2, 1, 3}) Registro(irp, 1, "2026-02-02", 100);
  for (bool filtrado : {false, true}) {
    Abrir(filtrado, 1);
    std::string orden;
    for (f->Query1->First(); !f->Query1->Eof; f->Query1->Next())
      orden += AnsiString(f->Query1->FieldByName("irp")->AsString).str() + ",";
    EXPECT_EQ(orden, "1,2,3,") << filtrado;
    delete f;
    f = nullptr;
  }
}

TEST_F(ExplRegPptal, BorradosConYSinOrdenesDePago) {
  Certificado(1, "2026-02-01", 5000, "");
  Registro(1, 1, "2026-02-02", 1000);
  Registro(2, 1, "2026-02-02", 100);
  Registro(3, 1, "2026-02-02", 100);
  OrdenConDocumento(10, 1, 300);
  OrdenConDocumento(11, 1, 200);
  OrdenConDocumento(12, 2, 50);
  OrdenServicio(4, 3);
  Abrir();
  Ir(1);
  // Deleting registration 1 together with its orders removes orders 10 and 11 along with their
  // headers and lines, leaves document 12 of registration 2, and opens no audit.
  F().click("Borrar Reg. Pptal y orden de pago asociada");
  EXPECT_EQ(Numeros("mvtRegPptal"), "2,3");
  EXPECT_EQ(Numeros("mvtOrdenPago", "iop"), "12");
  EXPECT_EQ(Numeros("mvtMaestro", "numedocu"), "12");
  EXPECT_EQ(Numeros("MVT", "numedocu"), "12");
  EXPECT_EQ(std::count(ui->formsShown().begin(), ui->formsShown().end(), "TfrmAudPpto"), 0);  // sin auditoría
  // Sin órdenes de pago no se borra ningún documento.
  Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha) VALUES ('', '0', '2026-03-01')");
  Ir(3);
  F().click("Borrar Reg. Pptal y orden de pago asociada");
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtMaestro"), "2");
  // El borrado sencillo avisa, deja las órdenes y corre la auditoría.
  Ir(2);
  ui->takeMessages();
  // A plain delete keeps order 12, names it with its value in the notice and runs the audit
  // automatically, and the audit reports the order as having lost its registration.
  F().click("Borrar Reg. Pptal");
  // La nota nombra también la orden de pago que queda sin registro, y la auditoría la lista.
  EXPECT_EQ(ui->messages().at(0).Text,
            "Las órdenes de servicio o suministro asociadas al registro no serán borradas y podrán ser utilizadas "
            "luego.\nLa orden de pago 12 (" + prueba::Mostrado("50.00") +
                ") tampoco será borrada: quedará sin registro presupuestal y la auditoría la mostrará.");
  EXPECT_EQ(Numeros("mvtRegPptal"), "<null>");
  EXPECT_EQ(Numeros("mvtOrdenPago", "iop"), "12");
  EXPECT_EQ(std::count(ui->formsShown().begin(), ui->formsShown().end(), "TfrmAudPpto"), 1);
  EXPECT_TRUE(f->audPpto->lblAutomatica->Visible);
  EXPECT_NE(f->audPpto->Memo1->Lines->Text().Pos(
                "La orden de pago 12 está asociada a un registro presupuestal 2 que no existe o ha sido borrado."),
            0)
      << f->audPpto->Memo1->Lines->Text().c_str();
  // Sin órdenes de pago la nota es la de siempre.
  Registro(5, 1, "2026-02-02", 10);
  // Reloads the list so that registration 5, inserted after the form opened, can be located.
  f->setIcd(0);
  Ir(5);
  ui->takeMessages();
  F().click("Borrar Reg. Pptal");
  EXPECT_EQ(ui->messages().at(0).Text,
            "Las órdenes de servicio o suministro asociadas al registro no serán borradas y podrán ser utilizadas "
            "luego.");
}

// Registrations 3, 5, 6 and 7 have a payment, a service and a supply order on 5, 6 and 7. Moving 5
// up also moves 6 and 7, and each linked order follows its registration's new number. IDNO cancels
// the first attempt.
TEST_F(ExplRegPptal, RenumerarConSusOrdenes) {
  Certificado(1, "2026-02-01", 5000, "");
  for (double n : {3, 5, 6, 7}) Registro(n, 1, "2026-02-02", 10);
  OrdenPago(1, 5, "2026-03-01", 1);
  OrdenServicio(1, 6);
  OrdenSuministro(1, 7);
  Abrir();
  Ir(5);
  ui->answer(IDNO);
  F().click("Consecutivo +");
  EXPECT_EQ(Numeros("mvtRegPptal"), "3,5,6,7");
  Ir(5);
  ui->answer("aumentar", IDYES);
  F().click("Consecutivo +");
  EXPECT_EQ(Numeros("mvtRegPptal"), "3,6,7,8");
  EXPECT_EQ(Numeros("mvtOrdenPago") + "|" + Numeros("mvtOrdenServicio") + "|" + Numeros("mvtOrdenSumiMaestro"),
            "6|7|8");
  Ir(7);
  ui->answer(IDYES);
  F().click("Consecutivo -");
  // After the move up the numbers are 3,6,7,8; 6 sits below 7, so 7 cannot go down.
  EXPECT_EQ(ui->lastMessage(), "El anterior Reg. Pptal. debe tener un número no consecutivo.");
  Ir(6);
  ui->answer("disminuir", IDYES);
  F().click("Consecutivo -");
  EXPECT_EQ(Numeros("mvtRegPptal"), "3,5,6,7");
  EXPECT_EQ(Numeros("mvtOrdenPago") + "|" + Numeros("mvtOrdenServicio") + "|" + Numeros("mvtOrdenSumiMaestro"),
            "5|6|7");
  // Con la lista de otro certificado, el anterior sale de toda la tabla.
  Certificado(2, "2026-02-01", 5000, "");
  Registro(4, 2, "2026-02-02", 10);
  // The list now shows only certificate 1. Registration 5 still cannot go down, because 4 belongs
  // to certificate 2. Lowering 3 to 2 shifts every number above it, 4 included, giving 2,3,4,5,6.
  f->filtrado = true;
  f->setIcd(1);
  Ir(5);
  ui->answer(IDYES);
  F().click("Consecutivo -");
  EXPECT_EQ(ui->lastMessage(), "El anterior Reg. Pptal. debe tener un número no consecutivo.");
  Ir(3);
  ui->answer(IDYES);
  F().click("Consecutivo -");
  EXPECT_EQ(Numeros("mvtRegPptal"), "2,3,4,5,6");
  // El registro 1 no puede bajar.
  Sql("UPDATE mvtRegPptal SET irp=1 WHERE irp=2");
  f->setIcd(1);
  // Registration 1 has no number below it and gets the same refusal message.
  Ir(1);
  ui->answer(IDYES);
  F().click("Consecutivo -");
  EXPECT_EQ(ui->lastMessage(), "El anterior Reg. Pptal. debe tener un número no consecutivo.");
}

TEST_F(ExplRegPptal, ListadoDeRegistros) {
  Certificado(1, "2026-02-01", 100, "", {{"2.1.1.01", 60}, {"2.3.2", 40}});
  Certificado(2, "2026-02-05", 50, "2.3.2");
  Registro(1, 1, "2026-02-02", 10);
  Registro(2, 2, "2026-02-06", 20);
  Abrir();
  F().click("Imprimir Listado");
  // The listing is written to registrosPresupuestales.txt under PathOrigen and launched once. It
  // has to include the rubros of both certificates, the one with several rubros and the one with a
  // single rubro.
  ASSERT_EQ(ui->launches().size(), 1u);
  std::string ruta = (PathOrigen + "/registrosPresupuestales.txt").str();
  EXPECT_EQ(ui->launches()[0].target.str(), ruta);
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string texto = ss.str();
  EXPECT_NE(texto.find("Listado de RPs realizados"), std::string::npos);
  EXPECT_NE(texto.find("2.1.1.01"), std::string::npos);
  EXPECT_NE(texto.find("2.3.2"), std::string::npos);
}

// Números con prefijo de año (más de 16.777.216) y alrededor de 1.000.000: cada acción obra
// sobre el registro elegido y no sobre su vecino.
TEST_F(ExplRegPptal, NumerosGrandesExactosEnCadaAccion) {
  // Only 20260001 carries a 70 order, so its remaining 100 − 70 = 30 tells it apart from its
  // neighbours, which have 70 left.
  for (double n : {1000000.0, 1000001.0, 20260000.0, 20260001.0}) {
    Certificado(n, "2026-02-01", 5000, "");
    Registro(n, n, "2026-02-02", 100);
    OrdenConDocumento(n, n, n == 20260001.0 ? 70 : 30);
  }
  // Filtro por certificado.
  Abrir(true, 20260001);
  ASSERT_EQ(f->Query1->RecordCount(), 1);
  EXPECT_EQ(f->Query1->FieldByName("irp")->AsFloat, 20260001.0);
  EXPECT_NE(AnsiString(f->Label1->Caption).Pos("falta por ejecutar: " + AnsiString(Punto(30.0, 2))), 0)
      << f->Label1->Caption.c_str();
  // Impreso.
  F().click("&Imprimir");
  std::string t = tv::report::DumpText(tv::report::HeadlessUi().Last()->report);
  EXPECT_NE(t.find("20260001"), std::string::npos) << t;
  // The print must name the selected registration and not 20260000, its neighbour.
  EXPECT_EQ(t.find("20260000"), std::string::npos) << t;
  // Borrado con sus órdenes y sus documentos.
  f->filtrado = false;
  f->setIcd(0);
  Ir(20260001);
  F().click("Borrar Reg. Pptal y orden de pago asociada");
  EXPECT_EQ(Numeros("mvtRegPptal"), "1000000,1000001,20260000");
  EXPECT_EQ(Numeros("mvtOrdenPago", "iop"), "1000000,1000001,20260000");
  EXPECT_EQ(Leer("SELECT group_concat(numedocu) FROM (SELECT numedocu FROM mvtMaestro ORDER BY 1)"),
            "1000000,1000001,20260000");
  // Renumeración hacia arriba y hacia abajo.
  Ir(20260000);
  ui->answer("aumentar", IDYES);
  F().click("Consecutivo +");
  EXPECT_EQ(Numeros("mvtRegPptal"), "1000000,1000001,20260001");
  // The payment order of registration 20260000 follows it to 20260001.
  EXPECT_EQ(Leer("SELECT irp FROM mvtOrdenPago WHERE iop=20260000"), "20260001");
  Ir(1000001);
  ui->answer(IDYES);
  F().click("Consecutivo -");
  EXPECT_EQ(ui->lastMessage(), "El anterior Reg. Pptal. debe tener un número no consecutivo.");
  EXPECT_EQ(Numeros("mvtRegPptal"), "1000000,1000001,20260001");
  // Borrado sencillo.
  Ir(1000001);
  F().click("Borrar Reg. Pptal");
  EXPECT_EQ(Numeros("mvtRegPptal"), "1000000,20260001");
}

TEST_F(ExplRegPptal, ElFormularioLoAbreConTodosOConLosDelCertificado) {
  Certificado(1, "2026-02-01", 5000, "");
  Certificado(2, "2026-02-01", 5000, "");
  Registro(1, 1, "2026-02-02", 10);
  Registro(2, 2, "2026-02-02", 10);
  // Rows inserted by SQL are refreshed into the table before the registration form opens.
  DM->tblMvtRegPptal->Refresh();
  auto* rp = new TfrmRegPptal(nullptr);
  rp->Show();
  // With certificate 2 typed in, Registros opens the explorer limited to it (one row), and
  // Explorar then shows both registrations.
  ui->now(rp).set("edICD", "2").focus("edIregPptal").click("&Registros");
  ASSERT_TRUE(rp->explorador->Showing());
  EXPECT_EQ(rp->explorador->Query1->RecordCount, 1);
  ui->now(rp).click("&Explorar");
  EXPECT_EQ(rp->explorador->Query1->RecordCount, 2);
  // Closing asks about the unsaved registration 3 the form had prepared; IDYES discards it before
  // rp is deleted by hand.
  ui->answer("Los datos del registro presupuestal 3 no se han grabado. ¿Los descarta?", IDYES);
  rp->Close();
  delete rp;
}

}  // namespace

namespace {

// Runs the report tests on the same fixture as the explorer.
class RptRegistroPptal : public ExplRegPptal {};

// Certificate 1 is for 1000 over two rubros, with 250 in the first PAC month. Registrations 1 and
// 2 take 300 and 200, so 500 is pending. Registration 2 has its object, document and third party
// 900. Registration 3 names certificate 9, which does not exist.
TEST_F(RptRegistroPptal, PendienteClaseDeOrdenRubrosYValorEnLetras) {
  Certificado(1, "2026-02-01", 1000, "", {{"2.1.1.01", 600}, {"2.3.2", 400}});
  Sql("INSERT INTO pac (icd, m1) VALUES (1, 250)");
  Registro(1, 1, "2026-02-02", 300);
  Registro(2, 1, "2026-02-03", 200);
  Sql("UPDATE mvtRegPptal SET objetoGasto='Papel', docAsociado='Contrato 12', itercero='900' WHERE irp=2");
  Sql("INSERT INTO TC (CedulaNIT, nombre) VALUES ('900', 'Papelería Sur')");
  Registro(3, 9, "2026-02-03", 5);
  Sql("UPDATE mvtRegPptal SET objetoGasto='Sin certificado' WHERE irp=3");
  OrdenServicio(7, 1);
  Abrir();
  Ir(2);
  F().click("&Imprimir");
  auto* r = tv::report::HeadlessUi().Last();
  ASSERT_NE(r, nullptr);
  std::string t = tv::report::DumpText(r->report);
  // The report writes each rubro code followed by its name, taken here with getNrubro for the
  // expense type "E".
  std::string n1 = getNrubro("2.1.1.01", "E").str();
  for (std::string s : {"Pendiente por comprometer en el CDP: " + prueba::Mostrado("1,000.00 - 500.00=500.00"),
                        std::string("Contrato 12"), "2.1.1.01 " + n1, std::string("2.3.2 "),
                        prueba::Mostrado("200.00") + " DOSCIENTOS", std::string("Papelería Sur"), prueba::Mostrado("250.00"),
                        std::string("Papel"), std::string("01/02/2026")})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  // Registration 2 has no order, so the order-number line is absent; registration 1, with service
  // order 7, shows the class and the number.
  EXPECT_EQ(t.find("No DE LA ORDEN:"), std::string::npos) << t;
  // Con orden de servicio: clase y número.
  Ir(1);
  F().click("&Imprimir");
  t = tv::report::DumpText(tv::report::HeadlessUi().Last()->report);
  EXPECT_NE(t.find("Orden de Servicio"), std::string::npos) << t;
  EXPECT_NE(t.find("No DE LA ORDEN:"), std::string::npos) << t;
  // Sin certificado: ni fecha del certificado, ni objeto, ni pendiente; el plan en blanco.
  Ir(3);
  ui->takeMessages();
  F().click("&Imprimir");
  // Without a certificate the report first warns about the missing PAC, then prints without the
  // object, the pending amount or the PAC value.
  EXPECT_EQ(ui->messages().at(0).Text, "El certificado asociado no tiene definido PAC");
  t = tv::report::DumpText(tv::report::HeadlessUi().Last()->report);
  for (std::string s : std::initializer_list<std::string>{"Sin certificado", "Pendiente por comprometer", prueba::Mostrado("250.00")})
    EXPECT_EQ(t.find(s), std::string::npos) << s << "\n" << t;
}

}  // namespace
