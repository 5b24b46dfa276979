// A script error stops zorhost with exit status 2 and a message naming the file, the line
// and the reason. A malformed line stops it before anything is played; an action that
// cannot be done stops it there, and nothing after it is played.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One script that must stop zorhost and the message it must give. The name serves as trace label,
// as part of the work folder's name and as the script's file name, so it has to be fit for a file
// name and differ from the other names in both tables.
struct ErrorCase {
  const char* name;
  // A std::string and not a char pointer, because the over-long cases build their text when the
  // table is initialized. Each script ends in a newline: a further line may be appended, and
  // without the newline it would run into the failing one.
  std::string script;
  int line;
  // Has to match from the first character of the reason but may end early. Several cases stop at
  // "(under " or within "(items: " so that they do not depend on the full list of candidates that
  // follows.
  const char* reason;
};


// Actions that cannot be done: the alias path, the kind of widget, its state.
const ErrorCase runtimeCases[] = {
    {"unknown_alias", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/NoSuchCat\n", 3,
     "no widget has the alias path \"edtG_EditMeshDB/NoSuchCat\" (under \"edtG_EditMeshDB\": "},
    {"misspelt_category", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/NodeCta\n", 3,
     "no widget has the alias path \"edtG_EditMeshDB/NodeCta\"; did you mean \"edtG_EditMeshDB/NodeCat\"? (under "},
    {"unknown_prefix", "press Nowhere/OK\n", 1,
     "no widget has the alias path \"Nowhere/OK\" (no window with the prefix \"Nowhere\" is up)"},
    {"dialog_not_up", "press edtG_EditMeshDB/OK\n", 1, "no widget has the alias path \"edtG_EditMeshDB/OK\""},
    {"press_a_list", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\npress edtG_EditMeshDB/Node\n", 3,
     "\"press\" needs a push button, but \"edtG_EditMeshDB/Node\" is a list (KUIList)"},
    {"choose_a_button", "choose \"zorhost/Cancel Procedure\"\n", 1,
     "\"choose\" needs a radio button or a list, but \"zorhost/Cancel Procedure\" is a push button (FXButton)"},
    {"type_into_a_radio", "type zorhost/Part text\n", 1,
     "\"type\" needs a text field, but \"zorhost/Part\" is a radio button (FXRadioButton)"},
    {"toggle_a_list", "toggle \"zorhost/Element Shape\"\n", 1,
     "\"toggle\" needs a check button, but \"zorhost/Element Shape\" is a list (KUIList)"},
    {"activate_a_check_button", "activate \"zorhost/Orphan Mesh\"\n", 1,
     "\"activate\" needs a menu entry, a menu title or a push button, but \"zorhost/Orphan Mesh\" is a check button (FXCheckButton)"},
    {"choose_a_list_without_item", "choose \"zorhost/Element Shape\"\n", 1,
     "\"choose\" on the list \"zorhost/Element Shape\" needs the item to choose"},
    {"choose_a_radio_with_item", "choose zorhost/Part Assembly\n", 1,
     "\"choose\" takes an item only for a list, but \"zorhost/Part\" is a radio button (FXRadioButton)"},
    {"no_such_item", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/Node Remesh\n", 3,
     "the list \"edtG_EditMeshDB/Node\" has no item Remesh (items: Create, Edit, Delete, Merge, \"Adjust midside\")"},
    {"misspelt_item", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/Node edit\n", 3,
     "the list \"edtG_EditMeshDB/Node\" has no item edit; did you mean Edit? (items: Create, Edit, "},
    {"misspelt_combo_item",
     "display Part\norphan-mesh on\nselect nodes 4 5 6\nactivate \"zorhost/Edit Mesh Tools\"\n"
     "choose edtG_EditMeshDB/NodeCat\nchoose edtG_EditMeshDB/Node Edit\npress edtG_EditMeshDB/OK\n"
     "choose edtG_EditNodesDB/Coordinates\nchoose \"edtG_EditNodesDB/Combo 1\" specify\n",
     9, "the combo box \"edtG_EditNodesDB/Combo 1\" has no item specify; did you mean Specify?"},
    {"misspelt_csys", "select csys global\n", 1, "the list \"zorhost/CSYS\" has no item global; did you mean Global? ("},
    {"hidden_in_the_restricted_set", "display Assembly\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/MeshCat\n",
     3, "\"edtG_EditMeshDB/MeshCat\" is not shown"},
    {"hidden_page", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/Mesh \"Remesh\"\n", 3,
     "\"edtG_EditMeshDB/Mesh\" is not shown"},
    {"disabled", "press \"zorhost/Cancel Procedure\"\n", 1, "\"zorhost/Cancel Procedure\" is disabled"},
    {"no_message_dialog", "answer OK\n", 1, "no message dialog is shown"},
    {"no_such_answer", "type zorhost/Model Gearbox\nanswer Yes\n", 2, "the message dialog has no button Yes"},
    {"misspelt_answer", "type zorhost/Model Gearbox\nanswer ok\n", 2,
     "the message dialog has no button ok; did you mean OK?"},
    {"misspelt_alias", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\npress edtG_EditMeshDB/Ok\n", 3,
     "no widget has the alias path \"edtG_EditMeshDB/Ok\"; did you mean \"edtG_EditMeshDB/OK\"? (under "},
    {"misspelt_prefix", "press \"zorhost/Cancel Procdure\"\n", 1,
     "no widget has the alias path \"zorhost/Cancel Procdure\"; did you mean \"zorhost/Cancel Procedure\"? (under "},
    // A file dialog is modal: no later line could answer it.
    {"file_dialog_open", "activate zorhost/Open\n", 1,
     "\"zorhost/Open\" asks for a file in a file dialog, which a script cannot answer; open FILE opens a mesh file"},
    {"file_dialog_save_as", "activate \"zorhost/Save As\"\n", 1,
     "\"zorhost/Save As\" asks for a file in a file dialog, which a script cannot answer; save FILE saves the model "
     "to one"},
    {"file_dialog_save_without_file", "activate zorhost/File\nactivate zorhost/Save\n", 2,
     "\"zorhost/Save\" asks for a file in a file dialog, which a script cannot answer (no file is open yet); save FILE "
     "saves the model to one"},
    {"misspelt_window", "activate \"zorhst/Edit Mesh Tools\"\n", 1,
     "no widget has the alias path \"zorhst/Edit Mesh Tools\"; did you mean \"zorhost/Edit Mesh Tools\"? (no window "},
    {"nothing_to_activate_again", "orphan-mesh on\nkernel activate-again\n", 2,
     "no running procedure has a form to activate again"},
};

