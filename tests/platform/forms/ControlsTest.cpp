// Focus and its events, keys, masks, message boxes and the standard controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/forms/TypeAhead.h"
#include "platform/forms/Vcl.h"

using tv::forms::HeadlessDriver;
using tv::forms::UiScriptError;

namespace {

// A form whose controls log their focus, change and click events into `log`.
class TFrmCaptura : public TForm {
 public:
  // The tests expect focus to move among the controls in the order they are created here.
  explicit TFrmCaptura(TComponent* owner) : TForm(owner) {
    Caption = "Captura";
    EdCodigo = Make<TEdit>(this, "EdCodigo");
    EdFecha = Make<TMaskEdit>(this, "EdFecha");
    // '9' is an optional digit and '0' a required one. ";1" keeps the slashes in Text and the
    // blank is a space, so a date with its year unfinished fails validation on exit.
    EdFecha->EditMask = "!99/99/0000;1; ";
    BtnBuscar = Make<TSpeedButton>(this, "BtnBuscar");
    BtnGrabar = Make<TButton>(this, "BtnGrabar");
    BtnGrabar->Caption = "&Grabar";
    // Enter in an edit clicks this button.
    BtnGrabar->Default = true;
    BtnSalir = Make<TButton>(this, "BtnSalir");
    BtnSalir->Caption = "&Salir";
    // Esc, or a click on this button, ends the modal form with mrCancel.
    BtnSalir->Cancel = true;
    BtnSalir->ModalResult = mrCancel;
    // Only these three log enter and exit. BtnBuscar takes no focus and BtnSalir has no focus
    // handlers, so neither appears in the expected traces.
    for (TWinControl* w : {static_cast<TWinControl*>(EdCodigo), static_cast<TWinControl*>(EdFecha),
                           static_cast<TWinControl*>(BtnGrabar)}) {
      // The sender is read as a TComponent only for its Name.
      w->OnEnter = [this](TObject* s) { log += "enter " + static_cast<TComponent*>(s)->Name + ";"; };
      w->OnExit = [this](TObject* s) { log += "exit " + static_cast<TComponent*>(s)->Name + ";"; };
    }
    EdCodigo->OnChange = [this](TObject*) { log += "change;"; };
    BtnBuscar->OnClick = [this](TObject*) { log += "buscar;"; };
    BtnGrabar->OnClick = [this](TObject*) { log += "grabar;"; };
  }
  // HeadlessDriver::onModal picks its script by this class name.
  AnsiString ClassName() const override { return "TFrmCaptura"; }
  TEdit* EdCodigo;
  TMaskEdit* EdFecha;
  TSpeedButton* BtnBuscar;
  TButton* BtnGrabar;
  TButton* BtnSalir;
  // Each entry ends in ';', so an expected trace is a plain concatenation.
  AnsiString log;
};

}  // namespace

// Focus starts on EdCodigo, so the trace opens with its enter. The last "grabar;" comes from Enter
// on EdCodigo with no exit logged. Esc reaches BtnSalir and leaves no trace, but it sets mrCancel.
TEST(Focus, EnterExitAndClickOrder) {
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  ui.onModal("TFrmCaptura")
      .set("EdCodigo", "11")     // already focused: only the change
      .click("BtnBuscar")        // a speed button takes no focus
      .set("EdFecha", "01022024")
      .click("&Grabar")          // the edit is left before the click
      .key(VK_TAB).key(VK_TAB)   // past the last button back to the first control
      .key(VK_RETURN)            // Enter in an edit clicks the default button, no exit
      .key(VK_ESCAPE);
  // Runs the queued script inside the modal loop, then returns.
  f.ShowModal();
  EXPECT_EQ(f.log,
            "enter EdCodigo;change;buscar;exit EdCodigo;enter EdFecha;exit EdFecha;enter BtnGrabar;"
            "grabar;exit BtnGrabar;enter EdCodigo;grabar;");
  EXPECT_EQ(f.EdCodigo->Text, "11");
  EXPECT_TRUE(f.EdCodigo->Modified);
  EXPECT_EQ(f.ModalResult, mrCancel);
}

