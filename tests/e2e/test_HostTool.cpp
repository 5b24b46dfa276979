// zorhost as a tool: its version, the alias paths it lists (and the table of docs/scripts.md
// made from them), the files it refuses to write, and the end of a run whose display is lost.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The newline that ends the last line adds no empty entry: a text of two ended lines gives two
// strings, and empty text gives none.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HostTool, PrintsItsVersion) {
  ZorhostRun run = ZorhostRun::start({"--version"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "zorhost " ZORHOST_VERSION "\n");
}

TEST(HostTool, ListsTheLivePathsAfterTheStartAndAfterTheScript) {
  ZorhostRun start = ZorhostRun::start({"--list-paths"});
  ASSERT_EQ(start.status, 0) << start.err;
  const std::vector<std::string> atStart = linesOf(start.out);
  for (const char* path : {"zorhost/Quit", "zorhost/Edit Mesh Tools", "Edit Mesh Toolbox/Edit Mesh", "zorhost/Nodes"})
    EXPECT_TRUE(contains(atStart, path)) << path << " in:\n" << start.out;
  EXPECT_FALSE(contains(atStart, "edtG_EditMeshDB/NodeCat")) << "the chooser is not up yet";

  const std::string dir = freshWorkDir("list-paths");
  writeFile(dir + "/chooser.zor", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\n");
  ZorhostRun played = ZorhostRun::start({"--play", dir + "/chooser.zor", "--list-paths"});
  ASSERT_EQ(played.status, 0) << played.err;
  const std::vector<std::string> after = linesOf(played.out);
  for (const char* path : {"zorhost/Quit", "edtG_EditMeshDB/NodeCat", "edtG_EditMeshDB/Refinement", "edtG_EditMeshDB/OK"})
    EXPECT_TRUE(contains(after, path)) << path << " in:\n" << played.out;
  // Works on a sorted copy, because adjacent_find sees only equal neighbours; reaching the end
  // means that no path was printed twice.
  std::vector<std::string> sorted = after;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each path once";
}

// The alias table of docs/scripts.md is what --list-paths prints with each window up. Each
// window is brought up by a script, whose paths after its last line are taken.
struct Window {
  // The part of a path before its first slash. It has to differ from window to window: aliasTable
  // puts names into the first group with the prefix, so a second one would stay empty and be
  // reported.
  const char* prefix;
  const char* what;
  // Empty for what is up at the start; aliasTable then runs zorhost without --play.
  const char* script;
};

const char* const NODES = "display Part\norphan-mesh on\nselect nodes 5\nactivate \"zorhost/Edit Mesh Tools\"\n"
                          "choose edtG_EditMeshDB/NodeCat\nchoose edtG_EditMeshDB/Node Edit\npress edtG_EditMeshDB/OK\n";
// Sharp edges are turned on here and in SHELL because windows() extends both scripts with a press
// of the dialog's OK, which has to lead to the sharp-edge warning.
const char* const SOLID = "display Part\norphan-mesh on\nsharp-edges on\nactivate \"zorhost/Edit Mesh Tools\"\n"
                          "choose edtG_EditMeshDB/MeshCat\n"
                          "choose edtG_EditMeshDB/Mesh \"Offset (create solid layers)\"\npress edtG_EditMeshDB/OK\n";
const char* const SHELL = "display Part\norphan-mesh on\nsharp-edges on\nactivate \"zorhost/Edit Mesh Tools\"\n"
                          "choose edtG_EditMeshDB/MeshCat\n"
                          "choose edtG_EditMeshDB/Mesh \"Offset (create shell layers)\"\npress edtG_EditMeshDB/OK\n";

std::vector<Window> windows() {
  // Window holds bare pointers, and the entries below take c_str() of these strings. They are
  // static so that the pointers stay good after the function returns.
  static const std::string solidWarning = std::string(SOLID) + "type \"edtG_OffsetMeshDB/Total thickness\" 2\n"
                                                               "press edtG_OffsetMeshDB/OK\n";
  static const std::string shellWarning = std::string(SHELL) + "press edtG_OffsetShellMeshDB/OK\n";
  return {
      {"zorhost", "the main window: menus, display panel, element shape, node and offset panels, prompt, log", ""},
      {"Edit Mesh Toolbox", "the Edit Mesh toolset's toolbox group", ""},
      {"edtG_EditMeshDB", "the Edit Mesh chooser", "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\n"},
      {"edtG_EditNodesDB", "the Edit Nodes dialog", NODES},
      {"edtG_OffsetMeshDB", "the solid layers dialog", SOLID},
      {"edtG_OffsetMeshDBedtG_WarningWithBackupDB",
       "the solid layers dialog's sharp-edge warning and zero-thickness note", solidWarning.c_str()},
      {"edtG_OffsetShellMeshDB", "the shell layers dialog", SHELL},
      {"edtG_OffsetShellMeshDBedtG_WarningWithBackupDB",
       "the shell layers dialog's sharp-edge warning and zero-thickness note", shellWarning.c_str()},
      {"edtG_CreateElemTipDB", "an element tip",
       "orphan-mesh on\nactivate \"zorhost/Edit Mesh Tools\"\nchoose edtG_EditMeshDB/ElementCat\n"
       "choose edtG_EditMeshDB/Element Create\npress edtG_EditMeshDB/OK\n"},
      {"KUIMessageDialog", "a message dialog (answer reaches its buttons)",
       "type zorhost/Model Gearbox\nanswer OK\norphan-mesh on\nshape 7\nactivate \"zorhost/Edit Mesh Tools\"\n"
       "choose edtG_EditMeshDB/ElementCat\nchoose edtG_EditMeshDB/Element Create\npress edtG_EditMeshDB/OK\n"
       "activate zorhost/Quit\n"},
  };
}

// Both markers belong to the table text. They must match docs/scripts.md to the letter, because
// the test finds the old table by searching for them.
const char* const TABLE_BEGIN = "<!-- The alias table: test_e2e --bless writes it from zorhost --list-paths. -->\n";
const char* const TABLE_END = "<!-- The end of the alias table. -->\n";

std::string code(const std::string& name) { return "`" + name + "`"; }

// The table's text from the paths the windows' scripts leave live.
std::string aliasTable(std::string& problems) {
  const std::string dir = freshWorkDir("alias-table");
  std::vector<std::pair<std::string, std::vector<std::string>>> names;  // by prefix, as first seen
  // All groups are set up before the first run, since a run can list paths of several windows at
  // once, such as the main window behind a dialog. A vector keeps the rows in the order of
  // windows(), which the index i below relies on.
  for (const Window& w : windows()) names.push_back({w.prefix, {}});
  int n = 0;
  for (const Window& w : windows()) {
    const std::string script = dir + "/window-" + std::to_string(++n) + ".zor";
    writeFile(script, w.script);
    ZorhostRun run = *w.script ? ZorhostRun::start({"--play", script, "--list-paths"})
                               : ZorhostRun::start({"--list-paths"});
    if (run.status != 0) problems += "the script for " + std::string(w.prefix) + " failed: " + run.err + "\n";
    for (const std::string& path : linesOf(run.out)) {
      // edtG_OffsetMeshDB/Total thickness splits into edtG_OffsetMeshDB and Total thickness; any
      // further slash stays in the name. A path with no slash gets an empty prefix, which no
      // window has, and ends up in problems.
      const size_t slash = path.find('/');
      const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash);
      const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      auto group = std::find_if(names.begin(), names.end(), [&](const auto& g) { return g.first == prefix; });
      if (group == names.end()) {
        problems += "no window of the table has the prefix of " + path + "\n";
        continue;
      }
      // Windows that stay up are listed again by other runs, so a name is added only the first
      // time it is seen.
      if (!contains(group->second, name)) group->second.push_back(name);
    }
  }
  std::string table = TABLE_BEGIN;
  table += "| Prefix | Window | Names |\n|---|---|---|\n";
  size_t i = 0;
  for (const Window& w : windows()) {
    const std::vector<std::string>& list = names[i++].second;
    if (list.empty()) problems += std::string("no live name under ") + w.prefix + "\n";
    std::string row;
    for (const std::string& name : list) row += (row.empty() ? "" : ", ") + code(name);
    table += "| " + code(w.prefix) + " | " + w.what + " | " + row + " |\n";
  }
  return table + TABLE_END;
}

