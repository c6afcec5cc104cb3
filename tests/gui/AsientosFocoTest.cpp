// El editor de comprobantes a teclado después de sus preguntas: tras descartar las líneas de
// otro documento, lo que se teclea va a la rejilla del documento traído, no a la caja de donde
// se pidió; Alt+F4 pregunta antes de cerrar con líneas sin grabar, una sola vez, y "No" deja
// la ventana con sus líneas (también en el movimiento presupuestal).
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "budget/FrmAsientosPptal.h"
#include "gui/Survey.h"
#include "ledger/DialogosAsiento.h"
#include "ledger/FrmAsientos.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

// This is true only when the form's top-level window has the keyboard and no shown window named
// tvMessageBox exists, so a step that waits on it stays blocked while a question is still open
// over the editor.
bool Activa(TForm* f) {
  wxTopLevelWindow* t = tv::gui::WindowOf(f);
  if (!t || !t->IsActive()) return false;
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetName() == "tvMessageBox" && w->IsShown()) return false;
  return true;
}

// Every editor test starts from the period dialog, which is accepted with its own button so that
// the journal editor opens next.
std::map<std::string, Pilot::Action> AbrirEditor() {
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmPreAsientos"] = [](TForm* f) {
    ClickOn(static_cast<TFrmPreAsientos*>(f)->BtnAceptar);
    return false;
  };
  return actions;
}

// Las cajas del documento y "Traer o Crear" con Enter desde el día.
std::vector<Paso> Traer(const char* tipo, const char* numero, const char* dia) {
  // Each Paso holds a label, a condition to wait for (nullptr on the first one) and the action to
  // take once that condition holds.
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  // Ctrl+A selects the box's contents before typing, so a second Traer replaces the earlier text;
  // for example, 602 overwrites 601 instead of being appended to it.
  auto todo = [](const char* t) {
    return [t](TForm*) {
      Key('a', wxMOD_CONTROL);
      Type(t);
    };
  };
  return {
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->CBDocumentos); }},
      {"foco en el tipo", [ed](TForm* f) { return Enfocado(f, ed(f)->CBDocumentos); }, todo(tipo)},
      {"el tipo", [ed, tipo](TForm* f) { return ed(f)->CBDocumentos->Text.get() == tipo; },
       [ed](TForm* f) { ClickOn(ed(f)->EdNumDoc); }},
      {"foco en el número", [ed](TForm* f) { return Enfocado(f, ed(f)->EdNumDoc); }, todo(numero)},
      {"el número", [ed, numero](TForm* f) { return ed(f)->EdNumDoc->Text.get() == numero; },
       [ed](TForm* f) { ClickOn(ed(f)->EdDia); }},
      {"foco en el día", [ed](TForm* f) { return Enfocado(f, ed(f)->EdDia); }, todo(dia)},
      {"el día", [ed, dia](TForm* f) { return ed(f)->EdDia->Text.get() == dia; }, [](TForm*) { Key(WXK_RETURN); }},
  };
}

// Una línea con su cuenta, y Ctrl+N: la línea queda grabada en la tabla de trabajo.
std::vector<Paso> Linea(const char* cuenta, int filas) {
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  // The third step waits for SelectedIndex 1, which means Tab has left column 0 before Ctrl+N is
  // pressed. The last step checks RecordCount against filas while the table is in dsInsert.
  return {
      {"la rejilla del documento",
       [ed](TForm* f) { return Activa(f) && ed(f)->TblAsiento->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       [cuenta](TForm*) { Type(cuenta); }},
      {"la cuenta en la celda", [ed, cuenta](TForm* f) { return EnCelda(ed(f)->DBGrid1) == cuenta; },
       [](TForm*) { Key(WXK_TAB); }},
      {"la columna siguiente", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 1; },
       [](TForm*) { Key('n', wxMOD_CONTROL); }},
      {"la línea grabada",
       [ed, filas](TForm* f) { return ed(f)->TblAsiento->RecordCount == filas && ed(f)->TblAsiento->GetState() == dsInsert; },
       [](TForm*) {}},
  };
}

template <class T>
void Agregar(std::vector<T>& a, std::vector<T> b) {
  // b is taken by value, so its elements can be moved into a rather than copied.
  for (T& x : b) a.push_back(std::move(x));
}

