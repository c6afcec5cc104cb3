/*
 * Runs the desktop program under a Pilot for survey tests. RunSurvey answers the startup forms
 * (open, login, new password), feeds the main window queued steps one per call, ending with an
 * exit, and sends other forms to per-class actions. SurveyTest builds a fresh installation in a
 * temporary folder, redirects the config and runtime environment to it, and restores everything
 * afterwards. Look waits for a form's window, turns each layout problem into a failure and saves a
 * picture when asked. The rest simulates input, reads focus and grid state, and turns a list of
 * Paso into an action that waits on each step.
 */
#include "gui/Survey.h"

#include <dlfcn.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/Contabilidades.h"
#include "app/DataModule.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "main/Arranque.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/os/Process.h"
#include "platform/os/SingleInstance.h"
#include "shared/general/SqlUtil.h"

namespace survey {

namespace fs = std::filesystem;
using tv::gui::Pump;
using tv::gui::WidgetOf;

// Runs only when TV_SCREENSHOTS names a folder. It pumps 100 ms so pending paints land, then grabs
// the whole root window with ImageMagick's import. A nonzero exit status counts as a test failure.
void Screenshot(const std::string& name) {
  const char* dir = std::getenv("TV_SCREENSHOTS");
  if (!dir || !*dir) return;
  Pump(100);
  std::string cmd = "import -window root '" + std::string(dir) + "/" + name + ".png'";
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "screenshot failed";
}

// Unnamed controls fall back to their class name, so several of them share one key; in Places the
// later one overwrites the earlier.
std::string NameOf(TControl* c) { return c->Name.IsEmpty() ? c->ClassName().str() : c->Name.str(); }

// A top-level window as it stands on the screen, with the window manager's title bar and
// borders; empty when the server cannot say.
wxRect FrameRect(wxTopLevelWindow* top) {
  // Four ints laid out as GDK's rectangle, for the frame-extents call.
  struct GdkRect {
    int x, y, width, height;
  };
  using GetWindow = void* (*)(void*);
  using FrameExtents = void (*)(void*, GdkRect*);
  // Looked up once at run time, so the tests link without GTK; a null result leaves FrameRect
  // empty.
  static auto window = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static auto extents = reinterpret_cast<FrameExtents>(dlsym(RTLD_DEFAULT, "gdk_window_get_frame_extents"));
  // Under GTK, GetHandle is the GtkWidget, from which the GDK window is asked.
  void* gw = top->GetHandle() && window ? window(top->GetHandle()) : nullptr;
  if (!gw || !extents) return {};
  GdkRect r{0, 0, 0, 0};
  extents(gw, &r);
  return wxRect(r.x, r.y, r.width, r.height);
}

// Bevels and shapes may be empty, may lie under other controls, and are left out of the overlap
// check.
bool Decoration(TControl* c) {
  auto k = c->ControlKind();
  return k == TControlKind::Bevel || k == TControlKind::Shape;
}

// What a person would see as wrong: a window off the screen or larger than it, a form that
// scrolls in its window, buttons out of view, controls cut by their container, controls on
// top of one another, captions that do not fit.
std::vector<std::string> LayoutProblems(TForm* form) {
  std::vector<std::string> out;
  wxTopLevelWindow* top = tv::gui::WindowOf(form);
  if (!top) return {"no window"};
  wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
  // The client area: under a window manager the toolkit mixes the frame's size with the
  // client's position.
  if (wxRect r(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize()); !screen.Contains(r))
    out.push_back("window off the screen (" + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                  std::to_string(r.width) + "x" + std::to_string(r.height) + ")");
  // Opens whole: the window fits the work area (the desktop less its panels) and the form
  // fits its window, so no button waits behind a scroll bar.
  wxRect work = wxGetClientDisplayRect();
  // The frame is checked only when the window's size fits the work area, so a window that is too
  // large is reported once.
  if (wxSize s = top->GetSize(); s.x > work.width || s.y > work.height)
    out.push_back("window larger than the screen (" + std::to_string(s.x) + "x" + std::to_string(s.y) + " in " +
                  std::to_string(work.width) + "x" + std::to_string(work.height) + ")");
  // Its frame too (title bar and borders): the window manager's own, as the server has it.
  else if (wxRect f = FrameRect(top); !f.IsEmpty() && !work.Contains(f))
    out.push_back("window runs off the work area (" + std::to_string(f.x) + "," + std::to_string(f.y) + " " +
                  std::to_string(f.width) + "x" + std::to_string(f.height) + " in " + std::to_string(work.width) +
                  "x" + std::to_string(work.height) + ")");
  // The first scrolled child stands for the form's client area; without one, no scroll check and
  // no out-of-view button check runs.
  wxScrolledWindow* root = nullptr;
  for (wxWindow* w : top->GetChildren())
    if (auto* sw = dynamic_cast<wxScrolledWindow*>(w); sw && !root) root = sw;
  wxRect seen;
  if (root) {
    wxSize virt = root->GetVirtualSize(), view = root->GetClientSize();
    if (virt.x > view.x || virt.y > view.y)
      out.push_back("form scrolls in its window (" + std::to_string(virt.x) + "x" + std::to_string(virt.y) +
                    " in " + std::to_string(view.x) + "x" + std::to_string(view.y) + ")");
    // Holds the part of the client area actually visible within the work area; every button must
    // lie inside it.
    seen = wxRect(root->ClientToScreen(wxPoint(0, 0)), view).Intersect(work);
  }
  std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
    std::vector<std::pair<TControl*, wxRect>> kids;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      wxWindow* w = WidgetOf(c);
      // Controls not shown on screen are skipped together with their children.
      if (!w || !w->IsShownOnScreen()) continue;
      wxRect r = w->GetRect();
      wxSize room = w->GetParent()->GetClientSize();
      // A form's client area that scrolls holds its controls whole, out of view or not.
      if (auto* sw = dynamic_cast<wxScrolledWindow*>(w->GetParent())) {
        // Under a scrolling parent, the position is unscrolled and measured against the whole
        // virtual area rather than the visible part.
        room = sw->GetVirtualSize();
        r.SetPosition(sw->CalcUnscrolledPosition(r.GetPosition()));
      }
      // Labels without a caption, bevels and shapes may have zero size without being reported.
      bool blank = (c->ControlKind() == TControlKind::Label && c->Caption.IsEmpty()) || Decoration(c);
      if (r.width <= 0 || r.height <= 0) {
        if (!blank) out.push_back(NameOf(c) + " has no size");
        continue;
      }
      // GetRight is x+width-1. With room 300, x 250 and width 51, the right edge is 300 and the
      // control is cut; with width 50 it is 299 and fits.
      if (r.x < 0 || r.y < 0 || r.GetRight() >= room.x + 1 || r.GetBottom() >= room.y + 1)
        out.push_back(NameOf(c) + " is cut by its container");
      auto k = c->ControlKind();
      bool text = k == TControlKind::Button || k == TControlKind::BitBtn || k == TControlKind::CheckBox ||
                  k == TControlKind::RadioButton;
      // Captions get 2 px of slack against the control's preferred size.
      if (text && w->GetBestSize().x > r.width + 2) out.push_back(NameOf(c) + " caption does not fit");
      // A label that marks its cut with an ellipsis is cut on purpose.
      if (k == TControlKind::Label && !static_cast<TLabel*>(c)->WordWrap &&
          static_cast<TLabel*>(c)->EllipsisPosition == epNone) {
        // Menu codes such as & mnemonics are removed so the text is measured as drawn.
        wxString t = wxStripMenuCodes(static_cast<wxStaticText*>(w)->GetLabel());
        int tw = 0, th = 0;
        w->GetTextExtent(t, &tw, &th);
        // Labels get 1 px of slack in each direction; empty text never counts.
        if (!t.empty() && (tw > r.width + 1 || th > r.height + 1)) out.push_back(NameOf(c) + " text does not fit");
      }
      // Columns wider than the grid: it scrolls sideways, and shows a bar that says so.
      if (auto* g = dynamic_cast<wxGrid*>(w)) {
        int cols = g->GetRowLabelSize();
        for (int i = 0; i < g->GetNumberCols(); ++i) cols += g->GetColSize(i);
        // Row labels plus all columns must be over 2 px wider than the grid. A bar is taken as
        // missing when outer and client heights differ by under 4 px.
        if (cols > g->GetSize().x + 2 && g->GetSize().y - g->GetClientSize().y < 4)
          out.push_back(NameOf(c) + " has columns out of view and no scroll bar");
      }
      // A button is seen without scrolling anything.
      if (root && (k == TControlKind::Button || k == TControlKind::BitBtn || k == TControlKind::SpeedButton) &&
          !seen.Contains(w->GetScreenRect()))
        out.push_back(NameOf(c) + " is out of view");
      // Overlaps are compared only among siblings of one parent, in pairs.
      if (!Decoration(c)) kids.emplace_back(c, r);
      if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->ControlCount() > 0) walk(wc);
    }
    for (size_t i = 0; i < kids.size(); ++i)
      for (size_t j = i + 1; j < kids.size(); ++j) {
        wxRect a = kids[i].second, b = kids[j].second;
        wxRect x = a.Intersect(b);
        // Intersections 1 px wide or tall are shared borders and are tolerated.
        if (x.width > 1 && x.height > 1)
          out.push_back(NameOf(kids[i].first) + " overlaps " + NameOf(kids[j].first));
      }
  };
  walk(form);
  return out;
}

