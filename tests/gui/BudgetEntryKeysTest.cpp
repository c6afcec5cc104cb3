// El editor de asientos presupuestales a teclado, en el escritorio: número y fecha tecleados,
// rubro, tipo y valores escritos en las celdas con Enter entre una y otra; los totales de
// ingreso y egreso siguen a cada renglón.
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "budget/FrmAsientosPptal.h"
#include "budget/FrmCertDisp.h"
#include "gui/Survey.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/Numeros.h"

namespace survey {
namespace {

// Sends one Return key press through the system event queue, so it reaches whichever control has
// keyboard focus, as a typed key would.
void Enter() { wxUIActionSimulator().Char(WXK_RETURN); }

TEST_F(SurveyTest, BudgetEntryEditorTotalsFollowEachRowTypedWithEnter) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  // The survey's only step is this menu item; everything after it happens one step at a time
  // inside the TfrmAsientosPptal action below.
  std::deque<std::function<void(TForm*)>> steps{MenuStep("AdicioReduccin1")};
  std::vector<std::string> ingresos, egresos, tipos;
  // Un paso por turno, cuando el anterior ya se vio en el modelo.
  struct Paso {
    // Polled on each call of the form action; the step waits while this returns false, and hacer
    // runs once when it holds.
    std::function<bool(TfrmAsientosPptal*)> listo;
    std::function<void(TfrmAsientosPptal*)> hacer;
  };
  auto siempre = [](TfrmAsientosPptal*) { return true; };
  // Builds a predicate that holds when the grid's selected column is c; after an Enter it confirms
  // the cursor moved, e.g. col(1) once the account was typed in column 0.
  auto col = [](int c) { return [c](TfrmAsientosPptal* e) { return e->DBGrid1->SelectedIndex == c; }; };
  // Each snapshot is taken just before a value is typed or a row is left, so it shows the totals
  // of rows already finished plus the current row's tipoCuenta.
  auto anotar = [&](TfrmAsientosPptal* e) {
    ingresos.push_back(e->lblIngreso->Caption.str());
    egresos.push_back(e->lblEgreso->Caption.str());
    tipos.push_back(e->tblAsientoPptal->FieldByName("tipoCuenta")->AsString().str());
  };
  std::vector<Paso> pasos = {
      {siempre, [](TfrmAsientosPptal* e) { ClickOn(e->edNumDoc); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->edNumDoc; }, [](TfrmAsientosPptal*) { Type("A7"); }},
      {siempre, [](TfrmAsientosPptal* e) { ClickOn(e->edFecha); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->edFecha; },
       [](TfrmAsientosPptal*) { wxUIActionSimulator().Char(WXK_HOME); }},
      {siempre, [](TfrmAsientosPptal*) { Type("15032026"); }},
      {[](TfrmAsientosPptal* e) { return e->edFecha->Text.get() == "15/03/2026"; },
       [](TfrmAsientosPptal* e) { ClickOn(e->BtnTraerCrear); }},
      {[](TfrmAsientosPptal* e) { return e->tblAsientoPptal->GetActive(); },
       [](TfrmAsientosPptal* e) { ClickCell(e->DBGrid1, 0, 0); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->DBGrid1; },
       [](TfrmAsientosPptal*) { wxUIActionSimulator().Char('n', wxMOD_CONTROL); }},
      {[](TfrmAsientosPptal* e) { return e->tblAsientoPptal->State == dsInsert; },
       [](TfrmAsientosPptal*) { Type("1.2.05"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(1), [](TfrmAsientosPptal*) { Type("I"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(2), [&](TfrmAsientosPptal* e) { anotar(e); Type("4000000"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(3), [](TfrmAsientosPptal*) { Enter(); }},
      {col(0), [&](TfrmAsientosPptal* e) { anotar(e); Type("2.3.2"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(1), [](TfrmAsientosPptal*) { Type("E"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(2), [&](TfrmAsientosPptal* e) { anotar(e); Enter(); }},
      {col(3), [](TfrmAsientosPptal*) { Type("6000000"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(0), [&](TfrmAsientosPptal* e) { anotar(e); Look(e, "TfrmAsientosPptal_tecleado"); }},
  };
  size_t paso = 0;
  // Unready calls spent on the current step; reset to 0 before each step runs, so every step gets
  // its own budget of 100.
  int espera = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmAsientosPptal"] = [&](TForm* f) {
    auto* e = static_cast<TfrmAsientosPptal*>(f);
    if (paso < pasos.size()) {
      // Short-circuit evaluation increments espera only while the step is not ready; returning
      // true while waiting lets the action be called again.
      if (!pasos[paso].listo(e) && ++espera < 100) return true;
      // After 100 unready calls the form is captured under the step index, e.g.
      // TfrmAsientosPptal_paso6 for the seventh step, and the step runs anyway.
      if (espera >= 100) Screenshot("TfrmAsientosPptal_paso" + std::to_string(paso));
      espera = 0;
      pasos[paso++].hacer(e);
      return true;
    }
    // A row still in insert state is cancelled first, so the form is closed with no half-entered
    // row pending in tblAsientoPptal.
    if (e->tblAsientoPptal->State == dsInsert) e->tblAsientoPptal->Cancel();
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  std::string cero = Punto(0.0, 2), cuatro = Punto(4000000.0, 2), seis = Punto(6000000.0, 2);
  EXPECT_EQ(ingresos, (std::vector<std::string>{cero, cuatro, cuatro, cuatro}));
  EXPECT_EQ(egresos, (std::vector<std::string>{cero, cero, cero, seis}));
  EXPECT_EQ(tipos, (std::vector<std::string>{"I", "", "E", ""}));
}

// Letras en una celda de valor: el aviso, y la celda sigue en edición con lo tecleado y el
// foco en ella, para corregirlo; Enter con el valor corregido pasa a la columna siguiente.
TEST_F(SurveyTest, BudgetEntryEditorKeepsLettersTypedInAnAmountForCorrection) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("AdicioReduccin1")};
  struct Paso {
    std::function<bool(TfrmAsientosPptal*)> listo;
    std::function<void(TfrmAsientosPptal*)> hacer;
  };
  auto rejilla = [](TfrmAsientosPptal* e) { return static_cast<wxGrid*>(tv::gui::WidgetOf(e->DBGrid1)); };
  // Returns the text control of the editor open at the grid cursor, or nullptr when no editor is
  // shown, so predicates can test for an open cell before reading its value.
  auto editor = [&](TfrmAsientosPptal* e) -> wxTextCtrl* {
    wxGrid* g = rejilla(e);
    if (!g->IsCellEditControlShown()) return nullptr;
    wxGridCellEditor* ed = g->GetCellEditor(g->GetGridCursorRow(), g->GetGridCursorCol());
    auto* t = dynamic_cast<wxTextCtrl*>(ed->GetControl());
    // GetCellEditor hands back a reference the caller must release; the control itself belongs to
    // the grid, so the returned pointer outlives this DecRef.
    ed->DecRef();
    return t;
  };
  auto siempre = [](TfrmAsientosPptal*) { return true; };
  auto col = [](int c) { return [c](TfrmAsientosPptal* e) { return e->DBGrid1->SelectedIndex == c; }; };
  // Distinct message boxes seen, counted by caja below; the script waits for exactly one, the
  // warning about the letters.
  int cajas = 0;
  std::string tecleado, ingreso;
  int columna = -1;
  bool foco = false;
  std::vector<Paso> pasos = {
      {siempre, [](TfrmAsientosPptal* e) { ClickOn(e->edNumDoc); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->edNumDoc; }, [](TfrmAsientosPptal*) { Type("A8"); }},
      {siempre, [](TfrmAsientosPptal* e) { ClickOn(e->edFecha); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->edFecha; },
       [](TfrmAsientosPptal*) { wxUIActionSimulator().Char(WXK_HOME); }},
      {siempre, [](TfrmAsientosPptal*) { Type("15032026"); }},
      {[](TfrmAsientosPptal* e) { return e->edFecha->Text.get() == "15/03/2026"; },
       [](TfrmAsientosPptal* e) { ClickOn(e->BtnTraerCrear); }},
      {[](TfrmAsientosPptal* e) { return e->tblAsientoPptal->GetActive(); },
       [](TfrmAsientosPptal* e) { ClickCell(e->DBGrid1, 0, 0); }},
      {[](TfrmAsientosPptal* e) { return e->ActiveControl == e->DBGrid1; },
       [](TfrmAsientosPptal*) { wxUIActionSimulator().Char('n', wxMOD_CONTROL); }},
      {[](TfrmAsientosPptal* e) { return e->tblAsientoPptal->State == dsInsert; },
       [](TfrmAsientosPptal*) { Type("1.2.05"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(1), [](TfrmAsientosPptal*) { Type("I"); }},
      {siempre, [](TfrmAsientosPptal*) { Enter(); }},
      {col(2), [](TfrmAsientosPptal*) { Type("abc"); }},
      {[&](TfrmAsientosPptal* e) { return editor(e) && editor(e)->GetValue() == "abc"; },
       [](TfrmAsientosPptal*) { Enter(); }},
      // Tras el aviso: la misma celda, abierta con lo tecleado y con el foco.
      {[&](TfrmAsientosPptal* e) { return cajas == 1 && editor(e) != nullptr; },
       [&](TfrmAsientosPptal* e) {
         // Runs only once cajas is 1 and an editor is open again, so it records the cell as it
         // stands after the warning.
         if (wxTextCtrl* t = editor(e)) tecleado = t->GetValue().utf8_string();
         columna = e->DBGrid1->SelectedIndex;
         foco = editor(e) && wxWindow::FindFocus() == editor(e);
         Look(e, "TfrmAsientosPptal_letras");
         // Three backspaces erase the three letters of "abc"; the next step confirms it by waiting
         // for an empty editor.
         for (int i = 0; i < 3; ++i) wxUIActionSimulator().Char(WXK_BACK);
       }},
      {[&](TfrmAsientosPptal* e) { return editor(e) && editor(e)->GetValue().empty(); },
       [](TfrmAsientosPptal*) { Type("500"); }},
      {[&](TfrmAsientosPptal* e) { return editor(e) && editor(e)->GetValue() == "500"; },
       [](TfrmAsientosPptal*) { Enter(); }},
      {col(3), [&](TfrmAsientosPptal* e) {
         // Read after the cursor reached column 3, so the corrected 500 has been stored in the
         // ingreso field.
         ingreso = e->tblAsientoPptal->FieldByName("ingreso")->AsString().str();
       }},
  };
  size_t paso = 0;
  int espera = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmAsientosPptal"] = [&](TForm* f) {
    auto* e = static_cast<TfrmAsientosPptal*>(f);
    if (paso < pasos.size()) {
      if (!pasos[paso].listo(e) && ++espera < 100) return true;
      if (espera >= 100) Screenshot("TfrmAsientosPptal_letras_paso" + std::to_string(paso));
      espera = 0;
      pasos[paso++].hacer(e);
      return true;
    }
    if (e->tblAsientoPptal->State == dsInsert) e->tblAsientoPptal->Cancel();
    Cancel(f);
    return false;
  };
  // The box is answered by the pilot; here it is only counted.
  std::set<wxTopLevelWindow*> vistas;
  // insert reports true only for a box not seen before, so repeated calls for the same open box
  // count it once.
  auto caja = [&](wxTopLevelWindow* b) {
    if (vistas.insert(b).second) ++cajas;
    return false;
  };
  RunSurvey(std::move(steps), {}, actions, caja);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(cajas, 1);
  EXPECT_EQ(tecleado, "abc");
  EXPECT_EQ(columna, 2);
  EXPECT_TRUE(foco);
  EXPECT_EQ(ingreso, "500");
}

// Enter tras escribir un valor en la rejilla del plan de caja del certificado pasa al mes
// siguiente: no graba el certificado (su botón "&Grabar" es el de por defecto).
TEST_F(SurveyTest, EnterInTheCertificatesCashPlanMovesToTheNextMonth) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Certificadodisponibilidad1")};
  // paso selects the switch case; espera is never reset here, so the 100-call budget is shared by
  // cases 1 to 3, and grabados counts btnAceptar clicks.
  int paso = 0, espera = 0, grabados = 0;
  AnsiString valor;
  int columna = -1;
  bool abierta = false;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmCertDisp"] = [&](TForm* f) {
    auto* c = static_cast<TfrmCertDisp*>(f);
    switch (paso) {
      case 0:
        // Wraps the handler once, on the first call, keeping the previous handler by value and
        // chaining to it, so each click is counted without changing what the click does.
        c->btnAceptar->OnClick = [&, prev = c->btnAceptar->OnClick](TObject* s) {
          ++grabados;
          if (prev) prev(s);
        };
        ClickCell(c->stgPAC, 0, 1);
        ++paso;
        return true;
      case 1:
        if (!(c->ActiveControl == c->stgPAC && c->stgPAC->Col == 0 && c->stgPAC->Row == 1) && ++espera < 100)
          return true;
        Type("100");
        ++paso;
        return true;
      case 2:
        // Waits for the native in-cell editor to be open, so the Enter that follows acts on the
        // typed text.
        if (!static_cast<wxGrid*>(tv::gui::WidgetOf(c->stgPAC))->IsCellEditControlShown() && ++espera < 100)
          return true;
        Enter();
        ++paso;
        return true;
      case 3:
        // Column 1 is the next month; reaching it means Enter moved the cursor rather than
        // pressing the default button.
        if (c->stgPAC->Col != 1 && ++espera < 100) return true;
        valor = c->stgPAC->Cells[0][1];
        columna = c->stgPAC->Col;
        abierta = c->Showing();
        ++paso;
        Cancel(f);
        return false;
      default: return false;
    }
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, 4);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(columna, 1);
  // Pos is 1-based and gives 0 when the text is absent, so 1 means the cell text begins with 100,
  // whatever follows it.
  EXPECT_EQ(valor.Pos("100"), 1) << valor.c_str();
  EXPECT_EQ(grabados, 0);
}

}  // namespace
}  // namespace survey
