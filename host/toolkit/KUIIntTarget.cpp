/*
 * Binds one integer to many widgets in both directions: onCmdValue takes the value from the widget
 * the user changed, and onUpdValue pushes it to each widget that asks during its update. The
 * message identifier decides how the two talk.
 */
#include "toolkit/KUIIntTarget.h"

FXDEFMAP(KUIIntTarget) KUIIntTargetMap[] = {
    FXMAPFUNCS(SEL_COMMAND, 0, 0x7fff, KUIIntTarget::onCmdValue),
    FXMAPFUNCS(SEL_UPDATE, 0, 0x7fff, KUIIntTarget::onUpdValue),
};

FXIMPLEMENT(KUIIntTarget, FXObject, KUIIntTargetMap, ARRAYNUMBER(KUIIntTargetMap))

KUIIntTarget::KUIIntTarget(FXint v, FXObject* t, FXSelector s) : value(v), target(t), message(s) {}

long KUIIntTarget::onCmdValue(FXObject* sender, FXSelector sel, void* ptr) {
  FXint id = FXSELID(sel);
  FXint old = value;
  if (id != 0) {
    value = id;
  } else if (FXList* list = dynamic_cast<FXList*>(sender)) {
    FXint index = (FXint)(FXival)ptr;
    // No valid item means no change, and the message still counts as handled.
    if (index < 0 || index >= list->getNumItems()) return 1;
    value = (FXint)(FXival)list->getItemData(index);
  } else if (sender) {
    // Starts from the present value, so a widget that does not answer leaves it unchanged.
    FXint v = value;
    sender->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_GETINTVALUE), &v);
    value = v;
  }
  // Choosing the same value again sends nothing on: 3 to 3 is silent, 3 to 5 sends 5.
  if (target && value != old) target->handle(this, FXSEL(SEL_COMMAND, message), (void*)(FXival)value);
  return 1;
}

long KUIIntTarget::onUpdValue(FXObject* sender, FXSelector sel, void*) {
  FXint id = FXSELID(sel);
  if (!sender) return 0;
  if (id != 0) {
    sender->handle(this, FXSEL(SEL_COMMAND, value == id ? FXWindow::ID_CHECK : FXWindow::ID_UNCHECK), nullptr);
  } else if (FXList* list = dynamic_cast<FXList*>(sender)) {
    for (FXint i = 0; i < list->getNumItems(); ++i) {
      if ((FXint)(FXival)list->getItemData(i) != value) continue;
      // Touches the list only where it differs, and without notification.
      if (list->getCurrentItem() != i) list->setCurrentItem(i, FALSE);
      if (!list->isItemSelected(i)) list->selectItem(i, FALSE);
      break;
    }
  } else {
    FXint v = value;
    sender->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_SETINTVALUE), &v);
  }
  return 1;
}