// Malformed lines.
const ErrorCase malformedCases[] = {
    {"unknown_action", "orphan-mesh on\nclick zorhost/Part\n", 2,
     "unknown action click (actions: activate, choose, type, toggle, press, answer, display, orphan-mesh, shape, snap, no-direction, sharp-edges, select, move, open, save, pick, undo, redo, view, kernel, faces)"},
    {"misspelt_action", "activte \"zorhost/Edit Mesh Tools\"\n", 1, "unknown action activte; did you mean activate? (actions: "},
    {"action_in_capitals", "Press zorhost/Quit\n", 1, "unknown action Press; did you mean press? (actions: "},
    {"open_quote", "orphan-mesh on\n\n# a comment\nactivate \"zorhost/Edit Mesh Tools\n", 4, "a quote is not closed"},
    {"quote_inside_a_word", "press zorhost/\"Quit\"\n", 1, "a quote inside a word; quote the whole word"},
    {"unknown_escape", "type zorhost/Model \"a\\qb\"\n", 1, "unknown escape \"\\q\" in quotes"},
    {"too_many_arguments", "press edtG_EditMeshDB/OK edtG_EditMeshDB/Apply\n", 1,
     "\"press\" is written press PATH, with 1 argument, not 2"},
    {"missing_argument", "type zorhost/Model\n", 1, "\"type\" is written type PATH TEXT, with 2 arguments, not 1"},
    {"bad_display_type", "display Viewport\n", 1,
     "\"display\" takes Part, Assembly, Sketch, Results, Plot or None, not Viewport"},
    {"bad_shape", "shape 13\n", 1, "\"shape\" takes a number from 1 to 12, not 13"},
    {"bad_toggle_state", "toggle \"zorhost/Orphan Mesh\" yes\n", 1, "\"toggle\" takes on or off, not yes"},
    {"bad_snap_name", "snap picture.jpg\n", 1, "\"snap\" takes a file name ending in .png, not picture.jpg"},
    {"misspelt_kernel_action", "kernel refuse-replies\n", 1,
     "\"kernel\" takes refuse-reply, activate-again or data-during-reply, not refuse-replies; did you mean "
     "refuse-reply?"},
    // What select and move type goes into a text field, which cannot draw much more.
    {"long_node_text", "select nodes 1 " + std::string(65535, 'N') + "\n", 1,
     "\"select nodes\" takes a text of at most 65536 bytes, not 65537"},
    {"long_part_name", "select part " + std::string(100000, 'P') + "\n", 1,
     "\"select part\" takes a text of at most 65536 bytes, not 100000"},
    {"long_move", "move node 1 " + std::string(70000, '1') + " 2\n", 1,
     "\"move node\" takes a text of at most 65536 bytes, not 70004"},
    {"long_file_name", "open " + std::string(5000, 'f') + ".msh\n", 1,
     "\"open\" takes a file name of at most 4096 bytes, not 5004"},
    {"long_saved_name", "save " + std::string(5000, 's') + ".msh\n", 1,
     "\"save\" takes a file name of at most 4096 bytes, not 5004"},
};

