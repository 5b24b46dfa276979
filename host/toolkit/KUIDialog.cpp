#include "toolkit/KUIDialog.h"
#include "toolkit/KUIActionRelay.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"
#include "toolkit/KUIText.h"

#include <memory>

// The first entry covers a range of identifiers, so the ID_ACTION_ values must stay contiguous,
// with OK first and Dismiss last.
FXDEFMAP(KUIDialog) KUIDialogMap[] = {
    FXMAPFUNCS(SEL_COMMAND, KUIDialog::ID_ACTION_OK, KUIDialog::ID_ACTION_DISMISS, KUIDialog::onCmdActionButton),
    FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_CANCEL, KUIDialog::onCmdEscape),
    FXMAPFUNC(SEL_CLOSE, 0, KUIDialog::onCmdEscape),
};

FXIMPLEMENT(KUIDialog, FXDialogBox, KUIDialogMap, ARRAYNUMBER(KUIDialogMap))

namespace {
int live = 0;

struct ActionButton {
  FXuint bit;
  FXSelector id;
  const char* label;
};
// Left to right.
const ActionButton actionTable[6] = {
    {KUIDialog::BUTTON_OK, KUIDialog::ID_ACTION_OK, "OK"},
    {KUIDialog::BUTTON_APPLY, KUIDialog::ID_ACTION_APPLY, "Apply"},
    {KUIDialog::BUTTON_YES, KUIDialog::ID_ACTION_YES, "Yes"},
    {KUIDialog::BUTTON_NO, KUIDialog::ID_ACTION_NO, "No"},
    {KUIDialog::BUTTON_CANCEL, KUIDialog::ID_ACTION_CANCEL, "Cancel"},
    {KUIDialog::BUTTON_DISMISS, KUIDialog::ID_ACTION_DISMISS, "Dismiss"},
};

// OPTION_NO_CLOSE alone has no FOX bits, so it starts from the full default set and ends as title,
// border and resize. Title and border are put back whatever the options say.
FXuint decorations(FXuint options) {
  FXuint fox = options & KUIDialog::OPTION_FOX_DECORATIONS;
  if (fox == 0) fox = DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE | DECOR_RESIZE;
  if (options & KUIDialog::OPTION_FIXED_SIZE) fox &= ~(FXuint)(DECOR_RESIZE | DECOR_STRETCHABLE | DECOR_SHRINKABLE);
  if (options & KUIDialog::OPTION_NO_CLOSE) fox &= ~(FXuint)DECOR_CLOSE;
  return fox | DECOR_TITLE | DECOR_BORDER;
}

// Without an owner the application object must already exist, since it is dereferenced here.
FXWindow* ownerOrDefault(FXWindow* owner) { return owner ? owner : KUIApp::getKUIApp()->getDialogOwner(); }
}

KUIDialog::KUIDialog() { ++live; }

KUIDialog::KUIDialog(FXWindow* owner, const atr_String& title, FXuint buttons, FXuint options, FXint x, FXint y,
                     FXint w, FXint h)
    : FXDialogBox(ownerOrDefault(owner), KUIText::display(title.Text()), decorations(options), x, y, w, h, 8, 8, 8, 8,
                  4, 4) {
  ++live;
  bool defaultGiven = false;
  for (int i = 0; i < 6; ++i) {
    const ActionButton& a = actionTable[i];
    if (!(buttons & a.bit)) continue;
    // With OK and Cancel, OK is met first and becomes the default. Apply with Cancel gives no
    // default button, as neither is in the set.
    bool isDefault = !defaultGiven && (a.bit & (BUTTON_OK | BUTTON_YES | BUTTON_DISMISS));
    defaultGiven = defaultGiven || isDefault;
    FXButton* b = addButton(atr_String::Format("%s", a.label), this, a.id, isDefault ? BUTTON_DEFAULT | BUTTON_INITIAL : 0);
    // Stored under the table index, which getActionButton relies on; buttons not asked for stay
    // null.
    actionButtons[i] = b;
    KUIAliasMap::instance()->setName(b, a.label);
  }
}

KUIDialog::~KUIDialog() {
  --live;
  KUIMessageDialog::forgetTarget(this);
  KUIAliasMap::instance()->forgetTree(this);
  // The buttons go after this, with the window: none may reach its relay any more.
  for (KUIActionRelay* relay : relays) {
    relay->getButton()->setTarget(nullptr);
    delete relay;
  }
}

