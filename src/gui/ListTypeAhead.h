#pragma once
// Letters choose inside an open drop-down list, as they do in a closed one.
class wxWindow;

namespace tv::gui {

// `combo` is a wxChoice or a wxComboBox; while its list is open, typed letters move the
// highlight as tv::forms::TypeAhead says (Enter takes it, as any highlighted item).
void LettersChooseInOpenList(wxWindow* combo);

}  // namespace tv::gui
