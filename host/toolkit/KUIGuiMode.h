#ifndef KUIGUIMODE_H
#define KUIGUIMODE_H

#include <fx.h>

#include <vector>

class KUIDialog;
class KUIDataDialog;

// Something a dialog works for: its commits and cancels go to the mode.
// The data dialogs working for a mode sign on when they are made and off when they are
// deleted, whoever deletes them, so the mode never keeps a pointer to a dialog that is gone;
// a mode that goes first tells its dialogs.
class KUIGuiMode : public FXObject {
  FXDECLARE_ABSTRACT(KUIGuiMode)
public:
  ~KUIGuiMode() override;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
  // The user committed dialog (OK, or Apply when apply is true); false keeps it open.
  virtual bool commit(KUIDialog* dialog, bool apply) = 0;
  virtual long cancel(FXObject* sender, FXSelector sel) = 0;

  void dialogMade(KUIDataDialog* dialog);
  void dialogDeleted(KUIDataDialog* dialog);

protected:
  KUIGuiMode();
  // dialog is being deleted: drop every pointer kept to it.
  virtual void dialogGone(KUIDialog* dialog);

private:
  std::vector<KUIDataDialog*> workers;
};

#endif