// Code writes fire OnChange without setting Modified, and rewriting the same text fires nothing.
// ActiveControl set before showing decides the first focus, so EdCodigo never enters.
TEST(Focus, ActiveControlGetsTheFocusFirstAndCodeWritesFireOnChange) {
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  f.ActiveControl = f.EdFecha;
  f.EdCodigo->Text = "x";  // from code: OnChange, not modified
  EXPECT_EQ(f.log, "change;");
  EXPECT_FALSE(f.EdCodigo->Modified);
  f.EdCodigo->Text = "x";  // same text: nothing
  ui.onModal("TFrmCaptura").run([](TForm& form) {
    EXPECT_EQ(form.FocusedControl()->Name, "EdFecha");
  }).click("BtnSalir");
  f.ShowModal();
  EXPECT_EQ(f.log, "change;enter EdFecha;exit EdFecha;");
}

// With "0102" the first click's exit check fails. A box of kind Exception is recorded, focus stays
// and OnClick never runs. OnExit is not fired either, so the trace holds one "exit EdFecha" and
// one "grabar;", both from the second try.
TEST(Focus, AnExitThatFailsKeepsTheFocusAndStopsTheClick) {
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  ui.onModal("TFrmCaptura").set("EdFecha", "0102").click("BtnGrabar").run([](TForm& form) {
    EXPECT_EQ(form.FocusedControl()->Name, "EdFecha");
  }).set("EdFecha", "01022024").click("BtnGrabar").click("BtnSalir");
  f.ShowModal();
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].Kind, MsgKind::Exception);
  EXPECT_NE(ui.messages()[0].Text.Pos("Valor de entrada no válido"), 0);
  EXPECT_EQ(f.log, "enter EdCodigo;exit EdCodigo;enter EdFecha;exit EdFecha;enter BtnGrabar;grabar;exit BtnGrabar;");
}

// Esc in a modified masked edit gives the typing up and goes no further (the form stays);
// the edit can then be left. Esc in an untouched one reaches the form's cancel button.
TEST(Focus, EscGivesUpAnIncompleteDateAndThenTheEditCanBeLeft) {
  // Text written from code is the value that Esc goes back to.
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  f.EdFecha->Text = "31/12/2024";
  ui.onModal("TFrmCaptura")
      .set("EdFecha", "0101")
      .click("BtnGrabar")
      .key(VK_ESCAPE)
      .run([](TForm& form) {
        auto* ed = static_cast<TFrmCaptura&>(form).EdFecha;
        EXPECT_EQ(form.FocusedControl(), ed);
        EXPECT_EQ(ed->Text, "31/12/2024");
        EXPECT_FALSE(ed->Modified);
        EXPECT_EQ(form.ModalResult, mrNone);
      })
      .click("BtnGrabar")
      .focus("EdFecha")
      .key(VK_ESCAPE);
  f.ShowModal();
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(f.log, "enter EdCodigo;exit EdCodigo;enter EdFecha;exit EdFecha;enter BtnGrabar;grabar;exit BtnGrabar;"
                   "enter EdFecha;");
  EXPECT_EQ(f.ModalResult, mrCancel);
}

// A click on the cancel button leaves a half-typed date as Esc does: the typing is given up,
// nothing is said, and the form closes. Another button still finds the date incomplete.
TEST(Focus, TheCancelButtonGivesUpAnIncompleteDate) {
  // The cancel click gives up "0101", restores "31/12/2024" and fires EdFecha's OnExit. It shows
  // no second box and closes with mrCancel.
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  f.EdFecha->Text = "31/12/2024";
  ui.onModal("TFrmCaptura").set("EdFecha", "0101").click("BtnGrabar").click("BtnSalir");
  EXPECT_EQ(f.ShowModal(), mrCancel);
  ASSERT_EQ(ui.messages().size(), 1u);  // the one of "&Grabar"
  EXPECT_EQ(f.EdFecha->Text, "31/12/2024");
  EXPECT_EQ(f.log, "enter EdCodigo;exit EdCodigo;enter EdFecha;exit EdFecha;");
}

