#ifndef EDTG_METHODCHOICE_H
#define EDTG_METHODCHOICE_H

// What the Edit Mesh chooser offers and what a choice starts.
//
// Categories are numbered 1 Node, 2 Element, 3 Mesh, 4 Refinement; the methods of a
// category are numbered from 1 in the order of its list. The full method set offers every
// method; the restricted set keeps node editing and the five element edge operations,
// numbered afresh, and offers nothing under Mesh and Refinement.
class edtG_MethodChoice {
public:
  enum Toolset { NO_TOOLSET, EDIT_MESH_TOOLSET, MESH_REFINER_TOOLSET };
  enum { NODE = 1, ELEMENT = 2, MESH = 3, REFINEMENT = 4 };

  // One entry of a method list.
  struct Method {
    const char* label;      // passed to the toolkit as written
    const char* procedure;  // the kernel procedure it starts
    Toolset toolset;        // the toolset whose installer starts it
  };

  // The procedure a commit starts for these values; procedure null and NO_TOOLSET when none.
  static edtG_MethodChoice choose(bool restricted, int category, int nodeMethod, int elementMethod, int meshMethod,
                                  int refinementMethod);

  // Method value of category in a set, or null when the list has no such row.
  static const Method* method(bool restricted, int category, int value);
  // Number of methods of category in a set (0 outside 1 to 4).
  static int methodCount(bool restricted, int category);

  // Whether the restricted set applies to a displayed type (omu_ObjectToDisplayTypeEnm)
  // and the current part's orphan-mesh flag: assemblies, and parts that are not orphan meshes.
  static bool restrictedFor(int displayType, bool currentPartIsOrphanMesh);

  // The switcher page of a category, or -1 for a value outside 1 to 4.
  static int pageOfCategory(int category);

  bool startsNothing() const { return procedure == nullptr; }

  const char* procedure = nullptr;
  Toolset toolset = NO_TOOLSET;
};

#endif