TEST(AliasTable, DocsListEveryLivePathOfEveryWindow) {
  std::string problems;
  const std::string table = aliasTable(problems);
  EXPECT_EQ(problems, "");
  const std::string docs = docsPath("scripts.md");
  std::string text = readFile(docs);
  const size_t begin = text.find(TABLE_BEGIN);
  const size_t end = text.find(TABLE_END);
  ASSERT_NE(begin, std::string::npos) << "docs/scripts.md has no alias table";
  ASSERT_NE(end, std::string::npos) << "docs/scripts.md's alias table has no end";
  // The slice runs from the first character of the begin marker through the last of the end
  // marker, the same extent as the text aliasTable returns, so the two compare whole and a
  // blessing replaces just this part.
  const std::string committed = text.substr(begin, end + std::string(TABLE_END).size() - begin);
  if (blessingDocs()) {
    writeFile(docs, text.replace(begin, committed.size(), table));
    return;
  }
  EXPECT_EQ(committed, table) << "test_e2e --bless (or scripts/docs) writes the table again";
  // Names picked by hand and looked for in the fresh table, so a table that agrees with the docs
  // but lacks one of these still fails.
  for (const char* path : {"edtG_OffsetMeshDB/Total thickness", "edtG_OffsetShellMeshDB/Number of layers",
                           "edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue"}) {
    const std::string name = std::string(path).substr(std::string(path).find('/') + 1);
    EXPECT_NE(table.find(code(name)), std::string::npos) << path;
  }
}

