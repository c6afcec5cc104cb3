// Lo que un usuario nuevo teclea en las rejillas de captura, en el escritorio: una rejilla
// vacía recibe la primera línea sin Ctrl+N, desde la columna en que se hace clic; los totales
// del movimiento presupuestal siguen a un valor corregido y se limpian al grabar; tras "+" del
// navegador lo tecleado va a la línea nueva, columna por columna; "Salir" del registro
// presupuestal pregunta antes de descartar lo no grabado.
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "budget/FrmAsientosPptal.h"
#include "budget/FrmOrdenSuministro.h"
#include "budget/FrmRegPptal.h"
#include "gui/Navigator.h"
#include "gui/Survey.h"
#include "ledger/DialogosAsiento.h"
#include "ledger/FrmAsientos.h"
#include "ledger/FrmCentroCostos.h"
#include "ledger/FrmTablas.h"
#include "payments/RteFte.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/Numeros.h"

namespace survey {
namespace {

// Moves the pointer to the centre of the window's screen rectangle and clicks there. The 20 ms
// pause keeps the move and the click from being sent back to back.
void ClickWindow(wxWindow* w) {
  wxRect r = w->GetScreenRect();
  wxUIActionSimulator sim;
  sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
  wxMilliSleep(20);
  sim.MouseClick();
}

// Finds the navigator view behind the TDBNavigator and clicks the button for b. Each ASSERT_TRUE
// returns from this void function when it fails, so a missing view or button stops the click
// rather than passing a null window to ClickWindow.
void ClickNav(TDBNavigator* n, TNavigateBtn b) {
  auto* v = dynamic_cast<tv::gui::NavigatorView*>(tv::gui::WidgetOf(n));
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->ButtonOf(b));
  ClickWindow(v->ButtonOf(b));
}

// Runs sql on the connection for the given books and returns the first column of the first row as
// text. A query with no row gives "<nada>" and an SQL NULL gives "<null>", so an expectation can
// tell both apart from an empty string.
std::string Valor(const std::string& libros, const std::string& sql) {
  tv::db::Stmt st = tv::db::ConnectionFor(libros.c_str())->Prepare(sql);
  if (!st.Step()) return "<nada>";
  tv::db::Cell c = st.Column(0);
  return c.kind == tv::db::Cell::Null ? std::string("<null>") : c.s;
}

// ---- Movimiento presupuestal ---------------------------------------------------------------

TEST_F(SurveyTest, BudgetMovementTotalsFollowAnEditedLineAndClearAfterSaving) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  // The survey opens the form through this menu item; everything after that is driven by the steps
  // below.
  std::deque<std::function<void(TForm*)>> steps{MenuStep("AdicioReduccin1")};
  // The helpers below build the conditions and actions that the steps share: ed casts the form,
  // escrito compares the text in the grid's current cell, columna checks the selected column, and
  // escribir and enter type into whatever has the focus.
  auto ed = [](TForm* f) { return static_cast<TfrmAsientosPptal*>(f); };
  auto rejilla = [ed](TForm* f) { return ed(f)->DBGrid1; };
  auto escrito = [&](const char* t) {
    return [rejilla, t](TForm* f) { return EnCelda(rejilla(f)) == t; };
  };
  auto columna = [ed](int c) { return [ed, c](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == c; }; };
  auto escribir = [](const char* t) { return [t](TForm*) { Type(t); }; };
  auto enter = [](TForm*) { Key(WXK_RETURN); };
  // These values are captured inside the steps while the form is open and are checked only after
  // RunSurvey returns.
  std::string rubroPrimera, ingresoCorregido, egresoAntes, estadoCorregido, ingresoFinal, egresoFinal;
  std::string ingresoGrabado, egresoGrabado, diferenciaGrabado, numeroGrabado, rubroGrabado, nuevaLinea;
  bool primeraSinCtrlN = false;
  std::vector<Paso> pasos = {
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->edNumDoc); }},
      {"foco en el número", [ed](TForm* f) { return Enfocado(f, ed(f)->edNumDoc); }, escribir("A7")},
      {"A7", [ed](TForm* f) { return AnsiString(ed(f)->edNumDoc->Text) == "A7"; },
       [ed](TForm* f) { ClickOn(ed(f)->edFecha); }},
      {"foco en la fecha", [ed](TForm* f) { return Enfocado(f, ed(f)->edFecha); }, [](TForm*) { Key(WXK_HOME); }},
      {"", nullptr, escribir("15032026")},
      {"la fecha", [ed](TForm* f) { return AnsiString(ed(f)->edFecha->Text) == "15/03/2026"; },
       [ed](TForm* f) { ClickOn(ed(f)->BtnTraerCrear); }},
      // Documento nuevo: se escribe en la rejilla vacía, sin Ctrl+N.
      {"la rejilla del documento nuevo",
       [ed](TForm* f) { return ed(f)->tblAsientoPptal->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       escribir("1.2.05")},
      {"1.2.05 en la celda", escrito("1.2.05"), enter},
      {"el tipo", columna(1),
       [&](TForm* f) {
         // This check runs after Enter has moved from the account to the type column. It is true
         // only if the table is already inserting with 1.2.05 in icuenta, which shows that typing
         // into the empty grid started the first line without Ctrl+N.
         primeraSinCtrlN = ed(f)->tblAsientoPptal->GetState() == dsInsert &&
                           ed(f)->tblAsientoPptal->FieldByName("icuenta")->AsString() == "1.2.05";
         // The account label is checked after the run: it must not be empty and must not read
         // "inexistente".
         rubroPrimera = ed(f)->LblNCuenta->Caption.str();
         Type("I");
       }},
      {"I en la celda", escrito("I"), enter},
      {"el ingreso", columna(2), escribir("4000000")},
      {"4000000 en la celda", escrito("4000000"), enter},
      {"el egreso", columna(3), enter},
      {"la segunda línea", columna(0), escribir("2.3.2")},
      {"2.3.2 en la celda", escrito("2.3.2"), enter},
      {"el tipo", columna(1), escribir("E")},
      {"E en la celda", escrito("E"), enter},
      {"el ingreso", columna(2), enter},
      {"el egreso", columna(3), escribir("4000000")},
      {"4000000 en la celda", escrito("4000000"), enter},
      // El ingreso de la primera línea, ya grabada, se corrige: los totales lo siguen.
      {"la tercera línea", columna(0), [rejilla](TForm* f) { ClickCell(rejilla(f), 2, 0); }},
      {"el ingreso de la primera línea",
       [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 2 && ed(f)->tblAsientoPptal->RecNo == 1; },
       escribir("5000000")},
      {"5000000 en la celda", escrito("5000000"), enter},
      {"el egreso de la primera línea", columna(3),
       [&](TForm* f) {
         // After Enter on the corrected income, the first line is expected to still be in edit
         // state rather than posted.
         estadoCorregido = ed(f)->tblAsientoPptal->GetState() == dsEdit ? "editando" : "otro";
         // The totals are read while that edit is still pending. The income total should already
         // be 5,000,000, while the expense total is still 4,000,000.
         ingresoCorregido = ed(f)->lblIngreso->Caption.str();
         egresoAntes = ed(f)->lblEgreso->Caption.str();
         // ClickCell takes the column first and then the row: (3, 1) is the expense cell of the
         // second line, as the next condition checks with RecNo == 2.
         ClickCell(rejilla(f), 3, 1);
       }},
      {"el egreso de la segunda línea",
       [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 3 && ed(f)->tblAsientoPptal->RecNo == 2; },
       escribir("5000000")},
      {"5000000 en la celda", escrito("5000000"), enter},
      {"la línea siguiente", columna(0),
       [&](TForm* f) {
         // After the second correction, the income and expense totals should both read 5,000,000.
         ingresoFinal = ed(f)->lblIngreso->Caption.str();
         egresoFinal = ed(f)->lblEgreso->Caption.str();
         ClickOn(ed(f)->BtnGrabar);
       }},
      // Grabado: la rejilla queda vacía, sin totales, y se propone el número siguiente.
      {"el documento grabado", [ed](TForm* f) { return !ed(f)->tblAsientoPptal->GetActive(); },
       [&](TForm* f) {
         // After saving, the table is inactive. The totals and the difference should read zero,
         // the account label should be empty, and the number field should propose A8.
         ingresoGrabado = ed(f)->lblIngreso->Caption.str();
         egresoGrabado = ed(f)->lblEgreso->Caption.str();
         diferenciaGrabado = ed(f)->lblDiferencia->Caption.str();
         numeroGrabado = AnsiString(ed(f)->edNumDoc->Text).str();
         rubroGrabado = ed(f)->LblNCuenta->Caption.str();
         // Traer/Crear opens the next document so that its grid can be clicked.
         ClickOn(ed(f)->BtnTraerCrear);
       }},
      // En el documento siguiente se empieza por el ingreso, con un clic en su celda.
      {"la rejilla del documento siguiente",
       [ed](TForm* f) { return ed(f)->tblAsientoPptal->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       [rejilla](TForm* f) { ClickCell(rejilla(f), 2, 0); }},
      {"el ingreso de la rejilla vacía", columna(2), escribir("700")},
      {"700 en la celda", escrito("700"), enter},
      {"el egreso", columna(3),
       [&](TForm* f) {
         // nuevaLinea is built only while the line is still inserting. With typing started at the
         // income column, the expected value is "[] 700 " followed by the formatted 700 total: the
         // account is empty and the total follows the typed amount.
         TTable* t = ed(f)->tblAsientoPptal;
         if (t->GetState() == dsInsert)
           nuevaLinea = "[" + t->FieldByName("icuenta")->AsString().str() + "] " +
                        FloatToStr(t->FieldByName("ingreso")->AsFloat).str() + " " + ed(f)->lblIngreso->Caption.str();
       }},
  };
  // paso counts the steps the script has completed. It equals pasos.size() only when every step
  // was reached.
  size_t paso = 0;
  std::map<std::string, Pilot::Action> actions;
  // Fallback for the form. A pending insert, such as the 700 line left by the last step, is
  // cancelled on the table before Cancel is called on the form.
  actions["TfrmAsientosPptal"] = Guion(pasos, paso, [](TForm* f) {
    auto* e = static_cast<TfrmAsientosPptal*>(f);
    if (e->tblAsientoPptal->GetActive() && e->tblAsientoPptal->GetState() == dsInsert) e->tblAsientoPptal->Cancel();
    Cancel(f);
  });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  // Punto formats a number with two decimals. The label captions are compared with it as strings.
  std::string cero = Punto(0.0, 2), cuatro = Punto(4000000.0, 2), cinco = Punto(5000000.0, 2);
  EXPECT_TRUE(primeraSinCtrlN) << "la primera línea no empezó al escribir en la rejilla vacía";
  EXPECT_FALSE(rubroPrimera.empty());
  EXPECT_NE(rubroPrimera, "inexistente");
  EXPECT_EQ(estadoCorregido, "editando");
  EXPECT_EQ(ingresoCorregido, cinco) << "los totales no siguieron al ingreso corregido";
  EXPECT_EQ(egresoAntes, cuatro);
  EXPECT_EQ(ingresoFinal, cinco);
  EXPECT_EQ(egresoFinal, cinco);
  EXPECT_EQ(ingresoGrabado, cero);
  EXPECT_EQ(egresoGrabado, cero);
  EXPECT_EQ(diferenciaGrabado, cero);
  EXPECT_EQ(rubroGrabado, "");
  EXPECT_EQ(numeroGrabado, "A8");
  EXPECT_EQ(nuevaLinea, std::string("[] 700 ") + Punto(700.0, 2));
  // Document A7 must hold two rows, 4,000,000+... no: income 5,000,000 + 0 and expense 0 +
  // 5,000,000. The corrections replaced the first amounts instead of adding rows, so the result is
  // "5000000/5000000/2".
  EXPECT_EQ(Valor(libros_, "SELECT sum(ingreso) || '/' || sum(egreso) || '/' || count(*) FROM mvtPptal "
                           "WHERE iMvtPptal = 'A7' AND tipoMvtPptal = 'ADD'"),
            "5000000/5000000/2");
}