// Tras "¿Las descarta?" con Sí, el documento traído recibe el foco en la rejilla: la cuenta
// tecleada va a su primera línea y Enter pasa de columna, sin tocar el día ni pulsar "Grabar".
TEST_F(SurveyTest, AfterDiscardingLinesTheFetchedDocumentKeepsTheKeyboard) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Documentos1")};
  auto actions = AbrirEditor();
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  std::vector<std::string> cajas;
  wxTopLevelWindow* contestada = nullptr;
  // Boxes are answered only once they are active, so that Enter reaches them. contestada keeps a
  // box that is seen again from being recorded or answered twice.
  auto caja = [&](wxTopLevelWindow* box) {
    if (box == contestada) return true;
    if (!box->IsActive()) return true;
    cajas.push_back(TextoDe(box));
    contestada = box;
    Key(WXK_RETURN);  // "Sí", el botón por defecto
    return true;
  };
  std::string dia, celda;
  int columna = -1;
  // Fetching 601, entering one line and then fetching 602 leaves 601's line unsaved, which is what
  // brings up the discard question.
  std::vector<Paso> pasos = Traer("CE", "601", "12");
  Agregar(pasos, Linea("110501", 1));
  Agregar(pasos, Traer("CE", "602", "15"));
  // The first wait needs document 602 with an empty table and the editor active, so the account is
  // typed only after the question has closed.
  Agregar(pasos, std::vector<Paso>{
                     {"el documento 602 en mano",
                      [ed](TForm* f) { return ed(f)->NumDoc == "602" && ed(f)->TblAsiento->IsEmpty() && Activa(f); },
                      [](TForm*) { Type("110501"); }},
                     {"la cuenta tecleada",
                      [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "110501" || ed(f)->EdDia->Text.get() != "15"; },
                      [&](TForm* f) {
                        // The previous condition also ends when the day box no longer reads 15, so
                        // a keystroke that lands in the day box is caught here by the check on dia
                        // instead of leaving the test waiting.
                        dia = ed(f)->EdDia->Text.get().str();
                        celda = EnCelda(ed(f)->DBGrid1);
                        Key(WXK_RETURN);
                      }},
                     {"la columna siguiente o un aviso",
                      [ed, &cajas](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 1 || cajas.size() > 1; },
                      [&](TForm* f) { columna = ed(f)->DBGrid1->SelectedIndex; }},
                 });
  size_t paso = 0;
  // When the script runs out, a pending insert on TblAsiento is cancelled before the form itself
  // is cancelled.
  actions["TFrmAsientos"] = Guion(pasos, paso, [](TForm* f) {
    auto* e = static_cast<TFrmAsientos*>(f);
    if (e->TblAsiento->GetActive() && e->TblAsiento->GetState() == dsInsert) e->TblAsiento->Cancel();
    Cancel(f);
  });
  RunSurvey(std::move(steps), {}, actions, caja);
  // Reaching pasos.size() shows that every step's condition was met.
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(dia, "15");
  EXPECT_EQ(celda, "110501");
  // The condition above also ends when a second box appears; the loop at the end then shows
  // whether that box was the "nothing to save" notice.
  EXPECT_EQ(columna, 1);
  ASSERT_GE(cajas.size(), 1u);
  // The first box must be the discard question, and it names the earlier document, CE 601.
  EXPECT_EQ(cajas[0], "Las líneas del comprobante CE 601 no se han grabado. ¿Las descarta?");
  for (const std::string& t : cajas) EXPECT_EQ(t.find("No hay información para grabar"), std::string::npos) << t;
}

// La fila actual de la rejilla se ve entera, sin quedar medio cortada por el borde de abajo.
bool FilaEntera(TCustomGrid* g) {
  // The test fails when there is no wxGrid or no cursor row, so the step that waits on this check
  // keeps waiting.
  auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(g));
  if (!grid || grid->GetGridCursorRow() < 0) return false;
  int ux = 0, uy = 0, vx = 0, vy = 0;
  grid->GetScrollPixelsPerUnit(&ux, &uy);
  grid->GetViewStart(&vx, &vy);
  wxRect celda = grid->CellToRect(grid->GetGridCursorRow(), 0);
  // arriba is the top pixel of the visible area (view start times pixels per unit), and alto is
  // its height. For example, with uy 10, vy 3 and a height of 200, the visible band is 30 to 229.
  // A cell from y 200 with bottom 219 passes, but one whose bottom is 235 fails.
  int arriba = vy * uy, alto = grid->GetGridWindow()->GetClientSize().y;
  return celda.y >= arriba && celda.GetBottom() < arriba + alto;
}

