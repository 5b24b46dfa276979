#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIObserver.h"
#include "toolkit/KUIText.h"

#include <cmath>
#include <vector>

FXDEFMAP(KUIMessageDialog) KUIMessageDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_CANCEL, KUIMessageDialog::onCmdClose),
    FXMAPFUNC(SEL_CLOSE, 0, KUIMessageDialog::onCmdClose),
    FXMAPFUNC(SEL_CHORE, KUIMessageDialog::ID_DISPOSE, KUIMessageDialog::onDispose),
};

FXIMPLEMENT(KUIMessageDialog, KUIDialog, KUIMessageDialogMap, ARRAYNUMBER(KUIMessageDialogMap))

namespace {
const FXint ICON_SIZE = 32;
const FXColor CLEAR = FXRGB(255, 0, 255);

std::vector<KUIMessageDialog*>& liveDialogs() {
  static std::vector<KUIMessageDialog*> list;
  return list;
}

FXIcon*& warningIcon() {
  static FXIcon* icon = nullptr;
  return icon;
}

FXIcon*& errorIcon() {
  static FXIcon* icon = nullptr;
  return icon;
}

// Distance from point p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  // Position of the nearest point along a-b, clamped to 0..1 so that points beyond an end measure
  // to that end. From (0,0) to (10,0), the point (15,0) gives t = 1.5, clamped to 1, and a
  // distance of 5. The ends must differ, or this divides by zero.
  double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  double qx = ax + t * dx - px, qy = ay + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// A yellow triangle with a black border and a black exclamation mark.
FXColor warningPixel(double x, double y) {
  const double ax = 16, ay = 2, bx = 2, by = 29, cx = 30, cy = 29;
  // The half width grows linearly from the tip: at y = 15.5 it is 13.5 * 14 / 27 = 7, so x from 9
  // to 23 lies inside.
  bool inside = y <= by && std::fabs(x - ax) <= (y - ay) * (cx - ax) / (cy - ay);
  double edge = std::fmin(segmentDistance(x, y, ax, ay, bx, by),
                          std::fmin(segmentDistance(x, y, bx, by, cx, cy), segmentDistance(x, y, cx, cy, ax, ay)));
  // Tested before inside, so the border covers both sides of the outline.
  if (edge < 1.2) return FXRGB(0, 0, 0);
  if (!inside) return CLEAR;
  bool bar = std::fabs(x - 16) < 1.6 && y > 10 && y < 21;
  bool dot = std::fabs(x - 16) < 1.6 && y > 23 && y < 26.5;
  return bar || dot ? FXRGB(0, 0, 0) : FXRGB(255, 215, 0);
}

// A red disc with a white cross.
FXColor errorPixel(double x, double y) {
  double r = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16));
  if (r > 14.5) return CLEAR;
  if (r > 13.5) return FXRGB(120, 0, 0);
  // The arms are the two diagonals, where dx equals dy or -dy; the radius limit keeps them clear
  // of the rim.
  bool cross = r < 8.5 && (std::fabs((x - 16) - (y - 16)) < 2.2 || std::fabs((x - 16) + (y - 16)) < 2.2);
  return cross ? FXRGB(255, 255, 255) : FXRGB(210, 30, 30);
}

// Draws an icon by asking pixel for the colour at the centre of each pixel, hence the 0.5. CLEAR
// is the transparent colour. Without an application it returns null, and the getters try again on
// their next call.
FXIcon* makeIcon(FXColor (*pixel)(double, double)) {
  KUIApp* app = KUIApp::getKUIApp();
  if (!app) return nullptr;
  FXIcon* icon = new FXIcon(app, nullptr, CLEAR, IMAGE_OWNED | IMAGE_ALPHACOLOR | IMAGE_KEEP, ICON_SIZE, ICON_SIZE);
  for (FXint y = 0; y < ICON_SIZE; ++y)
    for (FXint x = 0; x < ICON_SIZE; ++x) icon->setPixel(x, y, pixel(x + 0.5, y + 0.5));
  // Before the application is initialized the icon has only its pixels; its server side must then
  // be created later.
  if (app->isInitialized()) icon->create();
  return icon;
}

const char* titleOf(KUIMessageDialog::Kind kind) { return kind == KUIMessageDialog::KIND_ERROR ? "Error" : "Warning"; }
}

KUIMessageDialog* KUIMessageDialog::error(FXWindow* owner, const atr_String& message, FXObject* target,
                                          FXSelector sel) {
  KUIMessageDialog* dialog = new KUIMessageDialog(owner, KIND_ERROR, message, BUTTON_OK, target, sel);
  dialog->open();
  return dialog;
}

// Meant for catch blocks: it swallows a failure to show the message, since a second exception
// there would escape the handler.
void KUIMessageDialog::report(FXWindow* owner, const atr_String& message) noexcept {
  try {
    error(owner, message, nullptr, 0);
  } catch (...) {
  }
}