// KeyPreview hands each key to the form's OnKeyDown first. Zeroing F1 there keeps it from the
// edit, so "edit saw F1" never appears, while Ctrl+B passes on. "nuevo;" is logged twice, once for
// the Ctrl+N shortcut and once for the menu pick by caption without '&'. Alt+S is Salir's
// accelerator, hence mrCancel.
TEST(Keys, PreviewShortcutsAcceleratorsAndKeyPress) {
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  AnsiString keys;
  f.KeyPreview = true;
  f.OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
    if (key == VK_F1) { keys += "help;"; key = 0; }
    if (key == 'B' && shift.Contains(ssCtrl)) keys += "ctrl+b;";
  };
  f.EdCodigo->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    if (key == VK_F1) keys += "edit saw F1;";
    if (key == VK_DELETE) f.EdCodigo->Text = "";
  };
  f.EdCodigo->OnKeyPress = [&](TObject*, char& k) {
    // ASCII lower to upper, e.g. 'b' (98) minus 32 is 'B' (66).
    if (k >= 'a' && k <= 'z') k = static_cast<char>(k - 32);
    // A zero char is dropped, so typing "ab-c" leaves "ABC".
    if (k == '-') k = 0;
  };
  auto* menu = Make<TMainMenu>(&f, "MainMenu1");
  f.Menu = menu;
  auto* nuevo = Make<TMenuItem>(&f, "Nuevo1");
  nuevo->Caption = "&Nuevo";
  nuevo->ShortCut = TextToShortCut("Ctrl+N");
  nuevo->OnClick = [&](TObject*) { keys += "nuevo;"; };
  menu->Items->Add(nuevo);
  ui.onModal("TFrmCaptura")
      .keys("F1")
      .keys("Ctrl+B")
      .keys("Ctrl+N")
      .type("EdCodigo", "ab-c")
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, "ABC"); })
      .key("EdCodigo", VK_DELETE)
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, ""); })
      .key(VK_END)
      .key('G', TShiftState{ssAlt})  // accelerator of "&Grabar"
      .menu("Nuevo")
      .key('S', TShiftState{ssAlt});
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(keys, "help;ctrl+b;nuevo;nuevo;");
  EXPECT_NE(f.log.Pos("grabar;"), 0);
}

// Each case resets mask and text, then enters the typed text as the user would. EditText is what
// is shown with literals and blanks, and Text drops the literals when the mask's second field is
// 0. With "3x1/1" the x is skipped and '/' jumps to the month, giving "31/1 /    ". Seven digits
// in the twelve-digit grouped mask fill from the left, as "123,456,7  ,   ".
TEST(Mask, EditTextTextAndTyping) {
  HeadlessDriver ui;
  TForm f(nullptr);
  auto* m = Make<TMaskEdit>(&f, "EdMask");
  struct Case {
    const char* mask;
    const char* typed;
    const char* editText;
    const char* text;
  } cases[] = {
      {"!99/99/0000;1; ", "", "  /  /    ", "  /  /    "},
      {"!99/99/0000;1; ", "01022024", "01/02/2024", "01/02/2024"},
      {"!99/99/0000;1; ", "01/02/2024", "01/02/2024", "01/02/2024"},
      {"!99/99/0000;1; ", "3x1/1", "31/1 /    ", "31/1 /    "},
      {"0000;1; ", "20a24", "2024", "2024"},
      {"9,999,999;0; ", "1234567", "1,234,567", "1234567"},
      {"999,999,999,999;0; ", "1234567", "123,456,7  ,   ", "1234567"},
      {"999999.99.99.99.99;1; ", "", "      .  .  .  .  ", "      .  .  .  .  "},
      {">LL-000;0;_", "ab123", "AB-123", "AB123"},
      {"999;0; ", "12", "12 ", "12"},
      {"", "1105101234567890123", "1105101234567890123", "1105101234567890123"},
  };
  f.Show();
  for (const auto& c : cases) {
    m->EditMask = c.mask;
    m->Text = "";
    ui.now(&f).set("EdMask", c.typed);
    EXPECT_EQ(m->EditText, c.editText) << c.mask << " " << c.typed;
    EXPECT_EQ(m->Text, c.text) << c.mask << " " << c.typed;
  }
  // With no mask, MaxLength keeps the first 18 of the 19 characters typed.
  m->EditMask = "";  // the account edit: no mask, 18 characters
  m->MaxLength = 18;
  ui.now(&f).set("EdMask", "1105101234567890123");
  EXPECT_EQ(m->Text, "110510123456789012");
}

