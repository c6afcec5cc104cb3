/*
 * Captures what a window shows on screen and checks the captured pixels. Grab resolves GDK
 * functions by name at run time with dlsym and copies the window's screen rectangle from the root
 * window into an RGB wxImage. Same, Drawn and BlackShare then read that image's packed data, three
 * bytes per pixel.
 */
#include "gui/Pixels.h"

#include <dlfcn.h>
#include <wx/window.h>

#include <cstring>

namespace pixels {

namespace {
// Looks the name up among libraries already loaded in the process; the cast is unchecked, so F
// must match the real C signature.
template <class F>
F Gdk(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
}  // namespace

wxImage Grab(wxWindow* w) {
  wxRect r = w->GetScreenRect();
  wxImage img(r.width, r.height);
  void* root = Gdk<void* (*)()>("gdk_get_default_root_window")();
  void* pb = Gdk<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window")(root, r.x, r.y, r.width, r.height);
  // wxImage clears to black by default, so a failed capture returns an all-black image of the
  // window's size.
  if (!pb) return img;
  const unsigned char* px = Gdk<const unsigned char* (*)(void*)>("gdk_pixbuf_get_pixels")(pb);
  int stride = Gdk<int (*)(void*)>("gdk_pixbuf_get_rowstride")(pb);
  int channels = Gdk<int (*)(void*)>("gdk_pixbuf_get_n_channels")(pb);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      // Rows step by stride, which can exceed width times channels; with 4 channels the alpha byte
      // is skipped.
      const unsigned char* p = px + y * stride + x * channels;
      img.SetRGB(x, y, p[0], p[1], p[2]);
    }
  Gdk<void (*)(void*)>("g_object_unref")(pb);
  return img;
}

bool Same(const wxImage& a, const wxImage& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
         std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

bool Drawn(const wxImage& a) {
  const unsigned char* d = a.GetData();
  // Each pixel is compared with pixel 0, so a one-colour or empty image gives false.
  for (int i = 1; i < a.GetWidth() * a.GetHeight(); ++i)
    if (std::memcmp(d, d + i * 3, 3) != 0) return true;
  return false;
}

double BlackShare(const wxImage& a) {
  const unsigned char* d = a.GetData();
  long n = static_cast<long>(a.GetWidth()) * a.GetHeight(), negros = 0;
  for (long i = 0; i < n; ++i)
    if (d[i * 3] == 0 && d[i * 3 + 1] == 0 && d[i * 3 + 2] == 0) ++negros;
  // An empty image counts as all black, which also avoids dividing by zero.
  return n == 0 ? 1.0 : static_cast<double>(negros) / n;
}

}  // namespace pixels
