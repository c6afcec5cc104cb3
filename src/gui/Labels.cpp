// How a label's widget shows its text.
#include <wx/arrstr.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

#include "gui/Driver.h"
#include "platform/forms/StdCtrls.h"

namespace tv::gui {

long LabelStyle(const TLabel* l) {
  long st = wxST_NO_AUTORESIZE;
  if (!l) return st;
  if (l->Alignment == taRightJustify) st |= wxALIGN_RIGHT;
  if (l->Alignment == taCenter) st |= wxALIGN_CENTRE_HORIZONTAL;
  // A label sized by the form that cuts its text marks the cut, and never grows.
  if (!l->AutoSize && !l->WordWrap) {
    if (l->EllipsisPosition == epPathEllipsis) st |= wxST_ELLIPSIZE_MIDDLE;
    if (l->EllipsisPosition == epEndEllipsis || l->EllipsisPosition == epWordEllipsis) st |= wxST_ELLIPSIZE_END;
  }
  return st;
}

namespace {
int WidthOf(wxWindow* w, const wxString& s) {
  int tw = 0, th = 0;
  w->GetTextExtent(s, &tw, &th);
  return tw;
}
}  // namespace

wxString WrapToFit(wxWindow* w, const wxString& text, int width, int maxLines, bool* cut) {
  if (cut) *cut = false;
  width = std::max(width, 1);
  std::vector<wxString> lines;
  for (const wxString& para : wxSplit(text, '\n', '\0')) {
    wxString line;
    for (wxString word : wxSplit(para, ' ', '\0')) {
      wxString tryLine = line.empty() ? word : line + " " + word;
      if (line.empty() || WidthOf(w, tryLine) <= width) {
        line = tryLine;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word wider than the whole line is broken where it reaches the edge.
      while (WidthOf(w, line) > width && line.length() > 1) {
        size_t n = line.length() - 1;
        while (n > 1 && WidthOf(w, line.Left(n)) > width) --n;
        lines.push_back(line.Left(n));
        line = line.Mid(n);
      }
    }
    lines.push_back(line);
  }
  if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) {
    if (cut) *cut = true;
    lines.resize(static_cast<size_t>(maxLines));
    wxString& last = lines.back();
    const wxString mark = wxString::FromUTF8("…");
    while (!last.empty() && WidthOf(w, last + mark) > width) last.RemoveLast();
    last.Trim();
    last += mark;
  }
  wxString out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace tv::gui