// A new mask keeps the current value: "1234567.50" under a seven-digit mask keeps "1234567". A
// digits-only write from code is spread over the literals, as "05032024" shows as "05/03/2024".
TEST(Mask, MaskChangesKeepTheValueAndCodeWritesFillFromTheLeft) {
  HeadlessDriver ui;
  TForm f(nullptr);
  auto* m = Make<TMaskEdit>(&f, "edValor");
  m->Text = "1234567.50";
  m->EditMask = "9,999,999;0; ";  // as the grouped-digit masks are chosen by digit count
  EXPECT_EQ(m->EditText, "1,234,567");
  EXPECT_EQ(m->Text, "1234567");
  m->EditMask = "";  // removed on enter so plain numbers are typed
  EXPECT_EQ(m->Text, "1234567");
  m->EditMask = "!99/99/0000;1; ";
  m->Text = "05/03/2024";
  EXPECT_EQ(m->EditText, "05/03/2024");
  m->Text = "05032024";
  EXPECT_EQ(m->EditText, "05/03/2024");
  EXPECT_NO_THROW(m->ValidateEdit());  // not modified by the user
}

// Queued answers are used in order by the boxes that need one, and ShowMessage takes none.
// messages() records all six boxes, both InputBox calls included.
TEST(Boxes, KindsCaptionsButtonsAndResults) {
  HeadlessDriver ui;
  ui.answer(mrNo);
  ui.answer("Realmente", IDYES);
  ui.answer(IDCANCEL);
  ui.answerInput("D");
  // The next InputBox returns its default ("x") and is recorded with mrCancel.
  ui.cancelInput();
  ShowMessage("Información grabada.");
  EXPECT_EQ(MessageDlg("¿Continuar?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), mrNo);
  EXPECT_EQ(Application->MessageBox("Realmente quiere perder lo digitado?", "Error", MB_YESNO | MB_ICONSTOP), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "¿Guardar?", "Información", MB_YESNOCANCEL | MB_DEFBUTTON2), IDCANCEL);
  EXPECT_EQ(InputBox("Información", "Escriba la naturaleza de la cuenta: D o C", ""), "D");
  EXPECT_EQ(InputBox("Información", "Escriba la naturaleza de la cuenta: D o C", "x"), "x");
  const auto& m = ui.messages();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].Kind, MsgKind::ShowMessage);
  EXPECT_EQ(m[0].Caption, "Tallivar");
  EXPECT_EQ(m[0].Buttons, std::vector<AnsiString>{"Aceptar"});
  EXPECT_EQ(m[1].Caption, "Confirmar");
  EXPECT_EQ(m[1].Icon, MsgIcon::Question);
  EXPECT_EQ(m[2].Icon, MsgIcon::Error);
  EXPECT_EQ(m[3].Buttons, (std::vector<AnsiString>{"Sí", "No", "Cancelar"}));
  EXPECT_EQ(m[4].Prompt, "Escriba la naturaleza de la cuenta: D o C");
  EXPECT_EQ(m[5].Result, mrCancel);
  // MB_DEFBUTTON2 gives a zero-based default of 1, and a box with a Cancel button escapes to
  // IDCANCEL.
  MessageRequest r = MessageBoxRequest("x", "y", MB_YESNOCANCEL | MB_DEFBUTTON2);
  EXPECT_EQ(r.DefaultButton, 1);
  EXPECT_EQ(r.EscapeResult, IDCANCEL);
  // an answer that is not a button of the box fails
  ui.answer(IDOK);
  // IDOK is not a button of a MB_YESNO box.
  EXPECT_THROW(Application->MessageBox("?", "Advertencia", MB_YESNO), UiScriptError);
}

