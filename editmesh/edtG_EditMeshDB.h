#ifndef EDTG_EDITMESHDB_H
#define EDTG_EDITMESHDB_H

#include "toolkit/KUIDataDialog.h"

class KUIIntTarget;
class KUIList;
class edtG_EditMeshForm;
class sesG_CurrentPartProxy;

// The "Edit Mesh" dialog: category radio buttons on the left, the method list of the
// chosen category on the right. Its widgets are bound to the form's targets, so the dialog
// keeps no choice of its own. While it is up it follows the current viewport and offers the
// full or the restricted method set.
class edtG_EditMeshDB : public KUIDataDialog {
  FXDECLARE(edtG_EditMeshDB)
public:
  enum { ID_LAST = KUIDataDialog::ID_LAST };

  // mode is the Edit Mesh form the dialog works for.
  explicit edtG_EditMeshDB(KUIGuiMode* mode);
  ~edtG_EditMeshDB() override;

  // Opens at the default size, whatever size the dialog had before.
  void show() override;
  using KUIDialog::show;

  // Shows the page of the current category and switches the method set when the session
  // calls for it (a switch to the restricted set resets every choice to 1).
  void processUpdates() override;

  // Refills the node and element lists for the form's method set.
  void fillMethodLists();

  FXSwitcher* getMethodSwitcher() const { return methodSwitcher; }

protected:
  edtG_EditMeshDB();

private:
  edtG_EditMeshDB(const edtG_EditMeshDB&) = delete;
  edtG_EditMeshDB& operator=(const edtG_EditMeshDB&) = delete;

  void buildCategoryBox();
  void buildMethodBox();
  KUIList* buildMethodPage(FXint visibleRows, KUIIntTarget* target, const char* alias);
  FXRadioButton* buildCategoryRadio(FXComposite* box, const char* label, FXSelector category, const char* alias);
  static void fillList(KUIList* list, bool restricted, int category);
  bool restrictedSetApplies() const;

  edtG_EditMeshForm* form = nullptr;
  FXSwitcher* methodSwitcher = nullptr;
  FXRadioButton* nodeRadio = nullptr;
  FXRadioButton* elementRadio = nullptr;
  FXRadioButton* meshRadio = nullptr;
  FXRadioButton* refinementRadio = nullptr;
  KUIList* nodeList = nullptr;
  KUIList* elementList = nullptr;
  sesG_CurrentPartProxy* currentPartProxy = nullptr;
};

#endif
