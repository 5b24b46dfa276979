#ifndef ZORK_GMSHREPORT_H
#define ZORK_GMSHREPORT_H

#include <string>

// What the Gmsh worker (zorhost-gmsh) tells the sample host on its report pipe: one record a
// line, a kind and a text, the text's backslashes and line ends escaped. Records come as
// things happen, so what was said before a crash is still there.
//
// The worker's descriptors: REPORT_FD the report pipe, DATA_FD the shared file of the mesh
// arrays (zorK_MeshArrays; written by the worker after a read, by the host before a write),
// OUTPUT_FD the file a write goes into; its standard output and error carry Gmsh's own
// messages, whose last line is the progress shown.
class zorK_GmshReport {
public:
  enum Kind {
    DONE,      // the work is done (after a read, the arrays are in the data file)
    FAILED,    // Gmsh refused: the text is its reason
    NOTE,      // a change the reader made to what the file holds
    REFUSED,   // something the file asked the system to do, not done: "run CMD", "write PATH", ...
    EXITED,    // the file ended Gmsh's run (Exit;)
    MEMORY,    // Gmsh needed more memory than it may use
    FILES,     // the file opened files until no more could be open
    WRITE_ERROR,  // a write into the output failed: the text is the system's reason
    UNKNOWN
  };
  static const int REPORT_FD = 3;
  static const int DATA_FD = 4;
  static const int OUTPUT_FD = 5;

  static std::string line(Kind kind, const std::string& text);  // with its line end
  // A line without its line end; UNKNOWN for one that is no record.
  static Kind parse(const std::string& line, std::string& text);
};

#endif
