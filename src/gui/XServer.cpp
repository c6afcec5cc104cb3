/*
 * Asks the X server directly about a GTK toplevel: whether it holds the keyboard focus and whether
 * the window manager has set the demands-attention state on it. The GTK, GDK and Xlib entry points
 * are looked up by name with dlsym in the symbols the process has already loaded. They are stored
 * once in a static table. When any of that table's lookups fails, HasKeyboard and WantsAttention
 * answer false and Sync does nothing. Both window queries start from WindowOf, which turns the
 * toolkit widget into its X window id and display. EventsPending resolves its one function on its
 * own.
 */
#include "gui/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace tv::gui::xserver {
namespace {

// Table of function pointers for the toolkit and Xlib calls used below; each stays null when its
// symbol is not found.
struct Api {
  void* (*widgetWindow)(void*) = nullptr;
  XID (*xid)(void*) = nullptr;
  Display* (*display)() = nullptr;
  int (*getInputFocus)(Display*, Window*, int*) = nullptr;
  Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
  int (*free)(void*) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                     unsigned char**) = nullptr;
  Api() {
    // RTLD_DEFAULT searches the global symbols of the running process, so a lookup only succeeds
    // if GTK, GDK and Xlib are already loaded.
    auto sym = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    widgetWindow = reinterpret_cast<decltype(widgetWindow)>(sym("gtk_widget_get_window"));
    xid = reinterpret_cast<decltype(xid)>(sym("gdk_x11_window_get_xid"));
    display = reinterpret_cast<decltype(display)>(sym("gdk_x11_get_default_xdisplay"));
    getInputFocus = reinterpret_cast<decltype(getInputFocus)>(sym("XGetInputFocus"));
    queryTree = reinterpret_cast<decltype(queryTree)>(sym("XQueryTree"));
    free = reinterpret_cast<decltype(free)>(sym("XFree"));
    internAtom = reinterpret_cast<decltype(internAtom)>(sym("XInternAtom"));
    sync = reinterpret_cast<decltype(sync)>(sym("XSync"));
    getProperty = reinterpret_cast<decltype(getProperty)>(sym("XGetWindowProperty"));
  }
  // All nine pointers must be present; WindowOf and Sync check this before any call, so the
  // queries never call through a partial table.
  bool ok() const {
    return widgetWindow && xid && display && getInputFocus && queryTree && free && internAtom && sync &&
           getProperty;
  }
};

const Api& X() {
  // A function-local static is built on the first call only, so the dlsym lookups run once per
  // process.
  static const Api api;
  return api;
}

// The toplevel's X window, 0 when it has none (not realized, not on X11).
Window WindowOf(void* gtkWindow, Display** d) {
  const Api& x = X();
  if (!gtkWindow || !x.ok()) return 0;
  void* gw = x.widgetWindow(gtkWindow);
  *d = x.display();
  // Both the GDK window and the display must exist; an unrealized widget has no GDK window and
  // gives 0.
  return gw && *d ? x.xid(gw) : 0;
}

}  // namespace

bool HasKeyboard(void* gtkWindow) {
  Display* d = nullptr;
  Window w = WindowOf(gtkWindow, &d);
  if (!w) return false;
  const Api& x = X();
  Window focus = 0;
  int revert = 0;
  x.getInputFocus(d, &focus, &revert);
  // The toplevel itself has the focus.
  if (focus == w) return true;
  // None means no window has the focus, and PointerRoot means focus follows the pointer; neither
  // names this toplevel.
  if (focus == None || focus == PointerRoot) return false;
  // GTK gives the keyboard to a child window of the toplevel.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  // Only one level is checked: the focused window's direct parent must be the toplevel, so a
  // focused grandchild answers false.
  if (!x.queryTree(d, focus, &root, &parent, &children, &n)) return false;
  // XQueryTree allocates the child list; it is not needed here, only the parent, and must be
  // released with XFree.
  if (children) x.free(children);
  return parent == w;
}

void Sync() {
  const Api& x = X();
  if (!x.ok()) return;
  if (Display* d = x.display()) x.sync(d, False);
}

bool EventsPending() {
  using Pending = int (*)();
  // Looked up once; when the symbol is absent the answer is always false.
  static auto pending = reinterpret_cast<Pending>(dlsym(RTLD_DEFAULT, "gdk_events_pending"));
  return pending && pending();
}

bool WantsAttention(void* gtkWindow) {
  Display* d = nullptr;
  Window w = WindowOf(gtkWindow, &d);
  if (!w) return false;
  const Api& x = X();
  // With only_if_exists False, XInternAtom creates the atom when the server does not know it yet,
  // so both atoms are always valid.
  Atom state = x.internAtom(d, "_NET_WM_STATE", False);
  Atom attention = x.internAtom(d, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  // Reads up to 64 32-bit items of _NET_WM_STATE from offset 0 without deleting it; Xlib hands
  // format-32 data back as an array of long, hence the unsigned long cast below.
  if (x.getProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success && data) {
    if (type == XA_ATOM && format == 32) {
      auto* atoms = reinterpret_cast<unsigned long*>(data);
      // Stops at the first match; with three state atoms, count is 3 and at most three comparisons
      // run.
      for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == attention;
    }
    // The returned buffer is freed even when its type or format did not match.
    x.free(data);
  }
  return found;
}

}  // namespace tv::gui::xserver
