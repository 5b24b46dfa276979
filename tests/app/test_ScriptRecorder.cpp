// The script lines the recorder writes for the actions it hears.
#include "zorG_ScriptRecorder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

typedef KUIActionRecorder A;

// Binary mode keeps the comparison byte for byte. A path that cannot be opened gives an empty
// string, which then shows up as a mismatch.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last line gets its newline too, so a file that lacks its final newline does not compare
// equal.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// lineFor needs no recorder and no file. A word with a space is quoted and a single word stands
// bare; a count after a name is cut off, so surface My top (12) becomes faces surface "My top". An
// entry of the Faces box that has no faces command falls back to a plain choose line, and an
// action that cannot be recorded becomes a # line that says so.
TEST(ScriptRecorder, WritesEachActionAsTheLineThatReplaysIt) {
  struct Case {
    const char* path;
    A::Action what;
    // Its meaning depends on the action: the entry chosen, the text typed, on or off for a toggle,
    // a file name for Open and Save. Typing keeps an empty value as "", since emptying a field is
    // an action too.
    const char* value;
    const char* line;
  } cases[] = {
      {"zorhost/Edit Mesh Tools", A::ACTIVATE, "", "activate \"zorhost/Edit Mesh Tools\""},
      {"Edit Mesh Toolbox/Edit Mesh", A::ACTIVATE, "", "activate \"Edit Mesh Toolbox/Edit Mesh\""},
      {"zorhost/Open", A::ACTIVATE, "/data/my mesh.msh", "open \"/data/my mesh.msh\""},
      {"zorhost/Save", A::ACTIVATE, "", "save"},
      {"zorhost/Save", A::ACTIVATE, "out.vtk", "save out.vtk"},
      {"zorhost/Mesh View", A::CHOOSE, "pick 12 30 80 90 add", "pick 12 30 80 90 add"},
      {"zorhost/Mesh View", A::CHOOSE, "pick node 7", "pick node 7"},
      {"zorhost/Mesh View", A::CHOOSE, "pick face 7 9:2", "pick face 7 9:2"},
      {"zorhost/Faces", A::CHOOSE, "Whole part", "faces part"},
      {"zorhost/Faces", A::CHOOSE, "set All-Shells (4)", "faces set All-Shells"},
      {"zorhost/Faces", A::CHOOSE, "surface My top (12)", "faces surface \"My top\""},
      {"zorhost/Faces", A::CHOOSE, "Picked faces (3)", "faces picked"},
      {"zorhost/Faces", A::CHOOSE, "(no part with shell or solid elements)",
       "choose zorhost/Faces \"(no part with shell or solid elements)\""},
      {"zorhost/Pick Faces", A::TOGGLE, "on", "faces pick on"},
      {"zorhost/Mesh View", A::CHOOSE, "view rotate 30 -12.5", "view rotate 30 -12.5"},
      {"zorhost/Mesh View", A::CHOOSE, "view zoom 2", "view zoom 2"},
      {"zorhost/Mesh View", A::CHOOSE, "view iso", "view iso"},
      {"zorhost/Mesh View", A::CHOOSE, "view sideways", "# not recorded: \"view sideways\" in the 3D view"},
      {"edtG_EditMeshDB/OK", A::PRESS, "", "press edtG_EditMeshDB/OK"},
      {"KUIMessageDialog/Yes", A::PRESS, "", "answer Yes"},
      {"edtG_EditMeshDB/NodeCat", A::CHOOSE, "", "choose edtG_EditMeshDB/NodeCat"},
      {"edtG_EditMeshDB/Element", A::CHOOSE, "Split (quad to tri)",
       "choose edtG_EditMeshDB/Element \"Split (quad to tri)\""},
      {"zorhost/Assembly", A::CHOOSE, "", "display Assembly"},
      {"zorhost/Plot", A::CHOOSE, "", "display Plot"},
      {"zorhost/Element Shape", A::CHOOSE, "10  Fifteen-node wedge", "shape 10"},
      {"zorhost/Orphan Mesh", A::TOGGLE, "off", "orphan-mesh off"},
      {"edtG_OffsetMeshDB/Share nodes", A::TOGGLE, "on", "toggle \"edtG_OffsetMeshDB/Share nodes\" on"},
      {"zorhost/Model", A::TYPE, "Model 2", "type zorhost/Model \"Model 2\""},
      {"zorhost/Model", A::TYPE, "", "type zorhost/Model \"\""},
      {"", A::PRESS, "", "# not recorded: press on a FXButton without an alias name"},
  };
  // The widget class passed last reaches the text only in the row with an empty path, where no
  // alias names the widget.
  for (const Case& c : cases)
    EXPECT_EQ(zorG_ScriptRecorder::lineFor(c.path, c.what, c.value, "FXButton"), c.line) << c.path;
}