// Un comprobante de 30 líneas: Ctrl+Fin lleva a la última y Abajo abre una nueva; cada una
// queda entera a la vista.
TEST_F(SurveyTest, TheNewLineOfALongDocumentShowsWhole) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  // The seed is the first step, so it runs before the menu opens the editor and Traer finds
  // document 605 already holding 30 lines.
  std::deque<std::function<void(TForm*)>> steps{[](TForm*) {
    tv::db::SuspendCommitChecks semilla;
    std::unique_ptr<TQuery> q(new TQuery(nullptr));
    HagaSQL("Contabilidad", q.get(),
            "insert into mvtMaestro (descdocu, numedocu, fecha, valor) values ('CE', '605', '2026-01-12', 3000)");
    std::string lineas;
    // Even values of i give debit 200 and odd values give credit 200. That makes 15 lines on each
    // side, 3000 debit and 3000 credit, matching the 3000 in mvtMaestro.
    for (int i = 0; i < 30; ++i)
      lineas += std::string(i ? ", " : "") + "('110501', 'CE', '605', '2026-01-12', " + (i % 2 ? "NULL, 200" : "200, NULL") + ")";
    HagaSQL("Contabilidad", q.get(), "insert into MVT (numecuen, descdocu, numedocu, fecha, debito, credito) values " + lineas);
  }};
  steps.push_back(MenuStep("Documentos1"));
  auto actions = AbrirEditor();
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  bool ultimaEntera = false, nuevaEntera = false;
  std::vector<Paso> pasos = Traer("CE", "605", "12");
  Agregar(pasos, std::vector<Paso>{
                     {"las 30 líneas en la rejilla",
                      [ed](TForm* f) {
                        // All 30 rows must be loaded and the grid focused before Ctrl+End is
                        // pressed. The next condition then waits for display row 29, which is the
                        // 30th row.
                        return Activa(f) && ed(f)->TblAsiento->GetActive() && ed(f)->TblAsiento->RecordCount == 30 &&
                               Enfocado(f, ed(f)->DBGrid1);
                      },
                      [](TForm*) { Key(WXK_END, wxMOD_CONTROL); }},
                     {"la última línea", [ed](TForm* f) { return ed(f)->DBGrid1->CurrentDisplayRow() == 29; },
                      [](TForm*) {}},
                     {"la última entera", [ed](TForm* f) { return FilaEntera(ed(f)->DBGrid1); },
                      [&](TForm*) {
                        ultimaEntera = true;
                        Key(WXK_DOWN);
                      }},
                     {"la línea nueva",
                      [ed](TForm* f) {
                        // Down from the last row must open a row in dsInsert at display row 30,
                        // just below the 30 stored lines.
                        return ed(f)->TblAsiento->GetState() == dsInsert && ed(f)->DBGrid1->CurrentDisplayRow() == 30;
                      },
                      [](TForm*) {}},
                     {"la nueva entera", [ed](TForm* f) { return FilaEntera(ed(f)->DBGrid1); },
                      [&](TForm*) { nuevaEntera = true; }},
                 });
  size_t paso = 0;
  actions["TFrmAsientos"] = Guion(pasos, paso, [](TForm* f) {
    auto* e = static_cast<TFrmAsientos*>(f);
    if (e->TblAsiento->GetActive() && e->TblAsiento->GetState() == dsInsert) e->TblAsiento->Cancel();
    Cancel(f);
  });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_TRUE(ultimaEntera);
  EXPECT_TRUE(nuevaEntera);
}

