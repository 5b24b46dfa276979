#ifndef ZORK_GMSHSESSION_H
#define ZORK_GMSHSESSION_H

// Gmsh's library is started once per process, quiet, on first use, and finalized when the
// program ends. After Gmsh has refused a file it is started again, its script reader's input
// emptied: Gmsh 4.8's reader, once it has met a syntax error, reads no further file as a mesh,
// and its script reader would read the rest of the refused file before the next one.
class zorK_GmshSession {
public:
  static void ensure();
  static void restart();
};

#endif
