// What zorhost records while it plays an example replays to the same traffic log.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

class RecordedExample : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedExample, ReplaysToTheSameLog) {
  const std::string name = GetParam();
  const std::string dir = freshWorkDir("recorded-" + name);
  const std::string recording = dir + "/recording.zor";

  ZorhostRun played = ZorhostRun::start({"--play", examplePath(name, ".zor"), "--record", recording, "--log",
                                         dir + "/played.log", "--snapshots", dir});
  ASSERT_EQ(played.status, 0) << played.err;
  const std::string again = freshWorkDir("recorded-" + name + "-replayed");
  ZorhostRun replayed = ZorhostRun::start({"--play", recording, "--log", dir + "/replayed.log", "--snapshots", again});
  ASSERT_EQ(replayed.status, 0) << replayed.err << "\nthe recording:\n" << readFile(recording);

  EXPECT_EQ(readFile(dir + "/replayed.log"), readFile(dir + "/played.log")) << "the recording:\n"
                                                                             << readFile(recording);
  std::istringstream lines(readFile(recording));
  std::string line;
  std::vector<std::string> recordedSnaps;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find("# not recorded"), std::string::npos) << "every action reaches a named widget: " << line;
    if (line.compare(0, 5, "snap ") == 0) recordedSnaps.push_back(line);
  }
  std::istringstream script(readFile(examplePath(name, ".zor")));
  std::vector<std::string> playedSnaps;
  while (std::getline(script, line))
    if (line.compare(0, 5, "snap ") == 0) playedSnaps.push_back(line);
  EXPECT_EQ(recordedSnaps, playedSnaps) << "the pictures are recorded as they were taken";
}

INSTANTIATE_TEST_SUITE_P(Examples, RecordedExample, ::testing::ValuesIn(exampleNames()), testName);

// Recording records the actions, not the script: what a played action changes nothing
// for (a radio button already chosen) is left out, and the sugar of the display panel
// comes back in its own words.
TEST(Recording, WritesWhatChangedInTheScriptFormat) {
  const std::string dir = freshWorkDir("recording-format");
  writeFile(dir + "/played.zor",
            "display Part\n"
            "choose zorhost/Sketch\n"
            "toggle \"zorhost/Orphan Mesh\"\n"
            "choose \"zorhost/Element Shape\" \"4  Six-node triangle\"\n"
            "type zorhost/Model Profile\n"
            "activate \"zorhost/Edit Mesh Tools\"\n"
            "choose edtG_EditMeshDB/RefinementCat\n"
            "choose edtG_EditMeshDB/Refinement \"Remove size\"\n"
            "press edtG_EditMeshDB/Cancel\n"
            "type zorhost/Model \"No such model\"\n"
            "answer OK\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/played.zor", "--record", dir + "/recording.zor"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir + "/recording.zor"),
            "# Recorded by zorhost " ZORHOST_VERSION "; replay it with: zorhost --play FILE\n"
            "display Sketch\n"
            "orphan-mesh on\n"
            "shape 4\n"
            "type zorhost/Model Profile\n"
            "activate \"zorhost/Edit Mesh Tools\"\n"
            "choose edtG_EditMeshDB/RefinementCat\n"
            "choose edtG_EditMeshDB/Refinement \"Remove size\"\n"
            "press edtG_EditMeshDB/Cancel\n"
            "type zorhost/Model \"No such model\"\n"
            "answer OK\n");
}

}  // namespace
