/*
 * Turns what a person types or chooses in the panel into changes of the kernel's selection and
 * model. A handler looks the entry up in the model of the current viewport, refuses it before
 * anything is stored, or else stores it first and logs it after. A refused text stays in its field
 * until the message is answered, when the fields are set back from the kernel. The kernel holds
 * the choice; the panel itself remembers the model its list was filled for, and an update handler
 * compares that name to notice a switch of viewport or model.
 */
#include "zorG_NodePanel.h"
#include "zorC_TrafficLog.h"
#include "zorC_Words.h"
#include "zorK_Kernel.h"
#include "zorK_NodeGeometry.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/atr_String.h"
#include "session/sesG_SessionState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// The update entry hangs on the CSYS list alone, yet its handler refreshes the Part and Nodes
// fields too, so one comparison of names serves the whole panel.
FXDEFMAP(zorG_NodePanel) zorG_NodePanelMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_PART, zorG_NodePanel::onCmdPart),
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_NODES, zorG_NodePanel::onCmdNodes),
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_CSYS, zorG_NodePanel::onCmdCsys),
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_MOVE, zorG_NodePanel::onCmdMove),
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_DEFINE_CSYS, zorG_NodePanel::onCmdDefineCsys),
    FXMAPFUNC(SEL_COMMAND, zorG_NodePanel::ID_REFUSED, zorG_NodePanel::onCmdRefused),
    FXMAPFUNC(SEL_UPDATE, zorG_NodePanel::ID_CSYS, zorG_NodePanel::onUpdCsys),
};

FXIMPLEMENT(zorG_NodePanel, FXGroupBox, zorG_NodePanelMap, ARRAYNUMBER(zorG_NodePanelMap))

const char* const zorG_NodePanel::PART_ALIAS = "Mesh Part";
const char* const zorG_NodePanel::NODES_ALIAS = "Nodes";
const char* const zorG_NodePanel::CSYS_ALIAS = "CSYS";
const char* const zorG_NodePanel::MOVE_ALIAS = "Move Node";
const char* const zorG_NodePanel::DEFINE_CSYS_ALIAS = "Define CSYS";
const char* const zorG_NodePanel::GLOBAL_ITEM = "Global";

namespace {

// Empty when the session has no viewport under its current name. Callers hand the empty name on to
// the model lookups and treat a model that is not found as a refused entry or an empty list.
std::string currentModelName() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return std::string();
  return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
}

std::string number(double v) { return zorC_TrafficLog::number(v); }
}

