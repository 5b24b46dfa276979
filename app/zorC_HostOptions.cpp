#include "zorC_HostOptions.h"

#include <CLI/CLI.hpp>

namespace {
const char* const DESCRIPTION =
    "zorhost: a sample host for the ZORedtG mesh-editing module. It loads the module, puts its "
    "\"&Edit...\" entry into the Mesh menu and its button into the toolbox, and logs every procedure "
    "start, every tuple between the kernel and the forms, every reply, mode cancel and message dialog.";

const char* const FOOTER =
    "Scripts are text files of GUI actions (activate, choose, type, toggle, press, answer, display, "
    "orphan-mesh, shape, snap) that reach widgets by their alias paths; docs/scripts.md describes "
    "them and the log lines. Exit status: 0 done; 1 a command line it cannot follow, no display, or a "
    "file it cannot write (--log, --record, --snapshot); 2 a script error: a script that "
    "cannot be read, a malformed line, or an action that cannot be done (the message names the file, "
    "the line and the reason; a snap picture that cannot be written is one).";

const CLI::Validator PngFile(
    [](std::string& value) -> std::string {
      if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0) return std::string();
      return "the picture's name must end in .png: " + value;
    },
    "");

void define(CLI::App& app, zorC_HostOptions& o) {
  app.description(DESCRIPTION);
  app.footer(FOOTER);
  app.add_option("--open", o.open,
                 "Open the mesh file FILE (any format Gmsh reads: .msh, .vtk, .unv, .stl, .mesh, .bdf, ...) "
                 "instead of the built-in sample models; a file that cannot be read ends the program with exit "
                 "status 1")
      ->type_name("FILE");
  app.add_option("--play", o.play,
                 "Replay the GUI actions of the script FILE, then exit (see --stay); a script error "
                 "stops the run with exit status 2, as does a FILE that cannot be read")
      ->type_name("FILE");
  app.add_option("--record", o.record,
                 "Record what you do in the window as a script into FILE, in the format --play reads; "
                 "together with --play, the played actions are recorded as well")
      ->type_name("FILE");
  app.add_option("--log", o.log, "Write the traffic log to FILE as well, one line per event")->type_name("FILE");
  CLI::Option* snapshot =
      app.add_option("--snapshot", o.snapshot, "Open the main window, write a PNG picture of it to FILE.png and exit")
          ->type_name("FILE.png")
          ->check(PngFile);
  app.add_option("--snapshots", o.snapshotDir,
                 "Folder, which must exist, into which the script's snap actions write their pictures "
                 "(default: the current folder)")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
  app.add_option("--delay", o.delayMs, "Wait MS milliseconds (0 to 60000) after each played action, to watch a replay")
      ->type_name("MS")
      ->check(CLI::Validator(CLI::Range(0, 60000)).description(""));
  app.add_flag("--stay", o.stay, "Keep the window open after the script has been played");
  snapshot->excludes("--play")->excludes("--record");
}
}

int zorC_HostOptions::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(DESCRIPTION, "zorhost");
  define(app, *this);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err) == 0 ? 0 : 1;
  }
  return -1;
}

std::string zorC_HostOptions::helpText() {
  zorC_HostOptions unused;
  CLI::App app(DESCRIPTION, "zorhost");
  define(app, unused);
  return app.help();
}