// ---- Comprobante contable --------------------------------------------------------------------

TEST_F(SurveyTest, TypingIntoAnEmptyJournalGridStartsTheFirstLine) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Documentos1")};
  std::map<std::string, Pilot::Action> actions;
  // The preliminary form is accepted with its OK button so that the journal editor opens for the
  // steps below.
  actions["TFrmPreAsientos"] = [](TForm* f) {
    ClickOn(static_cast<TFrmPreAsientos*>(f)->BtnAceptar);
    return false;
  };
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  std::string cuenta, vacia;
  int filas = -1, columna = -1;
  // Script for the journal: type CE, number 502, day 12, then Traer/Crear. The script then types
  // an account into the grid without pressing Ctrl+N first.
  std::vector<Paso> pasos = {
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->CBDocumentos); }},
      {"foco en el tipo", [ed](TForm* f) { return Enfocado(f, ed(f)->CBDocumentos); }, [](TForm*) { Type("CE"); }},
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->EdNumDoc); }},
      {"foco en el número", [ed](TForm* f) { return Enfocado(f, ed(f)->EdNumDoc); }, [](TForm*) { Type("502"); }},
      {"502", [ed](TForm* f) { return ed(f)->EdNumDoc->Text.get() == "502"; },
       [ed](TForm* f) { ClickOn(ed(f)->EdDia); }},
      {"foco en el día", [ed](TForm* f) { return Enfocado(f, ed(f)->EdDia); }, [](TForm*) { Type("12"); }},
      {"12", [ed](TForm* f) { return ed(f)->EdDia->Text.get() == "12"; },
       [ed](TForm* f) { ClickOn(ed(f)->BtnTraerCrear); }},
      {"la rejilla vacía del documento",
       [ed](TForm* f) { return ed(f)->TblAsiento->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       [&](TForm* f) {
         // Records whether the journal was still empty when typing began. The test expects
         // "vacía".
         vacia = ed(f)->TblAsiento->IsEmpty() ? "vacía" : "con líneas";
         Type("110501");
       }},
      {"110501 en la celda", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "110501"; },
       [](TForm*) { Key(WXK_TAB); }},
      {"la columna siguiente", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 1; },
       [&](TForm* f) {
         // After Tab, the expectations are one displayed row, the typed account in numecuen, and
         // the cursor in column 1.
         filas = ed(f)->DBGrid1->DisplayRowCount();
         cuenta = ed(f)->TblAsiento->FieldByName("numecuen")->AsString().str();
         columna = ed(f)->DBGrid1->SelectedIndex;
       }},
  };
  size_t paso = 0;
  actions["TFrmAsientos"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(vacia, "vacía");
  EXPECT_EQ(filas, 1);
  EXPECT_EQ(cuenta, "110501");
  EXPECT_EQ(columna, 1);
}

