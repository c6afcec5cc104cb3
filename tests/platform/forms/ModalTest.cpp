// Modal loops, scripted answers, timers and quit through the headless driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/Vcl.h"
#include "platform/forms/Headless.h"

using tv::forms::HeadlessDriver;
using tv::forms::UiScriptError;

namespace {

// A small dialog: an edit, OK and Cancel buttons, a log of its events.
class TFrmDialogo : public TForm {
 public:
  // Builds the dialog that the modal tests drive. OK carries mrOk and is the default button, so a
  // scripted Enter ends the loop with mrOk; Cancel carries mrCancel and is the cancel button, so
  // Escape ends it with mrCancel. Each form event appends its name to log.
  // FormEventsRunInOrderAndCreateOnlyOnce shows two ShowModal calls giving "create;" only once, so
  // OnCreate, though assigned here, fires once per form and not per showing.
  explicit TFrmDialogo(TComponent* owner) : TForm(owner) {
    Name = "FrmDialogo";
    Caption = "Diálogo";
    EdNombre = Make<TEdit>(this, "EdNombre");
    BtnAceptar = Make<TButton>(this, "BtnAceptar");
    BtnAceptar->Caption = "&Aceptar";
    BtnAceptar->ModalResult = mrOk;
    BtnAceptar->Default = true;
    BtnCancelar = Make<TButton>(this, "BtnCancelar");
    BtnCancelar->Caption = "&Cancelar";
    BtnCancelar->ModalResult = mrCancel;
    BtnCancelar->Cancel = true;
    OnCreate = [this](TObject*) { log += "create;"; };
    OnShow = [this](TObject*) { log += "show;"; };
    OnActivate = [this](TObject*) { log += "activate;"; };
    OnClose = [this](TObject*, TCloseAction&) { log += "close;"; };
  }
  // Scripts given to onModal match this name. Forms that do not override it are matched by caption
  // instead, as "Diálogo" and "Plan" are. The "Unexpected modal form" error also reports this
  // name.
  AnsiString ClassName() const override { return "TFrmDialogo"; }
  TEdit* EdNombre;
  TButton* BtnAceptar;
  TButton* BtnCancelar;
  AnsiString log;
};

// An outer form whose button opens the dialog and asks a question.
class TFrmExterno : public TForm {
 public:
  explicit TFrmExterno(TComponent* owner) : TForm(owner) {
    Caption = "Externo";
    BtnAbrir = Make<TButton>(this, "BtnAbrir");
    BtnAbrir->Caption = "Abrir";
    // The dialog lives on the stack and is owned by this form. Its text is read after ShowModal
    // returns and before the object is destroyed. The yes/no box that follows always needs a
    // scripted answer, even when the inner loop was ended by Terminate.
    BtnAbrir->OnClick = [this](TObject*) {
      TFrmDialogo dlg(this);
      resultado = dlg.ShowModal();
      nombre = dlg.EdNombre->Text;
      if (Application->MessageBox("¿Grabar?", "Advertencia", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        grabado = true;
    };
    // Counts activations. NestedFormsPlayTheirScriptsAndBoxAnswers expects 2: one when the form is
    // first shown and one when the inner dialog closes and focus comes back.
    OnActivate = [this](TObject*) { ++activaciones; };
  }
  AnsiString ClassName() const override { return "TFrmExterno"; }
  TButton* BtnAbrir;
  int resultado = -1;
  AnsiString nombre;
  bool grabado = false;
  int activaciones = 0;
};

}  // namespace

// Each onModal queues a script, run when a form with that name or caption goes modal. Buttons can
// be clicked by name or by caption, the caption including its ampersand. MB_YESNO becomes the
// buttons "Sí" and "No", and MB_ICONEXCLAMATION becomes a Warning icon. unused() comes back empty
// once every queued step and answer has been used.
TEST(Modal, NestedFormsPlayTheirScriptsAndBoxAnswers) {
  HeadlessDriver ui;
  ui.onModal("TFrmExterno").click("Abrir").close();
  ui.onModal("Diálogo").set("EdNombre", "Ana").click("&Aceptar");
  ui.answer("Grabar", IDYES);
  auto* ext = new TFrmExterno(Application);
  EXPECT_EQ(ext->ShowModal(), mrCancel);
  EXPECT_EQ(ext->resultado, mrOk);
  EXPECT_EQ(ext->nombre, "Ana");
  EXPECT_TRUE(ext->grabado);
  // activated when shown and again when the dialog closed
  EXPECT_EQ(ext->activaciones, 2);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].Caption, "Advertencia");
  EXPECT_EQ(ui.messages()[0].Icon, MsgIcon::Warning);
  EXPECT_EQ(ui.messages()[0].Buttons, (std::vector<AnsiString>{"Sí", "No"}));
  EXPECT_EQ(ui.unused(), "");
}

