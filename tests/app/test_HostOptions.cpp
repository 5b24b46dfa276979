// The command line of zorhost.
#include "zorC_HostOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Feeds command lines to zorC_HostOptions::parse and checks the exit code, the fields it fills and
// the text it writes. The helper puts the program's name first and catches both streams in
// strings, so nothing reaches the terminal. A code of -1 means the line was accepted and the
// program goes on, 0 that help or the version was printed, 1 that the line was refused. The tests
// go from the help text through accepted lines to refusals, ending with clashes between files on
// disk. A fresh options object for each parse keeps values of one line out of the next.
int parse(std::vector<const char*> args, zorC_HostOptions& o, std::string* err = nullptr, std::string* printed = nullptr) {
  args.insert(args.begin(), "zorhost");
  std::ostringstream out, errors;
  // The array has no null pointer after its last word, unlike the argv of main, so the count alone
  // bounds it.
  int code = o.parse(static_cast<int>(args.size()), args.data(), out, errors);
  if (err) *err = errors.str();
  if (printed) *printed = out.str();
  return code;
}

TEST(HostOptions, HelpExplainsEveryOption) {
  const std::string help = zorC_HostOptions::helpText();
  for (const char* option : {"--play FILE", "--record FILE", "--log FILE", "--snapshot FILE.png", "--snapshots DIR",
                             "--delay MS", "--stay", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option << " in:\n" << help;
  EXPECT_NE(help.find("docs/scripts.md"), std::string::npos);
  EXPECT_NE(help.find("2 a script error"), std::string::npos);
  // Every exit status in its words: a mesh file --open cannot read among them; which options
  // go together is said in their own text, not in CLI11's.
  EXPECT_NE(help.find("a mesh file it cannot read (--open)"), std::string::npos) << help;
  EXPECT_NE(help.find("not with --play or --record"), std::string::npos) << help;
  EXPECT_EQ(help.find("Excludes"), std::string::npos) << help;

  // Every action a script may use, as it is written.
  for (const char* action : {"activate PATH", "choose PATH [ITEM]", "type PATH TEXT", "toggle PATH [on|off]", "press PATH",
                             "answer BUTTON", "display TYPE", "orphan-mesh on|off", "shape N", "snap NAME.png",
                             "no-direction on|off", "sharp-edges on|off", "select nodes N...", "select part NAME",
                             "select csys NAME", "move node N X Y [Z]"})
    EXPECT_NE(help.find(action), std::string::npos) << action << " in:\n" << help;
  for (const char* option : {"--version", "--list-paths"}) EXPECT_NE(help.find(option), std::string::npos) << option;

  // The text must come through the stream handed to parse, not only from helpText.
  zorC_HostOptions o;
  std::string printed;
  EXPECT_EQ(parse({"--help"}, o, nullptr, &printed), 0);
  EXPECT_NE(printed.find("--list-paths"), std::string::npos);
  zorC_HostOptions v;
  EXPECT_EQ(parse({"--version"}, v, nullptr, &printed), 0);
  // The whole output is compared: the version stands alone on its line.
  EXPECT_EQ(printed, "zorhost " ZORHOST_VERSION "\n");
  zorC_HostOptions l;
  // Unlike --help and --version, this is not answered by parse itself: it only sets a flag and
  // returns -1, leaving the listing to the caller.
  EXPECT_EQ(parse({"--list-paths"}, l), -1);
  EXPECT_TRUE(l.listPaths);
}

TEST(HostOptions, ReadsWhatTheCommandLineAsks) {
  // An empty command line is valid and shows the defaults.
  zorC_HostOptions none;
  EXPECT_EQ(parse({}, none), -1);
  EXPECT_EQ(none.snapshotDir, ".");
  EXPECT_EQ(none.delayMs, 0);
  EXPECT_FALSE(none.stay);

  zorC_HostOptions o;
  // The folder for --snapshots must exist, or the line is refused, hence a path in the source
  // tree. The files for --record and --log are outputs and need not exist yet.
  ASSERT_EQ(parse({"--play", ZOR_SOURCE_ROOT "/examples/tips.zor", "--record", "r.zor", "--log", "t.log", "--snapshots",
                   ZOR_SOURCE_ROOT "/docs", "--delay", "250", "--stay"},
                  o),
            -1);
  EXPECT_EQ(o.play, ZOR_SOURCE_ROOT "/examples/tips.zor");
  EXPECT_EQ(o.record, "r.zor");
  EXPECT_EQ(o.log, "t.log");
  EXPECT_EQ(o.snapshotDir, ZOR_SOURCE_ROOT "/docs");
  EXPECT_EQ(o.delayMs, 250);
  EXPECT_TRUE(o.stay);

  zorC_HostOptions s;
  // Parsed on its own because --snapshot is refused beside --play or --record.
  ASSERT_EQ(parse({"--snapshot", "main.png"}, s), -1);
  EXPECT_EQ(s.snapshot, "main.png");

  // A script that cannot be read is the script's error, which loading it reports.
  zorC_HostOptions missing;
  ASSERT_EQ(parse({"--play", "/no/such/script.zor"}, missing), -1);
  EXPECT_EQ(missing.play, "/no/such/script.zor");
}

// Every command line it cannot follow gets one line in zorhost's words, naming the option or
// the word at fault, and exit status 1.
TEST(HostOptions, RefusesWhatItCannotDoInItsOwnWords) {
  // A file that exists but is no folder, for the --snapshots case. The string must outlive the
  // table, which keeps its c_str().
  const std::string readme = ZOR_SOURCE_ROOT "/README.md";
  const std::string hint = " (zorhost --help lists the options)";
  // The rows also fix how words are read. An option after --play is not taken as its file, while
  // -1 after --delay is taken as a value and refused by range. A number too large for an int,
  // 99999999999, gets the same range message. A value with a space is shown in quotes, as in " 5",
  // so that the space can be seen. A near miss such as --opne gets a suggestion; --frobnicate,
  // close to nothing, gets none.
  struct Case {
    std::vector<const char*> args;
    std::string message;  // after "zorhost: "
  } cases[] = {
      {{"--opne", "t1.msh"}, "--opne is not an option of zorhost; did you mean --open?" + hint},
      {{"--reccord", "r.zor"}, "--reccord is not an option of zorhost; did you mean --record?" + hint},
      {{"--list-path"}, "--list-path is not an option of zorhost; did you mean --list-paths?" + hint},
      {{"--Play=x.zor"}, "--Play is not an option of zorhost; did you mean --play?" + hint},
      {{"--frobnicate"}, "--frobnicate is not an option of zorhost" + hint},
      {{"-x"}, "-x is not an option of zorhost" + hint},
      {{"--stay", "t1.msh"}, "t1.msh belongs to no option: a file is named after the option that takes it, as in "
                             "--open FILE" + hint},
      {{"--open", "a.msh", "b.msh"}, "b.msh belongs to no option: a file is named after the option that takes it, "
                                     "as in --open FILE" + hint},
      {{"--open"}, "--open needs a FILE after it: --open FILE"},
      {{"--open="}, "--open needs a FILE after it: --open FILE"},
      {{"--play", "--stay"}, "--play needs a FILE after it: --play FILE"},
      {{"--snapshot"}, "--snapshot needs a FILE.png after it: --snapshot FILE.png"},
      {{"--delay"}, "--delay needs a MS after it: --delay MS"},
      {{"--snapshot", "a.png", "--snapshot", "b.png"}, "--snapshot is given twice (a.png, b.png); give it once"},
      {{"--log", "a", "--log=b", "--log", "c d"}, "--log is given 3 times (a, b, \"c d\"); give it once"},
      {{"--stay=3"}, "--stay takes no value: --stay=3"},
      {{"--stay=no"}, "--stay takes no value: --stay=no"},
      {{"--snapshot", "main.png", "--play", ZOR_SOURCE_ROOT "/examples/tips.zor"},
       "--snapshot cannot go with --play: it writes a picture of the window as it opens, then exits"},
      {{"--record", "r.zor", "--snapshot", "main.png"},
       "--snapshot cannot go with --record: it writes a picture of the window as it opens, then exits"},
      {{"--snapshot", "main.jpg"}, "--snapshot main.jpg: the picture's name must end in .png"},
      {{"--snapshot", ".png"}, "--snapshot .png: the picture's name must end in .png"},
      {{"--snapshots", "/no/such/folder"}, "--snapshots /no/such/folder: no such folder"},
      {{"--snapshots", readme.c_str()}, "--snapshots " + readme + ": not a folder"},
      {{"--delay", "-1"}, "--delay -1: the delay is a whole number of milliseconds from 0 to 60000"},
      {{"--delay", "soon"}, "--delay soon: the delay is a whole number of milliseconds from 0 to 60000"},
      {{"--delay", "60001"}, "--delay 60001: the delay is a whole number of milliseconds from 0 to 60000"},
      {{"--delay", "2.5"}, "--delay 2.5: the delay is a whole number of milliseconds from 0 to 60000"},
      {{"--delay", "99999999999"}, "--delay 99999999999: the delay is a whole number of milliseconds from 0 to 60000"},
      {{"--gmsh-seconds", "0"}, "--gmsh-seconds 0: the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-seconds", "soon"}, "--gmsh-seconds soon: the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-seconds", "1e9"}, "--gmsh-seconds 1e9: the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-seconds", "nan"}, "--gmsh-seconds nan: the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-seconds", " 5"}, "--gmsh-seconds \" 5\": the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-seconds", "5s"}, "--gmsh-seconds 5s: the time is a number of seconds from 0.01 to 86400"},
      {{"--gmsh-memory", "8"}, "--gmsh-memory 8: the memory is a whole number of megabytes from 16 to 16777216"},
      {{"--gmsh-memory", "16.5"}, "--gmsh-memory 16.5: the memory is a whole number of megabytes from 16 to 16777216"},
      {{"--gmsh-memory", "16777217"},
       "--gmsh-memory 16777217: the memory is a whole number of megabytes from 16 to 16777216"},
      {{"--gmsh-memroy", "64"}, "--gmsh-memroy is not an option of zorhost; did you mean --gmsh-memory?" + hint},
  };
  // The text is compared whole, with prefix and line end added here, so a second line or an extra
  // message fails the case too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    zorC_HostOptions o;
    std::string err;
    EXPECT_EQ(parse(c.args, o, &err), 1);
    EXPECT_EQ(err, "zorhost: " + c.message + "\n");
  }
  // The ends of the ranges are taken.
  for (const char* ms : {"0", "60000"}) {
    zorC_HostOptions o;
    EXPECT_EQ(parse({"--delay", ms}, o), -1) << ms;
    EXPECT_EQ(o.delayMs, std::atoi(ms));
  }
  // Both ends of each range belong to it: 16777216 megabytes pass here while 16777217 is refused
  // above. The exponent form is accepted as well, 8.64e4 being 86400, so 1e9 is refused for its
  // size and not its notation.
  zorC_HostOptions low, high;
  EXPECT_EQ(parse({"--gmsh-seconds", "0.01", "--gmsh-memory", "16"}, low), -1);
  EXPECT_EQ(low.gmshSeconds, 0.01);
  EXPECT_EQ(low.gmshMemoryMB, 16u);
  EXPECT_EQ(parse({"--gmsh-seconds", "8.64e4", "--gmsh-memory", "16777216"}, high), -1);
  EXPECT_EQ(high.gmshSeconds, 86400.0);
  EXPECT_EQ(high.gmshMemoryMB, 16777216u);
}