// ---- "+" del navegador en las rejillas de montos ----------------------------------------------

// En la orden de suministro el foco está en otro campo, o en la última columna de la rejilla
// con un valor a medio escribir, cuando se pulsa "+": lo tecleado después va a la línea nueva,
// desde el artículo, y el valor a medio escribir queda en su propia línea.
TEST_F(SurveyTest, SupplyOrderLinesTypedAfterPlusKeepTheirColumns) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps;
  // Inserts articles P01 and T02 so the codes typed later exist. It then shows a new supply order
  // modally, with frmOrdenSuministro pointing at it only while it is open. The unique_ptr deletes
  // the form when the step ends.
  steps.push_back([](TForm* f) {
    // Los artículos tecleados están en la tabla de artículos.
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    q.SQL->Add("insert into articulos (iArticulo, nArticulo) values ('P01', 'Papel'), ('T02', 'Tinta')");
    q.ExecSQL();
    std::unique_ptr<TfrmOrdenSuministro> o(new TfrmOrdenSuministro(f));
    frmOrdenSuministro = o.get();
    o->setNuevo(true);
    o->ShowModal();
    frmOrdenSuministro = nullptr;
  });
  auto os = [](TForm* f) { return static_cast<TfrmOrdenSuministro*>(f); };
  auto escrito = [os](const char* t) { return [os, t](TForm* f) { return EnCelda(os(f)->DBGrid2) == t; }; };
  auto columna = [os](int c) { return [os, c](TForm* f) { return os(f)->DBGrid2->SelectedIndex == c; }; };
  auto escribir = [](const char* t) { return [t](TForm*) { Type(t); }; };
  auto tab = [](TForm*) { Key(WXK_TAB); };
  // A line counts as new only when tblTemp is inserting, the grid shows the given number of rows,
  // the grid has the focus, and column 0 (the article) is selected.
  auto nuevaLinea = [os](int filas) {
    return [os, filas](TForm* f) {
      return os(f)->tblTemp->GetState() == dsInsert && os(f)->DBGrid2->DisplayRowCount() == filas &&
             Enfocado(f, os(f)->DBGrid2) && os(f)->DBGrid2->SelectedIndex == 0;
    };
  };
  std::set<std::string> lineas;
  std::vector<Paso> pasos = {
      {"", nullptr, [os](TForm* f) { ClickOn(os(f)->edDetalle); }},
      {"foco en el detalle", [os](TForm* f) { return Enfocado(f, os(f)->edDetalle); },
       [os](TForm* f) { ClickNav(os(f)->DBNavigator1, nbInsert); }},
      {"la primera línea nueva", nuevaLinea(1), escribir("P01")},
      {"P01 en la celda", escrito("P01"), tab},
      {"la cantidad", columna(1), escribir("3")},
      {"3 en la celda", escrito("3"), tab},
      {"el valor unitario", columna(2), escribir("1000")},
      {"1000 en la celda", escrito("1000"), [os](TForm* f) { ClickNav(os(f)->DBNavigator1, nbInsert); }},
      {"la segunda línea nueva", nuevaLinea(2), escribir("T02")},
      {"T02 en la celda", escrito("T02"), tab},
      {"la cantidad", columna(1), escribir("5")},
      {"5 en la celda", escrito("5"), tab},
      {"el valor unitario", columna(2), escribir("2000")},
      {"2000 en la celda", escrito("2000"), tab},
      {"el subtotal", columna(3), [os](TForm* f) { ClickNav(os(f)->DBNavigator1, nbPost); }},
      {"la línea grabada", [os](TForm* f) { return os(f)->tblTemp->GetState() == dsBrowse; },
       [&](TForm* f) {
         TTable* t = os(f)->tblTemp;
         // Reads every row of tblTemp into a set, so the check below does not depend on row order.
         // The expected subtotals are 3 × 1000 = 3000 and 5 × 2000 = 10000.
         for (t->First(); !t->Eof; t->Next())
           lineas.insert(t->FieldByName("iArticulo")->AsString().str() + "/" +
                         FloatToStr(t->FieldByName("cantidad")->AsFloat).str() + "/" +
                         FloatToStr(t->FieldByName("valorUnit")->AsFloat).str() + "/" +
                         FloatToStr(t->FieldByName("subTotal")->AsFloat).str());
       }},
  };
  size_t paso = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmOrdenSuministro"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(lineas, (std::set<std::string>{"P01/3/1000/3000", "T02/5/2000/10000"}));
}

