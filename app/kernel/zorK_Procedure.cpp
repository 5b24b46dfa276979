#include "zorK_Procedure.h"

zorK_Procedure::zorK_Procedure(const std::string& name) : procedureName(name) {}

zorK_Procedure::~zorK_Procedure() = default;

void zorK_Procedure::receive(zorK_Kernel&, KUIForm&, int, const omu_PrimTuple&) {}

void zorK_Procedure::cancelled(zorK_Kernel&) {}

void zorK_Procedure::hostChanged(zorK_Kernel&) {}
