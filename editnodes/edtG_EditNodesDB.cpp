#include "editnodes/edtG_EditNodesDB.h"
#include "editnodes/edtG_EditNodeCoordsProxy.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "editnodes/edtG_NodeValueCheck.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUIText.h"
#include "toolkit/KUITextField.h"
#include "values/atr_String.h"
#include "values/nex_Exception.h"

#include <exception>
#include <new>

// FOX finds the handler by message type and ID, so a control made below with one of these IDs does
// nothing unless its entry is here.
FXDEFMAP(edtG_EditNodesDB) edtG_EditNodesDBMap[] = {
    FXMAPFUNC(SEL_COMMAND, edtG_EditNodesDB::ID_METHOD, edtG_EditNodesDB::onCmdMethod),
    FXMAPFUNC(SEL_COMMAND, edtG_EditNodesDB::ID_SELECT_CSYS, edtG_EditNodesDB::onCmdSelectCsys),
    FXMAPFUNC(SEL_COMMAND, edtG_EditNodesDB::ID_DISCARD_REPLY, edtG_EditNodesDB::onCmdDiscardReply),
    FXMAPFUNC(SEL_COMMAND, edtG_EditNodesDB::ID_OVERLAP_REPLY, edtG_EditNodesDB::onCmdOverlapReply),
    FXMAPFUNC(SEL_COMMAND, edtG_EditNodesDB::ID_COORD_COMBO, edtG_EditNodesDB::onCmdCoordCombo),
};

FXIMPLEMENT(edtG_EditNodesDB, modG_QCDialog, edtG_EditNodesDBMap, ARRAYNUMBER(edtG_EditNodesDBMap))

bool edtG_EditNodesDB::lastProjectChoice = true;

namespace {
typedef edtG_NodeValueCheck Check;

const FXuint EDIT_NODES_BUTTONS = KUIDialog::BUTTON_OK | KUIDialog::BUTTON_APPLY | KUIDialog::BUTTON_CANCEL;  // 0x43
const FXuint EDIT_NODES_OPTIONS = KUIDialog::OPTION_FIXED_SIZE | KUIDialog::OPTION_NO_CLOSE;                 // 0x0C000000
const FXuint QUESTION_BUTTONS = KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO;                                // 0xA0
const FXint SPACING = 4;
const FXint PAD = 2;

const FXuint FILL_X = LAYOUT_FILL_X;                                            // 0x400
const FXuint METHOD_BOX_OPTIONS = LAYOUT_SIDE_LEFT;                              // 2
const FXuint METHOD_RADIO_OPTIONS = RADIOBUTTON_NORMAL | JUSTIFY_LEFT;           // 0x108000
const FXuint RANGE_FRAME_OPTIONS = LAYOUT_FILL_X | PACK_UNIFORM_WIDTH;           // 0x10400
const FXuint PROJECT_CHECK_OPTIONS = CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y;       // 0x100020
const FXuint HEADER_OPTIONS = PACK_UNIFORM_WIDTH | LAYOUT_FILL_X | LAYOUT_RIGHT | LAYOUT_SIDE_BOTTOM;  // 0x10405
const FXuint CURRENT_LABEL_OPTIONS = LABEL_NORMAL | LAYOUT_FILL_X | LAYOUT_RIGHT | LAYOUT_SIDE_BOTTOM;  // 0x100405
const FXuint CSYS_PACKER_OPTIONS = LAYOUT_RIGHT;                                  // 4
const FXuint SEPARATOR_OPTIONS = SEPARATOR_GROOVE | LAYOUT_FILL_X | LAYOUT_SIDE_BOTTOM;  // 0x8401
const FXuint CSYS_LABEL_OPTIONS = LABEL_NORMAL | LAYOUT_CENTER_Y | LAYOUT_SIDE_LEFT;     // 0x100022
const FXuint SELECT_BUTTON_OPTIONS = BUTTON_NORMAL | LAYOUT_CENTER_Y;                    // 0x106020

const char* const OVERLAP_TEXT =
    "The new coordinates will result in overlapping nodes.\n"
    "To avoid overlapping nodes, you may specify offsets instead of \n"
    "coordinates, or at least one of the coordinates must be left \"As is\".\n"
    "\n"
    "OK to move the nodes to the overlapping position anyway?";
const char* const NO_CSYS_MESSAGE = "There is no coordinate system available for selection.";
const char* const DISCARD_TEXT = "Ok to discard your current changes?";

static_assert(EDIT_NODES_BUTTONS == 0x43 && EDIT_NODES_OPTIONS == 0x0C000000 && QUESTION_BUTTONS == 0xA0,
              "the host's button sets and option word of this dialog");

// The text goes in as an argument of "%s", so a percent sign in it is not taken for a format.
FXString displayed(const char* raw) { return KUIText::display(atr_String::Format("%s", raw).Text()); }

// A font has a nonzero id once it has been created on the display; before that, text widths cannot
// be measured.
bool fontsReady(FXApp* app) { return app->getNormalFont() && app->getNormalFont()->id(); }

// The reply comes as an integer carried in the message's pointer argument, so it is compared as a
// number and not dereferenced.
bool isYes(void* ptr) { return (FXuval)ptr == KUIMessageDialog::REPLY_YES; }

// Tells the user why a request failed; a message that cannot be shown either is dropped,
// never thrown into FOX.
void reportFailure(FXWindow* owner, const char* why) {
  try {
    KUIMessageDialog::error(owner, atr_String::Format("The Edit Nodes request failed:\n%s", why), nullptr, 0);
  } catch (...) {
  }
}

// A handler's work, kept from the event loop: a failure is reported to the user and the
// dialog stays as the failure left it. False when the work failed.
template <class Work>
bool guarded(FXWindow* dialog, Work work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    reportFailure(dialog, e.what());
  } catch (...) {
    reportFailure(dialog, "unknown failure");
  }
  return false;
}
}

