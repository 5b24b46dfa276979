/*
 * Writes each choice made in the panel straight into the kernel's offset settings and then adds a
 * line for it to the traffic log. The face list is rebuilt whole by refresh(): at construction,
 * when the kernel reports a model change, and when a GUI update finds another model or part asked
 * for. An item carries its meaning in its text alone: wordsOfItem turns the text back into words,
 * both to take a click and to find the item to select after a rebuild. So the texts refresh()
 * writes and those wordsOfItem reads have to change together.
 */
#include "zorG_OffsetPanel.h"
#include "zorC_TrafficLog.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"
#include "zorK_OffsetProcedure.h"


#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIMessageDialog.h"
#include "values/atr_String.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

FXDEFMAP(zorG_OffsetPanel) zorG_OffsetPanelMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_NO_DIRECTION, zorG_OffsetPanel::onCmdNoDirection),
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_SHARP_EDGES, zorG_OffsetPanel::onCmdSharpEdges),
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_SHARP_ANGLE, zorG_OffsetPanel::onCmdSharpAngle),
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_FACES, zorG_OffsetPanel::onCmdFaces),
    FXMAPFUNC(SEL_UPDATE, zorG_OffsetPanel::ID_FACES, zorG_OffsetPanel::onUpdFaces),
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_PICK_FACES, zorG_OffsetPanel::onCmdPickFaces),
    FXMAPFUNC(SEL_UPDATE, zorG_OffsetPanel::ID_PICK_FACES, zorG_OffsetPanel::onUpdPickFaces),
};

FXIMPLEMENT(zorG_OffsetPanel, FXGroupBox, zorG_OffsetPanelMap, ARRAYNUMBER(zorG_OffsetPanelMap))

const char* const zorG_OffsetPanel::NO_DIRECTION_ALIAS = "No Direction";
const char* const zorG_OffsetPanel::SHARP_EDGES_ALIAS = "Sharp Edges";
const char* const zorG_OffsetPanel::SHARP_ANGLE_ALIAS = "Sharp Angle";
const char* const zorG_OffsetPanel::FACES_ALIAS = "Faces";
const char* const zorG_OffsetPanel::PICK_FACES_ALIAS = "Pick Faces";

namespace {
const FXint FACE_ROWS = 6;
const char* const WHOLE_PART_ITEM = "Whole part";
// Shown with a count behind it, so wordsOfItem compares it once the count is cut off.
const char* const PICKED_ITEM = "Picked faces";

std::string onOff(bool on) { return on ? "on" : "off"; }

// The space and bracket in front are what wordsOfItem searches for to cut the count off again: 4
// labels give " (4)".
std::string countOf(const zorK_ModelDatabase::Region& r) { return " (" + std::to_string(r.labels.size()) + ")"; }

// With 15 digits 30.123456 comes out as typed, where the stream's usual 6 would make it 30.1235; a
// whole 30 stays "30".
std::string degreesText(double degrees) {
  std::ostringstream out;
  out.precision(15);
  out << degrees;
  return out.str();
}
}

zorG_OffsetPanel::zorG_OffsetPanel(FXComposite* parent, zorC_TrafficLog& l, zorK_Kernel& k)
    : FXGroupBox(parent, "Offset selection", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 6, 6, 4, 6, 4,
                 2),
      log(&l),
      kernel(&k) {
  noDirectionButton = buildSetting("Offers no choice of direction", ID_NO_DIRECTION, NO_DIRECTION_ALIAS);
  sharpEdgesButton = buildSetting("Has sharp edges", ID_SHARP_EDGES, SHARP_EDGES_ALIAS);
  FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  new FXLabel(row, "Sharp edge angle:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  sharpAngleField = new FXTextField(row, 6, this, ID_SHARP_ANGLE, TEXTFIELD_NORMAL | TEXTFIELD_REAL | LAYOUT_FILL_X);
  sharpAngleField->setText(degreesText(kernel->offsetSettings().sharpAngle).c_str());
  KUIAliasMap::instance()->setName(sharpAngleField, SHARP_ANGLE_ALIAS);
  partLabel = new FXLabel(this, "Faces to offset:");
  FXVerticalFrame* frame = new FXVerticalFrame(this, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  faceList = new FXList(frame, this, ID_FACES, LIST_BROWSESELECT | LAYOUT_FILL_X | HSCROLLING_OFF);
  faceList->setNumVisible(FACE_ROWS);
  KUIAliasMap::instance()->setName(faceList, FACES_ALIAS);
  pickFacesButton = buildSetting("Pick faces in the view", ID_PICK_FACES, PICK_FACES_ALIAS);
  zorG_OffsetPanel* self = this;
  kernel->addModelListener([self](const zorK_ModelChange&) { self->refresh(); });
  // The listener speaks at later changes alone, so a model that is already there is listed by this
  // call. It needs partLabel and faceList to be made.
  refresh();
}

// The panel is the button's target, so id needs an entry in the message map for a click to reach
// its handler.
FXCheckButton* zorG_OffsetPanel::buildSetting(const char* label, FXSelector id, const char* alias) {
  FXCheckButton* button = new FXCheckButton(this, label, this, id);
  KUIAliasMap::instance()->setName(button, alias);
  return button;
}

long zorG_OffsetPanel::onCmdNoDirection(FXObject*, FXSelector, void*) {
  kernel->offsetSettings().noDirection = noDirectionButton->getCheck() == TRUE;
  log->add(zorC_TrafficLog::settingLine("no-direction", onOff(kernel->offsetSettings().noDirection)));
  return 1;
}

long zorG_OffsetPanel::onCmdSharpEdges(FXObject*, FXSelector, void*) {
  kernel->offsetSettings().sharpEdges = sharpEdgesButton->getCheck() == TRUE;
  log->add(zorC_TrafficLog::settingLine("sharp-edges", onOff(kernel->offsetSettings().sharpEdges)));
  return 1;
}

// degrees is written on success alone, so a caller's value survives a refused text. "30 " is
// taken; "30deg", "-1" and "nan" are not.
bool zorG_OffsetPanel::readAngle(const std::string& text, double& degrees) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtod leaves errno alone when it succeeds, so an ERANGE from an earlier call would otherwise
  // refuse a good number.
  errno = 0;
  const double value = std::strtod(start, &end);
  // end stays at start when there is no number at all, as in an empty field; ERANGE catches one
  // too large for a double, such as 1e999.
  if (end == start || errno == ERANGE) return false;
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(value) || value < 0.0 || value > 180.0) return false;
  degrees = value;
  return true;
}

