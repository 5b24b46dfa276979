#ifndef ZORK_GMSHSESSION_H
#define ZORK_GMSHSESSION_H

// Gmsh's library in this process, started once, quiet, on first use, and finalized when the
// program ends: for what Gmsh tells of itself (the element types it has). Files are read and
// written by Gmsh's worker, in a process of its own (zorK_GmshJob), never here.
class zorK_GmshSession {
public:
  static void ensure();
};

#endif
