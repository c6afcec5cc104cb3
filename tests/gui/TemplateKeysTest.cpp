// El editor de plantillas con teclas reales: un clic en "Req. Tercero?" y una letra la escriben;
// no hace falta un doble clic que abra primero la lista.
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "payments/FrmConfAsientosProg.h"
#include "platform/db/DBTables.h"
#include "platform/forms/DBGrids.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

// Las plantillas sembradas y su editor abierto sobre la primera.
std::function<void(TForm*)> EditorDePlantillas(std::string plantillas, std::string cuentas) {
  return [plantillas, cuentas](TForm* main) {
    Sql(plantillas.c_str());
    Sql(cuentas.c_str());
    DM->tblAsientosProgCfg->Refresh();
    DM->tblAsientosProgCfg->First();
    std::unique_ptr<TfrmConfAsientosProg> f(new TfrmConfAsientosProg(main));
    frmConfAsientosProg = f.get();
    f->ShowModal();
    frmConfAsientosProg = nullptr;
  };
}

TEST_F(SurveyTest, OneClickAndALetterFillTheThirdPartyPickList) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back(EditorDePlantillas(
      "insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu) values (1, 'Pago a proveedores', 'CE')",
      "insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (1, '250505', 'D')"));
  std::string escrito, enPantalla;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmConfAsientosProg"] = [&](TForm* f) {
    auto* c = static_cast<TfrmConfAsientosProg*>(f);
    auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(c->DBGrid2));
    EXPECT_TRUE(grid);
    if (!grid) return false;
    const int req = 3;  // "Req. Tercero?"
    ClickCell(c->DBGrid2, req, 0);
    EXPECT_TRUE(waits::PumpUntil([&] {
      return grid->GetGridCursorCol() == req && grid->GetGridCursorRow() == 0;
    })) << "the click chose the cell";
    EXPECT_FALSE(grid->IsCellEditControlShown()) << "one click only chooses the cell";
    wxUIActionSimulator().Char('s');
    waits::PumpUntil([&] { return grid->IsCellEditControlShown(); });
    wxUIActionSimulator().Char(WXK_RETURN);
    TField* campo = DM->tblAsientosProgCfg->FieldByName("requiereTercero");
    waits::PumpUntil([&] { return !grid->IsCellEditControlShown() && campo->AsString == "s"; });
    escrito = campo->AsString.str();
    enPantalla = grid->GetCellValue(0, req).ToStdString();
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(escrito, "s");  // la regla acepta minúsculas; la grilla las muestra en mayúsculas
  EXPECT_EQ(enPantalla, "s");
}

// Una plantilla sin cuentas no muestra una línea en blanco, tampoco después de escribir la D o C
// de otra: la columna escogida en la grilla de cuentas no cambia lo que se ve. Mientras se
// escribe la D o C la pista de la grilla no sale (quitarla con Esc borraría la letra), y vuelve
// después.
TEST_F(SurveyTest, ATemplateWithoutAccountsShowsNoBlankLine) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back(EditorDePlantillas(
      "insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu) values (1, 'Pago a proveedores', 'CE'), "
      "(2, 'Nueva', 'CE')",
      "insert into asientosProg (iAstoProg, numeCuen) values (1, '250505')"));
  int filasAntes = -1, filasDespues = -1;
  bool pistaAntes = false, pistaAlEscribir = true, pistaDespues = false;
  std::string naturaleza;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmConfAsientosProg"] = [&](TForm* f) {
    auto* c = static_cast<TfrmConfAsientosProg*>(f);
    auto* plantillas = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(c->DBGrid2));
    auto* cuentas = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(c->DBGrid1));
    auto a = [&](int fila) {
      ClickCell(c->DBGrid2, 1, fila);
      return waits::PumpUntil([&] { return plantillas->GetGridCursorRow() == fila && c->iAstoProg == fila + 1; });
    };
    EXPECT_TRUE(a(1)) << "la plantilla 2";
    waits::PumpUntil([&] { return cuentas->GetNumberRows() == 0; }, 2000);
    filasAntes = cuentas->GetNumberRows();
    EXPECT_TRUE(a(0)) << "la plantilla 1";
    ClickCell(c->DBGrid1, 1, 0);
    EXPECT_TRUE(waits::PumpUntil([&] { return cuentas->GetGridCursorCol() == 1 && cuentas->GetGridCursorRow() == 0; }));
    pistaAntes = !cuentas->GetToolTipText().empty();
    wxUIActionSimulator().Char('d');
    waits::PumpUntil([&] { return cuentas->IsCellEditControlShown(); });
    pistaAlEscribir = !cuentas->GetToolTipText().empty();
    wxUIActionSimulator().Char(WXK_RETURN);
    TField* campo = DM->tblAsientosProg->FieldByName("naturaleza");
    waits::PumpUntil([&] { return !cuentas->IsCellEditControlShown() && campo->AsString == "d"; });
    naturaleza = campo->AsString.str();
    pistaDespues = waits::PumpUntil([&] { return !cuentas->GetToolTipText().empty(); });
    EXPECT_TRUE(a(1)) << "otra vez la plantilla 2";
    waits::PumpUntil([&] { return cuentas->GetNumberRows() == 0; }, 2000);
    filasDespues = cuentas->GetNumberRows();
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(naturaleza, "d");
  EXPECT_TRUE(pistaAntes);
  EXPECT_FALSE(pistaAlEscribir);
  EXPECT_TRUE(pistaDespues);
  EXPECT_EQ(filasAntes, 0);
  EXPECT_EQ(filasDespues, 0);
}

}  // namespace
}  // namespace survey
