// Ver e imprimir comprobantes: el corriente, el de detalle, la lista de encabezados y los
// llamadores de pagos que imprimen con sus propios datos.
#include <filesystem>
#include <string>

#include "ledger/DocumentosFixture.h"
#include "ledger/FrmVerImp.h"
#include "ledger/FrmVerImprimir.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "platform/report/Render.h"
#include "shared/general/MontoEscrito.h"
#include "support/Separadores.h"


using tv::report::HeadlessUi;

namespace {

// Returns true when `parte` occurs anywhere in `texto`; an empty `parte` always matches, because
// `find` of an empty string returns 0.
bool Tiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Fixture that, on top of the base documents, registers two third parties and two CE vouchers: 15
// has a single third party and credits two accounts, and 16 spreads over third parties 900 and
// 901. Tests add more lines and headers before opening the form.
class Comprobantes : public ledger::Documentos {
 protected:
  void SetUp() override {
    // The base setup runs first so that the third parties and lines below are stored in what it
    // prepares.
    Documentos::SetUp();
    NuevoTercero("900", "PROVEEDOR UNO", "CALLE 1 # 2-3");
    NuevoTercero("901", "PROVEEDOR DOS", "CARRERA 9");
    // Egreso pagado con dos cuentas de caja y bancos.
    Linea("CE", "15", "510506", 1500, 0, "900", "Arriendo de marzo");
    Linea("CE", "15", "110505", 0, 1000, "900", "Caja");
    Linea("CE", "15", "111005", 0, 500, "900", "Banco");
    // The header total of 1500 equals the sum of the debits and of the credits, 1000 + 500, on
    // voucher 15.
    Encabezado("CE", "15", 1500);
    // Egreso de dos terceros que no toca caja ni bancos.
    Linea("CE", "16", "510506", 700, 0, "900", "Servicios");
    Linea("CE", "16", "233595", 0, 700, "901", "Cuenta por pagar");
    Encabezado("CE", "16", 700);
  }
  void TearDown() override {
    // `Usar` deletes the form but leaves this global pointing at it, so it is cleared before the
    // base teardown runs.
    FrmVerImp = nullptr;
    Documentos::TearDown();
  }

  // Abre el formulario, deja que el guion haga lo suyo y sale.
  void Usar(const std::function<void(tv::forms::Script&)>& guion) {
    // The script is registered before the form exists and runs once `ShowModal` opens it. "Salir"
    // is queued after the test's steps, so the modal loop ends only when they are done.
    auto& s = ui->onModal("TFrmVerImp");
    guion(s);
    s.click("Salir");
    FrmVerImp = new TFrmVerImp(nullptr);
    FrmVerImp->ShowModal();
    delete FrmVerImp;
  }
  // Plain-text dump of the i-th previewed report. `at` throws if fewer reports were shown, which
  // is why the tests assert the count first.
  static std::string Vista(int i) { return tv::report::DumpText(HeadlessUi().shown.at(i).report); }
  // Previews stay in `HeadlessUi().shown` across `Usar` calls and form deletions, so index i is
  // the i-th preview of the whole test.
  static const tv::report::PreparedReport& Reporte(int i) { return HeadlessUi().shown.at(i).report; }
};

// Three failures in one session, one message each and none previewed: an empty number, voucher 99
// that was never stored, and "Ver el seleccionado" before any list has been loaded.
TEST_F(Comprobantes, NumeroFaltanteDocumentoInexistenteYSeleccionSinLista) {
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("edNumeDocu", "").click("Ver");
    s.set("edNumeDocu", "99").click("Ver");
    s.click("Ver el seleccionado");
  });
  auto m = ui->messages();
  ASSERT_EQ(m.size(), 3u) << ui->messageTexts().c_str();
  EXPECT_EQ(m[0].Text, "Por favor Ingrese un Numero de Documento");
  EXPECT_EQ(m[1].Text, "Documento no Existe");
  EXPECT_EQ(m[2].Kind, MsgKind::Exception);
  EXPECT_TRUE(HeadlessUi().shown.empty());
}

