#ifndef ZORG_ELEMENTSHAPECHOICE_H
#define ZORG_ELEMENTSHAPECHOICE_H

#include <fx.h>

class KUIIntTarget;
class KUIList;
class zorC_TrafficLog;
class zorK_Kernel;

// The element shape (by its tip number, from 1 for the two-node line) whose node numbering
// edtK_CreateElement shows; a change is logged as "set shape N".
// Alias name (under the main window's prefix): "Element Shape"; its items read "N  Name", one
// for each shape of the table with a tip (zorK_ElementShape).
class zorG_ElementShapeChoice : public FXGroupBox {
  FXDECLARE(zorG_ElementShapeChoice)
public:
  enum { ID_SHAPE = FXGroupBox::ID_LAST, ID_LAST };
  static const char* const ALIAS;

  zorG_ElementShapeChoice(FXComposite* parent, zorC_TrafficLog& log, zorK_Kernel& kernel);
  ~zorG_ElementShapeChoice() override;

  long onCmdShape(FXObject*, FXSelector, void*);

protected:
  zorG_ElementShapeChoice() = default;

private:
  zorC_TrafficLog* log = nullptr;
  zorK_Kernel* kernel = nullptr;
  KUIIntTarget* shapeTarget = nullptr;
  KUIList* shapeList = nullptr;
};

#endif
