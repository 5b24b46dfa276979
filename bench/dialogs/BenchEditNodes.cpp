// The Edit Nodes dialog, with several nodes that differ in every coordinate, a cylindrical
// system and projection offered, against the same tree in bare FOX: the action row (OK, Apply,
// Cancel) and its separator, the method box with two radio buttons, three rows (a switcher
// with a labelled text field and a labelled combo box of two items, two range labels), the
// check box, the header, the current coordinates label and the coordinate-system box.
#include "BenchDialogPair.h"
#include "BenchModule.h"

#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"

#include "toolkit/KUIApp.h"
#include "values/omu_PrimTuple.h"

namespace {

class FoxEditNodes : public FXDialogBox {
public:
  FoxEditNodes()
      : FXDialogBox(KUIApp::getKUIApp()->getDialogOwner(), "Edit Nodes", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 8, 8, 8,
                    8, 4, 4),
        project(1) {
    projectTarget.connect(project);
    FXHorizontalFrame* actions = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0,
                                                       0, 0, 0, 0, 0, 4, 0, 8, 0);
    new FXHorizontalSeparator(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | SEPARATOR_GROOVE);
    bool first = true;
    for (const char* label : {"OK", "Apply", "Cancel"}) {
      new FXButton(actions, label, nullptr, this, ID_ACCEPT,
                   BUTTON_NORMAL | LAYOUT_CENTER_X | (first ? BUTTON_DEFAULT | BUTTON_INITIAL : 0), 0, 0, 0, 0, 12, 12,
                   2, 2);
      first = false;
    }
    FXPacker* packer = new FXPacker(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXGroupBox* methods = new FXGroupBox(packer, "Specification method:", LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 15, 0, 0, 15, 0, 0);
    new FXRadioButton(methods, "Offsets", nullptr, 0, RADIOBUTTON_NORMAL | JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXRadioButton(methods, "Coordinates", nullptr, 0, RADIOBUTTON_NORMAL | JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    row(this, 0, "1:", "1", "4");
    row(this, 1, "2:", "2", "5");
    row(this, 2, "3:", "3", "6");
    new FXCheckButton(this, "Project to geometry", &projectTarget, FXDataTarget::ID_VALUE,
                      CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
    FXHorizontalFrame* header = new FXHorizontalFrame(packer, PACK_UNIFORM_WIDTH | LAYOUT_FILL_X | LAYOUT_RIGHT |
                                                                  LAYOUT_SIDE_BOTTOM, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(header, "Minimum", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(header, "Maximum", nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(packer, "Current coordinates", nullptr, LABEL_NORMAL | LAYOUT_FILL_X | LAYOUT_RIGHT | LAYOUT_SIDE_BOTTOM,
                0, 0, 0, 0, 0, 0, 0, 0);
    FXPacker* csys = new FXPacker(packer, LAYOUT_RIGHT, 0, 0, 0, 0, 60, 0, 0, 10, 4, 4);
    new FXHorizontalSeparator(csys, SEPARATOR_GROOVE | LAYOUT_FILL_X | LAYOUT_SIDE_BOTTOM, 0, 0, 0, 0, 1, 1, 0, 0);
    FXHorizontalFrame* line = new FXHorizontalFrame(csys, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(line, "CSYS:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(line, "Local cylindrical", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 2, 2,
                2, 2);
    new FXButton(line, "Select...", nullptr, nullptr, 0, BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
  }

  // The entries as the module's dialog fills them from the procedure's data: offset 0 in each
  // row's field, and the hidden combo box's entry empty.
  void fill() {
    for (int i = 0; i < 3; ++i) {
      fields[i]->setText("0");
      combos[i]->setText("");
    }
  }

private:
  // One coordinate's row, with the range of the nodes' coordinates.
  void row(FXComposite* dialog, int i, const char* label, const char* minimum, const char* maximum) {
    FXHorizontalFrame* line = new FXHorizontalFrame(dialog, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    FXSwitcher* switcher = new FXSwitcher(line, 0, 0, 0, 0, 0, 0, 4, 0, 0);
    FXHorizontalFrame* field = new FXHorizontalFrame(switcher, 0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    new FXLabel(field, label, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    fields[i] = new FXTextField(field, 17, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
    FXHorizontalFrame* choice = new FXHorizontalFrame(switcher, 0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0);
    new FXLabel(choice, label, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXComboBox* combo = new FXComboBox(choice, 14, nullptr, 0,
                                       COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK | LAYOUT_CENTER_Y | LAYOUT_FILL_X);
    combo->setNumVisible(2);
    combo->appendItem("As is");
    combo->appendItem("Specify");
    combos[i] = combo;
    FXHorizontalFrame* range = new FXHorizontalFrame(line, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    new FXLabel(range, minimum, nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
    new FXLabel(range, maximum, nullptr, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  }

  FXint project;
  FXDataTarget projectTarget;
  FXTextField* fields[3] = {};
  FXComboBox* combos[3] = {};
};

class EditNodesPair : public BenchDialogPair {
public:
  // The form holds the procedure's data, as after the kernel put it there.
  void reset() override {
    edtG_EditNodesForm* form = BenchModule::up().getEditNodesForm();
    if (form->isActive()) form->deactivate();
    form->unpackageUserData(BenchModule::editNodesData());
  }
  FXDialogBox* buildModule() override { return new edtG_EditNodesDB(BenchModule::up().getEditNodesForm()); }
  FXDialogBox* buildFox() override { return new FoxEditNodes; }
  // As the form does before it hands the dialog to the toolkit: the data loaded.
  void handModule(FXDialogBox* dialog) override { static_cast<edtG_EditNodesDB*>(dialog)->loadProcedureData(); }
  void handFox(FXDialogBox* dialog) override { static_cast<FoxEditNodes*>(dialog)->fill(); }
};

}  // namespace

ZOR_DIALOG_PAIR(EditNodes, EditNodesPair);
