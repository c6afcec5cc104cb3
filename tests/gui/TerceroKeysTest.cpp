// El diálogo de terceros con teclas reales: el departamento se escoge tecleando su código y la
// ciudad sigue al departamento.
#include <wx/uiaction.h>

#include <deque>
#include <map>
#include <string>

#include "gui/Survey.h"
#include "ledger/FrmNuevoTercero.h"
#include "platform/forms/StdCtrls.h"

namespace survey {
namespace {

// The dialog's action runs inside the running loop, so it only records what it sees into the
// strings below. The checks come after RunSurvey returns. NoLayoutChecks keeps layout failures out
// of this keyboard test.
TEST_F(SurveyTest, TheDepartmentIsChosenByItsTypedCodeAndTheCityFollowsIt) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm* main) {
    std::unique_ptr<TFrmNuevoTercero> t(new TFrmNuevoTercero(main));
    FrmNuevoTercero = t.get();
    t->ShowModal();
    FrmNuevoTercero = nullptr;
  });
  std::string tras05, tras50, tras11, ciudad05, ciudadTras50, ciudadesTras50;
  int ciudadVista = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmNuevoTercero"] = [&](TForm* f) {
    auto* t = static_cast<TFrmNuevoTercero*>(f);
    // Types a code as real keystrokes and waits for the department box to show `esperado`. If the
    // wait runs out, `visto` keeps whatever text is there, so the later EXPECT_EQ reports the
    // miss.
    auto teclear = [&](const char* codigo, const char* esperado, std::string& visto) {
      wxUIActionSimulator().Text(codigo);
      waits::PumpUntil([&] { return t->cbDpto->Text.get() == esperado; });
      visto = t->cbDpto->Text.get().str();
    };
    // Focus is set, the pending events are run, and then the test waits for the keyboard to really
    // be there before typing.
    t->cbDpto->SetFocus();
    Application->AfterEvent();
    EXPECT_TRUE(waits::PumpUntil([&] { return Enfocado(t->cbDpto); })) << "the department list focused";
    teclear("11", "11,BOGOTA", tras11);
    // Otra tecla termina la búsqueda: las letras que siguen buscan de nuevo.
    wxUIActionSimulator().Char(WXK_UP);
    // Up moves to the item before "11,BOGOTA" in the list. It also ends the search, so the next
    // "05" starts a new search instead of extending "11".
    waits::PumpUntil([&] { return t->cbDpto->Text.get() == "08,ATLANTICO"; });
    teclear("05", "05,ANTIOQUIA", tras05);
    wxUIActionSimulator().Char(WXK_TAB);
    // Tab only counts once the city box has the keyboard and has been filled with the chosen
    // department's cities.
    EXPECT_TRUE(waits::PumpUntil([&] { return Enfocado(t->cbCiudad) && t->cbCiudad->Items->Count() > 0; }));
    wxUIActionSimulator().Char(WXK_DOWN);
    waits::PumpUntil([&] { return t->cbCiudad->ItemIndex >= 0; });
    ciudad05 = t->cbCiudad->Text.get().str();
    // Shift+Tab goes back to the department. Typing "50" there must empty the chosen city and
    // reload the list with Meta's cities.
    wxUIActionSimulator().Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(waits::PumpUntil([&] { return Enfocado(t->cbDpto); })) << "back to the department";
    teclear("50", "50,META", tras50);
    ciudadTras50 = t->cbCiudad->Text.get().str();
    ciudadesTras50 = t->cbCiudad->Items->Text().str();
    // Lo que muestra la lista de ciudades en pantalla.
    if (auto* ch = dynamic_cast<wxChoice*>(tv::gui::WidgetOf(t->cbCiudad)))
      ciudadVista = ch->GetSelection() == wxNOT_FOUND ? -1 : 1;
    // Closed as its close box would. Returning false stops the pilot from acting again on this
    // dialog.
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(tras05, "05,ANTIOQUIA");
  EXPECT_EQ(tras50, "50,META");
  EXPECT_EQ(tras11, "11,BOGOTA");
  EXPECT_NE(ciudad05.find("MEDELL"), std::string::npos) << ciudad05;
  EXPECT_EQ(ciudadTras50, "");
  EXPECT_NE(ciudadesTras50.find("VILLAVICENCIO"), std::string::npos) << ciudadesTras50;
  // -1 means no city is selected on the screen. It stays 0 if the widget is not a wxChoice, so
  // this check also fails then.
  EXPECT_EQ(ciudadVista, -1);
}

}  // namespace
}  // namespace survey
