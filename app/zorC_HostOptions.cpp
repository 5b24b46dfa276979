#include "zorC_HostOptions.h"
#include "zorC_ScriptLine.h"
#include "zorC_Words.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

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
         "(--list-paths prints the live ones); docs/scripts.md (share/doc/ZORedtG/scripts.md where zorhost is "
         "installed) describes them and the log lines. The actions:\n" +
         actions +
         "Exit status: 0 done; 1 a command line it cannot follow, no display or a lost one, a mesh file it cannot "
         "read (--open), or a file it cannot write (--log, --record, --snapshot); 2 a script error: a script that "
         "cannot be read, a malformed line, or an action that cannot be done (the message names the file, the line "
         "and the reason; a snap picture that cannot be written is one). Every message starts with \"zorhost:\".";
}

// What CLI11 reads into before the checks: the numbers as they are written.
struct Written {
  std::string delay;
  std::string gmshSeconds;
  std::string gmshMemory;
};

// An option with a value, named in the help and in messages by what (FILE, DIR, ...). CLI11
// takes it with its value or without one, as often as it comes: the checks below say what is
// wrong in zorhost's words.
CLI::Option* valued(CLI::App& app, const char* name, std::string& into, const char* what, const char* help) {
  return app.add_option(name, into, help)
      ->type_name(what)
      ->expected(0, 1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void define(CLI::App& app, zorC_HostOptions& o, Written& written) {
  app.description(DESCRIPTION);
  app.footer(footer());
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.set_version_flag("--version", std::string("zorhost ") + ZORHOST_VERSION, "Print the version and exit");
  // Words that are no option stay for the checks, which name them.
  app.allow_extras();
  valued(app, "--open", o.open, "FILE",
         "Open the mesh file FILE (any format Gmsh reads: .msh, .vtk, .unv, .stl, .mesh, .bdf, ...) instead of "
         "the built-in sample models; a file that cannot be read ends the program with exit status 1");
  valued(app, "--play", o.play, "FILE",
         "Replay the GUI actions of the script FILE, then exit (see --stay); a script error stops the run with "
         "exit status 2, as does a FILE that cannot be read");
  valued(app, "--record", o.record, "FILE",
         "Record what you do in the window as a script into FILE, in the format --play reads; together with "
         "--play, the played actions are recorded as well");
  valued(app, "--log", o.log, "FILE", "Write the traffic log to FILE as well, one line per event");
  valued(app, "--snapshot", o.snapshot, "FILE.png",
         "Open the main window, write a PNG picture of it to FILE.png and exit; not with --play or --record");
  valued(app, "--snapshots", o.snapshotDir, "DIR",
         "Folder, which must exist, into which the script's snap actions write their pictures (default: the "
         "current folder)");
  valued(app, "--delay", written.delay, "MS",
         "Wait MS milliseconds (0 to 60000) after each played action, to watch a replay");
  valued(app, "--gmsh-seconds", written.gmshSeconds, "S",
         "Stop Gmsh when reading or writing one file takes longer than S seconds (0.01 to 86400, default 600; "
         "the window's Cancel stops it at any time)");
  valued(app, "--gmsh-memory", written.gmshMemory, "MB",
         "Stop Gmsh when it needs more than MB megabytes (16 to 16777216) for one file (default: half the "
         "machine's memory)");
  app.add_flag("--stay", o.stay, "Keep the window open after the script has been played");
  app.add_flag("--list-paths", o.listPaths,
               "Print the alias path of every live widget, one a line, once the window is up and exit; with --play, "
               "once the script's last line has been played");
}

const char* const HELP_HINT = " (zorhost --help lists the options)";

// The option a word that is none most likely stands for: "; did you mean --record?", or "".
std::string nearestOption(const CLI::App& app, const std::string& word) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  const std::string near = zorC_Words::closest(word, names);
  return near.empty() ? std::string() : "; did you mean " + near + "?";
}

// The first word CLI11 left that is neither an option nor an option's value.
std::string strayWord(const CLI::App& app) {
  const std::vector<std::string> left = app.remaining();
  if (left.empty()) return std::string();
  const std::string word = left.front();
  if (word.size() > 1 && word[0] == '-') {
    const std::string name = word.substr(0, word.find('='));
    return zorC_Words::shown(name) + " is not an option of zorhost" + nearestOption(app, name) + HELP_HINT;
  }
  return zorC_Words::shown(word) +
         " belongs to no option: a file is named after the option that takes it, as in --open FILE" + HELP_HINT;
}

// An option without its value, a value option given more than once, a flag given a value.
std::string misusedOption(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() == 0) continue;
    const std::string name = option->get_name();
    const std::vector<std::string>& given = option->results();
    if (option->get_expected_max() == 0) {
      // A flag: CLI11 reads "--stay=no" as false, "--stay=3" as true; zorhost takes neither.
      for (const std::string& value : given)
        if (value != "true") return name + " takes no value: " + name + "=" + zorC_Words::shown(value);
      continue;
    }
    for (const std::string& value : given)
      if (value.empty()) return name + " needs a " + option->get_type_name() + " after it: " + name + " " +
                                option->get_type_name();
    if (given.size() > 1) {
      std::string values;
      for (const std::string& value : given) values += (values.empty() ? "" : ", ") + zorC_Words::shown(value);
      const std::string times = given.size() == 2 ? "twice" : std::to_string(given.size()) + " times";
      return name + " is given " + times + " (" + values + "); give it once";
    }
  }
  return std::string();
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A whole number from low to high written in decimal digits only.
bool readWhole(const std::string& text, unsigned long low, unsigned long high, unsigned long& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long read = std::stoul(text);
  if (read < low || read > high) return false;
  value = read;
  return true;
}