// From code, Checked and the radio group's ItemIndex fire OnClick, while the combo's ItemIndex
// fires no OnChange.
TEST(Controls, CodeWritesThatFireEventsAndListsInStep) {
  HeadlessDriver ui;
  TForm f(nullptr);
  AnsiString log;
  auto* ch = Make<TCheckBox>(&f, "chBFiltrada");
  ch->OnClick = [&](TObject*) { log += "check;"; };
  auto* rg = Make<TRadioGroup>(&f, "RadioGroup1");
  rg->Items->Add("Sí");
  rg->Items->Add("No");
  rg->OnClick = [&](TObject*) { log += "rg" + IntToStr(rg->ItemIndex) + ";"; };
  auto* cb = Make<TComboBox>(&f, "CBMes");
  cb->Style = csDropDownList;
  cb->Sorted = true;
  for (const char* s : {"Marzo", " Todos", "Enero"}) cb->Items->Add(s);
  cb->OnChange = [&](TObject*) { log += "cb " + cb->Text.get() + ";"; };
  ch->Checked = true;
  rg->ItemIndex = 1;
  cb->ItemIndex = 0;  // no event from code
  EXPECT_EQ(cb->Text, " Todos");
  cb->Text = "Marzo";
  EXPECT_EQ(cb->ItemIndex, 2);
  cb->Text = "Junio";  // not an item of a drop-down list
  EXPECT_EQ(cb->ItemIndex, -1);
  EXPECT_EQ(cb->Text, "");
  f.Show();
  // pick matches items ignoring case ("enero" gives "Enero") and fires OnChange, as a user would.
  ui.now(&f).pick("CBMes", "enero").check("chBFiltrada", false).pick("RadioGroup1", "Sí");
  EXPECT_EQ(log, "check;rg1;cb Enero;check;rg0;");
  ui.now(&f).key("chBFiltrada", VK_SPACE);
  EXPECT_TRUE(ch->Checked);
  cb->Items->Clear();
  EXPECT_EQ(cb->ItemIndex, -1);
}

