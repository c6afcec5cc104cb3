// La búsqueda en la información presupuestal a teclado: se escribe el texto y Enter pulsa
// "&Aceptar", el botón por omisión, que llena la rejilla con lo hallado.
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <climits>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/Survey.h"
#include "payments/FrmBuscarPpto.h"
#include "platform/db/DBTables.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

TEST_F(SurveyTest, EnterInTheBudgetSearchTextRunsTheSearch) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm*) {
    Sql("insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, irp, valorTotal) values "
        "(4, '02/03/2026', '800', 'TONER Y PAPEL', 1, 90000)");
    Sql("insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, irp, valorTotal) values "
        "(5, '03/03/2026', '800', 'SILLAS', 1, 70000)");
  });
  steps.push_back(MenuStep("Buscarenlainformacinpresupuestal1"));
  std::map<std::string, Pilot::Action> actions;
  // Lo que la rejilla muestra tras cada Enter: número de filas y detalle de la primera.
  std::vector<std::string> vistos, valorCortado;
  auto leer = [&](TfrmBuscarPpto* b) {
    auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(b->DBGrid1));
    if (!grid) return true;
    std::string antes = vistos.empty() ? "" : vistos.back();
    auto visto = [&] {
      int col = -1;
      for (int c = 0; c < grid->GetNumberCols(); ++c)
        if (grid->GetColLabelValue(c) == "Detalle") col = c;
      std::string v = std::to_string(grid->GetNumberRows());
      if (col >= 0 && grid->GetNumberRows() > 0) v += " " + grid->GetCellValue(0, col).utf8_string();
      return v;
    };
    waits::PumpUntil([&] { return b->Query1->GetActive() && visto() != antes && visto() != "0"; });
    vistos.push_back(visto());
    // El valor, la última columna con cifras, se ve entero sin desplazarse de lado.
    auto finValor = [&] {
      for (int c = 0; c < grid->GetNumberCols(); ++c)
        if (grid->GetColLabelValue(c) == "Valor total") return grid->CellToRect(0, c).GetRight() + 1;
      return INT_MAX;
    };
    if (!waits::PumpUntil([&] { return finValor() <= grid->GetGridWindow()->GetClientSize().x; }))
      valorCortado.push_back(std::to_string(finValor()) + " > " + std::to_string(grid->GetGridWindow()->GetClientSize().x));
    return true;
  };
  auto radio = [](TfrmBuscarPpto* b, const char* texto) {
    for (wxWindow* w : tv::gui::WidgetOf(b->RG)->GetChildren())
      if (auto* r = dynamic_cast<wxRadioButton*>(w); r && r->GetLabel() == texto) {
        wxUIActionSimulator sim;
        sim.MouseMove(r->GetScreenPosition() + wxPoint(8, r->GetSize().y / 2));
        sim.MouseClick();
      }
    return true;
  };
  std::vector<std::function<bool(TfrmBuscarPpto*)>> pasos = {
      [](TfrmBuscarPpto* b) {
        // The keys go to the window that has the keyboard: this one, once it has it.
        wxTopLevelWindow* t = tv::gui::WindowOf(b);
        return t && t->IsActive();
      },
      // The kind chosen with the mouse, then the text typed and Enter.
      [&](TfrmBuscarPpto* b) { return radio(b, "Ordenes de suministro"); },
      [](TfrmBuscarPpto* b) { ClickOn(b->edTexto); return true; },
      [](TfrmBuscarPpto*) { wxUIActionSimulator().Text("toner"); return true; },
      [](TfrmBuscarPpto*) { wxUIActionSimulator().Char(WXK_RETURN); return true; },
      leer,
      // Enter with the grid focused also presses the default button.
      [](TfrmBuscarPpto* b) { ClickOn(b->edTexto); return true; },
      [](TfrmBuscarPpto*) { wxUIActionSimulator().Char('a', wxMOD_CONTROL); return true; },
      [](TfrmBuscarPpto*) { wxUIActionSimulator().Text("sillas"); return true; },
      [](TfrmBuscarPpto* b) { ClickCell(b->DBGrid1, 1, 0); return true; },
      [](TfrmBuscarPpto*) { wxUIActionSimulator().Char(WXK_RETURN); return true; },
      leer,
      [](TfrmBuscarPpto*) { Screenshot("TfrmBuscarPpto_enter"); return true; },
  };
  size_t paso = 0;
  actions["TfrmBuscarPpto"] = [&](TForm* f) {
    if (paso < pasos.size()) {
      if (pasos[paso](static_cast<TfrmBuscarPpto*>(f))) ++paso;
      return true;
    }
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(vistos, (std::vector<std::string>{"1 TONER Y PAPEL", "1 SILLAS"}));
  EXPECT_TRUE(valorCortado.empty()) << valorCortado.front();
}

}  // namespace
}  // namespace survey
