// Both offset dialogs against the same tree in bare FOX: the action row (OK, Cancel) and its
// separator, the Controls box (the direction row with a radio box of three buttons and two
// swatches, two labelled fields, a field with a check button, a check button), the Options
// box (check buttons, in the solid dialog a separator and one more, a labelled field), the
// note with its bold font; and, owned by the dialog, the sharp-edge warning with its two
// buttons, icon and message label, built but not created (neither side shows it here).
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "offset/edtG_OffsetMeshDB.h"
#include "offset/edtG_OffsetMeshForm.h"
#include "offset/edtG_OffsetShellMeshDB.h"

#include "toolkit/KUIApp.h"
#include "toolkit/KUIMessageDialog.h"

namespace {

class FoxOffset : public FXDialogBox {
public:
  explicit FoxOffset(bool solid)
      : FXDialogBox(KUIApp::getKUIApp()->getDialogOwner(),
                    solid ? "Offset Mesh - Solid Layers" : "Offset Mesh - Shell Layers", DECOR_TITLE | DECOR_BORDER, 0,
                    0, 0, 0, 8, 8, 8, 8, 4, 4) {
    actionRow(this, {"OK", "Cancel"});
    buildControls(solid);
    buildOptions(solid);
    buildNote();
    warning = new FXDialogBox(this, "QUELMA", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8, 4, 4);
    actionRow(warning, {"Go Back", "Continue"});
    new FXLabel(warning, FXString::null, KUIMessageDialog::getWarningIcon(), LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT);
    new FXLabel(warning, FXString::null, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  }
  ~FoxOffset() override {
    delete warning;
    delete bold;
  }
  // The note's font is made with the dialog's windows, as the module's note makes it. The
  // warning's windows are not: like the module's, they are made only when it shows (create()
  // does not reach a dialog the box owns).
  void create() override {
    bold->create();
    FXDialogBox::create();
  }

  // The entries as the module's dialog fills them before it shows: one layer, and the first
  // free default set name.
  void fill() {
    layers->setText("1");
    setName->setText("OffsetElements-1");
  }

private:
  static constexpr FXuint CENTERED_LEFT = LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;

  void buildControls(bool solid) {
    FXGroupBox* controls = group(this, "Controls");
    FXHorizontalFrame* row = new FXHorizontalFrame(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(row, "Offset direction:", nullptr, LABEL_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);
    FXGroupBox* box = new FXGroupBox(row, FXString::null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    const FXuint swatch = LABEL_NORMAL | FRAME_LINE | CENTERED_LEFT;
    new FXRadioButton(box, FXString::null, nullptr, 0, RADIOBUTTON_NORMAL | CENTERED_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(box, FXString::null, nullptr, swatch, 0, 0, 0, 0, 20, 20, 12, 12);
    new FXRadioButton(box, FXString::null, nullptr, 0, RADIOBUTTON_NORMAL | CENTERED_LEFT, 0, 0, 0, 0, 20, 2, 2, 2);
    new FXLabel(box, FXString::null, nullptr, swatch, 0, 0, 0, 0, 20, 20, 12, 12);
    new FXRadioButton(box, "Both", nullptr, 0, RADIOBUTTON_NORMAL | CENTERED_LEFT, 0, 0, 0, 0, 20, 2, 2, 2);
    // Two fields whose labels take the width of the wider one.
    FXVerticalFrame* aligner = new FXVerticalFrame(controls, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXLabel* first = field(aligner, solid ? "Total thickness:" : "Number of layers:", false, 12);
    FXLabel* second = field(aligner, solid ? "Number of layers:" : "Distance between layers:", false, 12);
    layers = entryOf(solid ? second : first);
    const FXint width = FXMAX(first->getDefaultWidth(), second->getDefaultWidth());
    for (FXLabel* label : {first, second}) {
      label->setLayoutHints(label->getLayoutHints() | LAYOUT_FIX_WIDTH);
      label->setWidth(width);
    }
    field(controls, "Specify initial offset (+/-): ", true, 12);
    new FXCheckButton(controls, "Constant thickness around corners");
  }
  void buildOptions(bool solid) {
    FXGroupBox* options = group(this, "Options");
    new FXCheckButton(options, "Share nodes with base shell/surface");
    new FXCheckButton(options, "Delete base shell elements");
    if (solid) new FXHorizontalSeparator(options, SEPARATOR_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 1, 1, 0, 0);
    new FXCheckButton(options, solid ? "Create a set for new elements" : "Save offset elements to a set");
    new FXCheckButton(options, "Separate set for each layer", nullptr, 0, CHECKBUTTON_NORMAL, 0, 0, 0, 0, 20, 2, 2, 2);
    if (solid) {
      new FXCheckButton(options, "Create top and bottom surfaces");
      setName = entryOf(field(options, "Set/surface name or prefix:", false, 17));
    } else {
      setName = entryOf(field(options, "Set name:", false, 17, 20));
    }
  }
  void buildNote() {
    FXHorizontalFrame* frame = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    FXLabel* prefix = new FXLabel(frame, "Note:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXFontDesc desc;
    getApp()->getNormalFont()->getFontDesc(desc);
    desc.weight = FXFont::Bold;
    bold = new FXFont(getApp(), desc);
    prefix->setFont(bold);
    new FXLabel(frame, "There is no undo support for this operation.", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y, 0, 0,
                0, 0, 0, 0, 0, 0);
  }
  static void actionRow(FXDialogBox* dialog, std::initializer_list<const char*> labels) {
    FXHorizontalFrame* row = new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0,
                                                   0, 0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    bool first = true;
    for (const char* label : labels) {
      new FXButton(row, label, nullptr, dialog, FXDialogBox::ID_ACCEPT,
                   BUTTON_NORMAL | LAYOUT_CENTER_X | (first ? BUTTON_DEFAULT | BUTTON_INITIAL : 0), 0, 0, 0, 0, 12, 12,
                   2, 2);
      first = false;
    }
  }
  static FXGroupBox* group(FXComposite* parent, const char* title) {
    return new FXGroupBox(parent, title, FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  }
  // A labelled entry (with a check button first, if asked); its label.
  static FXLabel* field(FXComposite* parent, const char* label, bool check, FXint columns, FXint indent = 2) {
    FXHorizontalFrame* frame = new FXHorizontalFrame(parent, 0, 0, 0, 0, 0, indent, 2, 2, 2, 4, 0);
    if (check) new FXCheckButton(frame, FXString::null, nullptr, 0, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXLabel* text = new FXLabel(frame, label, nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXTextField(frame, columns, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
    return text;
  }

  // The entry after a field's label.
  static FXTextField* entryOf(FXLabel* label) { return static_cast<FXTextField*>(label->getNext()); }

  FXDialogBox* warning = nullptr;
  FXFont* bold = nullptr;
  FXTextField* layers = nullptr;
  FXTextField* setName = nullptr;
};

class OffsetPair : public BenchDialogPair {
public:
  explicit OffsetPair(bool s) : solid(s) {}
  void reset() override { BenchModule::up(); }
  FXDialogBox* buildModule() override {
    KUIForm* form = BenchModule::up().getOffsetMeshForm();
    if (solid) return new edtG_OffsetMeshDB(form, true);
    return new edtG_OffsetShellMeshDB(form, true);
  }
  FXDialogBox* buildFox() override { return new FoxOffset(solid); }
  // As the form does before it returns the dialog to the toolkit.
  void handModule(FXDialogBox* dialog) override {
    if (auto* solidDialog = dynamic_cast<edtG_OffsetMeshDB*>(dialog)) solidDialog->prepareForShow();
    if (auto* shellDialog = dynamic_cast<edtG_OffsetShellMeshDB*>(dialog)) shellDialog->prepareForShow();
  }
  void handFox(FXDialogBox* dialog) override { static_cast<FoxOffset*>(dialog)->fill(); }

private:
  bool solid;
};

class OffsetSolidPair : public OffsetPair {
public:
  OffsetSolidPair() : OffsetPair(true) {}
};
class OffsetShellPair : public OffsetPair {
public:
  OffsetShellPair() : OffsetPair(false) {}
};

}  // namespace

ZOR_DIALOG_PAIR(OffsetSolid, OffsetSolidPair);
ZOR_DIALOG_PAIR(OffsetShell, OffsetShellPair);
