/*
 * Maps procedure names to factories in a list searched from the front. The standard registry first
 * gives each name the immediate procedure, then puts dedicated classes over four of them. A
 * factory receives the name it was asked for, so one class can serve several names, as the offset
 * procedure does.
 */
#include "zorK_ProcedureRegistry.h"
#include "zorK_CreateElementProcedure.h"
#include "zorK_EditNodeProcedure.h"
#include "zorK_OffsetProcedure.h"
#include "zorK_ImmediateProcedure.h"

#include <utility>

namespace {
const char* const editMeshProcedures[] = {
    "edtK_CreateNode",   "edtK_EditNode",   "edtK_DeleteNode",    "edtK_AdjustMidSideNode",
    "edtK_CreateElement", "edtK_FlipNormal", "edtK_DeleteElement", "edtK_CollapseEdge",
    "edtK_SplitQuad",    "edtK_MergeTris",  "edtK_MergeNodes",    "edtK_SwapDiagonal",
    "edtK_OrientMesh",   "edtK_SplitEdge",  "edtK_OffsetSolidMesh", "edtK_OffsetShellMesh",
};
const char* const meshRefinerProcedures[] = {
    "mrfK_RefinePartMeshProc", "mrfK_OrphanTetMeshProc", "mrfK_SetGlobalSizeProc",
    "mrfK_RemoveGlobalSizeProc", "mrfK_OrphanMeshCleanProc",
};
}

void zorK_ProcedureRegistry::add(const std::string& name, Factory factory) {
  // Replacing in place keeps names unique and leaves the order of first registration unchanged.
  for (Entry& e : entries) {
    if (e.name == name) {
      e.factory = std::move(factory);
      return;
    }
  }
  entries.push_back({name, std::move(factory)});
}

std::unique_ptr<zorK_Procedure> zorK_ProcedureRegistry::make(const std::string& name) const {
  // An entry with an empty factory is passed over, since calling an empty std::function throws;
  // such a name is known, yet yields null.
  for (const Entry& e : entries)
    if (e.name == name && e.factory) return e.factory(name);
  return nullptr;
}

bool zorK_ProcedureRegistry::knows(const std::string& name) const {
  for (const Entry& e : entries)
    if (e.name == name) return true;
  return false;
}

std::vector<std::string> zorK_ProcedureRegistry::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(e.name);
  return out;
}

zorK_ProcedureRegistry zorK_ProcedureRegistry::standard() {
  zorK_ProcedureRegistry registry;
  for (const char* name : editMeshProcedures) registry.add(name, of<zorK_ImmediateProcedure>());
  for (const char* name : meshRefinerProcedures) registry.add(name, of<zorK_ImmediateProcedure>());
  // These must follow the loops above, which register the same names and would otherwise replace
  // the dedicated classes.
  registry.add("edtK_CreateElement", of<zorK_CreateElementProcedure>());
  registry.add("edtK_EditNode", of<zorK_EditNodeProcedure>());
  registry.add("edtK_OffsetSolidMesh", of<zorK_OffsetProcedure>());
  registry.add("edtK_OffsetShellMesh", of<zorK_OffsetProcedure>());
  return registry;
}
