// The command line of zorhost.
#include "zorC_HostOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Checks how the command line of zorhost is read, without opening a window. Each parse goes
// through the helper here, which puts the program name in front, catches both streams as text and
// hands back the parser's code. Across the tests -1 means the options were taken and the host may
// go on, 0 that help or version was printed, and 1 that the line was refused with a message on the
// error stream. The tests then look at the option fields or search the caught text.
int parse(std::vector<const char*> args, zorC_HostOptions& o, std::string* err = nullptr, std::string* printed = nullptr) {
  // The parser expects the program name first, as main gets it. args is a copy, so the insert
  // leaves the caller's table alone.
  args.insert(args.begin(), "zorhost");
  std::ostringstream out, errors;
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

  // Every action a script may use, as it is written.
  for (const char* action : {"activate PATH", "choose PATH [ITEM]", "type PATH TEXT", "toggle PATH [on|off]", "press PATH",
                             "answer BUTTON", "display TYPE", "orphan-mesh on|off", "shape N", "snap NAME.png",
                             "no-direction on|off", "sharp-edges on|off", "select nodes N...", "select part NAME",
                             "select csys NAME", "move node N X Y [Z]"})
    EXPECT_NE(help.find(action), std::string::npos) << action << " in:\n" << help;
  for (const char* option : {"--version", "--list-paths"}) EXPECT_NE(help.find(option), std::string::npos) << option;

  zorC_HostOptions o;
  std::string printed;
  EXPECT_EQ(parse({"--help"}, o, nullptr, &printed), 0);
  EXPECT_NE(printed.find("--list-paths"), std::string::npos);
  zorC_HostOptions v;
  EXPECT_EQ(parse({"--version"}, v, nullptr, &printed), 0);
  // parse assigns the printed text and does not append, so the help caught before is gone and the
  // whole string can be compared.
  EXPECT_EQ(printed, "zorhost " ZORHOST_VERSION "\n");
  zorC_HostOptions l;
  // Unlike --help and --version this returns -1: parsing only sets the flag, and the listing is
  // left to the caller.
  EXPECT_EQ(parse({"--list-paths"}, l), -1);
  EXPECT_TRUE(l.listPaths);
}

TEST(HostOptions, ReadsWhatTheCommandLineAsks) {
  zorC_HostOptions none;
  EXPECT_EQ(parse({}, none), -1);
  EXPECT_EQ(none.snapshotDir, ".");
  EXPECT_EQ(none.delayMs, 0);
  EXPECT_FALSE(none.stay);

  zorC_HostOptions o;
  // The folder after --snapshots must exist, or the line is refused, so it is given from the
  // source root and does not depend on the working directory.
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
  // --snapshot needs a parse of its own, since it is refused beside --play or --record.
  ASSERT_EQ(parse({"--snapshot", "main.png"}, s), -1);
  EXPECT_EQ(s.snapshot, "main.png");

  // A script that cannot be read is the script's error, which loading it reports.
  zorC_HostOptions missing;
  ASSERT_EQ(parse({"--play", "/no/such/script.zor"}, missing), -1);
  EXPECT_EQ(missing.play, "/no/such/script.zor");
}

TEST(HostOptions, RefusesWhatItCannotDo) {
  // complaint is a piece of the message, not all of it. An unknown option close to a known one
  // gets a suggestion, even with other capitals or a value attached, as --Play=x.zor does;
  // --frobnicate resembles none and gets the pointer to the help.
  struct Case {
    std::vector<const char*> args;
    const char* complaint;
  } cases[] = {
      {{"--snapshots", "/no/such/folder"}, "--snapshots"},
      {{"--snapshots", ZOR_SOURCE_ROOT "/README.md"}, "--snapshots"},
      {{"--snapshot", "main.jpg"}, "must end in .png"},
      {{"--snapshot", "main.png", "--play", ZOR_SOURCE_ROOT "/examples/tips.zor"}, "excludes"},
      {{"--snapshot", "main.png", "--record", "r.zor"}, "excludes"},
      {{"--delay", "-1"}, "--delay"},
      {{"--delay", "soon"}, "--delay"},
      {{"--frobnicate"}, "--frobnicate (zorhost --help"},
      {{"--reccord", "r.zor"}, "--reccord; did you mean --record?"},
      {{"--list-path"}, "--list-path; did you mean --list-paths?"},
      {{"--Play=x.zor"}, "--Play=x.zor; did you mean --play?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    zorC_HostOptions o;
    std::string err;
    EXPECT_EQ(parse(c.args, o, &err), 1);
    EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
    EXPECT_EQ(err.compare(0, 9, "zorhost: "), 0) << err;
    // The first line break must be the last character. For an empty message both sides would be
    // npos and agree, but the search for the complaint has already failed then.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

// The script played is never written over, by whatever name it is given; two outputs never
// share a file.
TEST(HostOptions, RefusesFilesThatWouldWriteOverTheScriptOrEachOther) {
  const std::string dir = ::testing::TempDir();
  const std::string script = dir + "options-clash.zor";
  const std::string link = dir + "options-clash-link.zor";
  const std::string other = dir + "options-clash-other.zor";
  std::ofstream(script) << "display Part\n";
  std::ofstream(other) << "display Part\n";
  // A link left by an earlier run would make link() fail because the name exists.
  std::remove(link.c_str());
  // A hard link is a second name for the same file, so comparing paths as text cannot find the
  // clash.
  ASSERT_EQ(::link(script.c_str(), link.c_str()), 0);
  // An existing file is no ground for refusal by itself: options-clash-other.zor is accepted as an
  // output. In the same.png row --snapshot is typed first, yet the message names --log first.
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
    // The reference matters: the pointers kept in args lead into the strings of the table, while a
    // copy would die at the end of each pass.
    for (const std::string& a : c.args) {
      args.push_back(a.c_str());
      shown += a + " ";
    }
    SCOPED_TRACE(shown);
    zorC_HostOptions o;
    std::string err;
    const int code = parse(args, o, &err);
    if (!*c.complaint) {
      EXPECT_EQ(code, -1) << err;
      continue;
    }
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
    EXPECT_EQ(err.compare(0, 9, "zorhost: "), 0) << err;
  }
  std::remove(script.c_str());
  // Removing the script took away only one of the file's two names; this removes the other.
  std::remove(link.c_str());
  std::remove(other.c_str());
}

}  // namespace
