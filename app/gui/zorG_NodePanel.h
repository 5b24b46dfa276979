#ifndef ZORG_NODEPANEL_H
#define ZORG_NODEPANEL_H

#include <fx.h>

#include "zorK_ModelDatabase.h"

#include <string>

class zorC_TrafficLog;
class zorK_Kernel;

// Node editing in the host window: the part whose mesh is edited, the chosen nodes, the
// coordinate system in use, a field that moves one node to global coordinates (a change
// made outside any dialog), and a field that defines a coordinate system. The mesh itself
// is in the window's 3D view. Each change goes to the kernel
// and is logged as "set ..."; an entry that cannot be read is refused with a message and
// put back when the message is answered. The Nodes field shows the chosen nodes in a few words
// however many they are (zorK_NodeSelection::shown): as typed, as ranges, or the first ranges
// and their number; that text entered again keeps the choice.
//
// Alias names (under the main window's prefix): "Mesh Part", "Nodes", "CSYS" (a list whose
// first item is "Global"), "Move Node" ("label x y z"), "Define CSYS" ("name kind x y z
// [a1 a2 a3 b1 b2 b3]": a coordinate system of the model, cartesian, cylindrical or spherical,
// at that origin, with the global axes or with the 1-axis a and the 1-2 plane through b).
class zorG_NodePanel : public FXGroupBox {
  FXDECLARE(zorG_NodePanel)
public:
  enum { ID_PART = FXGroupBox::ID_LAST, ID_NODES, ID_CSYS, ID_MOVE, ID_REFUSED, ID_DEFINE_CSYS, ID_LAST };
  static const char* const PART_ALIAS;
  static const char* const NODES_ALIAS;
  static const char* const CSYS_ALIAS;
  static const char* const MOVE_ALIAS;
  static const char* const DEFINE_CSYS_ALIAS;
  static const char* const GLOBAL_ITEM;

  zorG_NodePanel(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);

  long onCmdPart(FXObject*, FXSelector, void*);
  long onCmdNodes(FXObject*, FXSelector, void*);
  long onCmdCsys(FXObject*, FXSelector, void*);
  long onCmdMove(FXObject*, FXSelector, void*);
  long onCmdDefineCsys(FXObject*, FXSelector, void*);
  long onCmdRefused(FXObject*, FXSelector, void*);
  long onUpdCsys(FXObject*, FXSelector, void*);

  // Shows the kernel's part and node choice again (another file was opened).
  void followSelection();

  // Reads "label x y [z]"; false for anything else.
  static bool parseMove(const std::string& text, int& label, double xyz[3], int& count);
  // Reads "name cartesian|cylindrical|spherical x y z [a1 a2 a3 b1 b2 b3]"; false for anything
  // else, axes that are zero or parallel among it.
  static bool parseCsys(const std::string& text, zorK_ModelDatabase::Csys& out);

  // The part the kernel edits (the chosen one, or the current model's first), which the Part
  // field and the mesh view show.
  std::string shownPart() const;
  FXTextField* getPartField() const { return partField; }
  FXTextField* getMoveField() const { return moveField; }

protected:
  zorG_NodePanel() = default;

private:
  FXTextField* buildField(const char* label, FXSelector id, const char* alias);
  void fillCsysList();
  void showChoice();
  void refuse(const std::string& text);
  void changed();

  zorC_TrafficLog* log = nullptr;
  zorK_Kernel* kernel = nullptr;
  FXTextField* partField = nullptr;
  FXTextField* nodesField = nullptr;
  FXTextField* moveField = nullptr;
  FXTextField* defineField = nullptr;
  FXList* csysList = nullptr;
  std::string listedModel;
};

#endif
