/*
 * Implements forms, the screen list and the application loop on top of the UI driver reached
 * through Ui(). Forms register with Screen when built. ShowModal pushes the form on Application's
 * modal stack and the driver runs a nested loop for it. AfterEvent, called after each event, ends
 * that loop once ModalResult is set and CloseModalCheck agrees. Application keeps state that forms
 * change directly: the modal stack, forms released for later deletion, posted calls and a stack of
 * loop depths. Giving up or closing a form cancels the pending dataset edits of data-aware
 * controls on it.
 */
#include "platform/forms/Forms.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/forms/DBCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/UiDriver.h"

using tv::forms::Ui;

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

// ---- TForm -------------------------------------------------------------------------------
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Registering here is what lets IndexOf and ActivateForm find the form. Its size stays 0 until
  // set.
  Screen->AddForm(this);
  Width = 0;
  Height = 0;
}

TForm::~TForm() {
  if (OnDestroy) {
    // Errors from OnDestroy are swallowed, because they would otherwise leave the destructor.
    try {
      OnDestroy(this);
    } catch (...) {
    }
  }
  visible_ = false;
  // Owned components go first, while the form is still whole.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  // Dropping the form from the modal stack and the release list keeps AfterEvent and
  // DeleteReleased off a deleted form.
  auto& st = Application->modal_;
  st.erase(std::remove(st.begin(), st.end(), this), st.end());
  auto& rel = Application->released_;
  rel.erase(std::remove(rel.begin(), rel.end(), this), rel.end());
  if (Application->MainForm == this) Application->MainForm = nullptr;
  Screen->RemoveForm(this);
  Ui().FormDestroyed(this);
}

void TForm::SetParent(TWinControl* p) { TWinControl::SetParent(p); }

void TForm::AfterConstruction() {
  // created_ makes OnCreate run once, although FormCreated, Show and ShowModal all call this.
  if (created_) return;
  created_ = true;
  if (OnCreate) {
    try {
      OnCreate(this);
    } catch (const tv::forms::UiScriptError&) {
      throw;
    } catch (...) {
      Application->HandleException(this);
    }
  }
}

bool TForm::Active() const { return Screen->ActiveForm == this; }

// OnShow runs before focusing, so a handler that sets ActiveControl decides which control gets
// focus.
void TForm::ShowCommon() {
  visible_ = true;
  focused_ = nullptr;
  Ui().FormShown(this);
  if (OnShow) OnShow(this);
  FocusFirst();
  Screen->ActivateForm(this);
}

void TForm::FocusFirst() {
  TWinControl* target = ActiveControl;
  // ActiveControl is used only if it can take focus and belongs to this form. Otherwise the first
  // tab stop gets focus.
  if (!target || !target->CanFocus() || target->ParentForm() != this)
    target = FindNextControl(nullptr, true);
  if (target) FocusControl(target);
}

TModalResult TForm::ShowModal() {
  if (modal_ || visible_) throw Exception("No se puede mostrar modal una ventana visible");
  AfterConstruction();
  // busy_ stays above 0 while this ShowModal runs. DeleteReleased skips the form meanwhile, even
  // if it was released during the loop.
  struct Busy {
    int& n;
    explicit Busy(int& c) : n(c) { ++n; }
    ~Busy() { --n; }
  } busy(busy_);
  ModalResult = mrNone;
  modal_ = true;
  modalEnded_ = false;
  TForm* previous = Screen->ActiveForm;
  Application->modal_.push_back(this);
  auto finish = [&] {
    visible_ = false;
    modal_ = false;
    focused_ = nullptr;
    auto& st = Application->modal_;
    st.erase(std::remove(st.begin(), st.end(), this), st.end());
    if (Screen->ActiveForm == this) Screen->ActiveForm = nullptr;
    Ui().FormHidden(this);
  };
  bool pushed = false;
  try {
    ShowCommon();
    // Terminate may run during OnShow. The loop is then skipped and the result is mrCancel.
    if (Application->Terminated()) {
      ModalResult = mrCancel;
      modalEnded_ = true;
    }
    // Recording the depth makes posted calls run inside this loop instead of waiting for the outer
    // one.
    Application->loopDepth_.push_back(Application->depth_);
    pushed = true;
    // A ModalResult already set in OnShow can end the form here, before any loop runs.
    Application->AfterEvent();
    if (!modalEnded_) Ui().RunModal(this);
    Application->loopDepth_.pop_back();
  } catch (...) {
    if (pushed) Application->loopDepth_.pop_back();
    finish();
    throw;
  }
  if (Application->Terminated()) ModalResult = mrCancel;
  // A form that was given up (not accepted) drops its unfinished rows; an accepted one
  // leaves them to the caller, which may post them.
  if (ModalResult == mrCancel || ModalResult == mrNo || ModalResult == mrAbort) {
    try {
      CancelPendingEdits();
    } catch (...) {
      finish();
      throw;
    }
  }
  // OnHide runs after the form has left the modal stack.
  finish();
  if (OnHide) DispatchEvent([this] { OnHide(this); });
  // The window below becomes active again.
  TForm* back = nullptr;
  // The form active before the modal one returns if it is still listed and showing. Otherwise the
  // next modal form down returns.
  if (previous && previous != this && Screen->IndexOf(previous) >= 0 && previous->Showing())
    back = previous;
  else if (!Application->modal_.empty())
    back = Application->modal_.back();
  if (back) DispatchEvent([back] { Screen->ActivateForm(back); });
  return ModalResult;
}

