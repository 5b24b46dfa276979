#include "zorC_HostOptions.h"
#include "zorC_ScriptLine.h"
#include "zorC_Words.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <algorithm>

namespace {
const char* const DESCRIPTION =
    "zorhost: a sample host for the ZORedtG mesh-editing module. It loads the module, puts its "
    "\"&Edit...\" entry into the Mesh menu and its button into the toolbox, and logs every procedure "
    "start, every tuple between the kernel and the forms, every reply, mode cancel and message dialog.";

// The actions come from the script reader's own table, so the help names every one it reads.
std::string footer() {
  std::string actions;
  for (const std::string& usage : zorC_ScriptLine::usages()) actions += "  " + usage + "\n";
  return "Scripts are text files of GUI actions, one a line, that reach widgets by their alias paths "
         "(--list-paths prints the live ones); docs/scripts.md describes them and the log lines. The actions:\n" +
         actions +
         "Exit status: 0 done; 1 a command line it cannot follow, no display or a lost one, or a file it cannot "
         "write (--log, --record, --snapshot); 2 a script error: a script that cannot be read, a malformed line, "
         "or an action that cannot be done (the message names the file, the line and the reason; a snap picture "
         "that cannot be written is one). Every message starts with \"zorhost:\".";
}

const CLI::Validator PngFile(
    [](std::string& value) -> std::string {
      if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0) return std::string();
      return "the picture's name must end in .png: " + value;
    },
    "");

void define(CLI::App& app, zorC_HostOptions& o) {
  app.description(DESCRIPTION);
  app.footer(footer());
  app.set_version_flag("--version", std::string("zorhost ") + ZORHOST_VERSION, "Print the version and exit");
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
  app.add_option("--gmsh-seconds", o.gmshSeconds,
                 "Stop Gmsh when reading or writing one file takes longer than S seconds (default 600; the "
                 "window's Cancel stops it at any time)")
      ->type_name("S")
      ->check(CLI::Validator(CLI::Range(0.01, 86400.0)).description(""));
  app.add_option("--gmsh-memory", o.gmshMemoryMB,
                 "Stop Gmsh when it needs more than MB megabytes for one file (default: half the machine's memory)")
      ->type_name("MB")
      ->check(CLI::Validator(CLI::Range(16ul, 1ul << 24)).description(""));
  app.add_flag("--stay", o.stay, "Keep the window open after the script has been played");
  app.add_flag("--list-paths", o.listPaths,
               "Print the alias path of every live widget, one a line, once the window is up and exit; with --play, "
               "once the script's last line has been played");
  snapshot->excludes("--play")->excludes("--record");
}
}

namespace {
struct Named {
  const char* option;
  const std::string* path;
};

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
}

namespace {
// For the first word of the command line that looks like an option and is none, the option it
// most likely stands for: "; did you mean --record?", or "".
std::string nearestOption(const CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word.compare(0, 2, "--") != 0) continue;
    word = word.substr(0, word.find('='));
    if (std::find(names.begin(), names.end(), word) != names.end()) continue;
    const std::string near = zorC_Words::closest(word, names);
    return near.empty() ? std::string() : "; did you mean " + near + "?";
  }
  return std::string();
}
}

std::string zorC_HostOptions::clash() const {
  // What --play reads must stay as it is, and two outputs into one file would mix.
  const Named files[] = {{"--play", &play}, {"--record", &record}, {"--log", &log}, {"--snapshot", &snapshot}};
  for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i)
    for (size_t j = i + 1; j < sizeof files / sizeof files[0]; ++j) {
      const Named& a = files[i];
      const Named& b = files[j];
      if (a.path->empty() || b.path->empty() || !sameFile(*a.path, *b.path)) continue;
      if (a.path == &play)
        return std::string(b.option) + " " + *b.path + " is the script --play reads; write into another file";
      return std::string(a.option) + " and " + b.option + " name the same file " + *b.path + "; give each its own";
    }
  return std::string();
}

int zorC_HostOptions::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(DESCRIPTION, "zorhost");
  define(app, *this);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help, --version
    err << "zorhost: " << e.what() << nearestOption(app, argc, argv) << " (zorhost --help lists the options)"
        << std::endl;
    return 1;
  }
  const std::string problem = clash();
  if (!problem.empty()) {
    err << "zorhost: " << problem << std::endl;
    return 1;
  }
  return -1;
}

std::string zorC_HostOptions::helpText() {
  zorC_HostOptions unused;
  CLI::App app(DESCRIPTION, "zorhost");
  define(app, unused);
  return app.help();
}