long zorG_OffsetPanel::onCmdSharpAngle(FXObject*, FXSelector, void*) {
  const std::string text = sharpAngleField->getText().text();
  double degrees = 0;
  // A refused text stays in the field to be mended; the angle in use is the last one taken.
  if (!readAngle(text, degrees)) {
    const std::string message = "The sharp edge angle is a number of degrees from 0 to 180, not \"" + text + "\".";
    // The message goes through "%s" because it holds the typed text, in which a percent sign would
    // otherwise be read as a format.
    KUIMessageDialog::error(getShell(), atr_String::Format("%s", message.c_str()), nullptr, 0);
    return 1;
  }
  kernel->offsetSettings().sharpAngle = degrees;
  // The number is logged, not the text typed: "030" is logged as 30.
  log->add(zorC_TrafficLog::settingLine("sharp-angle", degreesText(degrees)));
  return 1;
}

bool zorG_OffsetPanel::wordsOfItem(const std::string& item, std::vector<std::string>& words) {
  words.clear();
  if (item == WHOLE_PART_ITEM) {
    words = {"part"};
    return true;
  }
  // The last " (" counts, as a name may hold one itself: "set rib (left) (4)" gives the head "set
  // rib (left)". The line shown when there is no part has no " (" in it and is refused here, so a
  // click on it changes nothing.
  const size_t open = item.rfind(" (");
  if (open == std::string::npos || item.empty() || item.back() != ')') return false;
  const std::string head = item.substr(0, open);
  if (head == PICKED_ITEM) {
    words = {"picked"};
    return true;
  }
  for (const char* kind : {"set", "surface"}) {
    const std::string prefix = std::string(kind) + " ";
    // The longer size refuses an item with an empty name.
    if (head.compare(0, prefix.size(), prefix) == 0 && head.size() > prefix.size()) {
      words = {kind, head.substr(prefix.size())};
      return true;
    }
  }
  return false;
}

// Compares words, not texts, so the count plays no part: "set A (4)" and "set A (9)" both match
// set A.
bool zorG_OffsetPanel::itemMatches(const std::string& item, const std::vector<std::string>& words) {
  std::vector<std::string> of;
  return wordsOfItem(item, of) && of == words;
}

long zorG_OffsetPanel::onCmdFaces(FXObject*, FXSelector, void* ptr) {
  // FXList sends the item's index in the pointer itself; it is negative when no item is meant.
  const FXint index = (FXint)(FXival)ptr;
  std::vector<std::string> words;
  if (index < 0 || index >= faceList->getNumItems() || !wordsOfItem(faceList->getItemText(index).text(), words)) return 1;
  zorK_ModelDatabase::Model* model = kernel->currentModel();
  const zorK_ModelDatabase::Part* part = zorK_OffsetProcedure::partFor(*kernel);
  if (!model || !part) return 1;
  zorK_OffsetSettings& settings = kernel->offsetSettings();
  // A choice belongs to one model and part. For another one it starts afresh, so that names and
  // picked faces of the former part are not carried over.
  if (settings.model != model->name || settings.part != part->name) {
    settings.model = model->name;
    settings.part = part->name;
    settings.faces = zorK_OffsetFaces::Choice();
  }
  zorK_OffsetFaces::Choice& choice = settings.faces;
  // A copy, since choice refers to the settings themselves and is changed below.
  const zorK_OffsetFaces::Choice before = choice;
  choice.kind = words[0] == "part"      ? zorK_OffsetFaces::WHOLE_PART
                : words[0] == "set"     ? zorK_OffsetFaces::SET
                : words[0] == "surface" ? zorK_OffsetFaces::SURFACE
                                        : zorK_OffsetFaces::PICKED;
  // Faces picked earlier stay in choice.faces when a set or surface is chosen, so refresh() goes
  // on offering "Picked faces" to return to.
  choice.name = words.size() > 1 ? words[1] : std::string();
  if (choice == before) return 1;
  log->add(zorC_TrafficLog::settingLine("faces", zorK_OffsetFaces::describe(choice)));
  kernel->marksChanged();
  return 1;
}