void TForm::Show() {
  AfterConstruction();
  if (visible_) {
    Screen->ActivateForm(this);
    return;
  }
  ShowCommon();
}

void TForm::Hide() {
  // A modal form is only given mrCancel. Its loop ends through AfterEvent.
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  if (!visible_) return;
  visible_ = false;
  focused_ = nullptr;
  Ui().FormHidden(this);
  if (OnHide) OnHide(this);
  if (Screen->ActiveForm == this) {
    Screen->ActiveForm = nullptr;
    // Activation passes to the top modal form, or else to the main form if it is showing.
    if (!Application->modal_.empty())
      Screen->ActivateForm(Application->modal_.back());
    else if (Application->MainForm && Application->MainForm->Showing())
      Screen->ActivateForm(Application->MainForm);
  }
}

bool TForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TForm::Close() {
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  // OnClose may set caNone to keep the form open.
  if (action == caNone) return;
  CancelPendingEdits();
  // Closing the main form ends the application whatever action OnClose chose, except caNone.
  if (Application->MainForm == this) {
    Hide();
    Application->Terminate();
  } else if (action == caHide || action == caMinimize) {
    Hide();
  } else {
    Hide();
    // caFree defers deletion to DeleteReleased instead of deleting in the middle of an event.
    Release();
  }
}

namespace {
// Forms whose OnCloseQuery/OnClose run for an ending modal loop: events handled while a
// question of theirs is up must not ask it again.
std::vector<const TForm*> closeChecking;
}  // namespace

// While this runs, the form is listed in closeChecking, so AfterEvent does not ask again during
// events handled inside a question from OnCloseQuery or OnClose. An exception counts as a refusal.
// A refusal resets ModalResult to mrNone, so the loop goes on.
bool TForm::CloseModalCheck() {
  bool ok = false;
  struct Checking {
    const TForm* f;
    explicit Checking(const TForm* form) : f(form) { closeChecking.push_back(f); }
    ~Checking() { closeChecking.erase(std::find(closeChecking.begin(), closeChecking.end(), f)); }
  } checking(this);
  try {
    if (CloseQuery()) {
      TCloseAction action = caHide;
      if (OnClose) OnClose(this, action);
      if (action == caFree) Release();
      ok = action != caNone;
    }
  } catch (...) {
    Application->HandleException(this);
  }
  if (!ok) ModalResult = mrNone;
  return ok;
}

void TForm::Release() { Application->ReleaseLater(this); }

// Collects each dataset once, so two controls on one dataset cancel it once. It recurses into
// every container, and only edit or insert states are cancelled.
void TForm::CancelPendingEdits() {
  std::vector<TDataSet*> sets;
  std::function<void(const TWinControl*)> walk = [&](const TWinControl* p) {
    for (int i = 0; i < p->ControlCount(); ++i) {
      TControl* c = p->Controls(i);
      TDataSource* src = nullptr;
      if (auto* g = dynamic_cast<TDBGrid*>(c)) src = g->DataSource.get();
      else if (auto* e = dynamic_cast<TDBEdit*>(c)) src = e->DataSource.get();
      else if (auto* m = dynamic_cast<TDBMemo*>(c)) src = m->DataSource.get();
      if (TDataSet* ds = src ? src->GetDataSet() : nullptr;
          ds && std::find(sets.begin(), sets.end(), ds) == sets.end())
        sets.push_back(ds);
      if (auto* w = dynamic_cast<TWinControl*>(c)) walk(w);
    }
  };
  walk(this);
  for (TDataSet* ds : sets)
    if (ds->GetActive() && (ds->GetState() == dsEdit || ds->GetState() == dsInsert)) ds->Cancel();
}