// What a played script does that no widget sees (its pictures, what it asks of the kernel) is
// recorded as it is played.
TEST(ScriptRecorder, StartsWithItsVersionAndRecordsThePicturesTakenAndTheKernelActions) {
  EXPECT_EQ(zorG_ScriptRecorder::header(), "# Recorded by zorhost " ZORHOST_VERSION "; replay it with: zorhost --play FILE");
  const std::string file = ::testing::TempDir() + "recorder-snap.zor";
  {
    zorG_ScriptRecorder recorder(file);
    // The field gets M, Mo, Mod and Mode in turn. With nothing in between these would merge into
    // one line; the pictures and the kernel action keep four type lines apart.
    recorder.record("a/Field", A::TYPE, "M", "FXTextField");
    recorder.snapped("field.png");
    recorder.record("a/Field", A::TYPE, "Mo", "FXTextField");
    recorder.snapped("my picture.png");
    recorder.snapped("view.png", true);
    recorder.record("a/Field", A::TYPE, "Mod", "FXTextField");
    recorder.askedKernel("refuse-reply");
    recorder.record("a/Field", A::TYPE, "Mode", "FXTextField");
  }
  EXPECT_EQ(fileText(file), zorG_ScriptRecorder::header() +
                                "\ntype a/Field M\nsnap field.png\ntype a/Field Mo\nsnap \"my picture.png\"\nsnap view.png view\n"
                                "type a/Field Mod\nkernel refuse-reply\ntype a/Field Mode\n")
      << "a picture or a kernel action ends the typing of a field";
  std::remove(file.c_str());
}

// After every action the file holds the recording so far in whole lines: a program stopped
// at any moment leaves a script that replays what was done.
TEST(ScriptRecorder, TypingIntoOneFieldBecomesOneLineAndTheFileIsAlwaysComplete) {
  const std::string file = ::testing::TempDir() + "recorder-typing.zor";
  {
    zorG_ScriptRecorder recorder(file);
    EXPECT_EQ(fileText(file), joined(recorder.lines()));
    // M then Mo leaves one line, type a/Field Mo. Typing into a/Other ends that run, so the later
    // Mod and M start a new line for the same field. Going from Mod to M makes that line shorter,
    // so the file has to shrink or the old ending would remain. Eight actions give five lines
    // after the header.
    const struct {
      const char* path;
      A::Action what;
      const char* value;
    } actions[] = {{"a/Field", A::TYPE, "M"},   {"a/Field", A::TYPE, "Mo"},       {"a/Other", A::TYPE, "x"},
                   {"a/Field", A::TYPE, "Mod"}, {"a/Field", A::TYPE, "M"},        {"a/OK", A::PRESS, ""},
                   {"a/Field", A::TYPE, "New"}, {"a/Field", A::TYPE, "New text"}};
    for (const auto& a : actions) {
      recorder.record(a.path, a.what, a.value, "FXTextField");
      // The file is opened a second time while the recorder is still alive, so a line has to be
      // out of the recorder's own buffers when record returns.
      EXPECT_EQ(fileText(file), joined(recorder.lines())) << "after " << a.path << " " << a.value;
    }
    EXPECT_TRUE(recorder.ok());
  }
  EXPECT_EQ(fileText(file), joined({zorG_ScriptRecorder::header(), "type a/Field Mo", "type a/Other x",
                                    "type a/Field M", "press a/OK", "type a/Field \"New text\""}));
  std::remove(file.c_str());
}

