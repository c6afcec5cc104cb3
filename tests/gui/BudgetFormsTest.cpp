// Las ventanas del presupuesto en el escritorio: plan de rubros y su diálogo de rubro nuevo,
// editor de movimientos con un documento en la rejilla, los dos exploradores y la auditoría
// en sus dos modos.
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "app/DataModule.h"
#include "budget/FrmAsientosPptal.h"
#include "budget/FrmExplAsientosPptal.h"
#include "budget/FrmPlanPpto.h"
#include "gui/Survey.h"
#include "budget/FrmAudPpto.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

TEST_F(SurveyTest, BudgetFormsReadWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  // Seeds master document AP1 with an income line on 1.2.05 and an expense line on 2.3.2 of
  // 1500000 each, plus one mvtRegPptal and one mvtOrdenServicio row; the refresh lets the data
  // module's master table see AP1.
  steps.push_back([](TForm*) {
    Sql("insert into MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario) "
        "values ('AP1', 'APR', '01/02/2026', 'Presupuesto inicial', 'gestordelibro')");
    Sql("insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "values ('AP1', 'APR', '1.2.05', 'I', 1500000, 0)");
    Sql("insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "values ('AP1', 'APR', '2.3.2', 'E', 0, 1500000)");
    Sql("insert into mvtRegPptal (irp, ICD, FechaExped, valor) values (7, 99, '01/03/2026', 10)");
    Sql("insert into mvtOrdenServicio (iOrdenServicio, irp, Fecha, valor) values (3, 55, '01/03/2026', 1)");
    DM->tblMvtPptalMaestro->Refresh();
  });
  for (const char* item : {"PlanPresupuesto1", "AdicioReduccin1", "Presupuesto1"}) steps.push_back(MenuStep(item));
  steps.push_back([](TForm* f) {
    std::unique_ptr<TfrmNuevaCuentaPpto> n(new TfrmNuevaCuentaPpto(f));
    // The global is pointed at the dialog before ShowModal, so it refers to the shown instance
    // while the dialog is modal.
    frmNuevaCuentaPpto = n.get();
    n->ShowModal();
  });
  steps.push_back([](TForm* f) {
    std::unique_ptr<TfrmExplAsientosPptal> e(new TfrmExplAsientosPptal(f));
    frmExplAsientosPptal = e.get();
    e->ShowModal();
  });
  steps.push_back([](TForm* f) {
    std::unique_ptr<TfrmExplMvtPptal> e(new TfrmExplMvtPptal(f));
    frmExplMvtPptal = e.get();
    e->ShowModal();
  });
  bool automatica = false;
  steps.push_back([&automatica](TForm* f) {
    std::unique_ptr<TfrmAudPpto> a(new TfrmAudPpto(f));
    // The audit is shown in automatic mode without a modal loop, then captured, checked and hidden
    // inside this step.
    a->MostrarAutomatica();
    a->Repaint();
    Look(a.get(), "TfrmAudPpto_automatica");
    // Automatic mode must leave exactly two lines in Memo1.
    automatica = a->Memo1->Lines->Count() == 2;
    a->Hide();
  });
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmAsientosPptal"] = [](TForm* f) {
    auto* e = static_cast<TfrmAsientosPptal*>(f);
    // Selects the item at index 3 before typing AP1, so BtnTraerCrear fetches the seeded document.
    e->cbTipoMvtPptal->ItemIndex = 3;
    e->edNumDoc->UserSetText("AP1");
    e->BtnTraerCrear->UserClick();
    Look(f, "TfrmAsientosPptal_documento");
    Cancel(f);
    return false;
  };
  actions["TfrmAudPpto"] = [](TForm* f) {
    auto* a = static_cast<TfrmAudPpto*>(f);
    a->BitBtn1->UserClick();
    Look(f, "TfrmAudPpto_mostrar");
    Cancel(f);
    return false;
  };
  // The four classes named here have no action; the loop below expects all six classes to be
  // looked at, either through this list or by an action's Look.
  auto looked = RunSurvey(std::move(steps),
                          {"TfrmPlanPpto", "TfrmNuevaCuentaPpto", "TfrmExplAsientosPptal", "TfrmExplMvtPptal"}, actions);
  EXPECT_TRUE(automatica);
  for (const char* cls : {"TfrmPlanPpto", "TfrmNuevaCuentaPpto", "TfrmAsientosPptal", "TfrmExplAsientosPptal",
                          "TfrmExplMvtPptal", "TfrmAudPpto"})
    EXPECT_TRUE(looked.count(cls)) << cls;
}

}  // namespace
}  // namespace survey
