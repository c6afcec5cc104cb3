// La ventana "Directamente" de la búsqueda sale encima de la búsqueda, no detrás.
#include <wx/fdrepdlg.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "platform/db/DBTables.h"
#include "platform/forms/StdCtrls.h"
#include "shared/dialogs/BuscTabla.h"

namespace survey {
namespace {

wxFindReplaceDialog* VentanaBuscar() {
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetName() == "tvFind" && w->IsShown()) return static_cast<wxFindReplaceDialog*>(w);
  return nullptr;
}

TEST_F(SurveyTest, TheDirectFindWindowOfTheLookupComesOnTop) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm* main) {
    std::unique_ptr<TFrmBuscTabla> b(
        new TFrmBuscTabla(main, DM->DSPlan, "Código", "Nombre", "numecuen", "nombcuen", false, ""));
    FrmBuscTabla = b.get();
    b->ShowModal();
    FrmBuscTabla = nullptr;
  });
  std::string arriba;
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmBuscTabla"] = [&](TForm* f) {
    auto* b = static_cast<TFrmBuscTabla*>(f);
    ClickOn(b->BtnBuscar);
    EXPECT_TRUE(waits::PumpUntil([] { return VentanaBuscar() && VentanaBuscar()->IsShownOnScreen(); }))
        << "the find window";
    waits::PumpUntil([] { return TopmostTitle() == "Buscar"; });
    arriba = TopmostTitle();
    Screenshot("TFrmBuscTabla_directamente");
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(arriba, "Buscar");
}

}  // namespace
}  // namespace survey
