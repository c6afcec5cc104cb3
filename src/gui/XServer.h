#pragma once
// What the X server itself says of a toplevel window, when the toolkit's own state may lag behind
// it on a busy machine. Looked up at run time: no X or GTK headers outside XServer.cpp.

namespace tv::gui::xserver {

// Keys typed now go to the window (its own X window or the child the toolkit focuses); false
// when the server cannot be asked.
bool HasKeyboard(void* gtkWindow);
// The window manager has flagged the window as wanting attention: it put it up without the
// keyboard (focus-stealing prevention) and will not give it the keyboard by itself.
bool WantsAttention(void* gtkWindow);
// A round trip to the server: every event it sent before is in the toolkit's queue.
void Sync();
// The toolkit has window-system events it has not handled yet.
bool EventsPending();

}  // namespace tv::gui::xserver
