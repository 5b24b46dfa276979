// What the sample kernel and the host refuse, end to end in zorhost: coordinates beyond the
// limit from the node panel or from a reply, more layers than the kernel builds (the dialog is
// up again after the message), and repeated offsets that build on the top of the last, or on
// the faces chosen.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Plays short scripts in zorhost and compares the whole traffic log with the expected text, so a
// refusal is checked by its message and by what follows it. A case gives the middle of a script
// and of a log; the test body adds the lines common to all of them. offsetShell() and
// offsetShellLog() write the two sides of one run through the offset dialog, up to the reply, and
// a case appends the outcome. The rule on coordinates is kept once here because several messages
// end with it.
const char* const RULE = "A node coordinate is a finite number from -1e+15 to 1e+15.";

// The name also becomes part of a folder name and of the gtest name, so it must be unique and made
// of letters, digits and underscores only.
struct Case {
  const char* name;
  std::string script;
  std::string log;
};

// Plays the dialog from opening the toolbox to pressing OK. The values are text and go into the
// script as they are, so a case can ask for a number the kernel will refuse. Whatever follows the
// press, such as answering a message, is for the case to add.
std::string offsetShell(const std::string& layers, const std::string& thickness) {
  return "activate \"zorhost/Edit Mesh Tools\"\n"
         "choose edtG_EditMeshDB/MeshCat\n"
         "choose edtG_EditMeshDB/Mesh \"Offset (create shell layers)\"\n"
         "press edtG_EditMeshDB/OK\n"
         "toggle \"edtG_OffsetShellMeshDB/Specify initial offset\" off\n"
         "type \"edtG_OffsetShellMeshDB/Number of layers\" " + layers + "\n"
         "type \"edtG_OffsetShellMeshDB/Total thickness\" " + thickness + "\n"
         "press edtG_OffsetShellMeshDB/OK\n";
}

// Holds the lines up to the dialog's activation, which do not depend on the layers asked for. It
// always says 4 faces: a second offset starts from the 4 on top of the last one, not from all the
// shells made so far.
std::string offsetShellLog(const std::string& faces = "the whole part") {
  return "start edtK_OffsetShellMesh on Mesh Editor\n"
         "edtK_OffsetShellMesh offsets from " + faces + " of Plate (4 faces)\n"
         "data edtG_OffsetMeshForm (false, false, false)\n"
         "activate edtG_OffsetMeshForm\n";
}

// gtest names a case by its name in messages.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KernelChecks : public ::testing::TestWithParam<Case> {};

TEST_P(KernelChecks, PlayToTheirLog) {
  // Each case gets a folder of its own, so that the fixed names script.zor, traffic.log and
  // after.png do not clash between cases.
  const Case& c = GetParam();
  const std::string dir = freshWorkDir(std::string("kernel-checks-") + c.name);
  // Neither the display line nor the snap has a line in the expected log; orphan-mesh has one,
  // which is why the comparison below starts with it. The snap comes last, after any refusal and
  // its message.
  writeFile(dir + "/script.zor", "display Part\norphan-mesh on\n" + c.script + "snap after.png\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/script.zor", "--log", dir + "/traffic.log", "--snapshots", dir});
  // The status is 0 for the refused cases too: a refusal is a message the script answers, not a
  // failure of the run.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir + "/traffic.log"), "set orphan-mesh on\n" + c.log);
  EXPECT_FALSE(readFile(dir + "/after.png").empty()) << "the window still draws";
}

