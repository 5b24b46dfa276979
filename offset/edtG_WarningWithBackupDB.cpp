/*
 * Runs a two-button warning that is built once and can be shown many times. The constructor stores
 * a callback with its client data for each button and lays out the buttons, icon and message
 * label; showMessage fills and sizes the window, and onButton takes it down and runs the callback
 * of the button pressed. Taking it down destroys only the window behind the object: the text,
 * callbacks and child widgets stay, which is why create has to come before the next showMessage.
 */
#include "offset/edtG_WarningWithBackupDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIText.h"

#include <string>

FXDEFMAP(edtG_WarningWithBackupDB) edtG_WarningWithBackupDBMap[] = {
    FXMAPFUNC(SEL_COMMAND, edtG_WarningWithBackupDB::ID_GO_BACK, edtG_WarningWithBackupDB::onButton),
    FXMAPFUNC(SEL_COMMAND, edtG_WarningWithBackupDB::ID_CONTINUE, edtG_WarningWithBackupDB::onButton),
};

FXIMPLEMENT(edtG_WarningWithBackupDB, KUIDialog, edtG_WarningWithBackupDBMap, ARRAYNUMBER(edtG_WarningWithBackupDBMap))

namespace {
// The dialog is built without standard buttons; the constructor appends its own two, so that each
// carries an identifier of this class.
const FXuint NO_ACTION_BUTTONS = 0;
// The offset dialogs' options, plus the bit 0x00400000.
const FXuint WARNING_OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE | DECOR_SHRINKABLE;
const FXuint ICON_OPTIONS = LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;
const FXuint MESSAGE_OPTIONS = LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y;
const FXint PAD = 2;

atr_String text(const char* s) { return atr_String::Format("%s", s); }
}  // namespace

edtG_WarningWithBackupDB::edtG_WarningWithBackupDB() = default;

edtG_WarningWithBackupDB::edtG_WarningWithBackupDB(Callback goBack, void* goBackClientData, Callback cont,
                                                   void* continueClientData, FXWindow* owner)
    : KUIDialog(owner, text("QUELMA"), NO_ACTION_BUTTONS, WARNING_OPTIONS, 0, 0, 0, 0),
      goBackCallback(goBack),
      goBackData(goBackClientData),
      continueCallback(cont),
      continueData(continueClientData) {
  registerAliases(owner);
  FXButton* goBackButton = appendActionButton(text("Go Back"), this, ID_GO_BACK);
  KUIAliasMap::instance()->setName(goBackButton, "Go Back");
  FXButton* continueButton = appendActionButton(text("Continue"), this, ID_CONTINUE);
  KUIAliasMap::instance()->setName(continueButton, "Continue");
  createContents();
}

edtG_WarningWithBackupDB::~edtG_WarningWithBackupDB() = default;

// The owner's class name and this one's, one after the other ("edtG_OffsetMeshDB" "edtG_WarningWithBackupDB").
void edtG_WarningWithBackupDB::registerAliases(FXWindow* owner) {
  // Without an owner the prefix is this class's name alone. A plain KUIDialog as owner gives
  // "KUIDialogedtG_WarningWithBackupDB".
  std::string prefix = owner ? owner->getClassName() : "";
  prefix += getClassName();
  KUIAliasMap::instance()->setPrefix(this, prefix.c_str());
}

void edtG_WarningWithBackupDB::createContents() {
  new FXLabel(this, FXString::null, KUIMessageDialog::getWarningIcon(), ICON_OPTIONS, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  messageLabel = new FXLabel(this, FXString::null, nullptr, MESSAGE_OPTIONS, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(messageLabel, "Warning Label");
}

void edtG_WarningWithBackupDB::showMessage(const atr_String& message) {
  messageLabel->setText(KUIText::display(message.Text()));
  // The default size depends on the label, so the new text has to be set before the window is
  // measured.
  resize(getDefaultWidth(), getDefaultHeight());
  show();
}

const char* edtG_WarningWithBackupDB::getMessageKind() const { return "warning"; }

FXString edtG_WarningWithBackupDB::getMessageText() const {
  // The label is null until createContents has run, and then the text is empty.
  return messageLabel ? messageLabel->getText() : FXString::null;
}

long edtG_WarningWithBackupDB::onButton(FXObject*, FXSelector sel, void*) {
  FXuint id = FXSELID(sel);
  hide();
  // The window goes before the callback, which may create and show it again.
  destroy();
  // The two identifiers differ, so at most one callback runs for a press. A null callback leaves
  // the button just closing the dialog.
  if (id == ID_GO_BACK && goBackCallback) goBackCallback(goBackData, ID_GO_BACK);
  if (id == ID_CONTINUE && continueCallback) continueCallback(continueData, ID_CONTINUE);
  return 1;
}