// Plays script in a work folder of its own and checks the exit status, the message and the traffic
// log. The script is passed apart from c because the caller may have added a line to c.script;
// c.line stays right as long as lines are added only at the end.
void expectStopsAt(const ErrorCase& c, const std::string& script, bool malformed) {
  SCOPED_TRACE(c.name);
  // The prefix keeps these folders apart from those the other tests here ask for, such as
  // "save-entry".
  const std::string dir = freshWorkDir(std::string("error-") + c.name);
  const std::string file = dir + "/" + c.name + ".zor";
  writeFile(file, script);
  const std::string log = dir + "/traffic.log";
  ZorhostRun run = ZorhostRun::start({"--play", file, "--log", log, "--snapshots", dir});
  EXPECT_EQ(run.status, 2) << run.err;
  // File, line and reason are searched as one string, so a right reason reported for a wrong line
  // fails too. It is a search and not a comparison because the reason may be only the beginning of
  // the text.
  EXPECT_NE(run.err.find("zorhost: " + file + ":" + std::to_string(c.line) + ": " + c.reason), std::string::npos)
      << run.err;
  // A malformed script must leave the log empty even when good lines come before the bad one, as
  // "orphan-mesh on" does in unknown_action. In the other cases the lines before the error are
  // played and may be logged, so only the trace of the line after the error is looked for.
  if (malformed)
    EXPECT_EQ(readFile(log), "") << "nothing is played from a script with a malformed line";
  else
    EXPECT_EQ(readFile(log).find("set display None"), std::string::npos) << "the action after the error was played";
}

// The added "display None" is the probe: if play went on after the error it would log "set display
// None". No script in runtimeCases may contain that action itself, or the check would fail for the
// wrong reason.
TEST(ScriptErrors, AnActionThatCannotBeDoneStopsThePlayThere) {
  for (const ErrorCase& c : runtimeCases) expectStopsAt(c, c.script + "display None\n", false);
}

// Nothing is added here, since the whole log has to be empty. The sizes in the table count the
// argument text and not the action's words: "select nodes 1 NNN..." passes "1 " and 65535 letters,
// which makes 65537 bytes, one more than the limit of 65536.
TEST(ScriptErrors, AMalformedLineStopsThePlayBeforeItBegins) {
  for (const ErrorCase& c : malformedCases) expectStopsAt(c, c.script, true);
}

// File > Save saves a script's model once it has a file: only the entries that would ask for
// a file in a dialog are refused.
TEST(ScriptErrors, SaveOfAModelWithAFileIsNoFileDialog) {
  const std::string dir = freshWorkDir("save-entry");
  // The script names ring.geo without a folder, so a copy is put beside the script; the example
  // itself is not touched by the saves.
  std::filesystem::copy_file(examplePath("workbench-ring", ".geo"), dir + "/ring.geo");
  writeFile(dir + "/save.zor", "open ring.geo\nsave ring.msh\nmove node 1 26 0\nactivate zorhost/Save\n"
                               "activate \"zorhost/Save As\"\ndisplay None\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/save.zor", "--log", dir + "/traffic.log", "--snapshots", dir});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("save.zor:5: \"zorhost/Save As\" asks for a file in a file dialog"), std::string::npos)
      << run.err;
  EXPECT_EQ(readFile(dir + "/traffic.log"),
            "open ring.geo: 22 nodes, 33 elements\nsave ring.msh\nset node 1 of ring to (26, 0)\nsave ring.msh\n");
}