bool TForm::FocusControl(TWinControl* c) {
  if (!c) return false;
  // A hidden form only records the control, and ShowCommon focuses it later through FocusFirst.
  if (!visible_) {
    ActiveControl = c;
    return true;
  }
  if (c == focused_) {
    ActiveControl = c;
    return true;
  }
  TWinControl* old = focused_;
  if (old) old->DoExit();  // may throw: the focus stays
  if (focused_ != old) return focused_ == c;  // the exit handler moved the focus itself
  focused_ = c;
  ActiveControl = c;
  c->DoEnter();
  return true;
}

// Depth-first: each control comes before its children, in tab order.
std::vector<TWinControl*> TForm::TabSequence() const {
  std::vector<TWinControl*> out;
  std::function<void(const TWinControl*)> walk = [&](const TWinControl* p) {
    for (TWinControl* w : p->TabOrdered()) {
      out.push_back(w);
      walk(w);
    }
  };
  walk(this);
  return out;
}

// current stays in the list even when it is not a tab stop, so the search can start from it, and
// the search wraps around. Moving forward from C in A, B, C gives A. Moving backward reverses the
// list. If current is not found, the first candidate is returned.
TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> seq;
  for (TWinControl* w : TabSequence())
    if ((w->TabStop && w->CanFocus()) || w == current) seq.push_back(w);
  if (seq.empty()) return nullptr;
  if (!forward) std::reverse(seq.begin(), seq.end());
  auto it = std::find(seq.begin(), seq.end(), current);
  if (it == seq.end()) {
    for (TWinControl* w : seq)
      if (w != current) return w;
    return nullptr;
  }
  for (size_t n = 1; n <= seq.size(); ++n) {
    TWinControl* w = seq[(static_cast<size_t>(it - seq.begin()) + n) % seq.size()];
    if (w != current) return w;
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* current, bool forward) {
  if (TWinControl* n = FindNextControl(current, forward)) FocusControl(n);
}

// Case-insensitive and depth-first. The first match wins.
TControl* TForm::FindControl(const AnsiString& name) const {
  std::function<TControl*(const TWinControl*)> walk = [&](const TWinControl* p) -> TControl* {
    for (int i = 0; i < p->ControlCount(); ++i) {
      TControl* c = p->Controls(i);
      if (SameText(c->Name, name)) return c;
      if (auto* w = dynamic_cast<TWinControl*>(c))
        if (TControl* r = walk(w)) return r;
    }
    return nullptr;
  };
  return walk(this);
}

// Clears the form's pointers to a control being removed.
void TForm::ControlRemoved(TControl* c) {
  if (focused_ == c) focused_ = nullptr;
  if (ActiveControl == c) ActiveControl = nullptr;
}

void TForm::Resized() {
  if (OnResize) OnResize(this);
}

TCanvas* TForm::PaintForm() {
  Canvas->Clear();
  Canvas->Brush->Color = Color;
  Canvas->Font->Assign(Font.get());
  if (OnPaint) OnPaint(this);
  return Canvas.get();
}

void TForm::UserClose() {
  DispatchEvent([this] {
    // Closing is allowed only with a system menu or no border.
    if (BorderIcons.Contains(biSystemMenu) || BorderStyle == bsNone) Close();
  });
}

void TForm::UserActivate() {
  DispatchEvent([this] {
    if (visible_) Screen->ActivateForm(this);
  });
}

// ---- TScreen -------------------------------------------------------------------------------
void TScreen::AddForm(TForm* f) { forms_.push_back(f); }
void TScreen::RemoveForm(TForm* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (ActiveForm == f) ActiveForm = nullptr;
}
int TScreen::IndexOf(TForm* f) const {
  auto it = std::find(forms_.begin(), forms_.end(), f);
  return it == forms_.end() ? -1 : static_cast<int>(it - forms_.begin());
}
// ActiveForm is set before the events fire, so both OnDeactivate and OnActivate see the new form.
void TScreen::ActivateForm(TForm* f) {
  if (ActiveForm == f) return;
  TForm* old = ActiveForm;
  ActiveForm = f;
  if (old && old->OnDeactivate) old->OnDeactivate(old);
  if (f && f->OnActivate) f->OnActivate(f);
}

// ---- TApplication ----------------------------------------------------------------------------
TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::FormCreated(TForm* f) {
  // The first form created becomes the main form.
  if (!MainForm) MainForm = f;
  f->AfterConstruction();
}