// After "Ver", the grid query holds both CE headers and the print button stays hidden. Row 1 then
// previews the second header, voucher 16, in a second report.
TEST_F(Comprobantes, ComprobanteCorrienteYSegundaVistaDesdeLaLista) {
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("edNumeDocu", "15").click("Ver");
    s.run([](TForm& f) {
      auto& v = static_cast<TFrmVerImp&>(f);
      EXPECT_FALSE(v.btnImprimir->Visible);
      EXPECT_EQ(v.Query2->RecordCount, 2);
    });
    s.row("DBGrid1", 1).click("Ver el seleccionado");
  });
  EXPECT_EQ(ui->messageTexts(), "");
  ASSERT_EQ(HeadlessUi().shown.size(), 2u);
  const auto& r = Reporte(0);
  EXPECT_GT(r.width, r.height);  // carta horizontal
  std::string v1 = Vista(0);
  for (std::string parte : std::initializer_list<std::string>{"ENTIDAD PÚBLICA DE EJEMPLO NIT 800000000-1", "CE:COMPROBANTE DE EGRESO", "15",
                            "900", "PROVEEDOR UNO", "CALLE 1 # 2-3", "Arriendo de marzo", prueba::Mostrado("1,500.00"),
                            "Recibí a satisfacción", "15/03/2026"})
    EXPECT_TRUE(Tiene(v1, parte)) << parte << "\n" << v1;
  // The expected words come from the same `montoEscritoPlus` call on "1500", so the test does not
  // fix their wording.
  std::string pagado = "VALOR PAGADO: " + std::string(montoEscritoPlus("1500", nullptr, false).Trim().c_str());
  EXPECT_TRUE(Tiene(v1, pagado)) << v1;

  // La segunda vista no conserva nada de la primera.
  std::string v2 = Vista(1);
  // Voucher 16 has two third parties, so the third-party slot shows "(varios)" instead of a name.
  EXPECT_TRUE(Tiene(v2, "(varios)")) << v2;
  EXPECT_TRUE(Tiene(v2, "Cuenta por pagar"));
  for (const char* resto : {"PROVEEDOR UNO", "CALLE 1", "VALOR PAGADO", "Arriendo"})
    EXPECT_FALSE(Tiene(v2, resto)) << resto << "\n" << v2;
}

// An NC voucher whose third party, 999, was never created. It prints "Tercero no encontrado.", has
// no received or paid lines because it is not CE, and wraps a 250-character description.
TEST_F(Comprobantes, RecibidoSoloEnEgresosYPagosDetalleEnTresLineas) {
  std::string largo;
  // Cycling through the alphabet makes each 100-character slice differ, so every slice check finds
  // only its own text.
  for (int i = 0; i < 250; ++i) largo += static_cast<char>('a' + i % 26);
  Linea("NC", "3", "110505", 0, 200, "999", largo);
  Linea("NC", "3", "510506", 200, 0, "999", "Ajuste");
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "NC:NOTA DE CONTABILIDAD").set("edNumeDocu", "3").click("Ver");
  });
  ASSERT_EQ(HeadlessUi().shown.size(), 1u);
  std::string v = Vista(0);
  EXPECT_TRUE(Tiene(v, "Tercero no encontrado.")) << v;
  EXPECT_FALSE(Tiene(v, "Recibí a satisfacción"));
  EXPECT_FALSE(Tiene(v, "VALOR PAGADO"));
  // The first 100 characters sit inside the table cell, between "| " and " |". Characters 100–199
  // and 200–249 each stand on a line of their own.
  EXPECT_TRUE(Tiene(v, "| " + largo.substr(0, 100) + " |")) << v;
  EXPECT_TRUE(Tiene(v, "\n" + largo.substr(100, 100) + "\n"));
  EXPECT_TRUE(Tiene(v, "\n" + largo.substr(200, 50) + "\n"));
  // Sin la raya de "Recibí a satisfacción": las cuatro de firmas menos una.
  int lineas = 0;
  for (const auto& it : Reporte(0).pages.at(0).items)
    if (auto* s = std::get_if<tv::report::ShapeItem>(&it))
      if (s->kind == tv::report::ShapeKind::HorLine && s->box.y > 300) ++lineas;
  EXPECT_EQ(lineas, 2);
}

// Un comprobante corriente de seis líneas cabe en una hoja.
TEST_F(Comprobantes, SeisLineasEnUnaSolaHoja) {
  for (int i = 0; i < 6; ++i)
    Linea("CE", "20", i < 3 ? "510506" : "110505", i < 3 ? 100 : 0, i < 3 ? 0 : 100, "900",
          "Linea " + std::to_string(i + 1));
  Encabezado("CE", "20", 300, "Pago de servicios");
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("edNumeDocu", "20").click("Ver");
  });
  ASSERT_EQ(HeadlessUi().shown.size(), 1u);
  EXPECT_EQ(Reporte(0).PageCount(), 1) << Vista(0);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Tiene(Vista(0), "Linea " + std::to_string(i))) << i;
}