// Contesta cada pregunta con el botón dado y la anota con su título.
struct Respuestas {
  // Each entry is the box title, a colon and the box text, for example "Información: ¿Realmente
  // desea salir?".
  std::vector<std::string> preguntas;
  // Answers are consumed from the front, one per new box. Once they run out, r is empty and the
  // box is left to the pilot unless a button has an empty label.
  std::deque<std::string> respuestas;
  wxTopLevelWindow* contestada = nullptr;
  std::function<bool(wxTopLevelWindow*)> caja() {
    return [this](wxTopLevelWindow* box) {
      // A box equal to the last one answered is skipped, so a box that stays on screen is not
      // recorded or clicked again.
      if (box == contestada) return true;
      if (!box->IsActive()) return true;
      preguntas.push_back(box->GetTitle().utf8_string() + ": " + TextoDe(box));
      std::string r = respuestas.empty() ? "" : respuestas.front();
      if (!respuestas.empty()) respuestas.pop_front();
      // The answer is matched against the labels of the box's child buttons, and the first button
      // with that label is clicked.
      for (wxWindow* c : box->GetChildren())
        if (auto* b = dynamic_cast<wxButton*>(c); b && b->GetLabel().utf8_string() == r) {
          contestada = box;
          ClickOn(b);
          return true;
        }
      return false;  // sin respuesta prevista: la del piloto
    };
  }
  // This moves the mouse to the centre of the window and clicks there, pausing 20 ms after the
  // move.
  static void ClickOn(wxWindow* w) {
    wxRect r = w->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    wxMilliSleep(20);
    sim.MouseClick();
  }
};

void AltF4() { wxUIActionSimulator().Char(WXK_F4, wxMOD_ALT); }

// Alt+F4 con líneas sin grabar pregunta una vez, como "Salir": "No" deja la ventana con sus
// líneas, "Sí" la cierra. Antes, en la rejilla, Izquierda y Derecha salen de una celda que se
// edita vacía.
TEST_F(SurveyTest, AltF4InTheJournalAsksOnceBeforeDroppingTheLines) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Documentos1")};
  auto actions = AbrirEditor();
  auto ed = [](TForm* f) { return static_cast<TFrmAsientos*>(f); };
  Respuestas r;
  // The first Alt+F4 gets "No" and the second gets "Sí"; the final check that respuestas is empty
  // shows both were used.
  r.respuestas = {"No", "Sí"};
  int columnaIzquierda = -1, columnaDerecha = -1, filasTrasNo = -1;
  bool abiertaTrasNo = false;
  std::vector<Paso> pasos = Traer("CE", "603", "12");
  Agregar(pasos, std::vector<Paso>{
                     {"la rejilla del documento",
                      [ed](TForm* f) { return Activa(f) && ed(f)->TblAsiento->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
                      [](TForm*) { Type("110501"); }},
                     {"la cuenta en la celda", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "110501"; },
                      [](TForm*) { Key(WXK_TAB); }},
                     {"el tercero", [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex == 1; },
                      [](TForm*) { Type("9"); }},
                     {"9 en la celda", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "9"; },
                      [](TForm*) { Key(WXK_BACK); }},
                     {"la celda vacía", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1).empty(); },
                      [](TForm*) { Key(WXK_RIGHT); }},
                     {"la columna de la derecha",
                      [ed](TForm* f) { return ed(f)->DBGrid1->SelectedIndex != 1 || EnCelda(ed(f)->DBGrid1) != ""; },
                      [&](TForm* f) {
                        // The previous condition ends when the cursor has left column 1 or the
                        // cell is no longer empty. The test expects column 2, meaning Right left
                        // the emptied cell.
                        columnaDerecha = ed(f)->DBGrid1->SelectedIndex;
                        Type("7");
                      }},
                     {"7 en la celda", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "7"; },
                      [](TForm*) { Key(WXK_BACK); }},
                     {"la celda vacía", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1).empty(); },
                      [](TForm*) { Key(WXK_LEFT); }},
                     {"la columna de la izquierda",
                      [&](TForm* f) { return ed(f)->DBGrid1->SelectedIndex != columnaDerecha || EnCelda(ed(f)->DBGrid1) != ""; },
                      [&](TForm* f) {
                        // The test expects column 1 here, meaning Left returned from the emptied
                        // cell in column 2.
                        columnaIzquierda = ed(f)->DBGrid1->SelectedIndex;
                        Key('n', wxMOD_CONTROL);
                      }},
                     {"la línea grabada",
                      [ed](TForm* f) { return ed(f)->TblAsiento->RecordCount == 1 && ed(f)->TblAsiento->GetState() == dsInsert; },
                      [](TForm*) { AltF4(); }},
                     {"la respuesta No", [&](TForm* f) { return r.preguntas.size() == 1 && Activa(f); },
                      [&](TForm* f) {
                        // This runs only after exactly one question and with the editor active
                        // again, that is, after the answer "No".
                        abiertaTrasNo = f->Showing();
                        // The value -1 stands for a closed table, so a closed table is not
                        // mistaken for zero rows.
                        filasTrasNo = ed(f)->TblAsiento->GetActive() ? ed(f)->TblAsiento->RecordCount : -1;
                        // contestada is cleared so that the second question is answered even if it
                        // arrives in the same window object as the first.
                        r.contestada = nullptr;
                        AltF4();
                      }},
                 });
  size_t paso = 0;
  actions["TFrmAsientos"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  RunSurvey(std::move(steps), {}, actions, r.caja());
  EXPECT_EQ(paso, pasos.size());
  EXPECT_EQ(columnaDerecha, 2);
  EXPECT_EQ(columnaIzquierda, 1);
  EXPECT_TRUE(abiertaTrasNo);
  EXPECT_EQ(filasTrasNo, 1);
  // Two identical entries show that each Alt+F4 asked exactly once, the first time in the same
  // words as "Salir".
  std::vector<std::string> esperadas(2, "Información: ¿Termina sin grabar los cambios hechos ahora?");
  EXPECT_EQ(r.preguntas, esperadas);
  EXPECT_TRUE(r.respuestas.empty());
}