// What the command line names and cannot be used, each with one exit status (2 for the
// script, 1 for the host's own files) and a message of bounded length that says what is
// wrong: a script or a folder that cannot be used is refused before anything is played; a
// log or recording that cannot be written fails the run.
TEST(ScriptErrors, WhatCannotBeReadOrWrittenIsReportedBeforeOrAfterThePlay) {
  const std::string dir = freshWorkDir("unusable");
  const std::string script = dir + "/fine.zor";
  writeFile(script, "display Assembly\n");
  writeFile(dir + "/binary.zor", std::string("display Assembly\nshape \0\n", 25));
  // 1 << 20 is 1048576 bytes, the size the message has to name after the first 40 characters of
  // the argument.
  writeFile(dir + "/long.zor", "display Assembly\ndisplay " + std::string(1 << 20, 'x') + "\n");
  // The path is 1048576 letters and "/OK", so the message names 1048579 bytes for the path and
  // 1048576 for its prefix. This line is well formed and fails only when it is played; being the
  // first, it still leaves the log empty.
  writeFile(dir + "/long-path.zor", "press " + std::string(1 << 20, 'y') + "/OK\ndisplay Assembly\n");
  // A picture's file that takes the opening and fails the writing, as on a full disk.
  std::filesystem::create_symlink("/dev/full", dir + "/full.png");
  // The snap action writes main.png into the folder given by --snapshots, so this case needs a
  // folder in which that very name leads to the full device.
  std::filesystem::create_directory(dir + "/full");
  std::filesystem::create_symlink("/dev/full", dir + "/full/main.png");
  // The snap comes first, so that the failed picture stops the play before anything reaches the
  // log.
  writeFile(dir + "/snap.zor", "snap main.png\ndisplay Assembly\n");
  const std::string log = dir + "/traffic.log";
  // The message is a piece that has to occur in the error output. It is a std::string because most
  // messages contain the work folder, which is known only at run time.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"missing script", {"--play", dir + "/no-such.zor"}, 2,
       "zorhost: " + dir + "/no-such.zor: cannot be read (No such file or directory)"},
      {"a folder", {"--play", dir}, 2, "zorhost: " + dir + ": is a folder, not a script"},
      {"a NUL byte", {"--play", dir + "/binary.zor"}, 2,
       "zorhost: " + dir + "/binary.zor:2: a NUL byte at column 7; a script is a text file"},
      {"a long argument", {"--play", dir + "/long.zor"}, 2,
       "zorhost: " + dir + "/long.zor:2: \"display\" takes Part, Assembly, Sketch, Results, Plot or None, not " +
           std::string(40, 'x') + "... (1048576 bytes)"},
      {"a long alias path", {"--play", dir + "/long-path.zor"}, 2,
       "zorhost: " + dir + "/long-path.zor:1: no widget has the alias path \"" + std::string(40, 'y') +
           "\"... (1048579 bytes) (no window with the prefix \"" + std::string(40, 'y') + "\"... (1048576 bytes) is up)"},
      {"missing snapshots folder", {"--play", script, "--snapshots", dir + "/no-such-folder"}, 1, "--snapshots"},
      {"a full log", {"--play", script, "--log", "/dev/full"}, 1,
       "zorhost: cannot write the log /dev/full: No space left on device"},
      {"a log in no folder", {"--play", script, "--log", dir + "/no-such-folder/traffic.log"}, 1,
       "zorhost: cannot write the log " + dir + "/no-such-folder/traffic.log: No such file or directory"},
      {"a full picture", {"--snapshot", dir + "/full.png"}, 1,
       "zorhost: cannot write " + dir + "/full.png: No space left on device"},
      {"a full snap picture", {"--play", dir + "/snap.zor", "--snapshots", dir + "/full"}, 2,
       "zorhost: " + dir + "/snap.zor:1: cannot write " + dir + "/full/main.png: No space left on device"},
      {"a full recording", {"--play", script, "--record", "/dev/full"}, 1,
       "zorhost: cannot write the recording /dev/full: No space left on device"},
      {"a recording in no folder", {"--play", script, "--record", dir + "/no-such-folder/r.zor"}, 1,
       "zorhost: cannot write the recording " + dir + "/no-such-folder/r.zor: No such file or directory"},
      {"an unknown option", {"--play", script, "--frobnicate"}, 1,
       "zorhost: --frobnicate is not an option of zorhost (zorhost --help lists the options)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, since the case is const and options may be added to it.
    std::vector<std::string> args = c.args;
    // True when the case names no --log itself and so gets the test's log. The cases that bring
    // their own name a device or a file that cannot be created, and there is nothing to read back
    // from those.
    const bool ownLog = std::find(args.begin(), args.end(), "--log") == args.end();
    if (ownLog) {
      args.push_back("--log");
      args.push_back(log);
    }
    // All cases share this file. Emptying it first makes sure that whatever is read later was
    // written by this run, and that the file is there even if zorhost stops before opening it.
    writeFile(log, "");
    ZorhostRun run = ZorhostRun::start(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Compares the first 9 characters, the length of "zorhost: ", so nothing may be printed before
    // the message. Empty output makes the comparison fail and does not throw.
    EXPECT_EQ(run.err.compare(0, 9, "zorhost: "), 0) << run.err;
    // Two of the scripts hold an argument of a megabyte; the limit shows that it is not echoed
    // whole. The work folder's path counts towards the 400 characters as well and may occur twice
    // in one message.
    EXPECT_LT(run.err.size(), 400u) << "a bounded message";
    // Matters for the script with the NUL byte: the message has to describe the byte and not copy
    // it.
    EXPECT_EQ(run.err.find('\0'), std::string::npos) << "the message is text";
    if (ownLog) {
      EXPECT_EQ(readFile(log), "") << "nothing was played";
    }
  }
}

