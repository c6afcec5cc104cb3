// Cada ventana de documento pregunta antes de grabar en un año cerrado, con las mismas
// palabras que el diario: "No" no escribe nada y deja el documento en la ventana; "Sí" lo
// graba, sin otro aviso después.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "app/Permisos.h"
#include "budget/FrmAsientosPptal.h"
#include "budget/FrmCertDisp.h"
#include "budget/FrmOrdenServicios.h"
#include "budget/FrmOrdenSuministro.h"
#include "budget/FrmRegPptal.h"
#include "budget/Presupuesto.h"
#include "payments/FrmOrdenPago.h"
#include "payments/FrmReintegros.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "support/Separadores.h"

namespace {

const char* const kPregunta =
    "El año 2026 ya fue cerrado: los saldos iniciales de 2027 no incluirán este documento hasta que repita el "
    "cierre.\n¿Graba el documento?";

// Seeds a 2026 budget with certificates 1 and 3, registrations 2 and 9, a supplier, an article and
// a payment template, then marks 2026 closed.
class AnioCerradoDocumentos : public presupuesto::Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    // Granting both rights means the only thing that can stop a save is the closed-year question.
    Permisos.BGrabar = Permisos.BModificar = true;
    Sql("INSERT INTO TC (cedulaNit, nombre) VALUES ('800', 'Proveedor Uno')");
    Sql("INSERT INTO articulos (iArticulo, nArticulo) VALUES ('P01', 'Papel')");
    Movimiento("AP1", "APR", "2026-01-02", {{"1.2.05", "I", 2000000, 0}, {"2.1.1.01", "E", 0, 2000000}}, "Inicial");
    Certificado(1, "2026-02-15", 1000000, "", {{"2.1.1.01", 1000000}});
    Registro(2, 1, "2026-02-10", 500000);
    Certificado(3, "2026-02-15", 500000, "", {{"2.1.1.01", 500000}});
    Registro(9, 3, "2026-02-10", 500000);
    PlantillaDePago(false);
    // El cierre de 2026 ya está en los libros.
    Sql("INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES "
        "('CCA', '1', '590501', 0, 0, '2026-12-31')");
    // Rows were inserted with raw SQL, so the data module's open tables are refreshed before any
    // form reads them.
    for (TTable* t : {DM->tblMvtCertDisp, DM->tblPAC, DM->tblPlanPpto, DM->tblMvtRegPptal, DM->tblMvtOrdenPago,
                      DM->tblMvtOrdenServicio, DM->tblMvtOrdenSumiMaestro, DM->tblReintegros, DM->TblTerceros})
      t->Refresh();
  }
};

// One entry for each form: how to open and fill it, which button saves, and which count should
// grow by one.
struct Documento {
  const char* nombre;
  // Abre la ventana con un documento listo para grabar, fechado en 2026.
  std::function<TForm*(tv::forms::HeadlessDriver&)> abrir;
  const char* grabar;  // el botón
  const char* cuantos;  // lo grabado de esa clase
  // Kept as text because it is compared with the string that Leer returns.
  const char* antes;    // cuántos había
};

