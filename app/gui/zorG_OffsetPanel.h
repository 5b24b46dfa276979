#ifndef ZORG_OFFSETPANEL_H
#define ZORG_OFFSETPANEL_H

#include <fx.h>

#include <string>

class zorC_TrafficLog;
class zorK_Kernel;

// What the offset procedures see of the selection, and what they made: two settings of the
// selection (no choice of direction, sharp edges), each change logged as "set ...", and the
// list of the sets and surfaces of the part they offset, which follows the model (at once
// after a procedure changed it, and at the next GUI update when another model is current).
//
// Alias names (under the main window's prefix): "No Direction", "Sharp Edges", "Regions".
class zorG_OffsetPanel : public FXGroupBox {
  FXDECLARE(zorG_OffsetPanel)
public:
  enum { ID_NO_DIRECTION = FXGroupBox::ID_LAST, ID_SHARP_EDGES, ID_REGIONS, ID_LAST };

  static const char* const NO_DIRECTION_ALIAS;
  static const char* const SHARP_EDGES_ALIAS;
  static const char* const REGIONS_ALIAS;

  zorG_OffsetPanel(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);

  long onCmdNoDirection(FXObject*, FXSelector, void*);
  long onCmdSharpEdges(FXObject*, FXSelector, void*);
  long onUpdRegions(FXObject*, FXSelector, void*);

  // Lists the sets and surfaces of the part the offset procedures work on, again.
  void refresh();
  FXList* getRegionList() const { return regionList; }

protected:
  zorG_OffsetPanel() = default;

private:
  FXCheckButton* buildSetting(const char* label, FXSelector id, const char* alias);

  zorC_TrafficLog* log = nullptr;
  zorK_Kernel* kernel = nullptr;
  FXCheckButton* noDirectionButton = nullptr;
  FXCheckButton* sharpEdgesButton = nullptr;
  FXLabel* partLabel = nullptr;
  FXList* regionList = nullptr;
  std::string shownModel;  // the model whose names the list shows
};

#endif