zorG_NodePanel::zorG_NodePanel(FXComposite* parent, zorC_TrafficLog& l, zorK_Kernel& k)
    : FXGroupBox(parent, "Node editing", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 6, 6, 4, 6, 4,
                 4),
      log(&l),
      kernel(&k) {
  // The order counts: showChoice writes to the Part and Nodes fields and fillCsysList to the list,
  // so these three must exist before the two calls below.
  partField = buildField("Part:", ID_PART, PART_ALIAS);
  nodesField = buildField("Nodes:", ID_NODES, NODES_ALIAS);
  new FXLabel(this, "Coordinate system:");
  FXVerticalFrame* frame = new FXVerticalFrame(this, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  csysList = new FXList(frame, this, ID_CSYS, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 0, 0, 76);
  KUIAliasMap::instance()->setName(csysList, CSYS_ALIAS);
  fillCsysList();
  showChoice();
  moveField = buildField("Move node:", ID_MOVE, MOVE_ALIAS);
  defineField = buildField("New CSYS:", ID_DEFINE_CSYS, DEFINE_CSYS_ALIAS);
}

// The panel is the field's target under the given id. Without TEXTFIELD_ENTER_ONLY, FOX sends the
// command on Enter and also when the focus leaves an edited field, so a handler can run without
// Enter.
FXTextField* zorG_NodePanel::buildField(const char* label, FXSelector id, const char* alias) {
  FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  new FXLabel(row, label, nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_FIX_WIDTH, 0, 0, 80, 0);
  FXTextField* field = new FXTextField(row, 16, this, id, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  KUIAliasMap::instance()->setName(field, alias);
  return field;
}

// Rebuilds the list from the current model and marks the system in use. It can also write to the
// kernel, since a choice that is not found is dropped. Item 0 stands for the global system, which
// the kernel holds as an empty name.
void zorG_NodePanel::fillCsysList() {
  listedModel = currentModelName();
  csysList->clearItems();
  csysList->appendItem(GLOBAL_ITEM);
  FXint current = 0;
  if (const zorK_ModelDatabase::Model* m = kernel->model().findModel(listedModel))
    for (const zorK_ModelDatabase::Csys& c : m->rootAssembly.csys) {
      FXint index = csysList->appendItem(c.name.c_str());
      if (c.name == kernel->nodeSelection().csys()) current = index;
    }
  // A system the new model lacks is not in use there: the global one is.
  if (current == 0) kernel->nodeSelection().setCsys("");
  // FOX sends no command for these two calls unless asked to notify, so filling the list neither
  // logs a setting nor comes back through onCmdCsys.
  csysList->setCurrentItem(current);
  csysList->selectItem(current);
}

// Another model has other parts and systems: the fields and the list follow it, as the
// mesh view does, so both name the part the kernel edits.
long zorG_NodePanel::onUpdCsys(FXObject*, FXSelector, void*) {
  // FOX asks for updates again and again while idle, so the list is rebuilt only when the name
  // differs. Rebuilding each time would also reset the fields while someone types in them.
  if (currentModelName() != listedModel) {
    fillCsysList();
    showChoice();
  }
  return 1;
}

void zorG_NodePanel::showChoice() {
  partField->setText(shownPart().c_str());
  nodesField->setText(kernel->nodeSelection().shown().c_str());
}

std::string zorG_NodePanel::shownPart() const {
  return kernel->nodeSelection().partIn(kernel->model(), currentModelName());
}

// The kernel is told first, so that the dialogs on screen refresh after it has dealt with the
// change.
void zorG_NodePanel::changed() {
  kernel->hostChanged();
  KUIDataDialog::updateShownDialogs();
}

void zorG_NodePanel::refuse(const std::string& text) {
  // The text goes in as an argument of "%s", because it can quote what was typed, and a percent
  // sign in it would otherwise be read as a format.
  KUIMessageDialog::error(getShell(), atr_String::Format("%s", text.c_str()), this, ID_REFUSED);
}

// All refusals answer to this one id, whichever field caused them, so each field is reset: Part
// and Nodes to the kernel's choice, the other two to empty.
long zorG_NodePanel::onCmdRefused(FXObject*, FXSelector, void*) {
  showChoice();
  moveField->setText("");  // a refused move has nothing to go back to
  defineField->setText("");
  return 1;
}

long zorG_NodePanel::onCmdPart(FXObject*, FXSelector, void*) {
  std::string wanted = partField->getText().text();
  std::string model = currentModelName();
  if (!kernel->model().findPart(model, wanted)) {
    refuse("The model \"" + model + "\" has no part " + zorC_Words::shown(wanted, true) + ".");
    return 1;
  }
  if (wanted == kernel->nodeSelection().part()) return 1;
  kernel->nodeSelection().setPart(wanted);
  // Node labels count within one part, so the choice made on the old part is emptied along with
  // its field.
  kernel->nodeSelection().setNodes({});
  nodesField->setText("");
  log->add(zorC_TrafficLog::settingLine("part", wanted));
  changed();
  return 1;
}

// The field shows the choice as it was typed, or in short (a count of picked nodes): that text
// entered again keeps the choice as it is.
long zorG_NodePanel::onCmdNodes(FXObject*, FXSelector, void*) {
  zorK_NodeSelection& selection = kernel->nodeSelection();
  std::string text = nodesField->getText().text();
  if (text != selection.shown()) {
    std::vector<int> labels;
    std::string model = currentModelName(), error;
    if (!zorK_NodeSelection::parseNodes(text, kernel->model(), model, selection.partIn(kernel->model(), model), labels,
                                        error)) {
      refuse(error);
      return 1;
    }
    // The short text is made from the labels before they are moved into the selection; after the
    // move the vector can no longer be relied on.
    std::string shown = zorK_NodeSelection::shownAs(text, labels);
    selection.setNodes(std::move(labels), std::move(shown));
  }
  // An accepted entry is logged and reported even when the choice stayed the same, unlike a part
  // or a system entered again, which returns early.
  nodesField->setText(selection.shown().c_str());
  log->add(zorC_TrafficLog::settingLine("nodes", selection.shown()));
  kernel->selectionChanged();
  KUIDataDialog::updateShownDialogs();
  return 1;
}

long zorG_NodePanel::onCmdCsys(FXObject*, FXSelector, void*) {
  FXint index = csysList->getCurrentItem();
  if (index < 0) return 1;
  // The global system is told by its place in the list, not by its text, and is stored as an empty
  // name.
  std::string name = index == 0 ? std::string() : std::string(csysList->getItemText(index).text());
  if (name == kernel->nodeSelection().csys()) return 1;
  kernel->nodeSelection().setCsys(name);
  log->add(zorC_TrafficLog::settingLine("csys", name.empty() ? GLOBAL_ITEM : name));
  changed();
  return 1;
}

bool zorG_NodePanel::parseMove(const std::string& text, int& label, double xyz[3], int& count) {
  std::istringstream in(text);
  long l = 0;
  // The bounds keep the label positive and within an int, so the cast below loses nothing.
  if (!(in >> l) || l < 1 || l > 999999999) return false;
  double v[3] = {0, 0, 0};
  int n = 0;
  while (n < 3 && in >> v[n]) ++n;
  std::string rest;
  // At least x and y are needed. The stream is cleared because a failed read of a number blocks
  // further reading, and text still left refuses the entry: "12 1.5 2" gives label 12 and count 2,
  // while "12 1 2 3 4" is refused for its last word. The results are written only past this point.
  if (n < 2 || (in.clear(), in >> rest)) return false;
  label = (int)l;
  for (int i = 0; i < 3; ++i) xyz[i] = v[i];
  count = n;
  return true;
}

// The coordinates are taken as global, whichever system is in use. The node is changed in the
// kernel's model directly, and changed() then reports it.
long zorG_NodePanel::onCmdMove(FXObject*, FXSelector, void*) {
  std::string text = moveField->getText().text();
  int label = 0, count = 0;
  double xyz[3];
  std::string model = currentModelName();
  zorK_ModelDatabase::Model* m = kernel->model().findModel(model);
  std::string partName = kernel->nodeSelection().partIn(kernel->model(), model);
  zorK_ModelDatabase::Part* part = nullptr;
  if (m)
    for (zorK_ModelDatabase::Part& p : m->parts)
      if (p.name == partName) part = &p;
  if (!part || !parseMove(text, label, xyz, count)) {
    refuse("A node is moved with its label and its new x, y and z, not " + zorC_Words::shown(text, true) + ".");
    return 1;
  }
  // Only the coordinates typed are checked, and all of them before the node is touched, so a
  // refused move leaves no half-moved node.
  for (int i = 0; i < count; ++i)
    if (!zorK_ModelDatabase::validCoordinate(xyz[i])) {
      refuse("Node " + std::to_string(label) + " cannot be moved to " + number(xyz[i]) + ". " +
             zorK_ModelDatabase::coordinateRule());
      return 1;
    }
  for (zorK_ModelDatabase::Node& n : part->nodes) {
    if (n.label != label) continue;
    n.x = xyz[0];
    n.y = xyz[1];
    // With two coordinates the node keeps its z: moving (1, 2, 3) with "4 5" gives (4, 5, 3). On a
    // two-dimensional part a typed z is checked above but not stored.
    if (count == 3 && part->dimensions != 2) n.z = xyz[2];
    std::string at = number(n.x) + ", " + number(n.y) + (part->dimensions == 2 ? "" : ", " + number(n.z));
    log->add(zorC_TrafficLog::settingLine("node", std::to_string(label) + " of " + partName + " to (" + at + ")"));
    changed();
    return 1;
  }
  refuse("The part \"" + partName + "\" has no node " + std::to_string(label) + ".");
  return 1;
}

// Fills the list without comparing names, because another file may hold a model of the same name
// with other systems, which onUpdCsys would not notice.
void zorG_NodePanel::followSelection() {
  partField->setText(kernel->nodeSelection().partIn(kernel->model(), currentModelName()).c_str());
  nodesField->setText(kernel->nodeSelection().shown().c_str());
  fillCsysList();
}

bool zorG_NodePanel::parseCsys(const std::string& text, zorK_ModelDatabase::Csys& out) {
  std::istringstream in(text);
  std::string name, kind, rest;
  // The axes start as the global x and y. Reading at the end of the text leaves them untouched, so
  // an entry without axes keeps these values.
  double origin[3], axes[6] = {1, 0, 0, 0, 1, 0};
  if (!(in >> name >> kind >> origin[0] >> origin[1] >> origin[2])) return false;
  int more = 0;
  while (more < 6 && in >> axes[more]) ++more;
  // Axes come as all six numbers or none: "A cylindrical 0 0 0 1 0 0" stops at three and is
  // refused.
  if ((more != 0 && more != 6) || (in.clear(), in >> rest)) return false;
  double unit[3][3];
  for (double v : axes)
    if (!std::isfinite(v)) return false;
  // The unit axes are worked out only to see whether the two directions span a system; what is
  // stored below are the directions as typed, not normalised.
  if (!zorK_NodeGeometry::axesOf(axes, axes + 3, unit)) return false;
  const struct {
    const char* word;
    zorK_ModelDatabase::CsysKind kind;
  } kinds[] = {{"cartesian", zorK_ModelDatabase::CARTESIAN},
               {"cylindrical", zorK_ModelDatabase::CYLINDRICAL},
               {"spherical", zorK_ModelDatabase::SPHERICAL}};
  for (const auto& k : kinds) {
    // The kind must match letter for letter, so "Cartesian" falls through to the refusal at the
    // end. The output is filled only once all checks have passed.
    if (kind != k.word) continue;
    for (double v : origin)
      if (!std::isfinite(v)) return false;
    out.name = name;
    out.kind = k.kind;
    for (int i = 0; i < 3; ++i) {
      out.origin[i] = origin[i];
      out.axis1[i] = axes[i];
      out.plane12[i] = axes[3 + i];
    }
    return true;
  }
  return false;
}

long zorG_NodePanel::onCmdDefineCsys(FXObject*, FXSelector, void*) {
  std::string text = defineField->getText().text();
  zorK_ModelDatabase::Csys csys;
  zorK_ModelDatabase::Model* m = kernel->model().findModel(currentModelName());
  if (!m || !parseCsys(text, csys)) {
    refuse("A coordinate system is defined by its name, its kind (cartesian, cylindrical or spherical), its "
           "origin x y z and, if its axes are not the global ones, its 1-axis and a direction in its 1-2 plane, "
           "not " + zorC_Words::shown(text, true) + ".");
    return 1;
  }
  // Systems are chosen and found again by name, so a second one of the same name could not be told
  // from the first.
  for (const zorK_ModelDatabase::Csys& c : m->rootAssembly.csys)
    if (c.name == csys.name) {
      refuse("The model \"" + m->name + "\" has a coordinate system " + zorC_Words::shown(csys.name, true) +
             " already.");
      return 1;
    }
  m->rootAssembly.csys.push_back(csys);
  const char* kind = csys.kind == zorK_ModelDatabase::CARTESIAN ? "cartesian"
                     : csys.kind == zorK_ModelDatabase::CYLINDRICAL ? "cylindrical" : "spherical";
  auto triple = [](const double v[3]) { return "(" + number(v[0]) + ", " + number(v[1]) + ", " + number(v[2]) + ")"; };
  std::string axes;
  const double globalX[3] = {1, 0, 0}, globalY[3] = {0, 1, 0};
  // The axes are logged only when they differ from the global ones, by exact comparison: "1 0 0 0
  // 1 0" is left out, while "2 0 0 0 1 0" is logged although it points the same way.
  if (!std::equal(csys.axis1, csys.axis1 + 3, globalX) || !std::equal(csys.plane12, csys.plane12 + 3, globalY))
    axes = ", 1-axis " + triple(csys.axis1) + ", 1-2 plane towards " + triple(csys.plane12);
  log->add(zorC_TrafficLog::settingLine("new csys", csys.name + " " + kind + " at " + triple(csys.origin) + axes));
  // The new system joins the list but is not put into use; the current choice is marked again.
  fillCsysList();
  return 1;
}
