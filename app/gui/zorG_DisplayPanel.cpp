/*
 * Builds the group box of widgets that show and set what the session's current viewport displays,
 * and carries their commands into the session state. A command handler takes the widget's value,
 * writes it to the session, logs it as a setting and then calls sessionChanged, so the dialogs
 * refreshed there find the new value in place. The other way round, followSession copies the
 * session's values back into the widgets. The model database is asked only whether an entered name
 * exists.
 */
#include "zorG_DisplayPanel.h"
#include "zorC_TrafficLog.h"
#include "zorC_Words.h"
#include "zorK_ModelDatabase.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDataDialog.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/atr_String.h"
#include "session/sesG_SessionState.h"


FXDEFMAP(zorG_DisplayPanel) zorG_DisplayPanelMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_DisplayPanel::ID_DISPLAY, zorG_DisplayPanel::onCmdDisplay),
    FXMAPFUNC(SEL_COMMAND, zorG_DisplayPanel::ID_ORPHAN_MESH, zorG_DisplayPanel::onCmdOrphanMesh),
    FXMAPFUNC(SEL_COMMAND, zorG_DisplayPanel::ID_MODEL, zorG_DisplayPanel::onCmdModel),
    FXMAPFUNC(SEL_COMMAND, zorG_DisplayPanel::ID_MODEL_REJECTED, zorG_DisplayPanel::onCmdModelRejected),
};

FXIMPLEMENT(zorG_DisplayPanel, FXGroupBox, zorG_DisplayPanelMap, ARRAYNUMBER(zorG_DisplayPanelMap))

const char* const zorG_DisplayPanel::ORPHAN_MESH_ALIAS = "Orphan Mesh";
const char* const zorG_DisplayPanel::MODEL_ALIAS = "Model";

const std::vector<std::string>& zorG_DisplayPanel::displayTypes() {
  // A type's place in this list is its radio button's number less one, so a type put in the middle
  // renumbers those after it. "None" has to stay last, since displayValueOf gives the last button
  // to a type it does not find.
  static const std::vector<std::string> types = {"Part", "Assembly", "Sketch", "Results", "Plot", "None"};
  return types;
}

namespace {

// Radio button n (from 1) stands for display type n - 1.
FXint displayValueOf(const std::string& type) {
  // Names are compared exactly: "Part" gives 1, "Sketch" gives 3, and a name that is not in the
  // list falls through to 6.
  for (size_t i = 0; i < zorG_DisplayPanel::displayTypes().size(); ++i)
    if (zorG_DisplayPanel::displayTypes()[i] == type) return static_cast<FXint>(i) + 1;
  return static_cast<FXint>(zorG_DisplayPanel::displayTypes().size());  // anything else displays nothing
}

std::string currentModelName() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  // The current viewport may have no context. ConstGet is reached only when there is one;
  // otherwise the name is empty and the model field shows blank.
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return std::string();
  return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
}
}

zorG_DisplayPanel::zorG_DisplayPanel(FXComposite* parent, zorC_TrafficLog& l, const zorK_ModelDatabase& m)
    : FXGroupBox(parent, "Current viewport", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 6, 6, 4, 6, 4,
                 2),
      log(&l),
      model(&m) {
  // The order of these calls is the order of the rows, top to bottom.
  buildDisplayChoice();
  buildPartFlag();
  buildModelField();
}

// The target is no child window, so FOX does not delete it with the panel as it does the labels,
// buttons and field.
zorG_DisplayPanel::~zorG_DisplayPanel() { delete displayTarget; }