// En el movimiento presupuestal Alt+F4 pregunta una sola vez, también con una celda a medio
// escribir; "No" deja la ventana con su renglón y "Sí" la cierra.
TEST_F(SurveyTest, AltF4InTheBudgetMovementAsksOnce) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("AdicioReduccin1")};
  auto ed = [](TForm* f) { return static_cast<TfrmAsientosPptal*>(f); };
  Respuestas r;
  r.respuestas = {"No", "Sí"};
  bool abiertaTrasNo = false;
  std::string renglonTrasNo;
  std::vector<Paso> pasos = {
      {"", nullptr, [ed](TForm* f) { ClickOn(ed(f)->edNumDoc); }},
      {"foco en el número", [ed](TForm* f) { return Enfocado(f, ed(f)->edNumDoc); }, [](TForm*) { Type("A9"); }},
      {"A9", [ed](TForm* f) { return AnsiString(ed(f)->edNumDoc->Text) == "A9"; },
       [ed](TForm* f) { ClickOn(ed(f)->edFecha); }},
      {"foco en la fecha", [ed](TForm* f) { return Enfocado(f, ed(f)->edFecha); }, [](TForm*) { Key(WXK_HOME); }},
      {"", nullptr, [](TForm*) { Type("15032026"); }},
      {"la fecha", [ed](TForm* f) { return AnsiString(ed(f)->edFecha->Text) == "15/03/2026"; },
       [ed](TForm* f) { ClickOn(ed(f)->BtnTraerCrear); }},
      {"la rejilla del documento nuevo",
       [ed](TForm* f) { return ed(f)->tblAsientoPptal->GetActive() && Enfocado(f, ed(f)->DBGrid1); },
       [](TForm*) { Type("1.2.05"); }},
      // Alt+F4 con el editor de la celda abierto: cerrarlo bajo la pregunta no la repite.
      {"1.2.05 en la celda", [ed](TForm* f) { return EnCelda(ed(f)->DBGrid1) == "1.2.05"; },
       [](TForm*) { AltF4(); }},
      {"la respuesta No", [&](TForm* f) { return r.preguntas.size() == 1 && Activa(f); },
       [&](TForm* f) {
         abiertaTrasNo = f->Showing();
         // The row is read from icuenta while the table is active; "<cerrada>" marks a closed
         // table.
         renglonTrasNo = ed(f)->tblAsientoPptal->GetActive()
                             ? ed(f)->tblAsientoPptal->FieldByName("icuenta")->AsString().str()
                             : std::string("<cerrada>");
         r.contestada = nullptr;
         AltF4();
       }},
  };
  size_t paso = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmAsientosPptal"] = Guion(pasos, paso, [](TForm* f) { Cancel(f); });
  RunSurvey(std::move(steps), {}, actions, r.caja());
  EXPECT_EQ(paso, pasos.size());
  EXPECT_TRUE(abiertaTrasNo);
  // After "No", the text that was still being typed in the cell, 1.2.05, must be in icuenta.
  EXPECT_EQ(renglonTrasNo, "1.2.05");
  std::vector<std::string> esperadas(2, "Información: ¿Realmente desea salir?");
  EXPECT_EQ(r.preguntas, esperadas);
  EXPECT_TRUE(r.respuestas.empty());
}

}  // namespace
}  // namespace survey
