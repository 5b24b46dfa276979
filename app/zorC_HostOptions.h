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
  bool listPaths = false;    // print the live alias paths
  double gmshSeconds = 600;  // the time Gmsh may take to read or write one file
  unsigned long gmshMemoryMB = 0;  // the memory it may use (0: half the machine's)

  // Reads the command line. Returns -1 when the program should go on, else the exit code
  // it should end with at once (0 after --help or --version, 1 for a command line it cannot
  // follow); messages go to out and err, each error on one line starting with "zorhost: " that
  // names the option or the word at fault.
  int parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

  // Why the files named cannot be used together ("" when they can): the script --play reads
  // named as an output (by its path or another one to the same file), or two outputs in one file.
  std::string clash() const;

  // What --help prints.
  static std::string helpText();
};

#endif
