#ifndef ZORW_GMSHWORK_H
#define ZORW_GMSHWORK_H

#include <string>

// The worker's two jobs, each in a process of its own, started by the sample host
// (zorK_GmshJob) with the descriptors zorK_GmshReport names:
// - read: Gmsh reads a file (and meshes a geometry in its highest dimension); the nodes,
//   elements, physical groups and the views of sets and surfaces go into the data file as
//   arrays, and what the reader changed of the file's numbers is reported. The file may ask
//   nothing of the system (zorW_Sandbox).
// - write: the arrays of the data file become Gmsh's model, which Gmsh writes to path (a name
//   whose extension tells the format, leading to the output descriptor); a .msh file in the
//   version and encoding given.
// Each returns the exit status; Gmsh is not finalized (the process ends instead).
class zorW_GmshWork {
public:
  static int read(const std::string& path);
  struct MshFormat {
    double version = 4.1;
    bool binary = false;
  };
  static int write(const std::string& path, const MshFormat& msh);
  // Sends the record that ends the work (done, or why it failed).
  static void finish();
};

#endif
