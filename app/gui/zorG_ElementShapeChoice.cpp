/*
 * Builds a list of the element shapes and passes the one picked to the kernel. The list reports to
 * an integer target made from the kernel's element shape, and the target sends ID_SHAPE to this
 * box; the handler reads the number back from the target, logs it and then sets it in the kernel.
 */
#include "zorG_ElementShapeChoice.h"
#include "zorC_TrafficLog.h"
#include "zorK_ElementShape.h"
#include "zorK_Kernel.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIList.h"
#include "values/atr_String.h"

#include <string>

FXDEFMAP(zorG_ElementShapeChoice) zorG_ElementShapeChoiceMap[] = {
    FXMAPFUNC(SEL_COMMAND, zorG_ElementShapeChoice::ID_SHAPE, zorG_ElementShapeChoice::onCmdShape),
};

FXIMPLEMENT(zorG_ElementShapeChoice, FXGroupBox, zorG_ElementShapeChoiceMap, ARRAYNUMBER(zorG_ElementShapeChoiceMap))

const char* const zorG_ElementShapeChoice::ALIAS = "Element Shape";

zorG_ElementShapeChoice::zorG_ElementShapeChoice(FXComposite* parent, zorC_TrafficLog& l, zorK_Kernel& k)
    : FXGroupBox(parent, "Element shape", GROUPBOX_NORMAL | FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0,
                 6, 6, 4, 6, 4, 2),
      log(&l),
      kernel(&k) {
  shapeTarget = new KUIIntTarget(kernel->elementShape(), this, ID_SHAPE);
  FXVerticalFrame* frame = new FXVerticalFrame(this, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                                               0, 0, 0, 0, 0, 0);
  // Identifier 0: the list selects the item whose data is the shape.
  shapeList = new KUIList(frame, shapeTarget, 0, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y, 6);
  // Tips count from 1, so the loop includes tipCount(). The item data is the tip number itself
  // cast to a pointer, not an address: tip 2 is stored as (void*)2.
  for (int n = 1; n <= zorK_ElementShape::tipCount(); ++n)
    shapeList->appendItem(atr_String::Format("%d  %s", n, zorK_ElementShape::ofTip(n)->displayName), nullptr,
                          (void*)(FXival)n);
  KUIAliasMap::instance()->setName(shapeList, ALIAS);
}

// The target is not a child window, so it is deleted here; the list goes with its parent frame.
zorG_ElementShapeChoice::~zorG_ElementShapeChoice() { delete shapeTarget; }

long zorG_ElementShapeChoice::onCmdShape(FXObject*, FXSelector, void*) {
  int n = shapeTarget->getValue();
  // A number without a shape is dropped before it reaches the log or the kernel.
  if (!zorK_ElementShape::ofTip(n)) return 1;
  log->add(zorC_TrafficLog::settingLine("shape", std::to_string(n)));
  kernel->setElementShape(n);
  return 1;
}
