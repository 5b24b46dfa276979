#ifndef ZORC_HOSTOPTIONS_H
#define ZORC_HOSTOPTIONS_H

#include <ostream>
#include <string>

// The command line of zorhost.
class zorC_HostOptions {
public:
  std::string open;          // mesh file to open instead of the sample models
  std::string play;          // script to replay
  std::string record;        // file the session is recorded into
  std::string log;           // file the traffic log is written to
  std::string snapshot;      // PNG of the main window; then exit
  std::string snapshotDir = ".";  // where "snap" writes its pictures
  int delayMs = 0;           // pause between played actions
  bool stay = false;         // keep running after the script

  // Reads the command line. Returns -1 when the program should go on, else the exit code
  // it should end with at once (0 after --help); messages go to out and err.
  int parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

  // What --help prints.
  static std::string helpText();
};

#endif
