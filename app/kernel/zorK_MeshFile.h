#ifndef ZORK_MESHFILE_H
#define ZORK_MESHFILE_H

#include "zorK_GmshJob.h"
#include "zorK_MeshArrays.h"
#include "zorK_MeshFormat.h"
#include "zorK_ModelDatabase.h"

#include <functional>
#include <string>
#include <vector>

// Mesh files in and out through Gmsh, which runs in a worker process of its own for each
// file (zorK_GmshJob): every format Gmsh reads, told by the file's extension, and the
// formats that keep a mesh whole for saving (.msh, .unv).
//
// One file is one model, named after the file ("bracket.msh" is the model "bracket"), with
// one orphan-mesh part of the same name holding every node and element of the file, and an
// instance of it, "<name>-1", in place in the root assembly. The physical groups of the file
// become node sets (their nodes) and element sets (their elements) under their names, or
// "Group-<dim>-<tag>" when they have none. A Gmsh geometry (.geo) without a mesh is meshed
// in its highest dimension as it is read; what it asks of the system (to run a command, to
// write a file) is not done, and is told. The part is planar (two coordinates) when the file
// has no solid element and every node lies at z = 0.
//
// What the file says is kept, or the reader tells: each change made on the way (a node
// number given twice, an element numbered 0, nodes Gmsh leaves out, ...) is one line of the
// read's notes.
//
// Saving writes the part's nodes and elements in the format asked for (zorK_MeshFormat: a
// .msh file's version and encoding); into .msh also its node sets, element sets and
// surfaces, as data views named "node set NAME", "element set NAME" and "surface NAME" (value
// 1 on each member of a set; on each element of a surface the number of its face, 0 for the
// whole element), which Gmsh writes into .msh files and reads back as views; reading takes
// such views back as sets and surfaces. What a format cannot hold (the sets and surfaces of a
// .unv file) is told in the save's notes. A save is whole or fails: the new file is checked
// (synced, its counts read back) before it takes the old one's place (zorK_SaveTarget).
class zorK_MeshFile {
public:
  // How a read or write runs its Gmsh worker: the limits, and what drives the job to its end
  // (a window shows progress and a Cancel; by default the call waits).
  struct Worker {
    zorK_GmshJob::Limits limits;
    std::function<void(zorK_GmshJob& job, const std::string& path)> run;
  };

  // What became of a read or write besides its result: the read's notes (what it changed of
  // the file, what the file asked of the system that was not done), a write's (what the format
  // does not keep), whether the person cancelled it, and the format of the file read or
  // written.
  struct Outcome {
    std::vector<std::string> notes;
    bool cancelled = false;
    zorK_MeshFormat format;
  };

  // The model name of a file: its name without folder and extension.
  static std::string modelNameOf(const std::string& path);

  // Reads the file into model. False when it cannot: error then holds one message naming
  // the file and the reason, and model is untouched.
  static bool read(const std::string& path, zorK_ModelDatabase::Model& model, std::string& error,
                   Outcome* outcome = nullptr, const Worker& worker = Worker());

  // Why Gmsh did not read the file at path, from Gmsh's reason, in this program's words. Gmsh
  // reads a file that is no mesh of the format its extension names as a geometry script, and
  // stops at the first thing the script language does not have ("'PATH', line 1: syntax error
  // ()"): a mesh file is then "not a .msh file Gmsh can read", a .geo file names the line; the
  // token of a syntax error is quoted (its control bytes as \xNN). "Error loading 'PATH'" is a
  // file Gmsh cannot read in its format. Any other reason stays as it is.
  static std::string unreadReason(const std::string& path, const std::string& gmshReason);

  // Writes the model, which must have one part, to path (through a link, to the file it
  // names) in format, whose extension is path's. False, with "Cannot save PATH: REASON", when
  // it cannot; the file at path is then as it was. A format that does not keep the mesh is
  // refused.
  static bool write(const zorK_ModelDatabase::Model& model, const std::string& path, const zorK_MeshFormat& format,
                    std::string& error, const Worker& worker = Worker(), Outcome* outcome = nullptr);
  // The same in the default format of path's extension (.msh: ASCII 4.1).
  static bool write(const zorK_ModelDatabase::Model& model, const std::string& path, std::string& error,
                    const Worker& worker = Worker(), Outcome* outcome = nullptr);

  // The extensions a model may be saved under, with the words for the file dialog.
  static const std::vector<std::string>& savedFormats();
  static bool saves(const std::string& path);

  static constexpr const char* NODE_SET_VIEW = zorK_MeshArrays::NODE_SET_VIEW;        // "node set "
  static constexpr const char* ELEMENT_SET_VIEW = zorK_MeshArrays::ELEMENT_SET_VIEW;  // "element set "
  static constexpr const char* SURFACE_VIEW = zorK_MeshArrays::SURFACE_VIEW;          // "surface "
};

#endif