// Each document is saved twice: No must write nothing, and Yes must write exactly one record with
// no further closed-year message.
TEST_F(AnioCerradoDocumentos, CadaDocumentoPreguntaAntesDeGrabar) {
  const Documento documentos[] = {
      {"certificado",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmCertDisp(nullptr);
         // Assigned to the global pointer while the form exists; the end of the loop sets it back
         // to null before the next document.
         frmCertDisp = f;
         f->Show();
         auto s = [&] { return ui.now(f); };
         s().set("edIcertDisp", "5").focus("edObjetoGasto");
         // The lookup dialog is scripted first so that moving focus to the expense field, which
         // opens it, fills in rubro 2.1.1.01.
         ui.onModal("TFrmBuscTabla").type("EdBusqueda", "2.1.1.01").click("&Aceptar");
         s().click("btnAddOtroRubro");
         // The three masked edits are emptied directly before their values are typed.
         for (TMaskEdit* e : {f->edValor, f->edFunc, f->edInv}) e->Text = "";
         s().set("edFechaExp", "01/03/2026").set("edFechaVenc", "31/12/2026").set("edObjetoGasto", "Papel")
             .set("edValor", "100").focus("edVigFisc").set("edInv", "0").focus("edVigFisc")
             .editCell("sgOtrosRubros", 3, 1, "100");
         return f;
       },
       "&Grabar", "SELECT count(*) FROM mvtCertDisp", "2"},
      {"registro",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmRegPptal(nullptr);
         frmRegPptal = f;
         f->Show();
         auto s = [&] { return ui.now(f); };
         s().set("edICD", "1").focus("edIregPptal");
         // The registration number is emptied after the certificate is loaded, so the typed 5 is
         // the only value.
         f->edIregPptal->Text = "";
         s().set("edIregPptal", "5").focus("edFechaExp");
         s().set("edFechaExp", "20/02/2026").set("edItercero", "800").pick("rgTipo", 2);
         for (TMaskEdit* e : {f->edValor, f->edFunc, f->edInv}) e->Text = "";
         s().set("edValor", "100").focus("edVigFisc").set("edInv", "0").focus("edVigFisc");
         return f;
       },
       "&Grabar", "SELECT count(*) FROM mvtRegPptal", "2"},
      {"orden de pago",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmOrdenPago(nullptr);
         frmOrdenPago = f;
         f->Show();
         ui.now(f).set("edIRP", "2").focus("edFechaExp");
         f->edFechaExp->Text = "15/02/2026";
         ui.now(f).set("edItercero", "800").set("edValor", "100").set("edObjetoGasto", "Pago");
         // Amounts are written straight into column 3, rows 1 and 2, of the accounting grid.
         f->SGAsiento->Cells[3][1] = "100";
         f->SGAsiento->Cells[3][2] = "100";
         return f;
       },
       "&Grabar", "SELECT count(*) FROM mvtOrdenPago", "0"},
      {"orden de servicio",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmOrdenServicios(nullptr);
         f->Show();
         ui.now(f).focus("edIordenServicio").set("edIordenServicio", "7").focus("edFecha").set("edFecha", "01/04/2026")
             .set("edItercero", "800").set("edValor", "100").set("Memo1", "Aseo");
         return f;
       },
       "&Grabar", "SELECT count(*) FROM mvtOrdenServicio", "0"},
      {"orden de suministro",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmOrdenSuministro(nullptr);
         // Set before Show so the order uses registration 9 from SetUp.
         f->regPptal = 9;
         f->Show();
         ui.now(f).focus("edIordenSuministro").set("edIordenSuministro", "7").focus("edFecha")
             .set("edFecha", "01/04/2026").set("edItercero", "800").set("edDetalle", "Papel");
         // A single article line in the temp table: P01, quantity 2 at 10 each.
         f->tblTemp->Append();
         f->tblTemp->FieldByName("iArticulo")->AsString = "P01";
         f->tblTemp->FieldByName("cantidad")->AsFloat = 2;
         f->tblTemp->FieldByName("valorUnit")->AsFloat = 10;
         f->tblTemp->Post();
         return f;
       },
       "&Grabar", "SELECT count(*) FROM mvtOrdenSumiMaestro", "0"},
      {"movimiento presupuestal",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmAsientosPptal(nullptr);
         frmAsientosPptal = f;
         f->Show();
         auto s = ui.now(f);
         s.pick("cbTipoMvtPptal", "ADD:Adición").set("edNumDoc", "AD1").set("edFecha", "15/03/2026")
             .click("Traer o Crear");
         s.editCell("DBGrid1", 0, 0, "1.2.05").editCell("DBGrid1", 1, 0, "I")
             .editCell("DBGrid1", 2, 0, prueba::Tecleado("100").c_str());
         s.editCell("DBGrid1", 0, 1, "2.1.1.01").editCell("DBGrid1", 1, 1, "E")
             .editCell("DBGrid1", 3, 1, prueba::Tecleado("100").c_str());
         return f;
       },
       "&Grabar", "SELECT count(*) FROM MvtPptalMaestro", "1"},
      {"reintegro",
       [](tv::forms::HeadlessDriver& ui) -> TForm* {
         auto* f = new TfrmReintegros(nullptr);
         f->Show();
         ui.now(f).click("btnNuevo").set("edRubro", "2.1.1.01").set("edValor", "5").set("edFecha", "15/03/2026")
             .set("Memo1", "Devolución");
         return f;
       },
       "btnGrabar", "SELECT count(*) FROM reintegros", "0"},
  };
  for (const Documento& d : documentos) {
    SCOPED_TRACE(d.nombre);
    std::unique_ptr<TForm> f(d.abrir(*ui));
    // ASSERT stops the test here, because a changed starting count would make every check below
    // wrong.
    ASSERT_EQ(Leer(d.cuantos), d.antes);
    ui->takeMessages();
    // The answer is matched on part of the question's text.
    ui->answer("ya fue cerrado", IDNO);
    ui->now(f.get()).click(d.grabar);
    // The question is the only message, and it matches to the letter.
    EXPECT_EQ(ui->messageTexts().str(), std::string(kPregunta) + "\n");
    EXPECT_EQ(Leer(d.cuantos), d.antes);
    ui->takeMessages();
    ui->answer("ya fue cerrado", IDYES);
    ui->now(f.get()).click(d.grabar);
    std::string vistos = ui->messageTexts().str();
    // Position 0 means the question came before any other message.
    EXPECT_EQ(vistos.find(kPregunta), 0u) << vistos;
    // Tras grabar no vuelve a hablar del cierre.
    EXPECT_EQ(vistos.find("ya fue cerrado", std::string(kPregunta).size()), std::string::npos) << vistos;
    // For example, the certificate goes from "2" to "3" and the payment order from "0" to "1".
    EXPECT_EQ(Leer(d.cuantos), std::to_string(std::stoi(d.antes) + 1));
    // An empty result means every queued answer and modal script was used.
    EXPECT_EQ(ui->unused(), "");
    // Hidden before destruction; the globals are then cleared so none of them points at a deleted
    // form.
    f->Hide();
    f.reset();
    frmCertDisp = nullptr;
    frmRegPptal = nullptr;
    frmOrdenPago = nullptr;
    frmAsientosPptal = nullptr;
  }
}

}  // namespace
