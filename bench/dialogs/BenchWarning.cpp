// The sharp-edge warning against the same tree in bare FOX: the action row (Go Back, Continue)
// and its separator, the warning icon, the message label showing the sharp-edge text.
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIApp.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIText.h"

namespace {

class FoxWarning : public FXDialogBox {
public:
  FoxWarning()
      : FXDialogBox(KUIApp::getKUIApp()->getDialogOwner(), "QUELMA", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8, 8,
                    4, 4) {
    FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0,
                                                   0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    for (const char* label : {"Go Back", "Continue"})
      new FXButton(row, label, nullptr, this, ID_ACCEPT, BUTTON_NORMAL | LAYOUT_CENTER_X, 0, 0, 0, 0, 12, 12, 2, 2);
    new FXLabel(this, FXString::null, KUIMessageDialog::getWarningIcon(), LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT,
                0, 0, 0, 0, 2, 2, 2, 2);
    text = new FXLabel(this, FXString::null, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                       0, 0, 2, 2, 2, 2);
  }
  // As the module's dialog shows a message: the text, the size that fits it, then show.
  void showMessage(const FXString& s) {
    text->setText(s);
    resize(getDefaultWidth(), getDefaultHeight());
    show(PLACEMENT_OWNER);
  }

private:
  FXLabel* text = nullptr;
};

class WarningPair : public BenchDialogPair {
public:
  // The text the bare side shows, made before anything is timed: inside a cycle it calls FOX only.
  WarningPair() : message(KUIText::display(edtG_OffsetChecks::SHARP_EDGES_TEXT)) {}
  void reset() override { BenchModule::up(); }
  FXDialogBox* buildModule() override {
    return new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, KUIApp::getKUIApp()->getDialogOwner());
  }
  FXDialogBox* buildFox() override { return new FoxWarning; }
  void showModule(FXDialogBox* dialog) override {
    static_cast<edtG_WarningWithBackupDB*>(dialog)->showMessage(atr_String::Format("%s", edtG_OffsetChecks::SHARP_EDGES_TEXT));
  }
  void showFox(FXDialogBox* dialog) override { static_cast<FoxWarning*>(dialog)->showMessage(message); }

private:
  const FXString message;
};

}  // namespace

ZOR_DIALOG_PAIR(SharpEdgeWarning, WarningPair);
