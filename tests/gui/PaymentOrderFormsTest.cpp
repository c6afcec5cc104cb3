// La orden de pago en el escritorio, nueva y guardada, y el explorador con sus cinco rejillas.
#include <deque>
#include <memory>
#include <string>

#include <wx/grid.h>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "gui/Waits.h"
#include "payments/FrmExplOrdPago.h"
#include "payments/FrmOrdenPago.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

TEST_F(SurveyTest, PaymentOrderFormsReadWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm*) {
    SqlSinRevisar("insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu) values (71, 'Pago de servicios', '_OP')");
    SqlSinRevisar("insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (71, '510505', 'D'), "
        "(71, '111005', 'C'), (71, '236540', 'C')");
    SqlSinRevisar("insert into mvtCertDisp (icd, FechaExped, valor, rubroPptal) values (1, '2026-02-01', 5000, '2.1.1.01')");
    // El objeto más largo que el campo admite.
    std::string objeto;
    while (objeto.size() < 254) objeto += "Compra de papeleria para las oficinas WWW ";
    objeto.resize(254);
    SqlSinRevisar(("insert into mvtRegPptal (irp, ICD, FechaExped, valor, objetoGasto) values (1, 1, '2026-02-10', 5000, '" +
         objeto + "')").c_str());
    SqlSinRevisar("insert into mvtOrdenPago (iop, IRP, FechaExped, fechaVenc, valor, itercero, numeDocu, descdocu, iAstoProg, "
        "objetoGasto) values (1, 1, '2026-02-11', '2026-12-31', 300, '1', '1', '_OP', 71, 'Papel')");
    SqlSinRevisar("insert into mvtMaestro (descdocu, numedocu, fecha, valor, tipoAsiento) values ('_OP', '1', '2026-02-11', "
        "300, 'P')");
    SqlSinRevisar("insert into MVT (numecuen, descdocu, numedocu, fecha, debito, credito) values "
        "('510505', '_OP', '1', '2026-02-11', 300, NULL), ('111005', '_OP', '1', '2026-02-11', NULL, 280), "
        "('236540', '_OP', '1', '2026-02-11', NULL, 20)");
    SqlSinRevisar("insert into mvtMaestro (descdocu, numedocu, fecha, valor, op1) values ('CP', '10', '2026-02-20', 300, 1)");
    SqlSinRevisar("insert into MVT (numecuen, descdocu, numedocu, fecha, credito) values ('111005', 'CP', '10', '2026-02-20', "
        "300)");
    for (TTable* t : {DM->tblAsientosProgCfg, DM->tblAsientosProg, DM->tblMvtOrdenPago, DM->tblMvtRegPptal,
                      DM->tblMvtCertDisp, DM->tblMvtMaestro, DM->TblMovimiento})
      t->Refresh();
  });
  steps.push_back(MenuStep("Ordendepago1"));
  steps.push_back(MenuStep("rdenesdepago1"));
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmOrdenPago"] = [](TForm* f) {
    auto* o = static_cast<TfrmOrdenPago*>(f);
    auto antes = Places(f);
    // La orden guardada, cargada como al salir de sus dos números.
    o->edIRP->Text = "1";
    o->edIRP->Modified = true;
    o->edIRPExit(o->edIRP);
    o->edIordenPago->Text = "1";
    o->edIordenPago->Modified = true;
    o->edIordenPagoExit(o->edIordenPago);
    f->Repaint();
    Look(f, "TfrmOrdenPago_guardada");
    // El objeto largo del registro se corta en sus dos renglones: nada se mueve.
    EXPECT_EQ(AnsiString(o->lblObjetoGasto->Caption).Length(), 254);
    for (const std::string& m : Moved(antes, Places(f))) ADD_FAILURE() << "TfrmOrdenPago: " << m;
    // Con más líneas de las que caben, los montos quedan enteros a la izquierda de la barra.
    auto* g = static_cast<wxGrid*>(tv::gui::WidgetOf(o->SGAsiento));
    auto ancho = [g] { return g->GetGridWindow()->GetClientSize().x; };
    auto finValor = [g] { return g->CellToRect(0, g->GetNumberCols() - 1).GetRight() + 1; };
    int sinBarra = ancho();
    o->SGAsiento->RowCount = 12;
    for (int r = 4; r < 12; ++r) o->SGAsiento->Cells[3][r] = "1.234.567,89";
    f->Repaint();
    EXPECT_TRUE(waits::PumpUntil([&] { return ancho() < sinBarra && finValor() <= ancho(); }))
        << "valor termina en " << finValor() << ", la rejilla muestra " << ancho() << " de " << sinBarra;
    Look(f, "TfrmOrdenPago_lineas");
    Cancel(f);
    return false;
  };
  actions["TfrmExplOrdPago"] = [](TForm* f) {
    // La lista va a todo el ancho: el valor de la orden se ve entero.
    auto* e = static_cast<TfrmExplOrdPago*>(f);
    EXPECT_EQ(ColumnCutBy(e->DBGrid1, "Valor"), "");
    // Las líneas del asiento de la orden y las del comprobante que la paga muestran sus montos.
    for (TControl* g : {static_cast<TControl*>(e->dbgMvt), static_cast<TControl*>(e->dbgMvtCP)})
      for (const char* monto : {"Débito", "Crédito"}) EXPECT_EQ(ColumnCutBy(g, monto), "") << g->Name.str();
    Cancel(f);
    return false;
  };
  auto looked = RunSurvey(std::move(steps), {}, actions);
  for (const char* cls : {"TfrmOrdenPago", "TfrmExplOrdPago"}) EXPECT_TRUE(looked.count(cls)) << cls;
}

}  // namespace
}  // namespace survey
