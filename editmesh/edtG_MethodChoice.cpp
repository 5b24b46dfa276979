/*
 * Turns the chooser's values into the kernel procedure and toolset to start. Four constant tables
 * hold the methods in the order they are numbered, and listOf picks a table, or a slice of one for
 * the restricted set. The lookup, the count and choose go through listOf, so a number means the
 * same row in each of them. No state is kept, and the results point into tables that last as long
 * as the program.
 */
#include "editmesh/edtG_MethodChoice.h"

#include "values/omu_PrimType.h"

namespace {

typedef edtG_MethodChoice::Method Method;
const edtG_MethodChoice::Toolset EDIT = edtG_MethodChoice::EDIT_MESH_TOOLSET;
const edtG_MethodChoice::Toolset REFINER = edtG_MethodChoice::MESH_REFINER_TOOLSET;

const Method nodeMethods[] = {
    {"Create\\@general", "edtK_CreateNode", EDIT},
    {"Edit", "edtK_EditNode", EDIT},
    {"Delete", "edtK_DeleteNode", EDIT},
    {"Merge", "edtK_MergeNodes", EDIT},
    {"Adjust midside", "edtK_AdjustMidSideNode", EDIT},
};

// The last five are also the whole element list of the restricted set.
const Method elementMethods[] = {
    {"Create\\@general", "edtK_CreateElement", EDIT},
    {"Delete", "edtK_DeleteElement", EDIT},
    {"Flip normal", "edtK_FlipNormal", EDIT},
    {"Orient stack direction", "edtK_OrientMesh", EDIT},
    {"Collapse edge (tri/quad)", "edtK_CollapseEdge", EDIT},
    {"Split edge (tri/quad)", "edtK_SplitEdge", EDIT},
    {"Swap diagonal (tri)", "edtK_SwapDiagonal", EDIT},
    {"Split (quad to tri)", "edtK_SplitQuad", EDIT},
    {"Combine (tri to quad)", "edtK_MergeTris", EDIT},
};

const Method meshMethods[] = {
    {"Offset (create solid layers)", "edtK_OffsetSolidMesh", EDIT},
    {"Offset (create shell layers)", "edtK_OffsetShellMesh", EDIT},
    {"Collapse short edges", "mrfK_OrphanMeshCleanProc", REFINER},
    {"Convert tri to tet", "mrfK_OrphanTetMeshProc", REFINER},
};

const Method refinementMethods[] = {
    {"Set size", "mrfK_SetGlobalSizeProc", REFINER},
    {"Remove size", "mrfK_RemoveGlobalSizeProc", REFINER},
    {"Remesh", "mrfK_RefinePartMeshProc", REFINER},
};

struct MethodList {
  const Method* first;
  int count;
};

// N is deduced from the array, so a row added to a table is counted without further changes.
template <int N>
MethodList all(const Method (&methods)[N]) {
  return {methods, N};
}

MethodList listOf(bool restricted, int category) {
  switch (category) {
    case edtG_MethodChoice::NODE:
      // Value 1 is edtK_EditNode here but edtK_CreateNode in the full set.
      return restricted ? MethodList{nodeMethods + 1, 1} : all(nodeMethods);
    case edtG_MethodChoice::ELEMENT:
      // Index 4 is "Collapse edge (tri/quad)", so restricted value 1 is full value 5. The 4 and 5
      // are fixed by hand: a row added to the table means checking both.
      return restricted ? MethodList{elementMethods + 4, 5} : all(elementMethods);
    case edtG_MethodChoice::MESH:
      return restricted ? MethodList{nullptr, 0} : all(meshMethods);
    case edtG_MethodChoice::REFINEMENT:
      return restricted ? MethodList{nullptr, 0} : all(refinementMethods);
    default:
      return {nullptr, 0};
  }
}

}  // namespace

edtG_MethodChoice edtG_MethodChoice::choose(bool restricted, int category, int nodeMethod, int elementMethod,
                                            int meshMethod, int refinementMethod) {
  const int values[] = {nodeMethod, elementMethod, meshMethod, refinementMethod};
  edtG_MethodChoice choice;
  // This must come before the array is indexed: category 0 would read values[-1].
  if (category < NODE || category > REFINEMENT) return choice;
  if (const Method* m = method(restricted, category, values[category - 1])) {
    choice.procedure = m->procedure;
    choice.toolset = m->toolset;
  }
  return choice;
}

const edtG_MethodChoice::Method* edtG_MethodChoice::method(bool restricted, int category, int value) {
  MethodList list = listOf(restricted, category);
  // An empty list has count 0, so its null first pointer is not reached.
  if (value < 1 || value > list.count) return nullptr;
  return list.first + (value - 1);
}

int edtG_MethodChoice::methodCount(bool restricted, int category) { return listOf(restricted, category).count; }

bool edtG_MethodChoice::restrictedFor(int displayType, bool currentPartIsOrphanMesh) {
  // The orphan-mesh flag matters for a displayed part only; an assembly is restricted whatever it
  // says.
  return displayType == omu_DISPLAY_ASSEMBLY || (displayType == omu_DISPLAY_PART && !currentPartIsOrphanMesh);
}

int edtG_MethodChoice::pageOfCategory(int category) {
  return category >= NODE && category <= REFINEMENT ? category - 1 : -1;
}