// The files a run writes cannot be the script it plays, by any name, nor one another: such a
// run is refused before anything is written.
TEST(HostTool, RefusesToWriteOverTheScriptItPlays) {
  const std::string dir = freshWorkDir("write-over-script");
  const std::string script = dir + "/session.zor";
  // The comment line would vanish if a recording replaced the file, and the snap would leave
  // main.png if the script were played; both are checked after each run.
  const std::string text = "# a comment the recording would lose\ndisplay Assembly\nsnap main.png\n";
  writeFile(script, text);
  // A hard link is a second name for the same file with nothing in its path to show it, so
  // comparing paths, even resolved ones, would not find it; the symbolic link below does resolve
  // to the script.
  fs::create_hard_link(script, dir + "/hard.zor");
  fs::create_symlink(script, dir + "/soft.zor");
  const std::string log = dir + "/traffic.log";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // A part of stderr to look for, not the whole of it; the messages that start with zorhost:
    // also check which option is named.
    std::string message;
  } cases[] = {
      {"by its path", {"--record", script}, "zorhost: --record " + script + " is the script --play reads"},
      {"by another path", {"--record", dir + "/./session.zor"}, "is the script --play reads"},
      {"by a hard link", {"--record", dir + "/hard.zor"}, "is the script --play reads"},
      {"by a symbolic link", {"--record", dir + "/soft.zor"}, "is the script --play reads"},
      {"as the log", {"--log", dir + "/hard.zor"}, "zorhost: --log " + dir + "/hard.zor is the script --play reads"},
      {"record and log in one", {"--record", log, "--log", log}, "--record and --log name the same file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--play", script, "--snapshots", dir};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZorhostRun run = ZorhostRun::start(args);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(readFile(script), text) << "the script is as it was";
    EXPECT_FALSE(fs::exists(log)) << "nothing was written";
    EXPECT_FALSE(fs::exists(dir + "/main.png")) << "nothing was played";
  }
}

// A run whose X server goes away ends with status 1 and says so; what it logged and recorded
// up to then is there in whole lines. The server is taken away once the script's last line
// has been logged, and only then.
TEST(LostDisplay, EndsTheRunWithAMessageAndWholeLines) {
  const std::string dir = freshWorkDir("lost-display");
  const std::string script = dir + "/session.zor";
  // display None comes last so that its log line marks the end of the script, the point the test
  // waits for.
  writeFile(script, "display Assembly\norphan-mesh on\ntype zorhost/Model Profile\ndisplay None\n");
  PrivateDisplay display;
  ASSERT_NE(display.name(), "");
  // The log goes into a pipe whose other end is read here: a read waits for the next line,
  // and ends when zorhost does.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The pipe's write end is inherited through fork and exec, so zorhost can open it as /dev/fd/N.
  ZorhostProcess zorhost({"--play", script, "--stay", "--log", "/dev/fd/" + std::to_string(ends[1]), "--record",
                          dir + "/recording.zor"},
                         display.name());
  // The test must not hold a write end itself, or the reads below would wait for ever after
  // zorhost has gone.
  close(ends[1]);
  const int in = ends[0];
  std::string logged;
  if (!readUntil(in, logged, "set display None\n")) {
    ZorhostRun early = zorhost.finish();
    FAIL() << "zorhost ended before the script's end (" << early.status << "):\n" << logged << early.err;
  }
  display.kill();
  ZorhostRun run = zorhost.finish();
  // The expected log has no zero byte, so this marker is not met and reading goes on to the end of
  // the pipe. The string is built with its length because one made from a plain literal would be
  // empty and found at once.
  readUntil(in, logged, std::string(1, '\0'));  // the rest, up to the end
  close(in);

  // Signal 0 rules out the watchdog's SIGKILL and a crash: the program noticed the loss and
  // exited.
  EXPECT_EQ(run.signal, 0) << "zorhost did not end by itself";
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("zorhost: lost the display " + display.name() + " (the X server closed the connection)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("X Fatal error"), std::string::npos) << run.err;
  EXPECT_EQ(logged, "set display Assembly\nset orphan-mesh on\nset model Profile\nset display None\n");
  EXPECT_EQ(readFile(dir + "/recording.zor"), "# Recorded by zorhost " ZORHOST_VERSION
                                              "; replay it with: zorhost --play FILE\n"
                                              "display Assembly\norphan-mesh on\ntype zorhost/Model Profile\n"
                                              "display None\n");
}

}  // namespace
