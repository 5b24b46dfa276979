#ifndef ZORG_OFFSETPANEL_H
#define ZORG_OFFSETPANEL_H

#include <fx.h>

#include <string>
#include <vector>

class zorC_TrafficLog;
class zorK_Kernel;

// What the offset procedures see of the selection, and what they offset from: two settings of
// the selection (no choice of direction, sharp edges), which force the flags the procedures
// find themselves, the angle beyond which an edge between two faces is sharp (30 degrees at
// the start; a field the user or a script types into and enters, refused with a message when
// it is no number of degrees from 0 to 180), and the faces to offset in the part they work on
// (zorK_OffsetSettings): a list of "Whole part" (the first choice), the element sets and the
// surfaces of the part, and "Picked faces" once faces are picked in the 3D view, which a check
// button turns to picking faces instead of nodes. Each change is logged as "set ..." and
// recorded as the script line that makes it again ("faces set NAME", "faces pick on"); the
// list follows the model (at once after a procedure changed it, and at the next GUI update
// when another part is shown). While an offset procedure runs, the faces it took stay: the
// list and the check button wait for it to end.
//
// Alias names (under the main window's prefix): "No Direction", "Sharp Edges", "Sharp Angle",
// "Faces", "Pick Faces".
class zorG_OffsetPanel : public FXGroupBox {
  FXDECLARE(zorG_OffsetPanel)
public:
  enum {
    ID_NO_DIRECTION = FXGroupBox::ID_LAST,
    ID_SHARP_EDGES,
    ID_SHARP_ANGLE,
    ID_FACES,
    ID_PICK_FACES,
    ID_LAST
  };

  static const char* const NO_DIRECTION_ALIAS;
  static const char* const SHARP_EDGES_ALIAS;
  static const char* const SHARP_ANGLE_ALIAS;
  static const char* const FACES_ALIAS;
  static const char* const PICK_FACES_ALIAS;

  zorG_OffsetPanel(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);

  long onCmdNoDirection(FXObject*, FXSelector, void*);
  long onCmdSharpEdges(FXObject*, FXSelector, void*);
  long onCmdSharpAngle(FXObject*, FXSelector, void*);
  long onCmdFaces(FXObject*, FXSelector, void*);
  long onUpdFaces(FXObject*, FXSelector, void*);
  long onCmdPickFaces(FXObject*, FXSelector, void*);
  long onUpdPickFaces(FXObject*, FXSelector, void*);

  // Lists the faces to offset of the part the offset procedures work on, again.
  void refresh();
  FXList* getFaceList() const { return faceList; }
  FXCheckButton* getPickFacesButton() const { return pickFacesButton; }
  FXTextField* getSharpAngleField() const { return sharpAngleField; }

  // The angle a text gives, in degrees: false for a text that is no number from 0 to 180.
  static bool readAngle(const std::string& text, double& degrees);

  // The items of the list and the words of the script's "faces" action that choose them:
  // "Whole part" is part, "set NAME (4)" is set NAME, "surface NAME (4)" is surface NAME,
  // "Picked faces (3)" is picked. False for a text that is no such item.
  static bool wordsOfItem(const std::string& item, std::vector<std::string>& words);
  static bool itemMatches(const std::string& item, const std::vector<std::string>& words);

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
  FXList* faceList = nullptr;
  FXCheckButton* pickFacesButton = nullptr;
  // "Model/Part" as the session and the node panel name them, the list made for them last.
  std::string askedFor() const;
  std::string listedFor;
  bool listsPart = false;  // a part with shells or solids was found for them
};

#endif
