#ifndef KUIGUIMODE_H
#define KUIGUIMODE_H

#include <fx.h>

class KUIDialog;

// Something a dialog works for: its commits and cancels go to the mode.
class KUIGuiMode : public FXObject {
  FXDECLARE_ABSTRACT(KUIGuiMode)
public:
  ~KUIGuiMode() override;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
  // The user committed dialog (OK, or Apply when apply is true); false keeps it open.
  virtual bool commit(KUIDialog* dialog, bool apply) = 0;
  virtual long cancel(FXObject* sender, FXSelector sel) = 0;
protected:
  KUIGuiMode();
};

#endif
