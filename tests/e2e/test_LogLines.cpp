// What the --log file holds, whatever a run meets: one line per event, however its words are
// made, and only whole lines, however its writing ends.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Files whose names hold a newline and a tab are opened and saved: each event stays one line,
// its control characters written out.
TEST(LogLines, AFileNameWithANewlineDoesNotSplitALine) {
  const std::string dir = freshWorkDir("log-control-characters");
  std::filesystem::copy_file(examplePath("workbench-ring", ".geo"), dir + "/ring\nA.geo");
  writeFile(dir + "/names.zor", "open \"ring\\nA.geo\"\nsave \"out\\tB.msh\"\ndisplay Assembly\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/names.zor", "--log", dir + "/traffic.log", "--snapshots", dir});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/out\tB.msh"));
  EXPECT_EQ(linesOf(readFile(dir + "/traffic.log")),
            (std::vector<std::string>{"open ring\\nA.geo: 22 nodes, 33 elements", "save out\\tB.msh",
                                      "set display Assembly"}));
}

// A log that may not grow beyond a size (as on a disk that fills) ends with the last line
// that fitted whole, never inside one; the run fails and says why.
TEST(LogLines, ALogThatCannotGrowEndsWithAWholeLine) {
  const std::string dir = freshWorkDir("log-too-large");
  std::string script;
  for (int i = 0; i < 20; ++i) script += "display Assembly\ndisplay Part\n";
  writeFile(dir + "/long.zor", script);
  ZorhostRun whole = ZorhostRun::start({"--play", dir + "/long.zor", "--log", dir + "/whole.log"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string complete = readFile(dir + "/whole.log");
  ASSERT_EQ(linesOf(complete).size(), 40u);
  // Each limit falls inside a line (the log is 20 times "set display Assembly\n", 21 bytes, and
  // "set display Part\n", 17), and leaves room for the message on stderr.
  for (long limit : {250L, 333L, 500L, 700L}) {
    SCOPED_TRACE(limit);
    const std::string log = dir + "/cut.log";
    ZorhostRun run = ZorhostProcess({"--play", dir + "/long.zor", "--log", log}, std::string(), limit).finish();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("zorhost: cannot write the log " + log + ": File too large"), std::string::npos) << run.err;
    const std::string left = readFile(log);
    EXPECT_LE((long)left.size(), limit);
    EXPECT_TRUE(left.empty() || left.back() == '\n') << left;
    EXPECT_EQ(complete.compare(0, left.size(), left), 0) << "the start of the whole log:\n" << left;
    EXPECT_GT((long)left.size(), limit - 22) << "every line that fitted is there";
  }
}

}  // namespace
