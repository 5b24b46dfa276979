/*
 * Places a frame in the application's toolbox area and ties its lifetime to an owning object
 * manager, which may be null.
 */
#include "toolkit/KUIToolboxGroup.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIGuiObjectManager.h"

FXIMPLEMENT(KUIToolboxGroup, FXHorizontalFrame, nullptr, 0)

KUIToolboxGroup::KUIToolboxGroup(KUIGuiObjectManager* o)
    : FXHorizontalFrame(KUIApp::getKUIApp()->getToolboxArea(), FRAME_NONE | LAYOUT_LEFT, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1),
      owner(o) {
  if (owner) owner->adoptWidget(this);
  // The toolbox may already be realized; the new group then needs its window now.
  if (getParent()->id()) create();
}

KUIToolboxGroup::~KUIToolboxGroup() {
  // Unregisters the group so that the owner keeps no pointer to a deleted widget.
  if (owner) owner->forgetWidget(this);
}
