#pragma once
// What the X server shows on the screen, read without running the event loop: what a person
// sees while a handler works.
#include <wx/image.h>

class wxWindow;

namespace pixels {

// The pixels where the widget is on the screen.
wxImage Grab(wxWindow* w);
bool Same(const wxImage& a, const wxImage& b);
// Something is drawn: more than one colour.
bool Drawn(const wxImage& a);
// Share of the pixels that are pure black (a window the toolkit never painted).
double BlackShare(const wxImage& a);

}  // namespace pixels
