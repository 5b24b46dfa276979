#ifndef BENCHMODULE_H
#define BENCHMODULE_H

class edtG_EditMeshToolsetGui;
class omu_PrimTuple;
namespace FX {
class FXComposite;
}
using FX::FXComposite;

// The module as the benchmarks use it, and the states their cycles start from, so that a
// benchmark measures the same work whatever ran before it.
class BenchModule {
public:
  // Initialized with its toolset made and active (as a host has it); made when it is not.
  static edtG_EditMeshToolsetGui& up();
  // A host's start of the module: edtG_initialize, the toolset, its menu entry in menuPane
  // (none when null), its activation. The module must be down.
  static edtG_EditMeshToolsetGui& start(FXComposite* menuPane);
  // Deactivated and finalized, as a host tears it down.
  static void down();
  // The chooser's starting state: the current viewport shows an orphan-mesh part (full method
  // set) or an assembly (restricted set), the form holds that set and its first choice
  // (Node, first method of every list), no dialog of the form is open, the X queue is drained.
  static void resetChooser(bool restricted);
  // The tip form's starting state: picture n asked for, its dialog (if made) closed.
  static void resetTip(int n);
  // The Edit Nodes procedure's data the benchmarks hand the form: several nodes that differ in
  // every coordinate, a cylindrical system, projection offered.
  static omu_PrimTuple editNodesData();
};

#endif