// The part the offset procedures work on is looked for among the elements: that is done when
// the model changes (its listener) or another model or part is asked for, not at every update.
long zorG_OffsetPanel::onUpdFaces(FXObject*, FXSelector, void*) {
  // Comes before the test below, which reads the listsPart that refresh() sets.
  if (askedFor() != listedFor) refresh();
  if (zorK_OffsetProcedure::running(*kernel) || !listsPart) faceList->disable();
  else faceList->enable();
  return 1;
}

// Serves as a key to compare with listedFor: model Wing and part Rib give "Wing/Rib", no model
// gives an empty text.
std::string zorG_OffsetPanel::askedFor() const {
  const zorK_ModelDatabase::Model* model = kernel->currentModel();
  if (!model) return std::string();
  return model->name + "/" + kernel->nodeSelection().partIn(kernel->model(), model->name);
}

long zorG_OffsetPanel::onCmdPickFaces(FXObject*, FXSelector, void*) {
  kernel->offsetSettings().pickFaces = pickFacesButton->getCheck() == TRUE;
  log->add(zorC_TrafficLog::settingLine("pick-faces", onOff(kernel->offsetSettings().pickFaces)));
  return 1;
}

long zorG_OffsetPanel::onUpdPickFaces(FXObject*, FXSelector, void*) {
  // The check follows the setting, so a change made other than by a click on the button shows too.
  pickFacesButton->setCheck(kernel->offsetSettings().pickFaces ? TRUE : FALSE);
  if (zorK_OffsetProcedure::running(*kernel)) pickFacesButton->disable();
  else pickFacesButton->enable();
  return 1;
}

void zorG_OffsetPanel::refresh() {
  faceList->clearItems();
  zorK_ModelDatabase::Model* model = kernel->currentModel();
  const zorK_ModelDatabase::Part* part = zorK_OffsetProcedure::partFor(*kernel);
  // Noted before the early return below; otherwise a model without a usable part would have its
  // list rebuilt at every GUI update.
  listedFor = askedFor();
  listsPart = part != nullptr;
  if (!part) {
    partLabel->setText("Faces to offset:");
    faceList->appendItem("(no part with shell or solid elements)");
    return;
  }
  partLabel->setText(("Faces to offset in " + part->name + ":").c_str());
  const zorK_OffsetSettings& settings = kernel->offsetSettings();
  // Settings made for another part are not touched here: the list just shows a fresh choice, and
  // onCmdFaces replaces them once the user chooses.
  const bool ours = settings.model == model->name && settings.part == part->name;
  const zorK_OffsetFaces::Choice choice = ours ? settings.faces : zorK_OffsetFaces::Choice();
  faceList->appendItem(WHOLE_PART_ITEM);
  for (const zorK_ModelDatabase::Region& r : part->elementSets) faceList->appendItem(("set " + r.name + countOf(r)).c_str());
  for (const zorK_ModelDatabase::Region& r : part->surfaces) faceList->appendItem(("surface " + r.name + countOf(r)).c_str());
  if (!choice.faces.empty())
    faceList->appendItem((std::string(PICKED_ITEM) + " (" + std::to_string(choice.faces.size()) + ")").c_str());
  // The same words wordsOfItem gives, so that itemMatches can find the item. If the chosen set is
  // gone from the part, none matches and the settings keep their choice.
  const std::vector<std::string> chosen =
      choice.kind == zorK_OffsetFaces::WHOLE_PART ? std::vector<std::string>{"part"}
      : choice.kind == zorK_OffsetFaces::PICKED  ? std::vector<std::string>{"picked"}
      : std::vector<std::string>{choice.kind == zorK_OffsetFaces::SET ? "set" : "surface", choice.name};
  for (FXint i = 0; i < faceList->getNumItems(); ++i)
    if (itemMatches(faceList->getItemText(i).text(), chosen)) {
      // Selecting from code sends no SEL_COMMAND, so onCmdFaces does not run and nothing is
      // logged.
      faceList->setCurrentItem(i);
      faceList->selectItem(i);
      faceList->makeItemVisible(i);
      break;
    }
}
