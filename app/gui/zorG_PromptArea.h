#ifndef ZORG_PROMPTAREA_H
#define ZORG_PROMPTAREA_H

#include <fx.h>

// The strip below the main window's work area: which mode is on top of the mode stack, and
// a button that cancels it (alias name "Cancel Procedure", enabled while a mode runs).
class zorG_PromptArea : public FXHorizontalFrame {
  FXDECLARE(zorG_PromptArea)
public:
  enum { ID_CANCEL_MODE = FXHorizontalFrame::ID_LAST, ID_PROMPT, ID_LAST };
  static const char* const CANCEL_ALIAS;

  explicit zorG_PromptArea(FXComposite* parent);

  long onCmdCancelMode(FXObject*, FXSelector, void*);
  long onUpdCancelMode(FXObject*, FXSelector, void*);
  long onUpdPrompt(FXObject*, FXSelector, void*);

protected:
  zorG_PromptArea() = default;
};

#endif