KUIMessageDialog* KUIMessageDialog::warning(FXWindow* owner, const atr_String& message, FXuint buttons,
                                            FXObject* target, FXSelector sel) {
  // A set without a known action button would leave the user nothing to press, so it becomes OK.
  if ((buttons & (BUTTON_OK | BUTTON_APPLY | BUTTON_YES | BUTTON_NO | BUTTON_CANCEL | BUTTON_DISMISS)) == 0)
    buttons = BUTTON_OK;
  KUIMessageDialog* dialog = new KUIMessageDialog(owner, KIND_WARNING, message, buttons, target, sel);
  dialog->open();
  return dialog;
}

KUIMessageDialog::KUIMessageDialog(FXWindow* owner, Kind k, const atr_String& message, FXuint buttons,
                                   FXObject* target, FXSelector sel)
    : KUIDialog(owner, atr_String::Format("%s", titleOf(k)), buttons, OPTION_FIXED_SIZE),
      kind(k),
      text(message.Text()),
      replyTarget(target),
      replySelector(sel) {
  liveDialogs().push_back(this);
  KUIAliasMap::instance()->setPrefix(this, "KUIMessageDialog");
  buildContent(message);
}

void KUIMessageDialog::buildContent(const atr_String& message) {
  FXHorizontalFrame* body = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 12, 0);
  new FXLabel(body, FXString::null, kind == KIND_ERROR ? getErrorIcon() : getWarningIcon(), LABEL_NORMAL | LAYOUT_TOP);
  FXLabel* label = new FXLabel(body, KUIText::display(message.Text()), nullptr,
                               LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  KUIAliasMap::instance()->setName(label, "Message");
}

void KUIMessageDialog::open() {
  create();
  resizeToDefault();
  show();
}

KUIMessageDialog::~KUIMessageDialog() {
  auto& list = liveDialogs();
  for (auto it = list.begin(); it != list.end();)
    it = *it == this ? list.erase(it) : it + 1;
  // A disposal still pending would otherwise be delivered to a deleted dialog.
  if (getApp()) getApp()->removeChore(this, ID_DISPOSE);
}

long KUIMessageDialog::onCmdClose(FXObject*, FXSelector, void*) {
  for (FXuint bit : {BUTTON_NO, BUTTON_CANCEL, BUTTON_DISMISS, BUTTON_OK, BUTTON_YES}) {
    if (FXButton* button = getActionButton(bit)) {
      KUIObserver::tellButtonPressed(button);
      actionPressed(bit);
      return 1;
    }
  }
  return 1;
}

void KUIMessageDialog::actionPressed(FXuint button) {
  if (answer || withdrawn) return;  // answered or withdrawn already, going away
  answer = button;
  hide();
  KUIObserver::tellMessageAnswered(*this);
  // The dialog goes once the button that called here is done with it.
  getApp()->addChore(this, ID_DISPOSE);
  if (replyTarget) replyTarget->tryHandle(this, FXSEL(SEL_COMMAND, replySelector), (void*)(FXuval)replyOf(button));
}

const char* KUIMessageDialog::getMessageKind() const { return kind == KIND_ERROR ? "error" : "warning"; }

FXString KUIMessageDialog::getMessageText() const { return text; }

long KUIMessageDialog::onDispose(FXObject*, FXSelector, void*) {
  delete this;
  return 1;
}

FXuint KUIMessageDialog::replyOf(FXuint button) {
  switch (button) {
    case BUTTON_OK:
    case BUTTON_YES:
      return REPLY_YES;
    case BUTTON_NO:
      return REPLY_NO;
    case BUTTON_CANCEL:
    case BUTTON_DISMISS:
      return REPLY_CANCEL;
    default:
      return 0;
  }
}

int KUIMessageDialog::shownCount() {
  int n = 0;
  for (KUIMessageDialog* d : liveDialogs())
    if (d->shown()) ++n;
  return n;
}

void KUIMessageDialog::forgetTarget(FXObject* target) {
  for (KUIMessageDialog* d : liveDialogs())
    if (d->replyTarget == target) d->replyTarget = nullptr;
}

void KUIMessageDialog::withdraw(FXObject* asker) {
  if (!asker) return;
  // A copy, so changes to the live list during the loop cannot invalidate the iteration.
  const std::vector<KUIMessageDialog*> open = liveDialogs();
  for (KUIMessageDialog* d : open) {
    if ((d->replyTarget != asker && d->getOwner() != asker) || d->answer || d->withdrawn) continue;
    // Marked before hiding, so a late button press finds the dialog withdrawn and sends no reply.
    d->withdrawn = true;
    d->replyTarget = nullptr;
    d->hide();
    d->getApp()->addChore(d, ID_DISPOSE);
  }
}

FXIcon* KUIMessageDialog::getWarningIcon() {
  if (!warningIcon()) warningIcon() = makeIcon(warningPixel);
  return warningIcon();
}

FXIcon* KUIMessageDialog::getErrorIcon() {
  if (!errorIcon()) errorIcon() = makeIcon(errorPixel);
  return errorIcon();
}

// Each deleted dialog takes itself off the live list, which is what ends the loop.
void KUIMessageDialog::releaseIcons() {
  while (!liveDialogs().empty()) delete liveDialogs().back();
  // The icons go after the dialogs, whose labels still point to them.
  delete warningIcon();
  warningIcon() = nullptr;
  delete errorIcon();
  errorIcon() = nullptr;
}