// Looks at a form: its problems are failures; its picture is saved when asked.
bool layoutChecks = true;

// Waits until the window is on screen, then allows 150 ms more for layout to settle. layoutChecks
// lets a test turn the problem check off while keeping the picture.
void Look(TForm* form, const std::string& picture) {
  // Its window is on the screen before it is measured; a loaded machine maps it late.
  EXPECT_TRUE(waits::PumpUntil([form] {
    wxTopLevelWindow* t = tv::gui::WindowOf(form);
    return t && t->IsShownOnScreen();
  })) << form->ClassName().str() << " never showed";
  Pump(150);
  if (layoutChecks)
    for (const std::string& p : LayoutProblems(form)) ADD_FAILURE() << form->ClassName().str() << ": " << p;
  Screenshot(picture);
}

// Names each shown control's rectangle relative to its parent. Auto-sized, non-wrapping labels get
// 0x0, so a change in their text alone is not reported by Moved.
std::map<std::string, wxRect> Places(TForm* form) {
  std::map<std::string, wxRect> out;
  std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      wxWindow* w = WidgetOf(c);
      if (!w || !w->IsShown()) continue;
      wxRect r = w->GetRect();
      if (auto* l = dynamic_cast<TLabel*>(c); l && l->AutoSize && !l->WordWrap)
        r.SetSize(wxSize(0, 0));
      out[NameOf(c)] = r;
      if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->ControlCount() > 0) walk(wc);
    }
  };
  walk(form);
  return out;
}

