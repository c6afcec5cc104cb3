// La ventana "Directamente" de la búsqueda sale encima de la búsqueda, no detrás, y toma el
// teclado: lo que se escribe cae en su texto.
#include <wx/fdrepdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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
  std::string arriba, escrito, hallada;
  bool cerrada = false;
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmBuscTabla"] = [&](TForm* f) {
    auto* b = static_cast<TFrmBuscTabla*>(f);
    ClickOn(b->BtnBuscar);
    EXPECT_TRUE(waits::PumpUntil([] { return VentanaBuscar() && VentanaBuscar()->IsShownOnScreen(); }))
        << "the find window";
    waits::PumpUntil([] { return TopmostTitle() == "Buscar"; });
    arriba = TopmostTitle();
    // The window manager gives it the keyboard.
    EXPECT_TRUE(waits::PumpUntil([] { return VentanaBuscar() && VentanaBuscar()->IsActive(); })) << "not active";
    // and its text has the focus, as the user sees the caret there before typing
    EXPECT_TRUE(waits::PumpUntil([] {
      wxWindow* f = wxWindow::FindFocus();
      return f && VentanaBuscar() && dynamic_cast<wxTextCtrl*>(f) && VentanaBuscar()->IsDescendant(f);
    })) << "the find text has no focus";
    wxUIActionSimulator().Text("1105");
    auto texto = [] {
      wxTextCtrl* t = nullptr;
      if (wxFindReplaceDialog* fd = VentanaBuscar())
        for (wxWindow* ch : fd->GetChildren())
          if (!t) t = dynamic_cast<wxTextCtrl*>(ch);
      return t ? t->GetValue().utf8_string() : std::string();
    };
    waits::PumpUntil([&] { return texto() == "1105"; });
    escrito = texto();
    Screenshot("TFrmBuscTabla_directamente");
    // Enter finds the account by its code and closes the find window.
    wxUIActionSimulator().Char(WXK_RETURN);
    waits::PumpUntil([] { return !VentanaBuscar(); });
    cerrada = !VentanaBuscar();
    hallada = DM->DSPlan->GetDataSet()->FieldByName("numecuen")->AsString.str();
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(arriba, "Buscar");
  EXPECT_TRUE(cerrada);
  EXPECT_EQ(hallada, "1105");
  EXPECT_EQ(escrito, "1105") << "the keys did not reach the find window";
}

}  // namespace
}  // namespace survey