// En el editor de reglas de retención, con el cursor en la base de una regla guardada, "+"
// empieza la regla nueva por su cuenta.
TEST_F(SurveyTest, WithholdingRuleTypedAfterPlusStartsAtItsAccount) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps;
  // Seeds one saved rule, 236540 "Compras" with base 1,000,000, then shows the withholding editor
  // modally. frmRetenciones is set only while the editor is open.
  steps.push_back([this](TForm* f) {
    tv::db::ConnectionFor(libros_.c_str())
        ->Exec("INSERT INTO retenciones (cuenta, nombre, base, porcentaje, tipo) "
               "VALUES ('236540', 'Compras', 1000000, 2.5, 'COM')");
    std::unique_ptr<TfrmRetenciones> r(new TfrmRetenciones(f));
    frmRetenciones = r.get();
    r->ShowModal();
    frmRetenciones = nullptr;
  });
  auto re = [](TForm* f) { return static_cast<TfrmRetenciones*>(f); };
  auto escrito = [re](const char* t) { return [re, t](TForm* f) { return EnCelda(re(f)->DBGrid1) == t; }; };
  std::vector<Paso> pasos = {
      {"la regla guardada", [re](TForm* f) { return re(f)->DBGrid1->DisplayRowCount() >= 1; },
       [re](TForm* f) { ClickCell(re(f)->DBGrid1, 2, 0); }},
      {"la base de la regla", [re](TForm* f) { return re(f)->DBGrid1->SelectedIndex == 2 && Enfocado(f, re(f)->DBGrid1); },
       [re](TForm* f) { ClickNav(re(f)->DBNavigator1, nbInsert); }},
      {"la regla nueva",
       [re](TForm* f) { return re(f)->tblRetenciones->GetState() == dsInsert && re(f)->DBGrid1->SelectedIndex == 0; },
       [](TForm*) { Type("236525"); }},
      {"236525 en la celda", escrito("236525"), [](TForm*) { Key(WXK_TAB); }},
      {"el nombre", [re](TForm* f) { return re(f)->DBGrid1->SelectedIndex == 1; }, [](TForm*) { Type("Servicios"); }},
      {"Servicios en la celda", escrito("Servicios"), [](TForm*) { Key(WXK_TAB); }},
      {"la base", [re](TForm* f) { return re(f)->DBGrid1->SelectedIndex == 2; }, [](TForm*) { Type("150000"); }},
      {"150000 en la celda", escrito("150000"), [re](TForm* f) { ClickNav(re(f)->DBNavigator1, nbPost); }},
      {"la regla grabada", [re](TForm* f) { return re(f)->tblRetenciones->GetState() == dsBrowse; },
       [](TForm*) {}},
  };
  size_t paso = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmRetenciones"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  // The rules are ordered by cuenta and NULLs show as "-". The new 236525 therefore comes before
  // the seeded 236540, and neither rule may have lost a field.
  EXPECT_EQ(Valor(libros_, "SELECT group_concat(cuenta || '/' || ifnull(nombre, '-') || '/' || ifnull(base, '-'), ';') "
                           "FROM (SELECT * FROM retenciones ORDER BY cuenta)"),
            "236525/Servicios/150000;236540/Compras/1000000");
}

