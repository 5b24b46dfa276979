#ifndef ZORK_MESHFILE_H
#define ZORK_MESHFILE_H

#include "zorK_ModelDatabase.h"

#include <string>

// Mesh files in and out through Gmsh: every format Gmsh reads and writes, told by the
// file's extension (.msh, .vtk, .unv, .stl, .mesh, .bdf, ...).
//
// One file is one model, named after the file ("bracket.msh" is the model "bracket"), with
// one orphan-mesh part of the same name holding every node and element of the file, and an
// instance of it, "<name>-1", in place in the root assembly. The physical groups of the file
// become node sets (their nodes) and element sets (their elements) under their names, or
// "Group-<dim>-<tag>" when they have none. A Gmsh geometry (.geo) without a mesh is meshed
// in its highest dimension as it is read. The part is planar (two coordinates) when the file
// has no solid element and every node lies at z = 0.
//
// Saving writes the part's nodes and elements, and its node sets, element sets and surfaces
// as data views named "node set NAME", "element set NAME" and "surface NAME" (value 1 on each
// member of a set; on each element of a surface the number of its face, 0 for the whole
// element), which Gmsh writes into .msh files and reads back as views; reading takes such
// views back as sets and surfaces. Other formats keep the nodes and elements only.
class zorK_MeshFile {
public:
  // The model name of a file: its name without folder and extension.
  static std::string modelNameOf(const std::string& path);

  // Reads the file into model. False when it cannot: error then holds one message naming
  // the file and the reason (Gmsh's own when Gmsh refuses it), and model is untouched.
  static bool read(const std::string& path, zorK_ModelDatabase::Model& model, std::string& error);

  // Why Gmsh did not read the file at path, from Gmsh's reason, in this program's words. Gmsh
  // reads a file that is no mesh of the format its extension names as a geometry script, and
  // stops at the first thing the script language does not have ("'PATH', line 1: syntax error
  // ()"): a mesh file is then "not a .msh file Gmsh can read", a .geo file names the line; the
  // token of a syntax error is quoted (its control bytes as \xNN). "Error loading 'PATH'" is a
  // file Gmsh cannot read in its format. Any other reason stays as Gmsh gave it.
  static std::string unreadReason(const std::string& path, const std::string& gmshReason);

  // Writes the model, which must have one part, to path: first to a new file in the same
  // folder, which then takes the place of path. False, with a message as read gives, when it
  // cannot; a file at path is then as it was.
  static bool write(const zorK_ModelDatabase::Model& model, const std::string& path, std::string& error);

  static const char* const NODE_SET_VIEW;     // "node set "
  static const char* const ELEMENT_SET_VIEW;  // "element set "
  static const char* const SURFACE_VIEW;      // "surface "
};

#endif
