#ifndef ZORG_DISPLAYPANEL_H
#define ZORG_DISPLAYPANEL_H

#include <fx.h>

#include <string>
#include <vector>

class KUIIntTarget;
class zorC_TrafficLog;
class zorK_ModelDatabase;

// What the session's current viewport shows: the type of object it displays, whether the
// current part is an orphan mesh, and the model. Each change goes into the session state
// at once and the shown data dialogs follow it right away; it is logged as "set ...".
//
// Alias names (under the main window's prefix): "Part", "Assembly", "Sketch", "Results",
// "Plot", "None" for the display types, "Orphan Mesh" and "Model".
class zorG_DisplayPanel : public FXGroupBox {
  FXDECLARE(zorG_DisplayPanel)
public:
  enum { ID_DISPLAY = FXGroupBox::ID_LAST, ID_ORPHAN_MESH, ID_MODEL, ID_MODEL_REJECTED, ID_LAST };

  // What the current viewport may display, in the order of the panel's buttons.
  static const std::vector<std::string>& displayTypes();
  static const char* const ORPHAN_MESH_ALIAS;
  static const char* const MODEL_ALIAS;

  zorG_DisplayPanel(FXComposite* parent, zorC_TrafficLog& log, const zorK_ModelDatabase& model);
  ~zorG_DisplayPanel() override;

  long onCmdDisplay(FXObject*, FXSelector, void*);
  long onCmdOrphanMesh(FXObject*, FXSelector, void*);
  long onCmdModel(FXObject*, FXSelector, void*);
  long onCmdModelRejected(FXObject*, FXSelector, void*);

  // Shows the session's model, display type and current part's kind again (another file was
  // opened).
  void followSession();

protected:
  zorG_DisplayPanel() = default;

private:
  void buildDisplayChoice();
  void buildPartFlag();
  void buildModelField();
  void sessionChanged();

  zorC_TrafficLog* log = nullptr;
  const zorK_ModelDatabase* model = nullptr;
  KUIIntTarget* displayTarget = nullptr;
  FXCheckButton* orphanMeshButton = nullptr;
  FXTextField* modelField = nullptr;
};

#endif
