// The Edit Mesh chooser, in the full and in the restricted method set, against the same tree in
// bare FOX: the action row (OK, Apply, Cancel) and its separator, the Category box with four
// radio buttons (Mesh and Refinement hidden in the restricted set), the Method box with a
// switcher of four pages, each a browse list with the set's methods.
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "editmesh/edtG_MethodChoice.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "toolkit/KUIApp.h"

#include <cstring>

namespace {

// A method label as a list shows it: without its context suffix ("Create\\@general").
FXString displayedLabel(const char* label) {
  const char* suffix = std::strstr(label, "\\@");
  return suffix ? FXString(label, static_cast<FXint>(suffix - label)) : FXString(label);
}

// The bare FOX dialog, with FOX's own data targets for the radios and lists.
class FoxChooser : public FXDialogBox {
public:
  FoxChooser(bool restricted)
      : FXDialogBox(KUIApp::getKUIApp()->getDialogOwner(), "Edit Mesh", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE | DECOR_RESIZE,
                    0, 0, 0, 0, 8, 8, 8, 8, 4, 4) {
    for (int i = 0; i < 5; ++i) targets[i].connect(values[i]);
    buildActionRow();
    buildCategories(restricted);
    buildMethods(restricted);
  }

private:
  void buildActionRow() {
    FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0,
                                                   0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    const FXuint button = BUTTON_NORMAL | LAYOUT_CENTER_X;
    new FXButton(row, "OK", nullptr, this, ID_ACCEPT, button | BUTTON_DEFAULT | BUTTON_INITIAL, 0, 0, 0, 0, 12, 12, 2, 2);
    new FXButton(row, "Apply", nullptr, this, ID_ACCEPT, button, 0, 0, 0, 0, 12, 12, 2, 2);
    new FXButton(row, "Cancel", nullptr, this, ID_CANCEL, button, 0, 0, 0, 0, 12, 12, 2, 2);
  }
  void buildCategories(bool restricted) {
    FXGroupBox* box =
        new FXGroupBox(this, "Category", FRAME_GROOVE | LAYOUT_FILL_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    const char* const labels[] = {"Node", "Element", "Mesh", "Refinement"};
    for (int i = 0; i < 4; ++i) {
      FXRadioButton* radio = new FXRadioButton(box, labels[i], &targets[0], FXDataTarget::ID_OPTION + i + 1);
      if (restricted && i >= 2) radio->hide();
    }
  }
  void buildMethods(bool restricted) {
    FXGroupBox* box = new FXGroupBox(this, "Method", FRAME_GROOVE | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
    FXSwitcher* switcher = new FXSwitcher(box, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    const int rows[] = {5, 9, 4, 3};
    const int categories[] = {edtG_MethodChoice::NODE, edtG_MethodChoice::ELEMENT, edtG_MethodChoice::MESH,
                              edtG_MethodChoice::REFINEMENT};
    for (int page = 0; page < 4; ++page) {
      FXVerticalFrame* frame = new FXVerticalFrame(switcher, FRAME_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
      FXList* list = new FXList(frame, &targets[page + 1], FXDataTarget::ID_VALUE,
                                LIST_BROWSESELECT | HSCROLLING_OFF | LAYOUT_FILL);
      list->setNumVisible(rows[page]);
      // The mesh and refinement pages are the same in both sets.
      const bool set = restricted && page < 2;
      for (int value = 1; value <= edtG_MethodChoice::methodCount(set, categories[page]); ++value)
        list->appendItem(displayedLabel(edtG_MethodChoice::method(set, categories[page], value)->label), nullptr,
                         reinterpret_cast<void*>(static_cast<FXival>(value)));
    }
  }

  FXint values[5] = {1, 1, 1, 1, 1};
  FXDataTarget targets[5];
};

class ChooserPair : public BenchDialogPair {
public:
  explicit ChooserPair(bool r) : restricted(r) {}
  void reset() override { BenchModule::resetChooser(restricted); }
  FXDialogBox* buildModule() override { return new edtG_EditMeshDB(BenchModule::up().getEditMeshForm()); }
  FXDialogBox* buildFox() override { return new FoxChooser(restricted); }

private:
  bool restricted;
};

class ChooserFullPair : public ChooserPair {
public:
  ChooserFullPair() : ChooserPair(false) {}
};
class ChooserRestrictedPair : public ChooserPair {
public:
  ChooserRestrictedPair() : ChooserPair(true) {}
};

}  // namespace

ZOR_DIALOG_PAIR(ChooserFull, ChooserFullPair);
ZOR_DIALOG_PAIR(ChooserRestricted, ChooserRestrictedPair);