// Reports only names found in both maps whose rectangle changed; names in just one map are
// ignored.
std::vector<std::string> Moved(const std::map<std::string, wxRect>& before,
                               const std::map<std::string, wxRect>& after) {
  auto text = [](const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
  };
  std::vector<std::string> out;
  for (const auto& [name, r] : before)
    if (auto it = after.find(name); it != after.end() && it->second != r)
      out.push_back(name + " " + text(r) + " -> " + text(it->second));
  return out;
}

// Adds column widths left to right and keeps the right edge of the last column whose label
// matches. With widths 100, 120, 80, caption on the third column and a 250 px grid window, it
// returns "… ends at 300 of 250". An empty string means the column fits.
std::string ColumnCutBy(TControl* grid, const char* caption) {
  auto* g = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(grid));
  if (!g) return "no grid";
  int end = -1, x = 0;
  for (int c = 0; c < g->GetNumberCols(); ++c) {
    x += g->GetColSize(c);
    if (g->GetColLabelValue(c) == wxString::FromUTF8(caption)) end = x;
  }
  int shown = g->GetGridWindow()->GetClientSize().x;
  if (end < 0) return std::string("no column ") + caption;
  if (end > shown) return std::string(caption) + " ends at " + std::to_string(end) + " of " + std::to_string(shown);
  return "";
}