// ---- Registro presupuestal -----------------------------------------------------------------

// "&Salir" con su tecla: el botón puede quedar bajo el borde de una pantalla baja.
void Salir() { wxUIActionSimulator().Char('s', wxMOD_ALT); }

// "Salir" sin nada digitado cierra; con datos sin grabar pregunta: "No" deja la ventana
// abierta con lo digitado, "Sí" la cierra.
TEST_F(SurveyTest, LeavingTheBudgetRegisterWithUnsavedDataAsksFirst) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  // The register is opened twice. The first opening is left with nothing typed; the second runs
  // the script.
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Registropresupuestal1"),
                                                MenuStep("Registropresupuestal1")};
  auto rp = [](TForm* f) { return static_cast<TfrmRegPptal*>(f); };
  std::vector<std::string> preguntas;
  // Answers are used in order: the first question gets "No" and the second gets "Sí".
  std::deque<std::string> respuestas{"No", "Sí"};
  wxTopLevelWindow* contestada = nullptr;
  // Handler for each message box. It records "title: text", then clicks the button whose label
  // matches the next answer.
  auto caja = [&](wxTopLevelWindow* box) {
    if (box == contestada) return true;  // ya contestada: se está cerrando
    if (!box->IsActive()) return true;   // aparece enseguida encima
    std::string texto;
    // If the box has several static texts, the last label found is kept as the question.
    for (wxWindow* c : box->GetChildren())
      if (auto* st = dynamic_cast<wxStaticText*>(c)) texto = st->GetLabel().utf8_string();
    preguntas.push_back(box->GetTitle().utf8_string() + ": " + texto);
    // Once the answers are used up, the expected answer is empty, so no button matches and the
    // handler returns false.
    std::string respuesta = respuestas.empty() ? "" : respuestas.front();
    if (!respuestas.empty()) respuestas.pop_front();
    for (wxWindow* c : box->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(c); b && b->GetLabel().utf8_string() == respuesta) {
        // The answered box is remembered so that calls made while it closes return early and do
        // not record the question twice.
        contestada = box;
        ClickWindow(b);
        return true;
      }
    return false;  // sin respuesta prevista: la del piloto
  };
  // Counts the openings of the register. The test expects two.
  int aperturas = 0;
  bool abiertaTrasNo = false;
  std::string textoTrasNo;
  std::vector<Paso> pasos = {
      {"", nullptr, [rp](TForm* f) { ClickOn(rp(f)->edObjetoGasto); }},
      {"foco en el objeto del gasto", [rp](TForm* f) { return Enfocado(f, rp(f)->edObjetoGasto); },
       [](TForm*) { Type("Papeleria de oficina"); }},
      {"lo digitado", [rp](TForm* f) { return AnsiString(rp(f)->edObjetoGasto->Text) == "Papeleria de oficina"; },
       [](TForm*) { Salir(); }},
      {"la respuesta No", [&](TForm*) { return preguntas.size() == 1 && respuestas.size() == 1; },
       [&](TForm* f) {
         // Cleared so that the next question is handled rather than taken for the box already
         // answered.
         contestada = nullptr;
         abiertaTrasNo = f->Showing();
         textoTrasNo = AnsiString(rp(f)->edObjetoGasto->Text).str();
         Salir();
       }},
  };
  size_t paso = 0;
  auto guion = Guion(pasos, paso, [](TForm*) {});
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmRegPptal"] = [&](TForm* f) {
    // First opening: the action waits, returning true, until the window is active. It then sends
    // Salir once with nothing typed. That opening must close without a question, because both
    // recorded questions have to come from the second opening.
    if (paso == 0 && aperturas == 0) {
      if (wxTopLevelWindow* t = tv::gui::WindowOf(f); !t || !t->IsActive()) return true;
      ++aperturas;
      Salir();  // primera apertura: nada digitado
      return false;
    }
    // The first call of the second opening moves aperturas from 1 to 2. Later calls leave it at 2
    // and go straight to the script.
    if (aperturas == 1) ++aperturas;  // la segunda apertura, la del guion
    return guion(f);
  };
  RunSurvey(std::move(steps), {}, actions, caja);
  EXPECT_EQ(aperturas, 2);
  EXPECT_EQ(paso, pasos.size());
  // Both recorded questions must start with this prefix, which rfind at position 0 checks, and
  // must contain the discard question.
  std::string pregunta = "Advertencia: Los datos del registro presupuestal ";
  ASSERT_EQ(preguntas.size(), 2u) << (preguntas.empty() ? "" : preguntas[0]);
  for (const std::string& p : preguntas) {
    EXPECT_EQ(p.rfind(pregunta, 0), 0u) << p;
    EXPECT_NE(p.find(" no se han grabado. ¿Los descarta?"), std::string::npos) << p;
  }
  EXPECT_TRUE(abiertaTrasNo);
  EXPECT_EQ(textoTrasNo, "Papeleria de oficina");
  EXPECT_TRUE(respuestas.empty());
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