// Used by the FOX class registry. It leaves the widget pointers null, which is why several methods
// test methodBox or a row's field first.
edtG_EditNodesDB::edtG_EditNodesDB() = default;

edtG_EditNodesDB::edtG_EditNodesDB(edtG_EditNodesForm* f)
    : modG_QCDialog(f, atr_String::Format("%s", "Edit Nodes"), EDIT_NODES_BUTTONS, EDIT_NODES_OPTIONS, 0, 0, 0, 0),
      form(f) {
  KUIAliasMap::instance()->setPrefix(this, "edtG_EditNodesDB");
  setPeriodicUpdates(false);  // the coordinates follow the query's change notices, not a timer
  // The target sets the check box at each GUI update: it starts from the choice remembered.
  projectTarget = new KUIIntTarget(lastProjectChoice ? 1 : 0);
  // Made before the rows so that it comes ahead of them in the dialog's layout, though the header
  // and coordinate system box are added to it later.
  FXPacker* packer = new FXPacker(this, FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  buildMethodBox(packer);
  for (int row = 1; row <= 3; ++row) buildRow(row);
  buildProjectCheck();
  // Needs the method box, whose font it copies, and the first row, whose field width it measures,
  // so it runs after both are built.
  buildHeader(packer);
  buildCsysBox(packer);
  for (Row& r : rows) {
    r.field->setExpressionEvaluation(true);
    r.combo->setExpressionEvaluation(true);
    // An empty entry is no number: reading it tells the user so.
    r.field->setValueRequired(true);
    r.combo->setValueRequired(true);
  }
  coordsProxy = new edtG_EditNodeCoordsProxy();
  // Registered last: the callback ends in updateVisibility, which tests methodBox alone and then
  // uses the widgets of the rows and headers.
  coordsProxy->Register(&edtG_EditNodesDB::onNodeCoordsChanged, this, false);
}

edtG_EditNodesDB::~edtG_EditNodesDB() {
  // A question left up must not answer a dialog that is gone.
  KUIMessageDialog::withdraw(this);
  // The check button outlives the target by a moment: it must not reach it.
  if (projectCheck) projectCheck->setTarget(nullptr);
  // The proxy and the target have no parent window that would delete them, so the dialog does.
  delete coordsProxy;
  delete projectTarget;
}

void edtG_EditNodesDB::buildMethodBox(FXComposite* packer) {
  methodBox = new KUIRadioBox(packer, atr_String::Format("%s", "Specification method:"), this, ID_METHOD,
                              METHOD_BOX_OPTIONS, 0, 0, 0, 0, 15, 0, 0, 15, 0, 0);
  KUIAliasMap::instance()->setName(methodBox, "Specification Method");
  FXRadioButton* offsets = new FXRadioButton(methodBox, displayed("Offsets"), nullptr, 0, METHOD_RADIO_OPTIONS, 0, 0,
                                             0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(offsets, "Offsets");
  FXRadioButton* coordinates = new FXRadioButton(methodBox, displayed("Coordinates"), nullptr, 0,
                                                 METHOD_RADIO_OPTIONS, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(coordinates, "Coordinates");
  // Button 0 is Offsets and button 1 Coordinates, from the order they were made; onCmdMethod
  // relies on the same numbers.
  methodBox->setCurrentButton(state.values().offsetsMethod ? 0 : 1, FALSE);
}

void edtG_EditNodesDB::buildRow(int row) {
  static const char* const labels[3] = {"1:", "2:", "3:"};
  static const char* const coordAliases[3] = {"Coord 1", "Coord 2", "Coord 3"};
  static const char* const comboAliases[3] = {"Combo 1", "Combo 2", "Combo 3"};
  static const char* const minAliases[3] = {"Min 1", "Min 2", "Min 3"};
  static const char* const maxAliases[3] = {"Max 1", "Max 2", "Max 3"};
  const int i = row - 1;
  Row& r = rows[i];
  FXHorizontalFrame* line = new FXHorizontalFrame(this, FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  // The order of the children sets the page numbers: the field becomes page 0 and the combo box
  // page 1, as resetRow expects.
  r.switcher = new FXSwitcher(line, 0, 0, 0, 0, 0, 0, SPACING, 0, 0);
  r.field = new KUITextField(r.switcher, 17, atr_String::Format("%s", labels[i]), nullptr, 0, KUITEXTFIELD_REAL, 0, 0,
                             0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(r.field, coordAliases[i]);
  r.combo = new KUIComboBox(r.switcher, 14, 2, atr_String::Format("%s", labels[i]), this, ID_COORD_COMBO,
                            KUICOMBOBOX_STATIC, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  // comboChosen, readRow and resetRow depend on these positions: item 0 is "As is", item 1
  // "Specify", and items from 2 on are extra ones they trim.
  r.combo->appendItem(atr_String::Format("%s", "As is"), nullptr);
  r.combo->appendItem(atr_String::Format("%s", "Specify"), nullptr);
  KUIAliasMap::instance()->setName(r.combo, comboAliases[i]);
  FXHorizontalFrame* range = new FXHorizontalFrame(line, RANGE_FRAME_OPTIONS, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  r.minLabel = new FXLabel(range, "", nullptr, FILL_X, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(r.minLabel, minAliases[i]);
  r.maxLabel = new FXLabel(range, "", nullptr, FILL_X, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(r.maxLabel, maxAliases[i]);
}

void edtG_EditNodesDB::buildProjectCheck() {
  projectCheck = new FXCheckButton(this, displayed("Project to geometry"), projectTarget, 0, PROJECT_CHECK_OPTIONS, 0,
                                   0, 0, 0, PAD, PAD, PAD, PAD);
  // Sets the box at once, so it is right even before the first GUI update copies the target's
  // value.
  projectCheck->setCheck(lastProjectChoice ? TRUE : FALSE);
  KUIAliasMap::instance()->setName(projectCheck, "ProjectToGeometry");
}

void edtG_EditNodesDB::buildHeader(FXComposite* packer) {
  // The headers start where the first row's range labels do.
  FXint x = (fontsReady(getApp()) ? rows[0].field->getDefaultWidth() : 0) + SPACING;
  FXHorizontalFrame* header =
      new FXHorizontalFrame(packer, HEADER_OPTIONS, x, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  minimumHeader = new FXLabel(header, displayed("Minimum\\@edtG_EditNodesDB"), nullptr, FILL_X, 0, 0, 0, 0, PAD, PAD,
                              PAD, PAD);
  maximumHeader = new FXLabel(header, displayed("Maximum\\@edtG_EditNodesDB"), nullptr, FILL_X, 0, 0, 0, 0, PAD, PAD,
                              PAD, PAD);
  // Packed from the bottom like the header made before it, so it lands above the Minimum and
  // Maximum headings.
  FXLabel* current = new FXLabel(packer, displayed("Current coordinates"), nullptr, CURRENT_LABEL_OPTIONS, x, 0, 0, 0,
                                 0, 0, 0, 0);
  for (FXLabel* label : {minimumHeader, maximumHeader, current}) label->setFont(methodBox->getFont());
}

void edtG_EditNodesDB::buildCsysBox(FXComposite* packer) {
  FXPacker* box = new FXPacker(packer, CSYS_PACKER_OPTIONS, 0, 0, 0, 0, 60, 0, 0, 10, SPACING, SPACING);
  new FXHorizontalSeparator(box, SEPARATOR_OPTIONS, 0, 0, 0, 0, 1, 1, 0, 0);
  FXHorizontalFrame* line = new FXHorizontalFrame(box, 0, 0, 0, 0, 0, 0, 0, 0, 0, SPACING, SPACING);
  new FXLabel(line, displayed("CSYS:"), nullptr, CSYS_LABEL_OPTIONS, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  csysName = new FXLabel(line, "", nullptr, CSYS_LABEL_OPTIONS, 0, 0, 0, 0, PAD, PAD, PAD, PAD);
  selectButton = new FXButton(line, displayed("Select..."), nullptr, this, ID_SELECT_CSYS, SELECT_BUTTON_OPTIONS, 0, 0,
                              0, 0, PAD, PAD, PAD, PAD);
  KUIAliasMap::instance()->setName(selectButton, "Select");
}

// ---- loading and display ----------------------------------------------------------------

void edtG_EditNodesDB::loadProcedureData() {
  // Cleared before anything can return early, so that once the procedure answers, the next reply
  // is an edit again and not another selection request.
  csysRequested = false;
  if (!form) return;
  omu_PrimTuple data = form->getSavedData();
  // Data the state does not accept leave the rows, the labels and the load counter as they were.
  if (state.loadProcedureData(data) != edtG_NodeEditState::LOADED) return;
  // sendReply and requestCsys compare this counter before and after a send, so it must grow for
  // accepted data only.
  ++loads;
  if (coordsProxy) coordsProxy->followCurrentModel();
  updateVisibility();
  resizeToDefault();
}

void edtG_EditNodesDB::onNodeCoordsChanged(void* data, bool) {
  edtG_EditNodesDB* dialog = static_cast<edtG_EditNodesDB*>(data);
  if (!dialog || !dialog->coordsProxy) return;
  try {
    omu_PrimTuple coords;
    // When the member is missing, coords stays empty and applyNodeCoords ignores it.
    dialog->coordsProxy->getNodeCoords(coords);
    dialog->applyNodeCoords(coords);
  } catch (...) {
    // Called from the event loop: a failed refresh leaves the dialog as it was.
  }
}

void edtG_EditNodesDB::applyNodeCoords(const omu_PrimTuple& coords) {
  if (!state.loadNodeCoords(coords)) return;
  ++loads;
  updateVisibility();
}

// Shows or hides a window and marks its layout for recalculation, so that its neighbours take up
// or give back the space.
void edtG_EditNodesDB::showIf(FXWindow* window, bool visible) {
  if (!window) return;
  if (visible)
    window->show();
  else
    window->hide();
  window->recalc();
}

void edtG_EditNodesDB::updateVisibility() {
  if (!methodBox) return;  // made by the class registry: no widgets
  const edtG_NodeEditState::Values& v = state.values();
  // A two-dimensional model uses rows 1 and 2 only. With a single node the minimum labels carry
  // its coordinates, so the maximum labels and both headings are hidden.
  const bool third = !v.twoDimensional;
  showIf(rows[2].switcher, third);
  showIf(rows[2].minLabel, third);
  showIf(rows[2].maxLabel, third && !v.singleNode);
  showIf(minimumHeader, !v.singleNode);
  showIf(maximumHeader, !v.singleNode);
  showIf(rows[0].maxLabel, !v.singleNode);
  showIf(rows[1].maxLabel, !v.singleNode);
  const char* name = edtG_NodeEditState::csysName(v.csysType, v.assemblyLevel);
  // A live refresh keeps the system: its name is not made again.
  if (name && name != shownCsysName) {
    csysName->setText(displayed(name));
    csysName->recalc();
    shownCsysName = name;
  }
  showIf(projectCheck, !v.projectionUnavailable);
  // Typed entries are replaced here, so an accepted live refresh discards what the user was
  // typing, just as new procedure data do.
  resetRows(true);
}

void edtG_EditNodesDB::resetRows(bool refreshLabels) {
  if (!methodBox) return;
  // The entries a question or an error was about are gone: so are they.
  withdrawMessages();
  // Row 3 is skipped when the state counts two rows; its widgets then keep their old contents
  // while hidden.
  for (int row = 1; row <= state.rowCount(); ++row) resetRow(row, refreshLabels);
}

// Chooses the row's widget from the state, empties the hidden one, and gives the state the value
// the row now starts from.
void edtG_EditNodesDB::resetRow(int row, bool refreshLabels) {
  const int i = row - 1;
  Row& r = rows[i];
  // The widget shown is the one read, until the next reset.
  r.comboShown = state.showsCombo(row);
  if (r.comboShown) {
    r.switcher->setCurrent(1, FALSE);
    // The hidden field is emptied so that an old number does not come back when the row switches
    // to it again.
    r.field->clearValue();
    r.combo->setCurrentItem(0, FALSE);
    r.combo->setText(r.combo->getItemText(0));  // also when item 0 was current already
    r.choice = 0;
    // As choosing "As is" does: read-only, the two fixed items only.
    r.combo->setEditable(FALSE);
    while (r.combo->getNumItems() > 2) r.combo->removeItem(r.combo->getNumItems() - 1);
    // "As is" supplies no number, so zero is stored as the row's starting value.
    state.setRowValue(row, 0.0);
  } else {
    r.switcher->setCurrent(0, FALSE);
    r.combo->clearValue();
    const double reset = state.resetValue(row);
    r.field->setValue(reset);
    // The field may show fewer digits than it was given. The state gets the number read back,
    // because readRow later reads an untouched field the same way; if the reading fails, the reset
    // value itself is used.
    double shown = reset;
    try {
      shown = r.field->getFloatValue();
    } catch (const nex_Exception&) {
    }
    state.setRowValue(row, shown);
  }
  r.switcher->recalc();
  if (!refreshLabels) return;
  const edtG_NodeEditState::Values& v = state.values();
  r.minLabel->setText(edtG_NodeEditState::coordLabel(v.minCoord[i]).Text());
  r.minLabel->recalc();
  r.maxLabel->setText(edtG_NodeEditState::coordLabel(v.maxCoord[i]).Text());
  if (!v.singleNode) r.maxLabel->recalc();
}

long edtG_EditNodesDB::onCmdMethod(FXObject*, FXSelector, void*) {
  guarded(this, [this] {
    // Rows are reset only when the state reports a change. The labels are left, since the nodes'
    // coordinates do not depend on the method.
    if (state.setOffsetsMethod(methodBox->getCurrentButton() == 0)) resetRows(false);
  });
  return 1;
}

long edtG_EditNodesDB::onCmdCoordCombo(FXObject* sender, FXSelector, void*) {
  guarded(this, [this, sender] { comboChosen(sender); });
  return 1;
}

void edtG_EditNodesDB::comboChosen(FXObject* sender) {
  Row* row = nullptr;
  // The sender is matched against the three combo boxes, because they share one message ID.
  for (Row& r : rows)
    if (sender == r.combo) row = &r;
  if (!row) return;
  KUIComboBox* combo = row->combo;
  FXint v = combo->getCurrentItem();
  // Enter in the typed value sends the same item again: that is no choice, and the value stays.
  if (v == row->choice) return;
  // Recorded before the branches below, so a repeated message for this item returns early
  // whichever branch was taken.
  row->choice = v;
  if (v == 0) {
    combo->setEditable(FALSE);
    while (combo->getNumItems() > 2) combo->removeItem(combo->getNumItems() - 1);
    return;
  }
  combo->setEditable(TRUE);
  // "Specify" starts with an empty text to type into; an item from 2 on keeps its own text, ready
  // for editing.
  if (v == 1) combo->setText("");
  // Runs from the end down so that a removal does not shift the items still to be visited. With
  // items 0 to 3 and v = 3, item 3 stays, item 2 goes, and two fixed items plus the chosen one
  // remain.
  for (FXint i = combo->getNumItems() - 1; i >= 2; --i)
    if (i != v) combo->removeItem(i);
}

// ---- reading, validation, reply -----------------------------------------------------------

void edtG_EditNodesDB::readRow(int row, Readings& into) const {
  const int i = row - 1;
  const Row& r = rows[i];
  edtG_NodeEditState::RowEntry& entry = into.entries[i];
  if (!r.field) return;  // made by the class registry: no widgets
  entry.fromCombo = r.comboShown;
  if (r.comboShown && r.combo->getCurrentItem() == 0) return;  // "As is"
  entry.supplied = true;
  try {
    entry.value = r.comboShown ? r.combo->getFloatValue() : r.field->getFloatValue();
  } catch (const nex_Exception& e) {
    into.readable[i] = false;
    into.errors[i] = e.what();
    entry.value = Check::UNREADABLE_VALUE;
  }
}

edtG_EditNodesDB::Readings edtG_EditNodesDB::readRows() const {
  Readings readings;
  for (int row = 1; row <= state.rowCount(); ++row) readRow(row, readings);
  return readings;
}

bool edtG_EditNodesDB::getRowValue(int row, double& value) const {
  Readings readings;
  readRow(row, readings);
  const edtG_NodeEditState::RowEntry& entry = readings.entries[row - 1];
  if (!entry.supplied) return false;
  value = entry.value;
  return true;
}

bool edtG_EditNodesDB::rowValid(int row, const Readings& readings) {
  const int i = row - 1;
  const edtG_NodeEditState::RowEntry& entry = readings.entries[i];
  if (!state.takesPart(row) || !entry.supplied) return true;
  if (!readings.readable[i]) {
    KUIMessageDialog::error(this, atr_String::Format("%s", readings.errors[i].c_str()), nullptr, 0);
    return false;
  }
  const edtG_NodeEditState::Values& v = state.values();
  Check::Verdict verdict = Check::check(v.offsetsMethod, row, v.csysType, entry.value, v.minCoord[i], v.maxCoord[i]);
  if (verdict == Check::VALID) return true;
  KUIMessageDialog::error(this, Check::message(verdict), nullptr, 0);
  return false;
}

bool edtG_EditNodesDB::validateRow(int row) {
  if (!state.takesPart(row)) return true;
  Readings readings;
  readRow(row, readings);
  return rowValid(row, readings);
}

bool edtG_EditNodesDB::rowsValid(const Readings& readings) {
  for (int row = 1; row <= state.rowCount(); ++row)
    if (!rowValid(row, readings)) return false;
  return true;
}

bool edtG_EditNodesDB::isRowChanged(int row) const {
  if (!state.takesPart(row)) return false;
  Readings readings;
  readRow(row, readings);
  return state.isRowChanged(row, readings.entries[row - 1]);
}

bool edtG_EditNodesDB::verifyEdit() { return verifyEdit(readRows()); }

bool edtG_EditNodesDB::verifyEdit(const Readings& readings) {
  if (!rowsValid(readings)) return false;
  if (!state.wouldOverlap(readings.entries)) return true;
  ask(OVERLAP_QUESTION);
  return false;
}

omu_PrimTuple edtG_EditNodesDB::buildReply() {
  if (csysRequested) return edtG_NodeEditState::selectionRequest();
  return replyOf(readRows()).tuple;
}

edtG_EditNodesDB::Reply edtG_EditNodesDB::replyOf(const Readings& readings) const {
  Reply reply;
  if (csysRequested) {
    reply.tuple = edtG_NodeEditState::selectionRequest();
    return reply;
  }
  // No stand-in for an entry that cannot be read ever goes out.
  for (int row = 1; row <= state.rowCount(); ++row)
    if (!readings.readable[row - 1]) throw nex_Exception(readings.errors[row - 1]);
  reply.projectChoice = lastProjectChoice;
  int project = 0;
  if (!state.values().projectionUnavailable && projectTarget) {
    reply.projectChoice = projectTarget->getValue() != 0;
    project = reply.projectChoice ? 1 : 0;
  }
  reply.tuple = state.editReply(readings.entries, project, reply.moved);
  reply.edit = true;
  return reply;
}

// ---- sending ------------------------------------------------------------------------------

// Sends the reply built from readings. Once the kernel has it, the "Project to geometry" choice
// it carried is remembered, and the state the reply built is taken on and the rows and labels
// show it. When the kernel refuses it (throws), the procedure data, the state and the rows stay
// as they were, a commit's dialog comes back, and the failure goes on to the caller. Data the
// procedure sends meanwhile win over the state the reply built and over the dialog's return.
void edtG_EditNodesDB::sendReply(bool apply, const Readings& readings) {
  if (!form) return;
  const Reply reply = replyOf(readings);
  const omu_PrimTuple data = form->procedureData;
  const unsigned long loadsBefore = loads;
  const bool wasShown = shown();
  try {
    form->procedureData = reply.tuple;
    form->sendProcedureData(apply ? modG_QCStepForm::CODE_APPLY : modG_QCStepForm::CODE_COMMIT);
  } catch (...) {
    if (loads == loadsBefore) {
      form->procedureData = data;
      if (wasShown && !shown()) form->reshowDialog();
    }
    throw;
  }
  if (!reply.edit) return;
  lastProjectChoice = reply.projectChoice;
  if (loads != loadsBefore) return;
  state = reply.moved;
  resetRows(true);
}

void edtG_EditNodesDB::requestCsys(bool dropEntries) {
  const bool before = csysRequested;
  const unsigned long loadsBefore = loads;
  csysRequested = true;
  try {
    sendReply(false, Readings());  // the selection request reads no row
  } catch (...) {
    if (loads == loadsBefore) csysRequested = before;
    throw;
  }
  // The typed values go with the request that was sent.
  if (dropEntries && loads == loadsBefore) resetRows(false);
}

// ---- OK, Apply, questions, coordinate-system selection -----------------------------------

long edtG_EditNodesDB::okBtnPressed() {
  applyPending = false;
  bool sent = false;
  guarded(this, [this, &sent] {
    withdrawMessages();
    const Readings readings = readRows();
    if (!verifyEdit(readings)) return;
    sendReply(false, readings);
    sent = true;
  });
  return sent ? 1 : 0;
}

long edtG_EditNodesDB::applyBtnPressed() {
  applyPending = true;
  guarded(this, [this] {
    withdrawMessages();
    const Readings readings = readRows();
    if (verifyEdit(readings)) sendReply(true, readings);
  });
  return 1;
}

void edtG_EditNodesDB::ask(Question which) {
  // Must come before the assignments below, since it clears both asked and question.
  withdrawMessages();
  const bool overlap = which == OVERLAP_QUESTION;
  // The answer arrives later as a command with the given ID, so the code after a call to ask must
  // not count on having it.
  question = KUIMessageDialog::warning(this, atr_String::Format("%s", overlap ? OVERLAP_TEXT : DISCARD_TEXT),
                                       QUESTION_BUTTONS, this, overlap ? ID_OVERLAP_REPLY : ID_DISCARD_REPLY);
  asked = which;
}

void edtG_EditNodesDB::withdrawMessages() {
  // The records are cleared before the box is taken down, so an answer still on its way no longer
  // matches and is dropped by answers.
  asked = NO_QUESTION;
  question = nullptr;
  KUIMessageDialog::withdraw(this);
}

// True only for a Yes to the question now up. A No also uses the question up, so a second message
// from the same box finds NO_QUESTION and is ignored.
bool edtG_EditNodesDB::answers(FXObject* sender, Question which, void* ptr) {
  if (asked != which || !sender || sender != question) return false;  // not the question up now
  asked = NO_QUESTION;
  question = nullptr;
  return isYes(ptr);
}

void edtG_EditNodesDB::shownChanged(bool nowShown) {
  modG_QCDialog::shownChanged(nowShown);
  if (!nowShown) withdrawMessages();
}

long edtG_EditNodesDB::onCmdOverlapReply(FXObject* sender, FXSelector, void* ptr) {
  if (!answers(sender, OVERLAP_QUESTION, ptr)) return 1;
  // Yes finishes the request that asked, with the entries as they are now: each must pass its
  // row's checks again; the overlap itself is what the user agreed to.
  guarded(this, [this] {
    const Readings readings = readRows();
    if (rowsValid(readings)) sendReply(applyPending, readings);
  });
  return 1;
}

long edtG_EditNodesDB::onCmdSelectCsys(FXObject* sender, FXSelector, void*) {
  // A push button of the dialog's own, which no toolkit handler sees: told here.
  KUIObserver::tellButtonPressed(sender);
  guarded(this, [this] {
    withdrawMessages();
    if (!state.values().csysAvailable) {
      KUIMessageDialog::error(this, atr_String::Format("%s", NO_CSYS_MESSAGE), nullptr, 0);
      return;
    }
    for (int row = 1; row <= 3; ++row) {
      if (!isRowChanged(row)) continue;
      ask(DISCARD_QUESTION);
      return;
    }
    requestCsys(false);
  });
  return 1;
}

long edtG_EditNodesDB::onCmdDiscardReply(FXObject* sender, FXSelector, void* ptr) {
  if (!answers(sender, DISCARD_QUESTION, ptr)) return 1;
  // The user agreed to lose the entries, but the rows are reset only after the request has gone
  // out; if sending fails, they keep what was typed.
  guarded(this, [this] { requestCsys(true); });
  return 1;
}
