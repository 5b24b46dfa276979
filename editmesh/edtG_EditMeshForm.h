#ifndef EDTG_EDITMESHFORM_H
#define EDTG_EDITMESHFORM_H

#include "toolkit/KUIForm.h"
#include "values/atr_String.h"

class KUIIntTarget;

// The form behind the "Edit Mesh" chooser. It holds the chosen category and the chosen
// method of every category in five integer targets, which the dialog's radio buttons and
// lists show and set, and on commit starts the kernel procedure the choice names.
class edtG_EditMeshForm : public KUIForm {
  FXDECLARE(edtG_EditMeshForm)
public:
  explicit edtG_EditMeshForm(KUIGuiObjectManager* owner);
  ~edtG_EditMeshForm() override;

  // A new Edit Mesh dialog on every call; the toolkit keeps and disposes of it. A dialog
  // that cannot be built is reported to the user (null then).
  KUIDialog* createFirstDialog() override;
  // Starts at most one procedure, then lets the toolkit close the form and returns true. A
  // start that fails is reported to the user and returns false with the chooser left open.
  bool issueCommands() override;

  KUIIntTarget* getCategoryTarget() const { return categoryTarget; }
  KUIIntTarget* getNodeMethodTarget() const { return nodeMethodTarget; }
  KUIIntTarget* getElementMethodTarget() const { return elementMethodTarget; }
  KUIIntTarget* getMeshMethodTarget() const { return meshMethodTarget; }
  KUIIntTarget* getRefinementMethodTarget() const { return refinementMethodTarget; }

  // True while only the restricted method set is offered; the dialog decides it.
  bool hasRestrictedMethods() const { return restrictedMethods; }
  void setRestrictedMethods(bool restricted) { restrictedMethods = restricted; }

protected:
  edtG_EditMeshForm();

private:
  edtG_EditMeshForm(const edtG_EditMeshForm&) = delete;
  edtG_EditMeshForm& operator=(const edtG_EditMeshForm&) = delete;
  // An error for the user: a fixed text with the failure's own message as its argument.
  static void report(FXWindow* owner, const atr_String& text);

  KUIIntTarget* categoryTarget = nullptr;
  KUIIntTarget* nodeMethodTarget = nullptr;
  KUIIntTarget* elementMethodTarget = nullptr;
  KUIIntTarget* meshMethodTarget = nullptr;
  KUIIntTarget* refinementMethodTarget = nullptr;
  bool restrictedMethods = false;
};

#endif
