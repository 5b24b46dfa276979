// The fault campaign's cases and its judge: a case is its seed's alone and writes nowhere but
// its own folder; a run is sound only when it ends by itself, as zorhost says it ends, with
// whole log lines that hold no control character.
#include "CampaignCase.h"
#include "CampaignJudge.h"

#include "zorC_ScriptError.h"
#include "zorC_ScriptLine.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Checks the two halves of the campaign without starting zorhost. CampaignMaker turns a seed into
// a script and the files beside it, drawing on the small sources this function hands over; its
// tests make many cases and read the scripts back with zorC_ScriptLine, the parser's own view of a
// line. CampaignJudge turns the outcome of a run into a verdict, empty for a sound run; its test
// feeds it outcomes filled in by hand.
CampaignMaker maker() {
  std::vector<CampaignMaker::Source> scripts = {
      {"nodes.zor",
       "# edit nodes\ndisplay Part\norphan-mesh on\nselect nodes 4 5 6\nactivate \"Edit Mesh Toolbox/Edit Mesh\"\n"
       "choose edtG_EditMeshDB/NodeCat\nchoose edtG_EditMeshDB/Node Edit\npress edtG_EditMeshDB/OK\n"
       "type \"edtG_EditNodesDB/Coord 1\" 2.5\npress edtG_EditNodesDB/OK\n"},
      {"ring.zor", "open ring.geo\nselect nodes Outer-Rim\nsave ring.msh\nundo\n"},
  };
  // One triangle in each of two formats, both complete, so that there is a well-formed file to
  // start from.
  std::vector<CampaignMaker::Source> meshes = {
      {"tri.msh",
       "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 3 1 3\n2 1 0 3\n1\n2\n3\n0 0 0\n1 0 0\n0 1 0\n"
       "$EndNodes\n$Elements\n1 1 1 1\n2 1 2 1\n1 1 2 3\n$EndElements\n"},
      {"tri.stl",
       "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
       "endsolid s\n"}};
  return CampaignMaker(scripts, meshes, {{"ring.geo", "Point(1) = {0, 0, 0};\n"}}, {"zorhost/Open", "zorhost/Model"});
}

// A last line without a newline is returned too, and a newline at the end adds no empty line. A
// script cut off at its end is thus still looked at to its last word.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Both calls go to the same maker, so anything the first left behind in it would make the second
// differ. Of the 50 seeds up to 5 may repeat a script already seen.
TEST(CampaignMaker, ACaseIsItsSeedsAloneAndSeedsDiffer) {
  const CampaignMaker m = maker();
  std::set<std::string> scripts;
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    const CampaignCase once = m.make(seed), again = m.make(seed);
    EXPECT_EQ(once.script, again.script) << seed;
    EXPECT_EQ(once.files, again.files) << seed;
    scripts.insert(once.script);
  }
  EXPECT_GE(scripts.size(), 45u) << "seeds make cases of their own";
}

// Whatever a case asks, it reads and writes in its own folder: every file it has is named
// without a folder, an open and a save name a file beside the script (a save may also go
// into /dev/full or /dev/null). Most
// cases read whole (a line that cannot be read stops a script before it plays); a few do not.
TEST(CampaignMaker, ACaseWritesOnlyBesideItsScriptAndMostlyReads) {
  const CampaignMaker m = maker();
  // Sums over all cases, compared with bounds at the end. The seeds are fixed at 0 to 599 and a
  // case depends on its seed alone, so the sums are the same on every run and the bounds cannot
  // fail by chance.
  size_t unreadable = 0, opens = 0, saves = 0, hostile = 0;
  const size_t cases = 600;
  for (std::uint64_t seed = 0; seed < cases; ++seed) {
    SCOPED_TRACE(seed);
    const CampaignCase c = m.make(seed);
    std::set<std::string> names;
    for (const auto& file : c.files) {
      EXPECT_EQ(file.first.find('/'), std::string::npos) << file.first;
      EXPECT_FALSE(file.first.empty());
      names.insert(file.first);
    }
    EXPECT_TRUE(names.count("ring.geo")) << "the files the scripts open are in every case";
    bool readsWhole = true;
    for (const std::string& line : linesOf(c.script)) {
      zorC_ScriptLine action;
      try {
        // A line for which parse returns false asks for no action and is passed over. Only a line
        // that throws makes the case unreadable.
        if (!zorC_ScriptLine::parse(line, action)) continue;
      } catch (const zorC_ScriptError&) {
        // The reading goes on after a bad line, although a player would stop, so that the file
        // names in later lines are checked as well.
        readsWhole = false;
        continue;
      }
      if (action.verb() == zorC_ScriptLine::OPEN) {
        ++opens;
        // Refuses an absolute path and two dots anywhere, even inside a name such as a..b, which
        // is stricter than needed but simple to check. An empty name is let through: the character
        // at index 0 of an empty std::string is a null, not a slash.
        EXPECT_TRUE(action.arg(0)[0] != '/' && action.arg(0).find("..") == std::string::npos) << action.arg(0);
      }
      if (action.verb() == zorC_ScriptLine::SAVE && action.argCount() == 1) {
        ++saves;
        const std::string& to = action.arg(0);
        EXPECT_TRUE(to == "/dev/full" || to == "/dev/null" || (to[0] != '/' && to.find("..") == std::string::npos))
            << to;
      }
      for (const std::string& word : action.args())
        for (const std::string& h : CampaignMaker::hostileWords()) hostile += word == h && h.size() > 1;
    }
    unreadable += !readsWhole;
  }
  // With 600 cases the bounds are fewer than 120 unreadable, and more than 300 opens, 60 saves and
  // 300 hostile words. Too many unreadable scripts would mean that most of a campaign never gets
  // as far as playing.
  EXPECT_LT(unreadable, cases / 5);
  EXPECT_GT(unreadable, 0u) << "a malformed line now and then";
  EXPECT_GT(opens, cases / 2);
  EXPECT_GT(saves, cases / 10);
  EXPECT_GT(hostile, cases / 2);
}

