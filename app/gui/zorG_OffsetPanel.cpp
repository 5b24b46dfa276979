#include "zorG_OffsetPanel.h"
#include "zorC_TrafficLog.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"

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
    FXMAPFUNC(SEL_UPDATE, zorG_OffsetPanel::ID_REGIONS, zorG_OffsetPanel::onUpdRegions),
};

FXIMPLEMENT(zorG_OffsetPanel, FXGroupBox, zorG_OffsetPanelMap, ARRAYNUMBER(zorG_OffsetPanelMap))

const char* const zorG_OffsetPanel::NO_DIRECTION_ALIAS = "No Direction";
const char* const zorG_OffsetPanel::SHARP_EDGES_ALIAS = "Sharp Edges";
const char* const zorG_OffsetPanel::SHARP_ANGLE_ALIAS = "Sharp Angle";
const char* const zorG_OffsetPanel::REGIONS_ALIAS = "Regions";

namespace {
const FXint REGION_ROWS = 6;

std::string onOff(bool on) { return on ? "on" : "off"; }

std::string countOf(const zorK_ModelDatabase::Region& r) { return " (" + std::to_string(r.labels.size()) + ")"; }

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
  partLabel = new FXLabel(this, "Sets and surfaces:");
  FXVerticalFrame* frame = new FXVerticalFrame(this, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  regionList = new FXList(frame, this, ID_REGIONS, LIST_SINGLESELECT | LAYOUT_FILL_X | HSCROLLING_OFF);
  regionList->setNumVisible(REGION_ROWS);
  KUIAliasMap::instance()->setName(regionList, REGIONS_ALIAS);
  zorG_OffsetPanel* self = this;
  kernel->addModelListener([self]() { self->refresh(); });
  refresh();
}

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

bool zorG_OffsetPanel::readAngle(const std::string& text, double& degrees) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(start, &end);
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
    KUIMessageDialog::error(getShell(), atr_String::Format("%s", message.c_str()), nullptr, 0);
    return 1;
  }
  kernel->offsetSettings().sharpAngle = degrees;
  log->add(zorC_TrafficLog::settingLine("sharp-angle", degreesText(degrees)));
  return 1;
}

long zorG_OffsetPanel::onUpdRegions(FXObject*, FXSelector, void*) {
  zorK_ModelDatabase::Model* model = kernel->currentModel();
  if ((model ? model->name : std::string()) != shownModel) refresh();
  return 1;
}

void zorG_OffsetPanel::refresh() {
  regionList->clearItems();
  zorK_ModelDatabase::Model* model = kernel->currentModel();
  shownModel = model ? model->name : std::string();
  const zorK_ModelDatabase::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) {
    partLabel->setText("Sets and surfaces:");
    regionList->appendItem("(no part with shell or solid elements)");
    return;
  }
  partLabel->setText(("Sets and surfaces of " + part->name + ":").c_str());
  for (const zorK_ModelDatabase::Region& r : part->nodeSets) regionList->appendItem(("node set " + r.name + countOf(r)).c_str());
  for (const zorK_ModelDatabase::Region& r : part->elementSets) regionList->appendItem(("set " + r.name + countOf(r)).c_str());
  for (const zorK_ModelDatabase::Region& r : part->surfaces) regionList->appendItem(("surface " + r.name + countOf(r)).c_str());
  // The newest at the bottom is the one to see.
  if (regionList->getNumItems() > 0) regionList->makeItemVisible(regionList->getNumItems() - 1);
}
