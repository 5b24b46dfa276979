// The script lines the recorder writes for the actions it hears.
#include "zorG_ScriptRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

typedef KUIActionRecorder A;

TEST(ScriptRecorder, WritesEachActionAsTheLineThatReplaysIt) {
  struct Case {
    const char* path;
    A::Action what;
    const char* value;
    const char* line;
  } cases[] = {
      {"zorhost/Edit Mesh Tools", A::ACTIVATE, "", "activate \"zorhost/Edit Mesh Tools\""},
      {"Edit Mesh Toolbox/Edit Mesh", A::ACTIVATE, "", "activate \"Edit Mesh Toolbox/Edit Mesh\""},
      {"zorhost/Open", A::ACTIVATE, "/data/my mesh.msh", "open \"/data/my mesh.msh\""},
      {"zorhost/Save", A::ACTIVATE, "", "save"},
      {"zorhost/Save", A::ACTIVATE, "out.vtk", "save out.vtk"},
      {"zorhost/Mesh View", A::CHOOSE, "12 30 80 90 add", "pick 12 30 80 90 add"},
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
  for (const Case& c : cases)
    EXPECT_EQ(zorG_ScriptRecorder::lineFor(c.path, c.what, c.value, "FXButton"), c.line) << c.path;
}

TEST(ScriptRecorder, TypingIntoOneFieldBecomesOneLineAndTheFileIsAlwaysComplete) {
  const std::string file = ::testing::TempDir() + "recorder-typing.zor";
  std::vector<std::string> lines;
  {
    zorG_ScriptRecorder recorder(file);
    recorder.record("a/Field", A::TYPE, "M", "FXTextField");
    recorder.record("a/Field", A::TYPE, "Mo", "FXTextField");
    recorder.record("a/Other", A::TYPE, "x", "FXTextField");
    recorder.record("a/Field", A::TYPE, "Mod", "FXTextField");
    recorder.record("a/OK", A::PRESS, "", "FXButton");
    recorder.record("a/Field", A::TYPE, "New", "FXTextField");
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) lines.push_back(text);
    EXPECT_EQ(lines, recorder.lines()) << "written after every action";
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"# Recorded by zorhost; replay it with: zorhost --play FILE",
                                             "type a/Field Mo", "type a/Other x", "type a/Field Mod", "press a/OK",
                                             "type a/Field New"}));
  std::remove(file.c_str());
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsNotOk) {
  // /dev/full takes the file's opening and fails its writing, as a full disk does.
  zorG_ScriptRecorder full("/dev/full");
  EXPECT_FALSE(full.ok());
  const std::string file = ::testing::TempDir() + "recorder-ok.zor";
  {
    zorG_ScriptRecorder fine(file);
    fine.record("a/OK", A::PRESS, "", "FXButton");
    EXPECT_TRUE(fine.ok());
  }
  std::remove(file.c_str());
}

}  // namespace
