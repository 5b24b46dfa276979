#ifndef ZORK_MESHFORMAT_H
#define ZORK_MESHFORMAT_H

#include <string>

// The format of a mesh file: its kind, told by the extension, and for Gmsh's .msh files the
// version and whether the file is binary, told by its header. A save writes the format the
// model was opened in where it can (zorK_MeshDocument), and Gmsh writes what this names.
//
// What each format a save writes keeps of a part (the node and element numbers, the element
// types and nodes, the node places, the node and element sets, the surfaces):
// - .msh, binary: everything, every coordinate to the bit;
// - .msh, ASCII: everything, coordinates to 16 significant digits (Gmsh's writer), which may
//   change the last bit of a coordinate;
// - .unv: the numbers, types, nodes and places (to the bit), and no sets or surfaces (a save
//   tells which were not kept).
// In .msh 4 files the sets of a physical group (an element set and the node set of its nodes)
// are written as the group, the others as data views (zorK_MeshFile). A save writes .msh in
// versions 2.2, 4.0 (ASCII: Gmsh writes no binary 4.0) and 4.1; a file of another version is
// saved in the nearest of those (forSaving says which and why).
class zorK_MeshFormat {
public:
  std::string extension;  // ".msh", ".unv", ... (empty: none)
  int major = 0, minor = 0;  // a .msh file's version; 0 for the others
  bool binary = false;

  // Gmsh's own default for a new .msh file: ASCII, version 4.1.
  static zorK_MeshFormat defaultMsh();
  static zorK_MeshFormat unv();

  // The extension of path's file name, from its last dot (".msh"); empty without one.
  static std::string extensionOf(const std::string& path);

  // The format of the file at path: the extension's, and for a .msh file what its header
  // says (a header it cannot read is taken as the default).
  static zorK_MeshFormat ofFile(const std::string& path);
  // The same from the first bytes of a .msh file.
  static zorK_MeshFormat ofMshHeader(const char* bytes, std::size_t size);

  // The format a save into path writes when the model was opened (or last saved) in opened:
  // the opened format where path has its extension, in the version Gmsh writes of it; the
  // extension's default otherwise. When the version or the encoding differs from the opened
  // one, change says so ("Gmsh writes no binary msh 4.0 file: it is saved as binary msh 4.1").
  static zorK_MeshFormat forSaving(const std::string& path, const zorK_MeshFormat& opened,
                                   std::string* change = nullptr);

  bool msh() const { return extension == ".msh"; }
  // The version as Gmsh's option Mesh.MshFileVersion takes it (2.2, 4.1, ...).
  double version() const { return major + minor / 10.0; }
  // "msh 4.1 binary", "msh 2.2 ASCII", "unv".
  std::string name() const;
  // What a save in this format keeps: the sets and surfaces (as data views, or as physical
  // groups where they are a group's), and every bit of the coordinates.
  bool keepsRegions() const { return msh(); }
  bool keepsEveryBit() const { return !msh() || binary; }

  bool operator==(const zorK_MeshFormat& o) const {
    return extension == o.extension && major == o.major && minor == o.minor && binary == o.binary;
  }
  bool operator!=(const zorK_MeshFormat& o) const { return !(*this == o); }
};

#endif
