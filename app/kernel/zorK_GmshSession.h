#ifndef ZORK_GMSHSESSION_H
#define ZORK_GMSHSESSION_H

// Gmsh's library is started once per process, quiet, on first use, and finalized when the
// program ends. After Gmsh has refused a file it is started again: Gmsh 4.8's reader, once
// it has met a syntax error, reads no further file as a mesh.
class zorK_GmshSession {
public:
  static void ensure();
  static void restart();
};

#endif