// The associated edit shows Position without separators because Thousands is false. Each write
// fires its OnChange, and a click steps from the typed 2024 to 2025.
TEST(Controls, UpDownPagesProgressAndStatusBar) {
  HeadlessDriver ui;
  TForm f(nullptr);
  auto* ed = Make<TEdit>(&f, "EdYear");
  int changes = 0;
  ed->OnChange = [&](TObject*) { ++changes; };
  auto* ud = Make<TUpDown>(&f, "UpDown1");
  ud->Min = 0;
  ud->Max = 2200;
  ud->Thousands = false;
  ud->Associate = ed;
  ud->Position = 2000;
  EXPECT_EQ(ed->Text, "2000");
  f.Show();
  ui.now(&f).set("EdYear", "2024").run([&](TForm&) { ud->UserClickButton(true); });
  EXPECT_EQ(ud->Position, 2025);
  EXPECT_EQ(ed->Text, "2025");
  EXPECT_EQ(changes, 4);  // associating, positioning, typing, clicking
  auto* pc = Make<TPageControl>(&f, "PageControl1");
  auto* t1 = Make<TTabSheet>(&f, "TabSheet1");
  t1->Caption = "General";
  // The first sheet placed in a page control becomes its active page.
  t1->PageControl = pc;
  auto* t2 = Make<TTabSheet>(&f, "TabSheet2");
  t2->Caption = "Cuentas";
  t2->PageControl = pc;
  EXPECT_EQ(pc->ActivePage, t1);
  ui.now(&f).pick("PageControl1", "Cuentas");
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  TProgressBar bar(nullptr);
  bar.Min = 1;
  bar.Max = 1000;
  bar.Step = 1;
  bar.Position = 1;
  // From 1 with Step 1, 999 steps reach Max, 1000.
  for (int i = 0; i < 999; ++i) bar.StepIt();
  EXPECT_EQ(bar.Position, 1000);
}

// A posted key is queued, not sent.
TEST(Keys, PostedKeyRunsAfterTheCurrentEventInTheInnerLoop) {
  HeadlessDriver ui;
  TForm outer(nullptr);
  auto* abrir = Make<TButton>(&outer, "BtnAbrir");
  AnsiString log;
  TForm inner(nullptr);
  inner.Caption = "Interno";
  auto* ed = Make<TEdit>(&inner, "EdCuenta");
  ed->OnKeyDown = [&](TObject*, Word& k, TShiftState) {
    if (k == VK_END) log += "end;";
  };
  auto* ok = Make<TButton>(&inner, "BtnOk");
  ok->ModalResult = mrOk;
  ok->OnClick = [&](TObject*) {
    // Delivered only after OnClick returns, by the inner form's loop, hence "click;end;".
    PostMessage(ed->Handle, WM_KEYDOWN, VK_END, 0);
    log += "click;";
    // Undoes the button's mrOk so the inner form stays open for the check; the script's close()
    // ends it.
    inner.ModalResult = mrNone;
  };
  abrir->OnClick = [&](TObject*) { inner.ShowModal(); };
  ui.onModal("Interno").click("BtnOk").run([&](TForm&) { EXPECT_EQ(log, "click;end;"); }).close();
  outer.Show();
  ui.now(&outer).click("BtnAbrir");
  EXPECT_EQ(log, "click;end;");
}

// Caret keys select with Shift from the fixed end, Ctrl+A selects all, and typing replaces
// the selection, in plain and masked edits.
TEST(Keys, ShiftAndCtrlASelectAndTypingReplacesTheSelection) {
  // Worked trace: "XYZ" with the caret at 3. Shift+Home selects 0–3, and Shift+Right moves only
  // the caret end to 1, leaving "YZ" selected, so W gives "XW". Left collapses the selection to 1,
  // and Shift+End selects "W", so Q gives "XQ". In the date, Home and three Rights put the caret
  // after "31/" and Shift+End selects the rest, so "01" fills the month and leaves the year blank.
  HeadlessDriver ui;
  TFrmCaptura f(nullptr);
  f.EdCodigo->Text = "CAJA MENOR";
  f.EdFecha->Text = "31/12/2024";
  ui.onModal("TFrmCaptura")
      .type("EdCodigo", "X")  // entering selects everything
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, "X"); })
      .type("EdCodigo", "YZ")
      .key("EdCodigo", VK_HOME, TShiftState{ssShift})
      .key("EdCodigo", VK_RIGHT, TShiftState{ssShift})  // the fixed end stays at the end
      .type("EdCodigo", "W")
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, "XW"); })
      .key("EdCodigo", VK_LEFT)
      .key("EdCodigo", VK_END, TShiftState{ssShift})
      .type("EdCodigo", "Q")
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, "XQ"); })
      .key("EdCodigo", 'A', TShiftState{ssCtrl})
      .type("EdCodigo", "BANCO")
      .run([&](TForm&) { EXPECT_EQ(f.EdCodigo->Text, "BANCO"); })
      .key("EdFecha", VK_HOME)
      .key("EdFecha", VK_RIGHT)
      .key("EdFecha", VK_RIGHT)
      .key("EdFecha", VK_RIGHT)
      .key("EdFecha", VK_END, TShiftState{ssShift})
      .type("EdFecha", "01")
      .run([&](TForm&) { EXPECT_EQ(f.EdFecha->EditText.get(), "31/01/    "); })
      .key("EdFecha", 'A', TShiftState{ssCtrl})
      .type("EdFecha", "01022025")
      .run([&](TForm&) { EXPECT_EQ(f.EdFecha->Text, "01/02/2025"); })
      .key('S', TShiftState{ssAlt});
  EXPECT_EQ(f.ShowModal(), mrCancel);
}