// Tras "Asiento Registrado" el editor queda en el número siguiente con el foco en su línea: lo
// que se teclea enseguida, sin clic, se graba con ese número. Enter en el crédito de una línea con otra debajo pasa a la cuenta de
// esa línea; los totales siguen al monto que se escribe y quedan en cero tras grabar; el mayor
// monto de una línea cabe entero en su columna.
TEST_F(SurveyTest, JournalLinesTypedRightAfterASaveAreSavedUnderTheNextNumber) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Documentos1")};
  std::map<std::string, Pilot::Action> actions;
  // Accepts the preliminary form so that the journal editor opens.
  actions["TFrmPreAsientos"] = [](TForm* f) {
    ClickOn(static_cast<TFrmPreAsientos*>(f)->BtnAceptar);
    return false;
  };
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  // Returns the wx grid cursor as "row,col", or an empty string if the widget behind DBGrid1 is
  // not a wxGrid.
  auto cursor = [ed](TForm* f) {
    auto* g = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(ed(f)->DBGrid1));
    return g ? std::to_string(g->GetGridCursorRow()) + "," + std::to_string(g->GetGridCursorCol()) : std::string();
  };
  std::string totalEscribiendo, totalTrasGrabar, cursorTrasEnter, anchoMonto;
  int recTrasEnter = -1;
  // Document CE 601 gets 110501 with debit 250,000 and 111005 with credit 250,000. The script then
  // saves with Alt+G and, without clicking Traer/Crear, types 602 with 1000 and 1000 and saves
  // again, expecting 603 next.
  std::vector<Paso> pasos = {
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->CBDocumentos); }},
      {"foco en el tipo", [ed](TForm* f) { return Enfocado(f, ed(f)->CBDocumentos); }, [](TForm*) { Type("CE"); }},
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->EdNumDoc); }},
      {"foco en el número", [ed](TForm* f) { return Enfocado(f, ed(f)->EdNumDoc); }, [](TForm*) { Type("601"); }},
      {"601", [ed](TForm* f) { return ed(f)->EdNumDoc->Text.get() == "601"; },
       [ed](TForm* f) { ClickOn(ed(f)->EdDia); }},
      {"foco en el día", [ed](TForm* f) { return Enfocado(f, ed(f)->EdDia); }, [](TForm*) { Type("12"); }},
      {"12", [ed](TForm* f) { return ed(f)->EdDia->Text.get() == "12"; },
       [ed](TForm* f) { ClickOn(ed(f)->BtnTraerCrear); }},
      {"la rejilla del documento", [ed](TForm* f) { return ed(f)->TblAsiento->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       [](TForm*) { Type("110501"); }},
      {"110501", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "110501"; },
       [ed](TForm* f) { ClickCell(ed(f)->DBGrid1, 6, 0); }},
      {"el débito", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 6; }, [](TForm*) { Type("250000"); }},
      {"250000", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "250000"; }, [](TForm*) { Key(WXK_TAB); }},
      {"el crédito", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 7; },
       [&](TForm* f) {
         // While the credit cell is current, the debit total should already show 250,000.
         totalEscribiendo = ed(f)->LblDebito->Caption.str();
         auto* g = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(ed(f)->DBGrid1));
         // Finds the "Débito" column by its label. It is "cabe" only if the column is at least 4
         // pixels wider than the text of kMontoMaximo formatted with two decimals.
         for (int c = 0; g && c < g->GetNumberCols(); ++c)
           if (g->GetColLabelValue(c) == wxString::FromUTF8("Débito"))
             anchoMonto = g->GetColSize(c) >= g->GetTextExtent(wxString::FromUTF8(Punto(kMontoMaximo, 2))).x + 4
                              ? "cabe"
                              : "cortado";
         // Enter in the credit column of the last line starts a new line. The next condition
         // expects insert state and column 0.
         Key(WXK_RETURN);
       }},
      {"la línea nueva", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 0 && ed(f)->TblAsiento->State == dsInsert; },
       [](TForm*) { Type("111005"); }},
      {"111005", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "111005"; },
       [ed](TForm* f) { ClickCell(ed(f)->DBGrid1, 7, 1); }},
      {"el crédito de la segunda", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 7 && ed(f)->TblAsiento->RecNo != 1; },
       [](TForm*) { Type("250000"); }},
      {"250000 al crédito", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "250000"; },
       [ed](TForm* f) { ClickCell(ed(f)->DBGrid1, 7, 0); }},
      {"el crédito de la primera", [ed](TForm* f) { return ed(f)->TblAsiento->RecNo == 1 && ed(f)->DBGrid1->SelectedIndex == 7; },
       [](TForm*) { Key(WXK_RETURN); }},
      {"Enter pasa a la segunda", [ed](TForm* f) { return ed(f)->TblAsiento->RecNo == 2; },
       [&](TForm* f) {
         // Enter in the first line's credit moved the cursor to the second line. The expected
         // values are RecNo 2 and grid cursor "1,0", the account cell of that line.
         recTrasEnter = ed(f)->TblAsiento->RecNo;
         cursorTrasEnter = cursor(f);
         // Alt+G is sent as a keystroke. The next step waits for the number field to read 602.
         wxUIActionSimulator().Char('g', wxMOD_ALT);
       }},
      // Lo que sigue, sin "Traer o Crear".
      // Sin clic: tras cerrar el aviso, el foco ya está en la línea ofrecida.
      {"el número siguiente", [ed](TForm* f) { return ed(f)->EdNumDoc->Text.get() == "602"; },
       [&](TForm* f) { totalTrasGrabar = ed(f)->LblDebito->Caption.str(); }},
      {"la rejilla vacía", [ed](TForm* f) { return Enfocado(f, ed(f)->DBGrid1); }, [](TForm*) { Type("110501"); }},
      {"110501 otra vez", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "110501"; },
       [ed](TForm* f) { ClickCell(ed(f)->DBGrid1, 6, 0); }},
      {"el débito otra vez", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 6; }, [](TForm*) { Type("1000"); }},
      {"1000", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "1000"; }, [](TForm*) { Key(WXK_TAB); }},
      {"el crédito otra vez", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 7; }, [](TForm*) { Key(WXK_RETURN); }},
      {"la segunda línea otra vez",
       [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 0 && ed(f)->TblAsiento->State == dsInsert; },
       [](TForm*) { Type("111005"); }},
      {"111005 otra vez", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "111005"; },
       [ed](TForm* f) { ClickCell(ed(f)->DBGrid1, 7, 1); }},
      {"su crédito", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 7 && ed(f)->TblAsiento->RecNo != 1; },
       [](TForm*) { Type("1000"); }},
      {"1000 al crédito", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "1000"; },
       [](TForm*) { wxUIActionSimulator().Char('g', wxMOD_ALT); }},
      {"el 603", [ed](TForm* f) { return ed(f)->EdNumDoc->Text.get() == "603"; }, [](TForm*) {}},
  };
  size_t paso = 0;
  actions["TFrmAsientos"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  // Collects the text of every message box, skipping a repeat of the same text in a row. Returning
  // false leaves the box to the survey's own handling. Every entry must be "Asiento Registrado".
  std::vector<std::string> cajas;
  auto caja = [&](wxTopLevelWindow* box) {
    for (wxWindow* c : box->GetChildren())
      if (auto* st = dynamic_cast<wxStaticText*>(c); st && !st->GetLabel().empty()) {
        std::string t = st->GetLabel().utf8_string();
        if (cajas.empty() || cajas.back() != t) cajas.push_back(t);
      }
    return false;
  };
  RunSurvey(std::move(steps), {}, actions, caja);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(totalEscribiendo, Punto(250000.0, 2));
  EXPECT_EQ(anchoMonto, "cabe");
  EXPECT_EQ(recTrasEnter, 2);
  EXPECT_EQ(cursorTrasEnter, "1,0");
  EXPECT_EQ(totalTrasGrabar, Punto(0.0, 2));
  for (const std::string& t : cajas) EXPECT_EQ(t, "Asiento Registrado");
  // Both documents must be stored with their own number: 601 with 250,000 on each side and 602
  // with 1000 on each side, ordered by number and then account.
  EXPECT_EQ(Valor(libros_, "SELECT group_concat(numedocu || ':' || numecuen || '/' || debito || '/' || credito, ';') "
                           "FROM (SELECT * FROM MVT WHERE descdocu = 'CE' AND numedocu IN ('601', '602') "
                           "ORDER BY numedocu, numecuen)"),
            "601:110501/250000/0;601:111005/0/250000;602:110501/1000/0;602:111005/0/1000");
}