// A number (decimals and an exponent allowed) from low to high, the whole text.
bool readReal(const std::string& text, double low, double high, double& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(read) || read < low || read > high) return false;
  value = read;
  return true;
}

// Options that cannot go together, and values an option cannot take.
std::string wrongValue(const CLI::App& app, zorC_HostOptions& o, const Written& written) {
  for (const char* other : {"--play", "--record"})
    if (!o.snapshot.empty() && app.count(other) > 0)
      return std::string("--snapshot cannot go with ") + other +
             ": it writes a picture of the window as it opens, then exits";
  const std::string png = ".png";
  if (!o.snapshot.empty() &&
      (o.snapshot.size() <= png.size() || o.snapshot.compare(o.snapshot.size() - png.size(), png.size(), png) != 0))
    return "--snapshot " + zorC_Words::shown(o.snapshot) + ": the picture's name must end in .png";
  if (!isFolder(o.snapshotDir))
    return "--snapshots " + zorC_Words::shown(o.snapshotDir) +
           (exists(o.snapshotDir) ? ": not a folder" : ": no such folder");
  unsigned long whole = 0;
  if (app.count("--delay") > 0) {
    if (!readWhole(written.delay, 0, 60000, whole))
      return "--delay " + zorC_Words::shown(written.delay) +
             ": the delay is a whole number of milliseconds from 0 to 60000";
    o.delayMs = static_cast<int>(whole);
  }
  if (app.count("--gmsh-seconds") > 0 && !readReal(written.gmshSeconds, 0.01, 86400.0, o.gmshSeconds))
    return "--gmsh-seconds " + zorC_Words::shown(written.gmshSeconds) +
           ": the time is a number of seconds from 0.01 to 86400";
  if (app.count("--gmsh-memory") > 0 && !readWhole(written.gmshMemory, 16, 1ul << 24, o.gmshMemoryMB))
    return "--gmsh-memory " + zorC_Words::shown(written.gmshMemory) +
           ": the memory is a whole number of megabytes from 16 to 16777216";
  return std::string();
}
}

namespace {
struct Named {
  const char* option;
  const std::string* path;
};

// Equal text settles it even for a file that does not exist yet, where stat fails. Otherwise
// device and inode together identify a file, so links and different spellings of an existing one
// are found.
bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
}

std::string zorC_HostOptions::clash() const {
  // What --play reads must stay as it is, and two outputs into one file would mix.
  const Named files[] = {{"--play", &play}, {"--record", &record}, {"--log", &log}, {"--snapshot", &snapshot}};
  // Starting j after i compares each pair once: six pairs for the four files.
  for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i)
    for (size_t j = i + 1; j < sizeof files / sizeof files[0]; ++j) {
      const Named& a = files[i];
      const Named& b = files[j];
      // An empty path means the option was not given, so it cannot collide.
      if (a.path->empty() || b.path->empty() || !sameFile(*a.path, *b.path)) continue;
      // The script is the first entry, so in a pair it can only be a; b is then the output that
      // would overwrite it.
      if (a.path == &play)
        return std::string(b.option) + " " + *b.path + " is the script --play reads; write into another file";
      return std::string(a.option) + " and " + b.option + " name the same file " + *b.path + "; give each its own";
    }
  return std::string();
}

int zorC_HostOptions::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app(DESCRIPTION, "zorhost");
  Written written;
  define(app, *this, written);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help, --version
    // CLI11 refusing a line itself, which the checks below leave no case known for: its words.
    err << "zorhost: " << e.what() << HELP_HINT << std::endl;
    return 1;
  }
  std::string problem = strayWord(app);
  if (problem.empty()) problem = misusedOption(app);
  if (problem.empty()) problem = wrongValue(app, *this, written);
  if (problem.empty()) problem = clash();
  if (!problem.empty()) {
    err << "zorhost: " << problem << std::endl;
    return 1;
  }
  return -1;
}

std::string zorC_HostOptions::helpText() {
  zorC_HostOptions unused;
  Written written;
  CLI::App app(DESCRIPTION, "zorhost");
  define(app, unused, written);
  return app.help();
}