// The limit is inclusive and applies to where a node lands, not to the number typed. A move to
// exactly 1e15 and -1e15 is made, and an offset of 1.9e15 from -1e15 is made as well, since it
// ends at 9e14. A first coordinate of 1e15 in Frame-C is refused, though the number itself is
// within the rule. For the layers, 1001 is one more than allowed. The 4 faces and 9 nodes of the
// plate give 2 x 4 = 8 elements and 2 x 9 = 18 nodes for two layers, 12 and 27 for three.
const Case cases[] = {
    {"panel_move_beyond_the_doubles", "move node 1 0 -1e308 0\nanswer OK\nmove node 1 1e15 -1e15 0\n",
     std::string("message error \"Node 1 cannot be moved to -1e+308. ") + RULE + "\"\n"
         "message answer OK\n"
         "set node 1 of Plate to (1e+15, -1e+15, 0)\n"},
    {"spherical_move_beyond_the_limit",
     "select nodes 3\nselect csys Frame-C\n"
     "activate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/NodeCat\nchoose edtG_EditMeshDB/Node \"Edit\"\n"
     "press edtG_EditMeshDB/OK\nchoose edtG_EditNodesDB/Coordinates\n"
     "type \"edtG_EditNodesDB/Coord 1\" 1e15\ntype \"edtG_EditNodesDB/Coord 2\" 0\npress edtG_EditNodesDB/OK\n"
     "answer OK\npress edtG_EditNodesDB/OK\nanswer OK\npress edtG_EditNodesDB/Cancel\n",
     std::string("set nodes 3\nset csys Frame-C\nstart edtK_EditNode on Mesh Editor\n"
                 "edtK_EditNode edits nodes 3 of Plate in Frame-C\n"
                 "data edtG_EditNodesForm (0, 3, 0, 12.24744871391589, 144.73561031724535, -45, 12.24744871391589, "
                 "144.73561031724535, -45, 1, 3, 1, 0, 1)\n"
                 "activate edtG_EditNodesForm\n"
                 "reply edtG_EditNodesForm 57 (0, 1e+15, 0, -45, 1, 0, 0)\n"
                 "edtK_EditNode refuses the reply with code 57\n"
                 "message error \"The Edit Nodes request failed:\\nNode 3 cannot be moved there. ") + RULE + "\"\n"
         "message answer OK\n"
         // The dialog is back as it was before the press: the same entries give the same reply.
         "reply edtG_EditNodesForm 57 (0, 1e+15, 0, -45, 1, 0, 0)\n"
         "edtK_EditNode refuses the reply with code 57\n"
         "message error \"The Edit Nodes request failed:\\nNode 3 cannot be moved there. " + RULE + "\"\n"
         "message answer OK\ncancel edtK_EditNode\n"},
    // The offset 1.9e15 takes the node at -1e15 to 9e14: within the limit, so the move is made.
    {"an_offset_larger_than_the_limit_to_a_coordinate_within_it",
     "move node 1 -1e15 0 0\nselect nodes 1\n"
     "activate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/NodeCat\nchoose edtG_EditMeshDB/Node \"Edit\"\n"
     "press edtG_EditMeshDB/OK\ntype \"edtG_EditNodesDB/Coord 1\" 1.9e15\npress edtG_EditNodesDB/OK\n",
     "set node 1 of Plate to (-1e+15, 0, 0)\nset nodes 1\nstart edtK_EditNode on Mesh Editor\n"
     "edtK_EditNode edits nodes 1 of Plate in the global system\n"
     "data edtG_EditNodesForm (0, 3, 0, -1e+15, 0, 0, -1e+15, 0, 0, 1, 0, 1, 0, 1)\n"
     "activate edtG_EditNodesForm\n"
     "reply edtG_EditNodesForm 57 (0, 1.9e+15, 0, 0, 3, 1, 0)\n"
     "node 1 of Plate now at (900000000000000, 0, 0)\nend edtK_EditNode\n"},
    {"more_layers_than_it_builds", offsetShell("1001", "1") + "answer OK\npress edtG_OffsetShellMeshDB/Cancel\n",
     offsetShellLog() +
         "reply edtG_OffsetMeshForm 57 (0, 1, 1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\")\n"
         "edtK_OffsetShellMesh refuses the reply with code 57\n"
         "message error \"The action could not be completed:\\nThe sample kernel builds at most 1000 layers, not "
         "1001.\"\n"
         "message answer OK\ncancel edtK_OffsetShellMesh\n"},
    {"repeated_offsets_build_on_the_top_of_the_last", offsetShell("2", "1") + offsetShell("3", "1"),
     offsetShellLog() +
         "reply edtG_OffsetMeshForm 57 (0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\")\n"
         "offset Plate: 2 shell layers, 8 elements, 18 nodes\nend edtK_OffsetShellMesh\n" +
         offsetShellLog() +
         "reply edtG_OffsetMeshForm 57 (0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\")\n"
         "offset Plate: 3 shell layers, 12 elements, 27 nodes\nend edtK_OffsetShellMesh\n"},
    // A set chosen again is built on again: the person chose it.
    {"a_chosen_set_again", "faces set All-Shells\n" + offsetShell("2", "1") + "faces set All-Shells\n" + offsetShell("2", "1"),
     "set faces set All-Shells\n" + offsetShellLog("set All-Shells") +
         "reply edtG_OffsetMeshForm 57 (0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\")\n"
         "offset Plate: 2 shell layers, 8 elements, 18 nodes\nend edtK_OffsetShellMesh\n"
         "set faces set All-Shells\n" + offsetShellLog("set All-Shells") +
         "reply edtG_OffsetMeshForm 57 (0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\")\n"
         "offset Plate: 2 shell layers, 8 elements, 18 nodes\nend edtK_OffsetShellMesh\n"},
};

// The last argument names each test after its case; without it gtest would number them, and adding
// a case in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Scripts, KernelChecks, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