TEST(Modal, FormEventsRunInOrderAndCreateOnlyOnce) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  // Two scripts for the same form are used in the order they were queued, one for each ShowModal
  // call.
  ui.onModal("TFrmDialogo").key(VK_ESCAPE);
  ui.onModal("TFrmDialogo").key(VK_RETURN);
  EXPECT_EQ(dlg.ShowModal(), mrCancel);
  EXPECT_EQ(dlg.ShowModal(), mrOk);  // a hidden form is shown again
  EXPECT_EQ(dlg.log, "create;show;activate;close;show;activate;close;");
}

TEST(Modal, CloseQueryVetoKeepsTheFormOpen) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  // The first click is vetoed because the edit is still empty. The ShowMessage is recorded, the
  // form stays open, and the rest of the script goes on.
  dlg.OnCloseQuery = [&](TObject*, bool& can) {
    can = !dlg.EdNombre->Text.IsEmpty();
    if (!can) ShowMessage("Falta el nombre");
  };
  ui.onModal("TFrmDialogo").click("BtnAceptar").set("EdNombre", "x").click("BtnAceptar");
  EXPECT_EQ(dlg.ShowModal(), mrOk);
  EXPECT_EQ(ui.messageTexts(), "Falta el nombre\n");
}

// While the close question is up, the desktop keeps handling events (the window losing and
// getting the focus): none of them asks again, and "No" leaves the form open.
TEST(Modal, CloseQuestionIsAskedOnceWhileEventsArriveUnderIt) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  int preguntas = 0;
  // Scripted answers are used in order: "No" to the first close, which keeps the form open so set
  // can still reach the edit, then "Yes" to the second. The event dispatched inside the handler
  // must not trigger a third question, so preguntas stays at 2.
  dlg.OnCloseQuery = [&](TObject*, bool& can) {
    ++preguntas;
    can = Application->MessageBox("¿Salir?", "Información", MB_YESNO) == IDYES;
    DispatchEvent([] {});  // an event the desktop handled while the box was up
  };
  ui.onModal("TFrmDialogo").close().set("EdNombre", "sigue").close();
  ui.answer("¿Salir?", IDNO);
  ui.answer("¿Salir?", IDYES);
  EXPECT_EQ(dlg.ShowModal(), mrCancel);
  EXPECT_EQ(preguntas, 2);
  EXPECT_EQ(dlg.EdNombre->Text, "sigue");
  EXPECT_EQ(ui.messageTexts(), "¿Salir?\n¿Salir?\n");
}

TEST(Modal, HandlerMayResetModalResultToStayOpen) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  int clicks = 0;
  // Clicking the button sets ModalResult before OnClick runs. Putting mrNone back on the first
  // click keeps the loop running until the second click.
  dlg.BtnAceptar->OnClick = [&](TObject*) {
    if (++clicks == 1) dlg.ModalResult = mrNone;
  };
  ui.onModal("TFrmDialogo").click("BtnAceptar").click("BtnAceptar");
  EXPECT_EQ(dlg.ShowModal(), mrOk);
  EXPECT_EQ(clicks, 2);
}