// Letters typed into a closed drop-down list in quick succession make one prefix; a pause
// starts a new search; a letter repeated with no item starting with the repeat moves on.
TEST(Controls, LettersTypedTogetherChooseByPrefixInADropDownList) {
  // Keys 900 ms apart still join one prefix, while 1200 ms or 5000 ms start anew. A repeated
  // letter steps to the next item starting with it, and a letter matching nothing keeps the
  // current choice.
  HeadlessDriver ui;
  struct Tecla {
    char32_t ch;
    std::int64_t ms;
  };
  struct Caso {
    const char* what;
    std::vector<Tecla> teclas;
    const char* elegido;
  };
  const Caso casos[] = {
      {"0, 5 together", {{U'0', 0}, {U'5', 150}}, "05,ANTIOQUIA"},
      {"1, 1 together", {{U'1', 0}, {U'1', 150}}, "11,BOGOTA"},
      {"1, 3 together", {{U'1', 0}, {U'3', 900}}, "13,BOLIVAR"},
      {"0, then 5 after a pause", {{U'0', 0}, {U'5', 1200}}, "50,META"},
      {"b, o, y", {{U'b', 0}, {U'o', 100}, {U'y', 200}}, "BOYACA"},
      {"b, b: the next one starting with b", {{U'b', 0}, {U'b', 100}}, "BOLIVAR"},
      {"b, b, b", {{U'b', 0}, {U'b', 100}, {U'b', 200}}, "BOYACA"},
      {"b, B: a repeat whatever its case", {{U'b', 0}, {U'B', 100}}, "BOLIVAR"},
      {"b, z: no item, the choice stays", {{U'b', 0}, {U'z', 100}}, "BOGOTA"},
      {"1, then 1 after a pause: the next one starting with 1", {{U'1', 0}, {U'1', 5000}}, "13,BOLIVAR"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    TForm f(nullptr);
    auto* cb = Make<TComboBox>(&f, "cbDpto");
    cb->Style = csDropDownList;
    // Order matters for repeats: b steps BOGOTA, BOLIVAR, BOYACA, and a fresh "1" after
    // "11,BOGOTA" moves on to "13,BOLIVAR".
    for (const char* d : {"05,ANTIOQUIA", "11,BOGOTA", "13,BOLIVAR", "15,BOYACA", "50,META", "BOGOTA", "BOLIVAR",
                          "BOYACA", "META"})
      cb->Items->Add(d);
    int cambios = 0;
    cb->OnChange = [&](TObject*) { ++cambios; };
    f.Show();
    cb->SetFocus();
    // A clock far from zero: the key times are the events', not the test's.
    for (const Tecla& t : c.teclas) tv::forms::UserKeyPressAt(cb, t.ch, 1'000'000 + t.ms);
    EXPECT_EQ(cb->Text, c.elegido);
    // Each case starts with nothing chosen, so a choice fires OnChange at least once.
    EXPECT_GE(cambios, 1);
  }
}
