#include "zorG_OffsetPanel.h"
#include "zorC_TrafficLog.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"

#include "toolkit/KUIAliasMap.h"

#include <string>

FXDEFMAP(zorG_OffsetPanel) zorG_OffsetPanelMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_NO_DIRECTION, zorG_OffsetPanel::onCmdNoDirection),
    FXMAPFUNC(SEL_COMMAND, zorG_OffsetPanel::ID_SHARP_EDGES, zorG_OffsetPanel::onCmdSharpEdges),
    FXMAPFUNC(SEL_UPDATE, zorG_OffsetPanel::ID_REGIONS, zorG_OffsetPanel::onUpdRegions),
};

FXIMPLEMENT(zorG_OffsetPanel, FXGroupBox, zorG_OffsetPanelMap, ARRAYNUMBER(zorG_OffsetPanelMap))

const char* const zorG_OffsetPanel::NO_DIRECTION_ALIAS = "No Direction";
const char* const zorG_OffsetPanel::SHARP_EDGES_ALIAS = "Sharp Edges";
const char* const zorG_OffsetPanel::REGIONS_ALIAS = "Regions";

namespace {
const FXint REGION_ROWS = 6;

std::string onOff(bool on) { return on ? "on" : "off"; }

std::string countOf(const zorK_SampleModel::Region& r) { return " (" + std::to_string(r.labels.size()) + ")"; }
}

zorG_OffsetPanel::zorG_OffsetPanel(FXComposite* parent, zorC_TrafficLog& l, zorK_Kernel& k)
    : FXGroupBox(parent, "Offset selection", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 6, 6, 4, 6, 4,
                 2),
      log(&l),
      kernel(&k) {
  noDirectionButton = buildSetting("Offers no choice of direction", ID_NO_DIRECTION, NO_DIRECTION_ALIAS);
  sharpEdgesButton = buildSetting("Has sharp edges", ID_SHARP_EDGES, SHARP_EDGES_ALIAS);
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

long zorG_OffsetPanel::onUpdRegions(FXObject*, FXSelector, void*) {
  zorK_SampleModel::Model* model = kernel->currentModel();
  if ((model ? model->name : std::string()) != shownModel) refresh();
  return 1;
}

void zorG_OffsetPanel::refresh() {
  regionList->clearItems();
  zorK_SampleModel::Model* model = kernel->currentModel();
  shownModel = model ? model->name : std::string();
  const zorK_SampleModel::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) {
    partLabel->setText("Sets and surfaces:");
    regionList->appendItem("(no part with shell elements)");
    return;
  }
  partLabel->setText(("Sets and surfaces of " + part->name + ":").c_str());
  for (const zorK_SampleModel::Region& r : part->nodeSets) regionList->appendItem(("node set " + r.name + countOf(r)).c_str());
  for (const zorK_SampleModel::Region& r : part->elementSets) regionList->appendItem(("set " + r.name + countOf(r)).c_str());
  for (const zorK_SampleModel::Region& r : part->surfaces) regionList->appendItem(("surface " + r.name + countOf(r)).c_str());
  // The newest at the bottom is the one to see.
  if (regionList->getNumItems() > 0) regionList->makeItemVisible(regionList->getNumItems() - 1);
}
