/*
 * Shows the state of the shared mode stack and lets the user cancel its top mode. Nothing is
 * cached here: FOX's GUI updates make the button and the label ask the stack again, so a mode
 * started or ended elsewhere shows up without a call to this strip.
 */
#include "zorG_PromptArea.h"

#include "automation/KUIActionRecorder.h"
#include "toolkit/KUIAliasMap.h"
#include "modes/mmgG_ModeStack.h"

FXDEFMAP(zorG_PromptArea) zorG_PromptAreaMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_PromptArea::ID_CANCEL_MODE, zorG_PromptArea::onCmdCancelMode),
    FXMAPFUNC(SEL_UPDATE, zorG_PromptArea::ID_CANCEL_MODE, zorG_PromptArea::onUpdCancelMode),
    FXMAPFUNC(SEL_UPDATE, zorG_PromptArea::ID_PROMPT, zorG_PromptArea::onUpdPrompt),
};

FXIMPLEMENT(zorG_PromptArea, FXHorizontalFrame, zorG_PromptAreaMap, ARRAYNUMBER(zorG_PromptAreaMap))

const char* const zorG_PromptArea::CANCEL_ALIAS = "Cancel Procedure";

zorG_PromptArea::zorG_PromptArea(FXComposite* parent)
    : FXHorizontalFrame(parent, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | FRAME_SUNKEN, 0, 0, 0, 0, 6, 6, 2, 2, 8, 0) {
  // FOX takes the text after the tab as the button's tooltip.
  FXButton* cancel = new FXButton(this, "Cancel procedure\tCancel the mode on top of the mode stack", nullptr, this,
                                  ID_CANCEL_MODE, BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 8, 8, 1, 1);
  KUIAliasMap::instance()->setName(cancel, CANCEL_ALIAS);
  FXLabel* prompt = new FXLabel(this, "No procedure is running", nullptr,
                                LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  // FXLabel's constructor takes no target, so it is set here; without it the label would send no
  // updates to onUpdPrompt.
  prompt->setTarget(this);
  prompt->setSelector(ID_PROMPT);
}

long zorG_PromptArea::onCmdCancelMode(FXObject* sender, FXSelector, void*) {
  // Recorded before the cancel, so the press precedes whatever cancelling sets off.
  KUIActionRecorder::notify(sender, KUIActionRecorder::PRESS);
  mmgG_ModeStack::Instance().CancelTopMode();
  return 1;
}

long zorG_PromptArea::onUpdCancelMode(FXObject* sender, FXSelector, void*) {
  bool running = mmgG_ModeStack::Instance().Depth() > 0;
  sender->handle(this, FXSEL(SEL_COMMAND, running ? FXWindow::ID_ENABLE : FXWindow::ID_DISABLE), nullptr);
  return 1;
}

long zorG_PromptArea::onUpdPrompt(FXObject* sender, FXSelector, void*) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  // The top mode's name is asked for only when the stack has a mode.
  FXString text = stack.Depth() > 0 ? FXString("Running: ") + stack.TopModeName().CStr() : FXString("No procedure is running");
  sender->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE), &text);
  return 1;
}