void zorG_DisplayPanel::buildDisplayChoice() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  // Must exist before the radio buttons, which are given it as their target. It starts with the
  // session's type.
  displayTarget = new KUIIntTarget(displayValueOf(session.DisplayedType().Str()), this, ID_DISPLAY);
  new FXLabel(this, "Displays:");
  FXMatrix* types = new FXMatrix(this, 3, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 12, 2, 0, 2, 8, 2);
  for (size_t i = 0; i < displayTypes().size(); ++i) {
    // The selector is the button's number, counted from 1 as in displayValueOf.
    FXRadioButton* radio = new FXRadioButton(types, displayTypes()[i].c_str(), displayTarget, (FXSelector)(i + 1));
    KUIAliasMap::instance()->setName(radio, displayTypes()[i].c_str());
  }
}

void zorG_DisplayPanel::buildPartFlag() {
  orphanMeshButton = new FXCheckButton(this, "Current part is an orphan mesh", this, ID_ORPHAN_MESH);
  orphanMeshButton->setCheck(sesG_SessionState::Instance().CurrentPartIsOrphanMesh());
  KUIAliasMap::instance()->setName(orphanMeshButton, ORPHAN_MESH_ALIAS);
}

void zorG_DisplayPanel::buildModelField() {
  FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 2, 0, 4, 0);
  new FXLabel(row, "Model:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  modelField = new FXTextField(row, 16, this, ID_MODEL, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  modelField->setText(currentModelName().c_str());
  KUIAliasMap::instance()->setName(modelField, MODEL_ALIAS);
}

long zorG_DisplayPanel::onCmdDisplay(FXObject*, FXSelector, void*) {
  FXint value = displayTarget->getValue();
  // Only 1 to 6 index a type below; for another value the session stays as it is. Returning 1
  // tells FOX the message was handled.
  if (value < 1 || value > (FXint)displayTypes().size()) return 1;
  const std::string& type = displayTypes()[value - 1];
  sesG_SessionState::Instance().SetDisplayedType(cow_String(type));
  log->add(zorC_TrafficLog::settingLine("display", type));
  sessionChanged();
  return 1;
}

long zorG_DisplayPanel::onCmdOrphanMesh(FXObject*, FXSelector, void*) {
  // A FOX check button can also be in the state MAYBE, which counts as off here.
  bool orphan = orphanMeshButton->getCheck() == TRUE;
  sesG_SessionState::Instance().SetCurrentPartIsOrphanMesh(orphan);
  log->add(zorC_TrafficLog::settingLine("orphan-mesh", orphan ? "on" : "off"));
  sessionChanged();
  return 1;
}

long zorG_DisplayPanel::onCmdModel(FXObject*, FXSelector, void*) {
  std::string current = currentModelName();
  std::string wanted = modelField->getText().text();
  // The same name entered again is neither logged nor sent on to the dialogs.
  if (wanted == current) return 1;
  if (!model->findModel(wanted)) {
    // The entry stays for the person to read with the message; it goes back when they answer.
    // A long entry is cut in the message: X cannot draw a label of a megabyte.
    KUIMessageDialog::error(getShell(),
                            atr_String::Format("There is no model \"%s\" in this session.",
                                               zorC_Words::shortened(wanted).c_str()),
                            this, ID_MODEL_REJECTED);
    return 1;
  }
  sesG_SessionState::Instance().SetModelName(cow_String(wanted));
  log->add(zorC_TrafficLog::settingLine("model", wanted));
  sessionChanged();
  return 1;
}

long zorG_DisplayPanel::onCmdModelRejected(FXObject*, FXSelector, void*) {
  // The name is read from the session again, not kept from the time of the rejected entry, so the
  // field shows the model current when the message is answered.
  modelField->setText(currentModelName().c_str());
  return 1;
}

// The data dialogs that are up follow the session now, not at their next tick.
void zorG_DisplayPanel::sessionChanged() { KUIDataDialog::updateShownDialogs(); }

void zorG_DisplayPanel::followSession() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  modelField->setText(currentModelName().c_str());
  displayTarget->setValue(displayValueOf(session.DisplayedType().Str()));
  orphanMeshButton->setCheck(session.CurrentPartIsOrphanMesh());
}
