/*
 * Holds the chooser's expected behaviour as plain data, so that tests can compare it with what is
 * really started. A test looks up a restricted flag, category and method value in the table: a hit
 * gives the procedure and its toolset, and a miss means that nothing may start. The value lists at
 * the end supply the combinations to try, including ones with no row.
 */
#ifndef EXPECTEDSTARTS_H
#define EXPECTEDSTARTS_H

#include "editmesh/edtG_MethodChoice.h"

#include <map>
#include <tuple>

// What the chooser must start: (restricted set, category, method value) -> procedure and the
// toolset holding its installer. Every combination not listed starts nothing.
struct ExpectedStart {
  const char* procedure;
  edtG_MethodChoice::Toolset toolset;
  // Any toolset other than the refiner is reported as "Mesh Editor", so a third one would need its
  // own branch here.
  const char* toolsetName() const {
    return toolset == edtG_MethodChoice::MESH_REFINER_TOOLSET ? "Mesh Refiner" : "Mesh Editor";
  }
};

// The flag is part of the key because method values are numbered anew in the restricted set: value
// 1 of category 1 is edtK_CreateNode in the full set but edtK_EditNode in the restricted one. The
// table is built on the first call and shared by later ones.
inline const std::map<std::tuple<bool, int, int>, ExpectedStart>& expectedStarts() {
  const edtG_MethodChoice::Toolset edit = edtG_MethodChoice::EDIT_MESH_TOOLSET;
  const edtG_MethodChoice::Toolset refiner = edtG_MethodChoice::MESH_REFINER_TOOLSET;
  static const std::map<std::tuple<bool, int, int>, ExpectedStart> table = {
      {{false, 1, 1}, {"edtK_CreateNode", edit}},
      {{false, 1, 2}, {"edtK_EditNode", edit}},
      {{false, 1, 3}, {"edtK_DeleteNode", edit}},
      {{false, 1, 4}, {"edtK_MergeNodes", edit}},
      {{false, 1, 5}, {"edtK_AdjustMidSideNode", edit}},
      {{false, 2, 1}, {"edtK_CreateElement", edit}},
      {{false, 2, 2}, {"edtK_DeleteElement", edit}},
      {{false, 2, 3}, {"edtK_FlipNormal", edit}},
      {{false, 2, 4}, {"edtK_OrientMesh", edit}},
      {{false, 2, 5}, {"edtK_CollapseEdge", edit}},
      {{false, 2, 6}, {"edtK_SplitEdge", edit}},
      {{false, 2, 7}, {"edtK_SwapDiagonal", edit}},
      {{false, 2, 8}, {"edtK_SplitQuad", edit}},
      {{false, 2, 9}, {"edtK_MergeTris", edit}},
      {{false, 3, 1}, {"edtK_OffsetSolidMesh", edit}},
      {{false, 3, 2}, {"edtK_OffsetShellMesh", edit}},
      {{false, 3, 3}, {"mrfK_OrphanMeshCleanProc", refiner}},
      {{false, 3, 4}, {"mrfK_OrphanTetMeshProc", refiner}},
      {{false, 4, 1}, {"mrfK_SetGlobalSizeProc", refiner}},
      {{false, 4, 2}, {"mrfK_RemoveGlobalSizeProc", refiner}},
      {{false, 4, 3}, {"mrfK_RefinePartMeshProc", refiner}},
      {{true, 1, 1}, {"edtK_EditNode", edit}},
      {{true, 2, 1}, {"edtK_CollapseEdge", edit}},
      {{true, 2, 2}, {"edtK_SplitEdge", edit}},
      {{true, 2, 3}, {"edtK_SwapDiagonal", edit}},
      {{true, 2, 4}, {"edtK_SplitQuad", edit}},
      {{true, 2, 5}, {"edtK_MergeTris", edit}},
  };
  return table;
}

// The values the tables are run over: every row, and values with no row on both sides.
const int testedCategories[] = {-1, 0, 1, 2, 3, 4, 5, 1000};
// The highest value with a row is 9, so 10 and 1000 lie above the table, and -1 and 0 below it.
const int testedMethodValues[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000};

#endif