// Vouchers whose headers carry a description print in portrait. The IN one also gets a 15 mm left
// margin; the NC one keeps the default margin.
TEST_F(Comprobantes, ComprobanteConDetalleSegunElTipo) {
  Linea("IN", "7", "110505", 800.25, 0, "900", "Matrículas");
  Linea("IN", "7", "416005", 0, 800.25, "900", "Matrículas");
  // A description with a newline must show both of its lines.
  Encabezado("IN", "7", 800.25, "Recaudo de matrículas\ndel primer semestre");
  Linea("NC", "4", "510506", 50, 0, "901");
  Linea("NC", "4", "233595", 0, 50, "901");
  Encabezado("NC", "4", 50, "Reclasificación");
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "IN:RECIBO DE CAJA").set("edNumeDocu", "7").set("edMargen", "15").click("Ver");
  });
  Usar([](tv::forms::Script& s) {
    s.pick("CBDocumentos", "NC:NOTA DE CONTABILIDAD").set("edNumeDocu", "4").click("Ver");
  });
  ASSERT_EQ(HeadlessUi().shown.size(), 2u);
  const auto& r = Reporte(0);
  EXPECT_LT(r.width, r.height);  // carta vertical
  std::string v = Vista(0);
  for (std::string parte : std::initializer_list<std::string>{"ENTIDAD PÚBLICA DE EJEMPLO", "IN:RECIBO DE CAJA", "Nº:", "Recibido de:",
                            "900 PROVEEDOR UNO", "Recaudo de matrículas", "del primer semestre",
                            "MARZO", prueba::Mostrado("800.25"), "SUMAS IGUALES", "Aprobado por:"})
    EXPECT_TRUE(Tiene(v, parte)) << parte << "\n" << v;
  // The IN voucher prints no sum-in-words label.
  EXPECT_FALSE(Tiene(v, "La suma de:"));
  // Margen izquierdo de 15 mm: nada se imprime antes.
  double izquierda = 1e9;
  for (const auto& it : r.pages.at(0).items)
    if (auto* t = std::get_if<tv::report::TextItem>(&it)) izquierda = std::min(izquierda, t->box.x);
  // 15 mm is 15 / 25.4 × 72 ≈ 42.5 points. The leftmost text box must sit within 3 points of it.
  EXPECT_NEAR(izquierda, 15 / 25.4 * 72, 3);

  std::string otro = Vista(1);
  EXPECT_TRUE(Tiene(otro, "Reclasificación"));
  // The NC detail shows neither "Recibido de:" nor "Pagado a:", and no third-party name, even
  // though its lines name 901.
  EXPECT_FALSE(Tiene(otro, "Recibido de:"));
  EXPECT_FALSE(Tiene(otro, "Pagado a:"));
  EXPECT_FALSE(Tiene(otro, "PROVEEDOR DOS"));
}

TEST_F(Comprobantes, TipoEscritoSinDosPuntosEsElCodigo) {
  // The typed type has spaces and no colon; the form must trim it and use it as the code CE.
  Usar([](tv::forms::Script& s) { s.set("CBDocumentos", " CE ").set("edNumeDocu", "15").click("Ver"); });
  EXPECT_EQ(ui->messageTexts(), "");
  ASSERT_EQ(HeadlessUi().shown.size(), 1u);
  EXPECT_TRUE(Tiene(Vista(0), "PROVEEDOR UNO"));
}