void TApplication::Run() {
  // If terminated before Run or while the main form shows, the main loop never starts.
  if (terminated_) return;
  if (MainForm && ShowMainForm) {
    DispatchEvent([this] { MainForm->Show(); });
  }
  if (terminated_) return;
  Ui().RunMainLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  // Ends every open modal loop, innermost first, with mrCancel. Forms already ending are skipped.
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    TForm* f = *it;
    if (f->modalEnded_) continue;
    f->ModalResult = mrCancel;
    f->modalEnded_ = true;
    Ui().EndModal(f);
  }
  Ui().QuitMainLoop();
}

void TApplication::ProcessMessages() {
  Ui().ProcessMessages();
  if (depth_ == 0) DeleteReleased();
  RunPosted();
}

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr p = std::current_exception();
  if (!p) return;
  try {
    std::rethrow_exception(p);
  } catch (const tv::forms::UiScriptError&) {
    throw;
  } catch (const EAbort&) {
  } catch (Exception& e) {
    if (OnException)
      OnException(Sender, &e);
    else
      ShowException(&e);
  } catch (const std::exception& e) {
    // Standard exceptions are wrapped so OnException sees an Exception. Unknown ones bypass
    // OnException.
    Exception ex(e.what());
    if (OnException)
      OnException(Sender, &ex);
    else
      ShowException(&ex);
  } catch (...) {
    Exception ex("Error desconocido");
    ShowException(&ex);
  }
}

void TApplication::ShowException(const Exception* E) {
  AnsiString msg = E ? E->Message : AnsiString();
  // An engine failure shows its sentence for the user, never SQLite's words or the SQL text.
  if (auto* engine = dynamic_cast<const EDBEngineError*>(E)) msg = DBIUserText(*engine);
  if (!msg.IsEmpty()) {
    char last = msg.str().back();
    // A full stop is added when the last byte sorts above '.'. "Disk full" gets one, while "Done."
    // and "Done!" do not.
    if (static_cast<unsigned char>(last) > '.') msg += ".";
  }
  MessageRequest r;
  r.Kind = MsgKind::Exception;
  r.Text = msg;
  r.Caption = Title;
  r.Icon = MsgIcon::Error;
  r.Buttons = {{IDOK, ButtonCaption(IDOK)}};
  r.EscapeResult = IDOK;
  Ui().ShowMessageBox(r);
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags) {
  return Ui().ShowMessageBox(MessageBoxRequest(Text, Caption, Flags));
}

AnsiString TApplication::ExeName() const {
  char buf[PATH_MAX];
  // readlink does not add a terminator, so the returned length builds the string. A failure gives
  // an empty name.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return AnsiString(std::string(buf, static_cast<size_t>(n)));
}

void TApplication::AfterEvent() {
  if (!terminated_ && !modal_.empty()) {
    // Only the innermost modal form is checked.
    TForm* top = modal_.back();
    if (top->ModalResult != mrNone && !top->modalEnded_ &&
        std::find(closeChecking.begin(), closeChecking.end(), top) == closeChecking.end()) {
      if (top->CloseModalCheck()) {
        top->modalEnded_ = true;
        Ui().EndModal(top);
      }
    }
  }
  if (depth_ == 0) DeleteReleased();
  // posted messages run in whatever loop is innermost, after its current event
  if (depth_ <= (loopDepth_.empty() ? 0 : loopDepth_.back())) RunPosted();
  Ui().AfterEvent();
}

void TApplication::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

// First in, first out. Calls posted while running are handled in the same pass.
void TApplication::RunPosted() {
  while (!posted_.empty()) {
    auto call = std::move(posted_.front());
    posted_.erase(posted_.begin());
    call();
  }
}

void TApplication::ReleaseLater(TForm* f) {
  // Releasing a form twice keeps a single entry, so it is deleted once.
  if (std::find(released_.begin(), released_.end(), f) == released_.end()) released_.push_back(f);
}

void TApplication::DeleteReleased() {
  for (size_t i = 0; i < released_.size();) {
    TForm* f = released_[i];
    if (f->busy_ > 0) {  // still inside its ShowModal
      ++i;
      continue;
    }
    // Restarts from the front after each delete, because the destructor changes released_.
    released_.erase(released_.begin() + static_cast<long>(i));
    delete f;
    i = 0;
  }
}

void TApplication::ResetForTests() {
  terminated_ = false;
  // Marking modal forms ended keeps Terminate and AfterEvent from ending their loops again once
  // state is reset.
  for (TForm* f : modal_) f->modalEnded_ = true;
  modal_.clear();
  released_.clear();
  posted_.clear();
  loopDepth_.clear();
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  MainForm = nullptr;
  Screen->ActiveForm = nullptr;
  Screen->Cursor = crDefault;
  depth_ = 0;
}
