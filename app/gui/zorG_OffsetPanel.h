#ifndef ZORG_OFFSETPANEL_H
#define ZORG_OFFSETPANEL_H

#include <fx.h>

#include <string>

class zorC_TrafficLog;
class zorK_Kernel;

// What the offset procedures see of the selection, and what they made: two settings of the
// selection (no choice of direction, sharp edges), which force the flags the procedures find
// themselves, the angle beyond which an edge between two faces is sharp (30 degrees at the
// start; a field the user or a script types into and enters, refused with a message when it
// is no number of degrees from 0 to 180), each change logged as "set ...", and the
// list of the sets and surfaces of the part they offset, which follows the model (at once
// after a procedure changed it, and at the next GUI update when another model is current).
//
// Alias names (under the main window's prefix): "No Direction", "Sharp Edges", "Sharp Angle",
// "Regions".
class zorG_OffsetPanel : public FXGroupBox {
  FXDECLARE(zorG_OffsetPanel)
public:
  enum { ID_NO_DIRECTION = FXGroupBox::ID_LAST, ID_SHARP_EDGES, ID_SHARP_ANGLE, ID_REGIONS, ID_LAST };

  static const char* const NO_DIRECTION_ALIAS;
  static const char* const SHARP_EDGES_ALIAS;
  static const char* const SHARP_ANGLE_ALIAS;
  static const char* const REGIONS_ALIAS;

  zorG_OffsetPanel(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);

  long onCmdNoDirection(FXObject*, FXSelector, void*);
  long onCmdSharpEdges(FXObject*, FXSelector, void*);
  long onCmdSharpAngle(FXObject*, FXSelector, void*);
  long onUpdRegions(FXObject*, FXSelector, void*);

  // Lists the sets and surfaces of the part the offset procedures work on, again.
  void refresh();
  FXList* getRegionList() const { return regionList; }
  FXTextField* getSharpAngleField() const { return sharpAngleField; }

  // The angle a text gives, in degrees: false for a text that is no number from 0 to 180.
  static bool readAngle(const std::string& text, double& degrees);

protected:
  zorG_OffsetPanel() = default;

private:
  FXCheckButton* buildSetting(const char* label, FXSelector id, const char* alias);

  zorC_TrafficLog* log = nullptr;
  zorK_Kernel* kernel = nullptr;
  FXCheckButton* noDirectionButton = nullptr;
  FXCheckButton* sharpEdgesButton = nullptr;
  FXTextField* sharpAngleField = nullptr;
  FXLabel* partLabel = nullptr;
  FXList* regionList = nullptr;
  std::string shownModel;  // the model whose names the list shows
};

#endif