// "Terceros" y "Centro de Costos" del menú Datos se cierran con Esc.
TEST_F(SurveyTest, EscClosesTheThirdPartyAndCostCentreTables) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  // The three menu items open two TFrmTablas forms and one TFrmCentroCostos consultation, which
  // match the three names expected in cerradas.
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Terceros2"), MenuStep("CentrodeCostos1"),
                                                MenuStep("CentrosdeCosto1")};
  std::map<std::string, Pilot::Action> actions;
  std::vector<std::string> cerradas;
  std::map<std::string, int> pasos;
  actions["TFrmTablas"] = [&](TForm* f) {
    // Each table form keeps its own counter keyed by its caption. operator[] starts a new caption
    // at zero.
    int& paso = pasos[f->Caption.str()];
    // Con una fila escogida con el ratón, como quien acaba de buscar en la lista.
    if (paso++ == 0) {
      ClickCell(static_cast<TFrmTablas*>(f)->DS, 1, 0);
      return true;
    }
    if (paso == 2) {
      cerradas.push_back(f->Caption.str());
      Key(WXK_ESCAPE);
      return true;
    }
    ADD_FAILURE() << f->Caption.str() << " sigue abierta tras Esc";
    // The last closed entry gets " abierta" appended so that the vector check also fails, and the
    // form is then cancelled.
    cerradas.back() += " abierta";
    Cancel(f);
    return false;
  };
  // La consulta de centros de costo con una fecha recién escrita: el primer Esc deja la fecha
  // como estaba, el segundo cierra.
  std::string fecha, fechaTrasEsc;
  actions["TFrmCentroCostos"] = [&](TForm* f) {
    // The consultation uses its own counter. Call 1 records the end date and clicks the field,
    // call 2 types "2", call 3 presses Esc, and call 4 records the date and presses Esc again to
    // close.
    int& paso = pasos["consulta"];
    auto* c = static_cast<TFrmCentroCostos*>(f);
    if (paso++ == 0) {
      fecha = c->EdFechaFinal->Text.get().str();
      ClickOn(c->EdFechaFinal);
      return true;
    }
    if (paso == 2) {
      Type("2");
      return true;
    }
    if (paso == 3) {
      Key(WXK_ESCAPE);
      return true;
    }
    if (paso == 4) {
      fechaTrasEsc = c->EdFechaFinal->Text.get().str();
      cerradas.push_back("consulta " + f->Caption.str());
      Key(WXK_ESCAPE);
      return true;
    }
    ADD_FAILURE() << f->Caption.str() << " sigue abierta tras Esc";
    cerradas.back() += " abierta";
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(cerradas, (std::vector<std::string>{"Terceros", "Centro de Costos", "consulta Centro de Costos"}));
  // The first Esc must put back the end date that was there before "2" was typed.
  EXPECT_EQ(fechaTrasEsc, fecha);
}

}  // namespace
}  // namespace survey
