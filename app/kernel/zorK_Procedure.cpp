/*
 * Gives the procedure base class its default replies, which do nothing or answer false, so a
 * subclass overrides just the events it handles.
 */
#include "zorK_Procedure.h"

#include "modes/kerC_Kernel.h"

zorK_Procedure::zorK_Procedure(const std::string& name) : procedureName(name) {}

zorK_Procedure::~zorK_Procedure() = default;

void zorK_Procedure::receive(zorK_Kernel&, KUIForm&, int, const omu_PrimTuple&) {}

void zorK_Procedure::cancelled(zorK_Kernel&) {}

void zorK_Procedure::hostChanged(zorK_Kernel&) {}

bool zorK_Procedure::takesPickedNodes() const { return false; }

void zorK_Procedure::nodePicked(zorK_Kernel&, int, bool) {}

void zorK_Procedure::elementShapeChanged(zorK_Kernel&) {}

bool zorK_Procedure::handAgain(zorK_Kernel&, bool) { return false; }

bool zorK_Procedure::ownsForm(const KUIForm&) const { return false; }

// An empty name is ruled out before the lookup; a match means the very same form object.
bool zorK_Procedure::isForm(const KUIForm& form, const std::string& formName) {
  return !formName.empty() && kerC_Kernel::FindForm(formName.c_str()) == &form;
}