// With no script queued, ShowModal throws and hides the form. The error names the form and lists
// its edits with their text. A box with two buttons and no answer also throws, but a box with one
// button returns IDOK unasked.
TEST(Modal, UnexpectedFormOrBoxFailsWithADescription) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  dlg.EdNombre->Text = "Pepe";
  try {
    dlg.ShowModal();
    FAIL() << "no failure";
  } catch (const UiScriptError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("Unexpected modal form TFrmDialogo"), std::string::npos) << what;
    EXPECT_NE(what.find("EdNombre = \"Pepe\""), std::string::npos) << what;
  }
  EXPECT_FALSE(dlg.Showing());
  EXPECT_THROW(Application->MessageBox("¿Seguro?", "Advertencia", MB_YESNO), UiScriptError);
  // a box with one button needs no answer
  EXPECT_EQ(Application->MessageBox("Listo", "Información", MB_OK | MB_ICONINFORMATION), IDOK);
}

// Two failures are shown. A script that ends while the form is still open fails, and so does a
// script with steps left after the form has closed. failure() keeps a description of the error
// afterwards.
TEST(Modal, ScriptLeftOverOrFormStillOpenFail) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  ui.onModal("TFrmDialogo").set("EdNombre", "x");
  EXPECT_THROW(dlg.ShowModal(), UiScriptError);
  ui.onModal("TFrmDialogo").click("BtnAceptar").set("EdNombre", "y");
  EXPECT_THROW(dlg.ShowModal(), UiScriptError);
  EXPECT_NE(ui.failure(), "");
}

// The timers() step fires the form's enabled timers. Here that closes the splash, which has no
// ModalResult, so the result is mrCancel.
TEST(Modal, TimerClosesTheModalForm) {
  HeadlessDriver ui;
  TFrmDialogo splash(nullptr);
  auto* timer = Make<TTimer>(&splash, "Timer1");
  timer->Interval = 1500;
  timer->OnTimer = [&](TObject*) { splash.Close(); };
  ui.onModal("TFrmDialogo").timers();
  EXPECT_EQ(splash.ShowModal(), mrCancel);
  // a disabled timer does not fire
  timer->Enabled = false;
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  ui.fireTimers();
  EXPECT_EQ(fired, 0);
}

// Terminate called inside the inner loop ends both loops, even though both OnCloseQuery handlers
// refuse to close. Each ShowModal returns mrCancel.
TEST(Modal, TerminateEndsEveryModalLoopWhateverCloseQuerySays) {
  HeadlessDriver ui;
  TFrmExterno* ext = new TFrmExterno(Application);
  ext->OnCloseQuery = [](TObject*, bool& can) { can = false; };
  ui.onModal("TFrmExterno").click("Abrir");
  ui.answer(IDNO);  // the handler goes on after the inner loop ends
  ui.onModal("TFrmDialogo").run([](TForm& f) {
    f.OnCloseQuery = [](TObject*, bool& can) { can = false; };
    Application->Terminate();
    f.Close();
  });
  EXPECT_EQ(ext->ShowModal(), mrCancel);
  EXPECT_EQ(ext->resultado, mrCancel);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ui.unused(), "");
}

// The exception reaches the loop, not the test. It is shown as an error box with the application's
// caption and a full stop added to its text. The loop then ends on the mrOk that was already set.
TEST(Modal, ExceptionInAHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
  HeadlessDriver ui;
  TFrmDialogo dlg(nullptr);
  dlg.BtnAceptar->OnClick = [](TObject*) { throw EConvertError("'x' no es un número"); };
  ui.onModal("TFrmDialogo").click("BtnAceptar");
  EXPECT_EQ(dlg.ShowModal(), mrOk);  // the result was set before the handler ran
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].Kind, MsgKind::Exception);
  EXPECT_EQ(ui.messages()[0].Text, "'x' no es un número.");
  EXPECT_EQ(ui.messages()[0].Caption, "Tallivar");
}

namespace {
// seen records the value of the global FrmPrincipal at the moment the constructor runs. It is
// compared with the pointer CreateForm assigns.
struct TFrmPrincipal : TForm {
  TFrmPrincipal* seen = nullptr;
  bool created = false;
  explicit TFrmPrincipal(TComponent* o);
};
TFrmPrincipal* FrmPrincipal = nullptr;
TFrmPrincipal::TFrmPrincipal(TComponent* o) : TForm(o) {
  seen = FrmPrincipal;
  OnCreate = [this](TObject*) { created = true; };
}
}  // namespace