FXButton* KUIDialog::appendActionButton(const atr_String& label, FXObject* target, FXSelector id) {
  FXButton* b = addButton(label, nullptr, id, 0);
  std::unique_ptr<KUIActionRelay> relay(new KUIActionRelay(b, target));
  relays.push_back(relay.get());
  b->setTarget(relay.release());
  return b;
}

// The row of action buttons along the bottom, above it a separator; made with the first button.
FXButton* KUIDialog::addButton(const atr_String& label, FXObject* target, FXSelector id, FXuint style) {
  // The row has to be made before the separator: both are packed from the bottom, and the first
  // one takes the lowest place. If the dialog already has its window, they must be created here,
  // because the dialog's own create has already run.
  if (!actionRow) {
    actionRow = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0,
                                      0, 4, 0, 8, 0);
    FXHorizontalSeparator* line = new FXHorizontalSeparator(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    if (this->id()) {
      actionRow->create();
      line->create();
    }
  }
  FXButton* b = new FXButton(actionRow, KUIText::display(label.Text()), nullptr, target, id,
                             BUTTON_NORMAL | LAYOUT_CENTER_X | style, 0, 0, 0, 0, 12, 12, 2, 2);
  if (actionRow->id()) b->create();
  return b;
}

FXButton* KUIDialog::getActionButton(FXuint button) const {
  // Compares for equality, so a combination of bits finds nothing and gives null.
  for (int i = 0; i < 6; ++i)
    if (actionTable[i].bit == button) return actionButtons[i];
  return nullptr;
}

void KUIDialog::resizeToDefault() {
  FXFont* font = getApp()->getNormalFont();
  if (!font || !font->id()) return;
  // Only notes the wish, so repeated calls before creation cost one measurement.
  if (!id()) {
    defaultSizePending = true;
    return;
  }
  resize(getDefaultWidth(), getDefaultHeight());
}

FXuint KUIDialog::buttonOfSelector(FXSelector sel) {
  FXSelector id = FXSELID(sel);
  for (const ActionButton& a : actionTable)
    if (a.id == id) return a.bit;
  return 0;
}

long KUIDialog::onCmdActionButton(FXObject* sender, FXSelector sel, void*) {
  KUIObserver::tellButtonPressed(sender);
  actionPressed(buttonOfSelector(sel));
  return 1;
}

long KUIDialog::onCmdEscape(FXObject*, FXSelector, void*) {
  for (FXuint bit : {BUTTON_CANCEL, BUTTON_NO, BUTTON_DISMISS}) {
    if (getActionButton(bit)) {
      KUIObserver::tellButtonPressed(getActionButton(bit));
      actionPressed(bit);
      return 1;
    }
  }
  hide();
  return 1;
}

void KUIDialog::actionPressed(FXuint) { hide(); }

const char* KUIDialog::getMessageKind() const { return nullptr; }

FXString KUIDialog::getMessageText() const { return FXString::null; }

// The tree is measured once its windows and their fonts exist (a font not made yet measures
// its text far too narrow), and once only: FOX's own create sizes a dialog without a size to
// its default one after making its children; a dialog that has a size and was asked for its
// default one before is sized here, after FOX's create.
void KUIDialog::create() {
  const bool making = !id();
  const bool again = createdOnce && making;
  const bool unsized = width <= 1 && height <= 1;
  FXDialogBox::create();
  createdOnce = true;
  FXFont* font = getApp()->getNormalFont();
  if (making && defaultSizePending && font && font->id()) {
    if (!unsized) resize(getDefaultWidth(), getDefaultHeight());
    defaultSizePending = false;
  }
  if (again) KUIAliasMap::instance()->recreatedTree(this);
}

void KUIDialog::takePlaceOf(const KUIDialog& other) {
  if (!other.placed) return;
  move(other.getX(), other.getY());
  placed = true;
}

void KUIDialog::show() {
  FXDialogBox::show(placed ? PLACEMENT_DEFAULT : PLACEMENT_OWNER);
  placed = true;
  shownChanged(true);
  KUIObserver::tellDialogShown(*this);
}

void KUIDialog::hide() {
  FXDialogBox::hide();
  // Called after the base hide, so overrides find the dialog already down.
  shownChanged(false);
}

void KUIDialog::shownChanged(bool) {}

int KUIDialog::liveCount() { return live; }