// Null when no component has that name or it is not a control.
TControl* ControlNamed(TForm* f, const char* name) { return dynamic_cast<TControl*>(f->FindComponent(name)); }

// The modal result is set first; AfterEvent then lets the form's modal loop see it and close.
void Cancel(TForm* f) {
  f->ModalResult = mrCancel;
  Application->AfterEvent();
}

void SurveyTest::SetUp() {
  Application->ResetForTests();
  std::random_device rd;
  // The suffix joins two random_device draws so parallel runs do not share a folder.
  dir_ = fs::temp_directory_path() / ("tv_guiforms_" + std::to_string(rd()) + std::to_string(rd()));
  prog_ = dir_ / "prog";
  fs::create_directories(dir_ / "config");
  fs::create_directories(dir_ / "run");
  // Previous values are kept so TearDown can restore them, or unset the ones that were absent.
  for (const char* v : {"TALLIVAR_CONFIG_DIR", "XDG_RUNTIME_DIR"})
    if (const char* old = std::getenv(v)) saved_[v] = old;
  setenv("TALLIVAR_CONFIG_DIR", (dir_ / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
  tv::schema::CreateFreshInstallation(prog_.string());
  libros_ = tv::schema::StarterBooksFolder(prog_.string());
  // The tool-button pictures that the build lays out beside the tests, as the program has them.
  std::error_code ec;
  // The error_code overloads make a missing images folder or a failed copy silent. Only btn_ files
  // are copied, and existing ones are kept.
  for (const auto& e : fs::directory_iterator(fs::current_path() / ".." / "tallivar" / "images", ec))
    if (e.path().filename().string().rfind("btn_", 0) == 0)
      fs::copy_file(e.path(), prog_ / "images" / e.path().filename(), fs::copy_options::skip_existing, ec);
  tv::os::SetProgramDirForTests(prog_.string());
  // The current directory is saved because TearDown puts it back after the program has run.
  cwd_ = fs::current_path();
}
void SurveyTest::TearDown() {
  // The program is ended before its single-instance lock and databases are released and the folder
  // is deleted.
  TerminarPrograma();
  tv::os::ReleaseSingleInstance("tallivar-p.exe");
  tv::os::SetProgramDirForTests("");
  Session->DeleteAlias("Contabilidad");
  tv::db::ReleaseDatabase(libros_);
  tv::db::ReleaseDatabase(prog_.string());
  fs::current_path(cwd_);
  std::error_code ec;
  fs::remove_all(dir_, ec);
  for (const char* v : {"TALLIVAR_CONFIG_DIR", "XDG_RUNTIME_DIR"}) {
    auto it = saved_.find(v);
    if (it == saved_.end())
      unsetenv(v);
    else
      setenv(v, it->second.c_str(), 1);
  }
  Pump(50);
}

namespace {
// Cleared before each main-window step; a step that calls StepAgain is put back at the front of
// the queue.
bool stepAgain = false;
}

void StepAgain() { stepAgain = true; }

std::function<void(TForm*)> MenuStep(const char* item) {
  return [item](TForm* f) {
    // The item is found by component name; a missing one fails this step through ASSERT.
    auto* m = dynamic_cast<TMenuItem*>(f->FindComponent(item));
    ASSERT_TRUE(m) << item;
    m->UserClick();
  };
}

std::set<std::string> RunSurvey(std::deque<std::function<void(TForm*)>> steps,
                                const std::vector<std::string>& cancel,
                                std::map<std::string, Pilot::Action> actions,
                                std::function<bool(wxTopLevelWindow*)> box) {
  Pilot pilot;
  pilot.box = std::move(box);
  pilot.on("TFrmSelContab", [](TForm* f) {
    ControlNamed(f, "BtnAbrir")->UserClick();
    return false;
  });
  pilot.on("TFrmClave", [](TForm* f) {
    auto* cb = static_cast<TComboBox*>(ControlNamed(f, "CBLogin"));
    // Pos == 1 means the login text starts the item. Every match is selected in turn, so the last
    // one wins.
    for (int i = 0; i < cb->Items->Count(); ++i)
      if (cb->Items->Get(i).Pos(kLoginAdministrador) == 1) cb->UserSelect(i);
    // The closed list shows the chosen "login:name" whole, beside its arrow.
    if (wxWindow* w = WidgetOf(cb)) {
      int tw = 0, th = 0;
      w->GetTextExtent(wxString::FromUTF8(cb->Text.str()), &tw, &th);
      // Text plus an arrow as wide as the box is tall plus 8 px. Text 120 at height 30 needs at
      // least 158.
      EXPECT_GE(w->GetSize().x, tw + w->GetSize().y + 8) << cb->Text.str();
    }
    ControlNamed(f, "BtnAceptar")->UserClick();
    return false;
  });
  pilot.on("TFrmNuevaClave", [](TForm* f) {
    static_cast<TEdit*>(ControlNamed(f, "EdClave"))->UserSetText("Secreta 1");
    static_cast<TEdit*>(ControlNamed(f, "EdConfirmar"))->UserSetText("Secreta 1");
    ControlNamed(f, "BtnAceptar")->UserClick();
    return false;
  });
  // The exit item ends the queue, so Application->Run returns once the caller's steps have run.
  steps.push_back(MenuStep("Salir1"));
  // Runs one step per call and returns true to be called again; returns false once the queue is
  // empty.
  pilot.on("TFrmMain", [&steps](TForm* f) {
    if (steps.empty()) return false;
    auto step = std::move(steps.front());
    steps.pop_front();
    stepAgain = false;
    step(f);
    if (stepAgain) steps.push_front(std::move(step));
    return true;
  });
  for (const std::string& cls : cancel)
    pilot.on(cls, [](TForm* f) {
      Cancel(f);
      return false;
    });
  for (auto& [cls, a] : actions) pilot.on(cls, a);
  pilot.start();
  EXPECT_TRUE(IniciarPrograma());
  Application->Run();
  EXPECT_TRUE(steps.empty()) << "not every step ran";
  return pilot.looked;
}

void ClickOn(TControl* c) {
  wxWindow* w = tv::gui::WidgetOf(c);
  ASSERT_TRUE(w) << c->Name.c_str();
  wxRect r = w->GetScreenRect();
  wxUIActionSimulator sim;
  // A real pointer clicks at most 30 px in from the left, at half height: a 200 px button is
  // clicked 30 px in.
  sim.MouseMove(wxPoint(r.x + std::min(r.width / 2, 30), r.y + r.height / 2));
  wxMilliSleep(20);
  sim.MouseClick();
}

void ClickCell(TCustomGrid* g, int col, int row) {
  auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(g));
  ASSERT_TRUE(grid);
  // CellToRect takes the row first; the point is 8 px into the cell, mapped from grid-window
  // coordinates to the screen.
  wxRect r = grid->CellToRect(row, col);
  wxUIActionSimulator sim;
  sim.MouseMove(grid->GetGridWindow()->ClientToScreen(r.GetPosition() + wxPoint(8, r.height / 2)));
  wxMilliSleep(20);
  sim.MouseClick();
}

std::string TopmostTitle() {
  std::string out;
  // The last entry of the window manager's stacking list is the topmost window. The result is
  // empty if xprop or xdotool gives nothing.
  if (FILE* p = popen("xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\\n/g' | tail -n 1 | "
                      "xargs -r xdotool getwindowname 2>/dev/null", "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}


void Type(const char* text) { wxUIActionSimulator().Text(text); }
void Key(int key, int modifiers) { wxUIActionSimulator().Char(key, modifiers); }

void Sql(const char* texto) {
  std::unique_ptr<TQuery> q(new TQuery(nullptr));
  // Runs through HagaSQL on the "Contabilidad" alias; the unique_ptr frees the query when it
  // returns.
  HagaSQL("Contabilidad", q.get(), texto);
}

void SqlSinRevisar(const char* texto) {
  // The guard holds only while this one statement runs.
  tv::db::SuspendCommitChecks semilla;
  Sql(texto);
}

// True only when the form's ActiveControl is this control and the toolkit's focus is really on it.
bool Enfocado(TForm* f, TWinControl* c) { return f->ActiveControl == c && Enfocado(c); }

bool Enfocado(TControl* c) {
  wxWindow* w = WidgetOf(c);
  wxWindow* foco = wxWindow::FindFocus();
  // Focus on a child widget, as in a composite control, also counts.
  return w && foco && (foco == w || w->IsDescendant(foco));
}

bool Editando(TCustomGrid* g) {
  auto* grid = dynamic_cast<wxGrid*>(WidgetOf(g));
  return grid && grid->IsCellEditControlShown();
}

std::string EnCelda(TCustomGrid* g) {
  auto* grid = dynamic_cast<wxGrid*>(WidgetOf(g));
  if (!grid || !grid->IsCellEditControlShown()) return "<sin editor>";
  // The editor comes back with a reference taken; DecRef returns it after the value is read.
  wxGridCellEditor* e = grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  std::string v = e->GetValue().utf8_string();
  e->DecRef();
  return v;
}

wxTopLevelWindow* Preview() {
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetName() == "tvPreview" && w->IsShown()) return static_cast<wxTopLevelWindow*>(w);
  return nullptr;
}

std::string TextoDe(wxTopLevelWindow* box) {
  std::string texto;
  for (wxWindow* c : box->GetChildren())
    if (auto* st = dynamic_cast<wxStaticText*>(c); st && !st->GetLabel().empty()) texto = st->GetLabel().utf8_string();
  return texto;
}

Pilot::Action Guion(std::vector<Paso>& pasos, size_t& paso, std::function<void(TForm*)> fin) {
  using Reloj = std::chrono::steady_clock;
  // Shared pointers let every copy of the action keep one timer and one last-seen rectangle.
  auto desde = std::make_shared<Reloj::time_point>(Reloj::now());
  auto lugar = std::make_shared<wxRect>();
  return [&pasos, &paso, fin, desde, lugar](TForm* f) {
    // A window manager under load places the window late, and a click before falls outside it.
    if (paso == 0) {
      wxTopLevelWindow* t = tv::gui::WindowOf(f);
      // Ready only when the window is shown and active and has the same screen rectangle as on the
      // previous call, that is, it has stayed still.
      bool lista = t && t->IsShownOnScreen() && t->IsActive() && t->GetScreenRect() == *lugar;
      if (t) *lugar = t->GetScreenRect();
      if (!lista) {
        // Returning true asks to be called again; this repeats until the deadline and then fails.
        if (Reloj::now() - *desde < std::chrono::milliseconds(waits::Deadline(20000))) return true;
        ADD_FAILURE() << "la ventana no quedó quieta en pantalla";
        fin(f);
        return false;
      }
    }
    if (paso < pasos.size()) {
      Paso& p = pasos[paso];
      // A step without listo runs at once; one whose listo is still false waits under the same
      // deadline.
      if (p.listo && !p.listo(f)) {
        if (Reloj::now() - *desde < std::chrono::milliseconds(waits::Deadline(20000))) return true;
        wxWindow* foco = wxWindow::FindFocus();
        ADD_FAILURE() << "esperaba en vano, paso " << paso << ": " << p.espera << " (foco en "
                      << (foco ? foco->GetClassInfo()->GetClassName() : L"nada") << ", control activo "
                      << (f->ActiveControl ? f->ActiveControl->Name.str() : std::string("ninguno")) << ")";
        fin(f);
        return false;
      }
      ++paso;
      *desde = Reloj::now();
      p.hacer(f);
      return true;
    }
    // fin runs once, after the last step or after a failed wait.
    fin(f);
    return false;
  };
}

}  // namespace survey