// The script played is never written over, by whatever name it is given; two outputs never
// share a file.
TEST(HostOptions, RefusesFilesThatWouldWriteOverTheScriptOrEachOther) {
  // The names below are joined on without a slash, as the folder from gtest ends in one.
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "options-clash.zor";
  const std::string link = dir + "options-clash-link.zor";
  const std::string other = dir + "options-clash-other.zor";
  // Both files hold the same text, yet recording over the other one is accepted below: what counts
  // is which file it is, not what it contains.
  std::ofstream(script) << "display Part\n";
  std::ofstream(other) << "display Part\n";
  // A link left by a run that stopped early would make ::link fail, since it does not replace an
  // existing name.
  std::remove(link.c_str());
  // A hard link is a second name for the same file, with no target path to follow. Comparing path
  // text, even resolved, could not tell that the two are one, so the cases with link pass only if
  // the files themselves are compared.
  ASSERT_EQ(::link(script.c_str(), link.c_str()), 0);
  // The arguments are strings here because the paths are put together at run time. The accepted
  // rows show that an output may be an existing file or a new one, so long as it is neither the
  // script nor the other output.
  struct Case {
    std::vector<std::string> args;
    const char* complaint;  // "" when the files go together
  } cases[] = {
      {{"--play", script, "--record", script}, "--record "},
      {{"--play", script, "--record", link}, "--record "},
      {{"--play", script, "--log", link}, "--log "},
      {{"--play", script, "--record", "r.zor", "--log", "r.zor"}, "--record and --log name the same file r.zor"},
      {{"--snapshot", "same.png", "--log", "same.png"}, "--log and --snapshot name the same file same.png"},
      {{"--play", script, "--record", other}, ""},
      {{"--play", script, "--record", dir + "options-clash-new.zor"}, ""},
      {{"--play", script, "--log", other, "--record", dir + "options-clash-new.zor"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args;
    std::string shown;
    // Taken by reference: the pointers gathered here point into the strings of the case, which
    // must live until parse returns.
    for (const std::string& a : c.args) {
      args.push_back(a.c_str());
      shown += a + " ";
    }
    SCOPED_TRACE(shown);
    zorC_HostOptions o;
    std::string err;
    const int code = parse(args, o, &err);
    // An empty complaint marks a line that must be accepted; the checks for a refusal are then
    // skipped.
    if (!*c.complaint) {
      EXPECT_EQ(code, -1) << err;
      continue;
    }
    EXPECT_EQ(code, 1);
    // Only a part of the message is looked for, the option at fault or the clash.
    EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
    // 9 is the length of "zorhost: " with its colon and space, so the message must begin with it.
    EXPECT_EQ(err.compare(0, 9, "zorhost: "), 0) << err;
  }
  // Both names of the linked file have to go, as its contents stay on disk until the last one is
  // removed.
  std::remove(script.c_str());
  std::remove(link.c_str());
  std::remove(other.c_str());
}

}  // namespace