// Como los comprobantes de pagos: su propia consulta de líneas, rótulos llenos por ellos.
TEST_F(Comprobantes, LlamadorDePagosConSusDatos) {
  // These CP lines have no header; the caller builds its own line query filtered by type and
  // number.
  Linea("CP", "20", "510506", 1500, 0, "900", "Pago de servicios");
  Linea("CP", "20", "111005", 0, 1500, "900", "Banco");
  TQuery lineas(nullptr);
  HagaSQL("Contabilidad", &lineas, "select * from Mvt where DescDocu='CP'  and Numedocu='20'");

  FrmVerImprimir = new TFrmVerImprimir(nullptr, &lineas);
  std::unique_ptr<TFrmVerImprimir> v(FrmVerImprimir);
  // The constructor binds `DataSource1` to the query it receives.
  EXPECT_EQ(v->DataSource1->DataSet, &lineas);
  v->descDocu = "CP";
  v->numeDocu = "20";
  v->LD->Caption = "CP";
  v->LN->Caption = "20";
  v->QRLabel14->Caption = "900";
  v->QRLabel15->Caption = "PROVEEDOR UNO";
  v->QRLabel16->Caption = "CALLE 1 # 2-3";
  v->QRLabel22->Caption = "Checque No: 4455";
  v->QuickReport1->Preview();
  // The first form is destroyed before the second is built. Its preview stays in `shown` as index
  // 0.
  v.reset();

  TFrmRepAsientosconDetalle* d = new TFrmRepAsientosconDetalle(nullptr);
  std::unique_ptr<TFrmRepAsientosconDetalle> dp(d);
  d->DataSource1->DataSet = &lineas;
  d->QRMemo1->Lines->SetText("Pago de la factura 88");
  d->LD->Caption = "CP";
  d->LN->Caption = "20";
  d->Tercero = "900 PROVEEDOR UNO";
  d->QRLblModo->Caption = "Pagado a:";
  // 1500 drives the sum-in-words line, checked against `montoEscritoPlus("1500")`. Enabling the
  // two labels is what makes "La suma de:" and the words appear.
  d->SumaEnLetras = 1500;
  d->QRLabel16->Enabled = true;
  d->QRLblNumLetras->Enabled = true;
  d->QuickReport1->Preview();

  ASSERT_EQ(HeadlessUi().shown.size(), 2u);
  std::string p = Vista(0);
  for (const char* parte : {"Checque No: 4455", "Pago de servicios", "Recibí a satisfacción", "VALOR PAGADO"})
    EXPECT_TRUE(Tiene(p, parte)) << parte << "\n" << p;
  std::string q = Vista(1);
  std::string letras = montoEscritoPlus("1500", nullptr, false).Trim().c_str();
  for (std::string parte : {std::string("La suma de:"), letras, std::string("Pagado a:"),
                            std::string("900 PROVEEDOR UNO"), std::string("Pago de la factura 88")})
    EXPECT_TRUE(Tiene(q, parte)) << parte << "\n" << q;

  // Los dos en PDF, para mirarlos.
  std::string pdf = dir + "/comprobante.pdf", pdf2 = dir + "/comprobante-detalle.pdf";
  tv::report::SavePdf(Reporte(0), pdf);
  tv::report::SavePdf(Reporte(1), pdf2);
  // More than 1000 bytes is only a rough check that page content was written, not just an empty
  // shell.
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  // If the variable is set, both PDFs are copied to that folder, overwriting earlier copies.
  if (const char* carpeta = std::getenv("TV_VOUCHER_PDF")) {
    std::filesystem::copy_file(pdf, std::string(carpeta) + "/comprobante.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(pdf2, std::string(carpeta) + "/comprobante-detalle.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace

namespace {

// Líneas guardadas con más de dos decimales (libros de antes): cada una se imprime al
// centavo, y las sumas de los dos comprobantes y el valor pagado en palabras salen de esos
// mismos centavos (0,03), no del decimal sumado (0,042 → 0,04).
TEST_F(Comprobantes, SumasYPalabrasDeLasLineasComoSeImprimen) {
  for (const char* n : {"30", "31"})
    for (int i = 0; i < 3; ++i) {
      // Each voucher gets three pairs of 0.014. Each line prints as 0.01, so each sum must be
      // 0.03, not 0.042 rounded to 0.04.
      Linea("CE", n, "510506", 0.014, 0, "900", "Gasto menudo");
      Linea("CE", n, "110505", 0, 0.014, "900", "Caja");
    }
  Encabezado("CE", "30", 0.042);
  // Only voucher 31's header has a description. The paid value in words is checked only on voucher
  // 30's preview, index 0.
  Encabezado("CE", "31", 0.042, "Pago menudo");
  for (const char* n : {"30", "31"})
    Usar([n](tv::forms::Script& s) {
      s.pick("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("edNumeDocu", n).click("Ver");
    });
  ASSERT_EQ(HeadlessUi().shown.size(), 2u);
  const std::string centavo = prueba::Mostrado("0.01"), tres = prueba::Mostrado("0.03");
  const std::string palabras = "CERO PUNTO CERO TRES";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string v = Vista(i);
    EXPECT_TRUE(Tiene(v, centavo)) << v;
    EXPECT_FALSE(Tiene(v, prueba::Mostrado("0.04"))) << v;
    if (i == 0) EXPECT_TRUE(Tiene(v, "VALOR PAGADO: " + palabras)) << v;
    size_t sumas = v.find("SUMAS IGUALES");
    ASSERT_NE(sumas, std::string::npos) << v;
    std::string resto = v.substr(sumas);
    EXPECT_NE(resto.find(tres), std::string::npos) << v;
    // The second search starts after the first match, so both equal sums after "SUMAS IGUALES"
    // must read 0.03.
    EXPECT_NE(resto.find(tres, resto.find(tres) + tres.size()), std::string::npos) << v;
  }
}

}  // namespace