// CreateForm stores the new form in the given pointer before the constructor body runs. It fires
// OnCreate after construction and makes the first form created the MainForm.
TEST(Modal, CreateFormAssignsThePointerBeforeTheConstructor) {
  HeadlessDriver ui;
  Application->CreateForm(&FrmPrincipal);
  EXPECT_EQ(FrmPrincipal->seen, FrmPrincipal);
  EXPECT_TRUE(FrmPrincipal->created);
  EXPECT_EQ(Application->MainForm, FrmPrincipal);
}

namespace {
// A main window with a menu whose items open a dialog, open help and quit.
class TFrmVentana : public TForm {
 public:
  explicit TFrmVentana(TComponent* o) : TForm(o) {
    Caption = "TALLIVAR-P";
    MainMenu1 = Make<TMainMenu>(this, "MainMenu1");
    Menu = MainMenu1;
    auto* archivo = Make<TMenuItem>(this, "Archivo1");
    archivo->Caption = "&Archivo";
    MainMenu1->Items->Add(archivo);
    auto* abrir = Make<TMenuItem>(this, "Abrir1");
    abrir->Caption = "&Abrir...";
    // The dialog is allocated with new, and its OnClose asks for caFree, so closing it releases
    // it. RunPlaysTheMainFormUntilItCloses relies on this when it expects Screen to hold only the
    // main window.
    abrir->OnClick = [this](TObject*) {
      auto* dlg = new TFrmDialogo(this);
      dlg->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
      dlg->ShowModal();
      ++abiertos;
    };
    archivo->Add(abrir);
    auto* ayuda = Make<TMenuItem>(this, "Ayuda1");
    ayuda->Caption = "A&yuda";
    // Writes a small page to the temp directory and hands it to the OS layer. The headless driver
    // records this as a HelpPage entry in launches().
    ayuda->OnClick = [](TObject*) {
      std::string page = std::filesystem::temp_directory_path() / "tv_forms_ayuda.html";
      std::ofstream(page) << "<html></html>";
      tv::os::OpenHelpPage(page, "plan");
    };
    archivo->Add(ayuda);
    auto* salir = Make<TMenuItem>(this, "Salir1");
    salir->Caption = "&Salir";
    // Closing the main form ends Application->Run and leaves the application Terminated.
    salir->OnClick = [this](TObject*) { Close(); };
    archivo->Add(salir);
    OnClose = [this](TObject*, TCloseAction&) { cerrado = true; };
  }
  AnsiString ClassName() const override { return "TFrmVentana"; }
  TMainMenu* MainMenu1;
  int abiertos = 0;
  bool cerrado = false;
};
TFrmVentana* FrmVentana = nullptr;
}  // namespace

// Run plays the main form's script as if it were modal. Menu items are addressed by captions
// without ampersands, joined by "|".
TEST(Modal, RunPlaysTheMainFormUntilItCloses) {
  HeadlessDriver ui;
  Application->CreateForm(&FrmVentana);
  ui.onModal("TFrmVentana").menu("Archivo|Abrir...").menu("Archivo|Ayuda").menu("Archivo|Salir");
  ui.onModal("TFrmDialogo").key(VK_RETURN);
  Application->Run();
  EXPECT_EQ(FrmVentana->abiertos, 1);
  EXPECT_TRUE(FrmVentana->cerrado);
  EXPECT_TRUE(Application->Terminated());
  ASSERT_EQ(ui.launches().size(), 1u);
  EXPECT_EQ(ui.launches()[0].kind, tv::os::LaunchKind::HelpPage);
  // the released dialog is gone: only the main window is left
  EXPECT_EQ(Screen->FormCount(), 1);
  EXPECT_EQ(ui.unused(), "");
}

// After an early Terminate, every modal loop ends as soon as it starts, and Run returns without
// showing the main form.
TEST(Modal, QuitBeforeRunEndsEverythingAtOnce) {
  HeadlessDriver ui;
  Application->CreateForm(&FrmVentana);
  Application->Terminate();
  TFrmDialogo dlg(nullptr);
  EXPECT_EQ(dlg.ShowModal(), mrCancel);  // no script needed: the loop ends as it starts
  Application->Run();
  EXPECT_FALSE(FrmVentana->Showing());
}