TEST(CampaignJudge, ASoundRunEndsByItselfAsZorhostSaysAndLogsWholeLines) {
  // The judge needs the path because a script error counts as sound only when it names this
  // script: the row with /c/other.zor and status 2 is refused.
  const std::string script = "/c/case.zor";
  // The defaults are a sound log and recording, so a row that sets only the status and stderr is
  // judged on those two alone.
  auto run = [](int status, std::string err, std::string log = "set display Part\n",
                std::string recording = "# Recorded\ndisplay Part\n") {
    CampaignOutcome o;
    o.status = status;
    o.err = std::move(err);
    o.log = std::move(log);
    o.recording = std::move(recording);
    return o;
  };
  // Hang and abort both have status -1, as neither exited normally. What tells them apart is
  // timedOut and signal, which the helper does not set.
  CampaignOutcome hang = run(-1, "");
  hang.timedOut = true;
  CampaignOutcome aborted = run(-1, "zorhost: ../../src/xcb_io.c:278: poll_for_event: Assertion `x' failed.\n");
  aborted.signal = 6;
  // Two rows sit on either side of the limit on a line's length: 65560 bytes (11 + 65536 + 13)
  // pass, while 80010 (10 + 80000) are refused, the newline not counted. The
  // UndefinedBehaviorSanitizer row starts with a proper script error, so a report has to be found
  // on a later line of stderr too.
  struct Case {
    const char* what;
    CampaignOutcome outcome;
    const char* verdict;  // its start; "" for a sound run
  } cases[] = {
      {"played", run(0, ""), ""},
      {"a script error", run(2, "zorhost: /c/case.zor:3: no widget has the alias path \"x\"\n"), ""},
      {"a log that cannot be written", run(1, "zorhost: cannot write the log /dev/full: No space left on device\n"),
       ""},
      {"nothing logged", run(0, "", "", ""), ""},
      {"a hang", hang, "a hang"},
      {"an abort", aborted, "a crash: signal 6 (zorhost: ../../src/xcb_io.c"},
      {"a sanitizer's status", run(CampaignJudge::SANITIZER_STATUS, ""), "a sanitizer report"},
      {"AddressSanitizer", run(1, "=1=ERROR: AddressSanitizer: heap-use-after-free\n"),
       "a report on stderr: =1=ERROR: Add"},
      {"UndefinedBehaviorSanitizer", run(2, "zorhost: /c/case.zor:1: x\na.cpp:9:5: runtime error: overflow\n"),
       "a report on stderr: a.cpp:9:5: runtime error"},
      {"an X error", run(1, "X Error of failed request: BadLength\n"), "a report on stderr: X Error"},
      {"another status", run(134, ""), "exit status 134"},
      {"stderr after a sound run", run(0, "Warning : something\n"), "a message on stderr after a sound run"},
      {"a failure without its message", run(1, "Error: x\n"), "a failure without its message"},
      {"a script error of another script", run(2, "zorhost: /c/other.zor:1: x\n"), "a script error that does not"},
      {"a log cut inside a line", run(0, "", "set display Part\nset disp"), "the log ends inside a line"},
      {"a recording cut inside a line", run(0, "", "set display Part\n", "# Recorded\ndisp"),
       "the recording ends inside a line"},
      {"a control character", run(0, "", "open a\x01.msh: 3 nodes\n"), "a control character (0x01)"},
      {"a carriage return", run(0, "", "set model a\rb\n"), "a control character (0x0d)"},
      {"a line with a name typed", run(0, "", "create set " + std::string(65536, 'y') + " (8 elements)\n"), ""},
      {"a long line", run(0, "", "set nodes " + std::string(80000, '1') + "\n"), "a log line of 80010 bytes"},
  };
  for (const Case& c : cases) {
    const std::string verdict = CampaignJudge::verdict(c.outcome, script);
    // Compares only the start, since a verdict may go on to quote the run's output.
    EXPECT_EQ(verdict.compare(0, std::string(c.verdict).size(), c.verdict), 0) << c.what << ": " << verdict;
    // An empty expected start matches every verdict, so the line above says nothing about sound
    // runs. This one requires both to be empty or neither.
    EXPECT_EQ(verdict.empty(), std::string(c.verdict).empty()) << c.what << ": " << verdict;
  }
}

}  // namespace