// A picture that cannot be written whole (the file may not grow that far) stops the script,
// with the system's reason, and leaves no cut picture behind.
TEST(ScriptErrors, APictureThatCannotBeWrittenWholeIsNotLeftBehind) {
  const std::string dir = freshWorkDir("picture-too-large");
  writeFile(dir + "/snap.zor", "display Assembly\nsnap main.png\ndisplay None\n");
  // Uses ZorhostProcess directly in order to pass the limit on file size, 4096, which the picture
  // of the main window has to exceed for the test to work.
  ZorhostRun run = ZorhostProcess({"--play", dir + "/snap.zor", "--snapshots", dir}, std::string(), 4096).finish();
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("zorhost: " + dir + "/snap.zor:2: cannot write " + dir + "/main.png: File too large"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/main.png"));
}

// The longest text a script may type goes into the model field whole and is named in the
// message cut short; a longer one is refused as a malformed line.
TEST(ScriptErrors, ALongEntryIsTypedWholeAndCutInTheMessage) {
  const std::string dir = freshWorkDir("long-entry");
  writeFile(dir + "/long.zor", "type zorhost/Model " + std::string(65536, 'm') + "\nanswer OK\ndisplay Assembly\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/long.zor", "--log", dir + "/traffic.log"});
  // The error output is cut to 400 characters so that a failure does not flood the test's report.
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 400);
  // The name is cut to 40 letters with its full size behind them. The quotes around it appear in
  // the log with a backslash before each, because the log puts the whole message in quotes.
  EXPECT_EQ(readFile(dir + "/traffic.log"), "message error \"There is no model \\\"" + std::string(40, 'm') +
                                                "... (65536 bytes)\\\" in this session.\"\n"
                                                "message answer OK\n"
                                                "set display Assembly\n");

  // The same action with 1048576 bytes, far beyond the limit. It is refused for its length, so no
  // dialog comes up and no answer is needed.
  writeFile(dir + "/longer.zor", "type zorhost/Model " + std::string(1 << 20, 'm') + "\n");
  run = ZorhostRun::start({"--play", dir + "/longer.zor"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("longer.zor:1: \"type\" takes a text of at most 65536 bytes, not 1048576"), std::string::npos)
      << run.err.substr(0, 400);
  // The refusal names only the sizes and none of the text, which keeps it short for an argument of
  // this length.
  EXPECT_LT(run.err.size(), 400u);
}

TEST(ScriptErrors, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
  const std::string dir = freshWorkDir("byte-order-mark");
  // The literal is in two parts because a hex escape takes in all the hex digits that follow:
  // written as one, the "d" of "display" would become part of \xBF.
  writeFile(dir + "/marked.zor", "\xEF\xBB\xBF" "display Assembly\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/marked.zor", "--log", dir + "/traffic.log"});
  EXPECT_EQ(run.status, 0) << run.err;
  // If the three bytes were kept, the first word would not be "display" and the line would be
  // refused as an unknown action.
  EXPECT_EQ(readFile(dir + "/traffic.log"), "set display Assembly\n");
}

}  // namespace