// Where the file cannot be cut back (a pipe), the line of a field being typed into waits
// until something else is done, and every line goes out once.
TEST(ScriptRecorder, IntoAPipeEachLineGoesOutOnceWhole) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string path = "/dev/fd/" + std::to_string(ends[1]);
  {
    // The recorder has to be gone before the reading starts: read reports the end only once the
    // last write end is closed, and one still held would leave the loop below waiting for ever.
    zorG_ScriptRecorder recorder(path);
    recorder.record("a/Field", A::TYPE, "M", "FXTextField");
    recorder.record("a/Field", A::TYPE, "Mo", "FXTextField");
    recorder.record("a/OK", A::PRESS, "", "FXButton");
    // This typing is still waiting when the block ends, yet the expected text holds it, so the
    // recorder has to send it before it goes.
    recorder.record("a/Field", A::TYPE, "N", "FXTextField");
    EXPECT_TRUE(recorder.ok()) << recorder.reason();
  }
  close(ends[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  EXPECT_EQ(text, joined({zorG_ScriptRecorder::header(), "type a/Field Mo", "press a/OK", "type a/Field N"}));
}

// A line that cannot be written (the disk is full, the file too large) is cut off again: the
// lines before stay whole, and the recorder reports the system's reason.
TEST(ScriptRecorder, AFailedWriteKeepsTheWholeLinesBeforeAndIsReported) {
  const std::string file = ::testing::TempDir() + "recorder-limit.zor";
  std::remove(file.c_str());
  const std::string header = zorG_ScriptRecorder::header() + "\n";
  const std::string first = "press a/OK\n";
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);  // writing past the limit fails with EFBIG instead
  struct rlimit limit = before;
  // Leaves 10 bytes after the first action. The typing line is longer, so a write may get as far
  // as type a/Fie before it fails, and that piece must not remain. The second press a/OK takes 11
  // bytes with its newline and does not fit either. Lowering just the soft limit lets the process
  // raise it again without privileges.
  limit.rlim_cur = header.size() + first.size() + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string reason;
  bool ok = true;
  {
    zorG_ScriptRecorder recorder(file);
    recorder.record("a/OK", A::PRESS, "", "FXButton");
    recorder.record("a/Field", A::TYPE, "a text longer than what is left", "FXTextField");
    recorder.record("a/OK", A::PRESS, "", "FXButton");
    ok = recorder.ok();
    reason = recorder.reason();
  }
  // The limit goes back before the handler: the signal's default action ends the process, so it
  // must not be in force while the limit is low.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(fileText(file), header + first) << "the earlier recording is kept whole";
  std::remove(file.c_str());
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsNotOk) {
  // /dev/full takes the file's opening and fails its writing, as a full disk does.
  zorG_ScriptRecorder full("/dev/full");
  // No action has been recorded yet, so the header written on construction is enough to show the
  // failure.
  EXPECT_FALSE(full.ok());
  EXPECT_EQ(full.reason(), "No space left on device");
  zorG_ScriptRecorder nowhere("/no/such/folder/r.zor");
  EXPECT_FALSE(nowhere.ok());
  EXPECT_EQ(nowhere.reason(), "No such file or directory");
  const std::string file = ::testing::TempDir() + "recorder-ok.zor";
  {
    // The counterpart to the two failures above: ok has to stay true for a file that takes its
    // lines.
    zorG_ScriptRecorder fine(file);
    fine.record("a/OK", A::PRESS, "", "FXButton");
    EXPECT_TRUE(fine.ok());
  }
  std::remove(file.c_str());
}

}  // namespace
