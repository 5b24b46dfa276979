// What zorhost records while it plays an example replays to the same traffic log.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include <unistd.h>

namespace {

// gtest accepts only letters, digits and underscores here, so an example called a-b becomes a_b.
// Two examples that differ only in such a character would get the same name, which gtest rejects.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  // The cast matters: isalnum is undefined for a negative char, which a byte above 127 is where
  // char is signed.
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

class RecordedExample : public ::testing::TestWithParam<std::string> {};

// Plays the example once while recording it, then plays the recording, and compares what the two
// runs did rather than the text of the two scripts.
TEST_P(RecordedExample, ReplaysToTheSameLog) {
  const std::string name = GetParam();
  const std::string dir = freshWorkDir("recorded-" + name);
  const std::string recording = dir + "/recording.zor";

  ZorhostRun played = ZorhostRun::start({"--play", examplePath(name, ".zor"), "--record", recording, "--log",
                                         dir + "/played.log", "--snapshots", dir});
  ASSERT_EQ(played.status, 0) << played.err;
  // The replay takes pictures under the same names, so it gets a folder of its own and leaves
  // those of the first run alone.
  const std::string again = freshWorkDir("recorded-" + name + "-replayed");
  ZorhostRun replayed = ZorhostRun::start({"--play", recording, "--log", dir + "/replayed.log", "--snapshots", again});
  // The recording is printed on failure because the line and reason in the error message refer to
  // it.
  ASSERT_EQ(replayed.status, 0) << replayed.err << "\nthe recording:\n" << readFile(recording);

  // Equal logs mean equal effects. The recording may still be worded differently from the example,
  // as the format test below shows.
  EXPECT_EQ(readFile(dir + "/replayed.log"), readFile(dir + "/played.log")) << "the recording:\n"
                                                                             << readFile(recording);
  std::istringstream lines(readFile(recording));
  std::string line;
  std::vector<std::string> recordedSnaps;
  while (std::getline(lines, line)) {
    // A line starting with # is a comment to the player, so a replay would pass over such a note
    // silently. The logs could still agree if the lost action sent no traffic, hence this separate
    // check.
    EXPECT_EQ(line.find("# not recorded"), std::string::npos) << "every action reaches a named widget: " << line;
    // The space belongs to the prefix, so only the snap action itself matches. A line shorter than
    // five characters simply compares unequal.
    if (line.compare(0, 5, "snap ") == 0) recordedSnaps.push_back(line);
  }
  // Snaps need their own comparison because they leave no line in the traffic log, so equal logs
  // say nothing about them.
  std::istringstream script(readFile(examplePath(name, ".zor")));
  std::vector<std::string> playedSnaps;
  while (std::getline(script, line))
    if (line.compare(0, 5, "snap ") == 0) playedSnaps.push_back(line);
  // Whole lines are compared in order, repeats included, so a snap that is dropped, doubled or
  // moved fails.
  EXPECT_EQ(recordedSnaps, playedSnaps) << "the pictures are recorded as they were taken";
}

INSTANTIATE_TEST_SUITE_P(Examples, RecordedExample, ::testing::ValuesIn(exampleNames()), testName);

// Recording records the actions, not the script: what a played action changes nothing
// for (a radio button already chosen) is left out, and the sugar of the display panel
// comes back in its own words.
TEST(Recording, WritesWhatChangedInTheScriptFormat) {
  const std::string dir = freshWorkDir("recording-format");
  // The first line asks for what is already displayed and should vanish. The next three use plain
  // widget paths, which should come back as "display Sketch", "orphan-mesh on" and "shape 4". The
  // last two cause an error message and answer it, and both must be kept, or a replay would be
  // left facing the open message.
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
  // The version is joined to the text around it by the preprocessor's rules for adjacent literals,
  // so the macro has to be a quoted string. The header line is itself a comment, which lets the
  // file be replayed unchanged.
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

// A run stopped by a signal at any moment leaves a recording that is the complete recording
// cut after a whole line, holding at least every action before the one last logged. The run
// is stopped once its log (read through a pipe) shows the action named.
TEST(Recording, AStoppedRunLeavesTheRecordingInWholeLines) {
  const std::string dir = freshWorkDir("recording-stopped");
  const std::string script = dir + "/session.zor";
  writeFile(script,
            "display Assembly\norphan-mesh on\ntype zorhost/Model Profile\nshape 4\nsnap main.png\n"
            "display Sketch\ndisplay Part\n");
  const std::string whole = dir + "/whole.zor";
  // An undisturbed run first gives the complete recording that each stopped one is measured
  // against.
  ZorhostRun full = ZorhostRun::start({"--play", script, "--record", whole, "--snapshots", dir});
  ASSERT_EQ(full.status, 0) << full.err;
  const std::string complete = readFile(whole);
  const std::vector<std::string> actions = {"display Assembly", "orphan-mesh on", "type zorhost/Model Profile",
                                            "shape 4", "snap main.png", "display Sketch", "display Part"};
  // Skips the header line. This also proves that each action gives exactly one recorded line,
  // which the line counts further down rely on.
  ASSERT_EQ(complete.substr(complete.find('\n') + 1),
            [&] {
              std::string text;
              for (const std::string& a : actions) text += a + "\n";
              return text;
            }());
  struct Case {
    // Must be a full log line, without its newline, that appears only once the action meant has
    // been carried out.
    const char* loggedLast;  // the log line the run is stopped after
    // The position of the logged action in the list above, counted from 0. "set model Profile"
    // comes from the third action, so 2 actions precede it. The action itself is not counted,
    // because its log line may appear before its recorded line.
    size_t actionsBefore;    // the actions recorded for certain by then
    // SIGKILL cannot be caught, so those cases show that lines reach the file as the play goes on
    // and not in some tidying at exit.
    int signal;
  } cases[] = {
      {"set display Assembly", 0, SIGTERM}, {"set model Profile", 2, SIGKILL},
      {"set display Sketch", 5, SIGTERM},   {"set display Part", 6, SIGKILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loggedLast);
    const std::string recording = dir + "/stopped.zor";
    // The log goes through a pipe so that the test can wait for a line instead of guessing a
    // delay. The child inherits the writing end and opens it by its number under /dev/fd.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With --stay the process is still there after the last action. Without it, the run stopped
    // after "set display Part" could end by itself before the signal arrives.
    ZorhostProcess zorhost({"--play", script, "--stay", "--record", recording, "--snapshots", dir, "--log",
                            "/dev/fd/" + std::to_string(ends[1])});
    // Has to follow the start, which hands this end to the child. If the test kept its copy, the
    // pipe would not report its end when zorhost died early, and the reading could wait forever.
    close(ends[1]);
    std::string logged;
    // Expected rather than asserted, so that even when the line does not come the process is still
    // stopped and collected below.
    EXPECT_TRUE(readUntil(ends[0], logged, std::string(c.loggedLast) + "\n")) << logged;
    zorhost.signal(c.signal);
    ZorhostRun run = zorhost.finish();
    // The reading end stays open until the process is gone. Closed sooner, a log write could raise
    // SIGPIPE and end zorhost by a signal other than the one sent.
    close(ends[0]);
    EXPECT_EQ(run.signal, c.signal) << run.err;
    const std::string left = readFile(recording);
    // Holds when the file is a prefix of the complete recording. A file longer than the complete
    // one fails too, since the comparison covers all of it.
    EXPECT_EQ(complete.compare(0, left.size(), left), 0) << "the recording is cut from the complete one:\n" << left;
    EXPECT_TRUE(left.empty() || left.back() == '\n') << "after a whole line:\n" << left;
    size_t lines = 0;
    for (char ch : left) lines += ch == '\n';
    // The 1 is the header line. A run stopped after "set display Sketch" must therefore have left
    // at least 6 lines.
    EXPECT_GE(lines, 1 + c.actionsBefore) << left;
  }
}

}  // namespace
