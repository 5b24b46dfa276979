#ifndef KUIFORM_H
#define KUIFORM_H

#include "toolkit/KUIGuiMode.h"

#include <vector>

class KUIGuiObjectManager;

// A form: activated by a menu entry, a tool button (message identifier 0) or by name,
// it shows the dialog createFirstDialog returns; a commit runs issueCommands.
// Dialogs the form made and no longer shows are deleted when the form shows another one
// (unless the form keeps its closed dialogs for reuse), and all of them by destroyDialogs.
class KUIForm : public KUIGuiMode {
  FXDECLARE_ABSTRACT(KUIForm)
public:
  ~KUIForm() override;

  long onCmdActivate(FXObject*, FXSelector, void*);

  void activate() override;
  void deactivate() override;
  bool commit(KUIDialog* dialog, bool apply) override;
  long cancel(FXObject* sender, FXSelector sel) override;

  virtual bool issueCommands();
  virtual KUIDialog* createFirstDialog() = 0;
  virtual KUIDialog* getNextDialog(KUIDialog* previous);

  // Shows dialog (one of this form's) again as it is: no new start, createFirstDialog is not
  // asked. For a dialog the form's own work took down, such as a commit the kernel refused.
  void reshow(KUIDialog* dialog);
  // Closes the form after a commit that asks for it (OK, not Apply).
  void deactivateIfNeeded();
  void destroyDialogs();

  bool isActive() const { return active; }
  KUIDialog* currentDialog() const { return current; }
  int dialogCount() const { return static_cast<int>(dialogs.size()); }
  KUIGuiObjectManager* getOwner() const { return owner; }

  // Forms that exist now.
  static int liveCount();

  // Called by the owner when it goes first.
  void ownerGone() { owner = nullptr; }

protected:
  KUIForm();
  explicit KUIForm(KUIGuiObjectManager* owner);
  // Takes the dialog out of the list, whoever deletes it; a derived form that keeps its
  // own pointer to a dialog clears it here too and calls this.
  void dialogGone(KUIDialog* dialog) override;
  // True for a form that reuses each dialog it made: its closed dialogs stay until destroyDialogs.
  virtual bool keepsClosedDialogs() const;

private:
  void disposeClosedDialogs(KUIDialog* keep);
  // The dialog up as the form's current one, raised when it was up already.
  void showDialog(KUIDialog* dialog);

  KUIGuiObjectManager* owner = nullptr;
  std::vector<KUIDialog*> dialogs;
  KUIDialog* current = nullptr;
  bool active = false;
  bool applying = false;
};

#endif
