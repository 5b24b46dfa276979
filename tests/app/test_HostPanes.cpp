// The sample host's panes: the node panel, the offset panel's sharp edge angle and the mesh
// view in the host's window, the traffic log pane, snapshots of windows and of GL frames.
#include "HostWindowTest.h"
#include "MessageWatch.h"
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_HostWindow.h"
#include "zorG_MeshScene.h"
#include "zorG_MeshView3D.h"
#include "zorG_NodePanel.h"
#include "zorG_OffsetPanel.h"
#include "zorG_Snapshot.h"
#include "zorG_TrafficLogPane.h"
#include "zorK_Kernel.h"

#include "automation/KUIInputDriver.h"
#include "modes/mmgG_ModeStack.h"
#include "toolkit/KUIAliasMap.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIMessageDialog.h"

#include <FXPNGImage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>

#include <sys/resource.h>

namespace {

typedef std::vector<std::string> Lines;

class HostPanes : public HostWindowTest {
protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    panel = window->getNodePanel();
  }
  // Paints the mesh view now, as an expose does.
  void repaint() {
    zorTestApp().refresh();
    settle();
    view()->renderFrame();
    settle();
  }
  zorG_MeshView3D* view() const { return window->getMeshView(); }
  void moveNode(const std::string& entry) {
    panel->getMoveField()->setText(entry.c_str());
    panel->handle(panel->getMoveField(), FXSEL(SEL_COMMAND, zorG_NodePanel::ID_MOVE), nullptr);
    settle();
  }
  zorK_ModelDatabase::Node& plateNode(int label) {
    for (zorK_ModelDatabase::Node& n : kernel.model().findModel("Bracket")->parts.front().nodes)
      if (n.label == label) return n;
    static zorK_ModelDatabase::Node none{0, 0, 0, 0};
    return none;
  }

  zorG_NodePanel* panel = nullptr;
};

TEST_F(HostPanes, ThePartFieldAndTheMeshViewNameTheSamePart) {
  repaint();
  EXPECT_EQ(panel->getPartField()->getText(), "Plate");
  EXPECT_EQ(view()->shownPart(), "Bracket/Plate");
  // Another model: its first part, in the field as in the view.
  sesG_SessionState::Instance().SetModelName("Profile");
  repaint();
  EXPECT_EQ(panel->getPartField()->getText(), "Section");
  EXPECT_EQ(view()->shownPart(), "Profile/Section");
  // Back: the part chosen there before.
  kernel.nodeSelection().setPart("Block");
  sesG_SessionState::Instance().SetModelName("Bracket");
  repaint();
  EXPECT_EQ(panel->getPartField()->getText(), "Block");
  EXPECT_EQ(view()->shownPart(), "Bracket/Block");
}

// A part read from a mesh file has no geometry: it opens as the current part, an orphan mesh,
// displayed in the current viewport, whatever the display panel said before; the panel shows
// it so. A file that cannot be read leaves the session as it was.
TEST_F(HostPanes, AMeshFileOpensAsAnOrphanMeshPartOnDisplay) {
  auto check = [&](const char* alias) {
    return dynamic_cast<FXCheckButton*>(KUIAliasMap::instance()->resolve(std::string("zorhost/") + alias));
  };
  auto radio = [&](const char* alias) {
    return dynamic_cast<FXRadioButton*>(KUIAliasMap::instance()->resolve(std::string("zorhost/") + alias));
  };
  ASSERT_NE(check("Orphan Mesh"), nullptr);
  ASSERT_NE(radio("Assembly"), nullptr);
  KUIInputDriver::click(radio("Assembly"));
  settle();
  ASSERT_FALSE(sesG_SessionState::Instance().CurrentPartIsOrphanMesh());
  ASSERT_EQ(sesG_SessionState::Instance().DisplayedType(), cow_String("Assembly"));

  EXPECT_FALSE(window->openFile("/nonexistent/ring.msh"));
  while (KUIMessageDialog::shownCount() > 0)
    if (!KUIInputDriver::answerMessage("OK")) break;
  settle();
  EXPECT_EQ(sesG_SessionState::Instance().DisplayedType(), cow_String("Assembly"));
  EXPECT_FALSE(sesG_SessionState::Instance().CurrentPartIsOrphanMesh());

  ASSERT_TRUE(window->openFile(ZOR_SOURCE_ROOT "/examples/workbench-ring.geo"));
  settle();
  EXPECT_TRUE(sesG_SessionState::Instance().CurrentPartIsOrphanMesh());
  EXPECT_EQ(sesG_SessionState::Instance().DisplayedType(), cow_String("Part"));
  EXPECT_TRUE(check("Orphan Mesh")->getCheck());
  EXPECT_TRUE(radio("Part")->getCheck());
  EXPECT_FALSE(radio("Assembly")->getCheck());
  EXPECT_EQ(view()->shownPart(), "workbench-ring/workbench-ring");
}

// The panel's move is a coordinate from outside any dialog: one that is not finite or beyond
// the limit is refused with a message, and the node stays.
TEST_F(HostPanes, TheNodePanelRefusesCoordinatesBeyondTheLimit) {
  const std::string rule = " A node coordinate is a finite number from -1e+15 to 1e+15.";
  const struct {
    const char* entry;
    const char* message;  // null: taken
    const char* line;
  } cases[] = {
      {"1 0 -1e308 0", "Node 1 cannot be moved to -1e+308.", nullptr},
      {"1 1e16 0", "Node 1 cannot be moved to 1e+16.", nullptr},
      {"1 0 0 -2e15", "Node 1 cannot be moved to -2e+15.", nullptr},
      {"1 1e400 0 0", "A node is moved with its label and its new x, y and z, not \"1 1e400 0 0\".", nullptr},
      {"1 1e15 -1e15 0.1", nullptr, "set node 1 of Plate to (1e+15, -1e+15, 0.1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    messages.clear();
    const zorK_ModelDatabase::Node before = plateNode(1);
    size_t at = log.lines().size();
    moveNode(c.entry);
    if (c.message) {
      std::string expected = c.message;
      if (expected.compare(0, 4, "Node") == 0) expected += rule;
      EXPECT_EQ(messages, Lines{expected});
      EXPECT_EQ(plateNode(1).x, before.x);
      EXPECT_EQ(plateNode(1).y, before.y);
      EXPECT_EQ(plateNode(1).z, before.z);
      EXPECT_EQ(log.lines().size(), at);
      ASSERT_TRUE(KUIInputDriver::answerMessage("OK"));
      settle();
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(Lines(log.lines().begin() + at, log.lines().end()), Lines{c.line});
    }
  }
  // The view fits a node at the limit beside the others.
  repaint();
  EXPECT_EQ(view()->shownPart(), "Bracket/Plate");
}

// A part of side x side nodes (four-node quadrilaterals, labels row by row from 1) with a node
// set "Block" of every node, in the model Bracket.
void addGrid(zorK_ModelDatabase& model, const std::string& name, int side) {
  zorK_ModelDatabase::Part grid{name, true, 2, {}, {}, {}, {}, {}};
  zorK_ModelDatabase::Region block;
  block.name = "Block";
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      grid.nodes.push_back({j * side + i + 1, (double)i, (double)j, 0.0});
      block.labels.push_back(j * side + i + 1);
    }
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      int a = j * side + i + 1;
      grid.elements.add((int)grid.elements.size() + 1, "Shell4", {a, a + 1, a + side + 1, a + side});
    }
  grid.nodeSets.push_back(block);
  model.findModel("Bracket")->parts.push_back(grid);
}

// Tens of thousands of chosen nodes, typed as a range or a set's name or picked in the view:
// the Nodes field and the log line show them in a few words (as typed, as ranges, or the
// first ranges and their number), the field draws, and what it shows entered again keeps the
// choice as it is.
TEST_F(HostPanes, AChoiceOfManyNodesIsShownInAFewWords) {
  const int side = 253;  // 64,009 nodes
  addGrid(kernel.model(), "Grid", side);
  const std::string prefix = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/";
  ASSERT_TRUE(KUIInputDriver::typeInto(prefix + zorG_NodePanel::PART_ALIAS, "Grid"));
  settle();
  repaint();
  ASSERT_EQ(view()->shownPart(), "Bracket/Grid");
  FXTextField* field =
      dynamic_cast<FXTextField*>(KUIAliasMap::instance()->resolve(prefix + zorG_NodePanel::NODES_ALIAS));
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* typed;
    size_t chosen;
    const char* shown;
  } cases[] = {
      {"1-50000", 50000, "1-50000"},
      {"Block", 64009, "Block"},
      {"5000000-1  ", 0, nullptr},  // a range that runs down: refused
      {"1-5000000", 5000000, "1-5000000"},  // as typed, whatever the part holds
      {"7, 3  1-2", 4, "7 3 1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.clear();
    const std::vector<int> before = kernel.nodeSelection().nodes();
    ASSERT_TRUE(KUIInputDriver::typeInto(prefix + zorG_NodePanel::NODES_ALIAS, c.typed));
    settle();
    if (!c.shown) {
      EXPECT_EQ(messages.size(), 1u);
      ASSERT_TRUE(KUIInputDriver::answerMessage("OK"));
      settle();
      EXPECT_EQ(kernel.nodeSelection().nodes(), before);
      continue;
    }
    repaint();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(kernel.nodeSelection().nodes().size(), c.chosen);
    EXPECT_EQ(field->getText(), c.shown);
    EXPECT_EQ(log.lines().back(), std::string("set nodes ") + c.shown);
  }

  // A rectangle over the whole view picks every node; one over its left half every row's first
  // half, which no few ranges show.
  ASSERT_TRUE(view()->pickAt(0, 0, view()->getWidth() - 1, view()->getHeight() - 1, zorG_NodePick::REPLACE));
  settle();
  repaint();
  EXPECT_EQ(kernel.nodeSelection().nodes().size(), (size_t)(side * side));
  EXPECT_EQ(field->getText(), "1-64009");
  EXPECT_EQ(log.lines().back(), "set nodes 1-64009");
  EXPECT_EQ(view()->meshScene()->chosenIndices().size(), (size_t)(side * side)) << "the view marks them";
  int x = 0, y = 0;
  ASSERT_TRUE(view()->screenOf(side / 2, x, y));
  ASSERT_TRUE(view()->pickAt(0, 0, x, view()->getHeight() - 1, zorG_NodePick::REPLACE));
  settle();
  repaint();
  const std::vector<int> half = kernel.nodeSelection().nodes();
  EXPECT_GT(half.size(), (size_t)(side * side / 3));
  const std::string shown = field->getText().text();
  EXPECT_LE(shown.size(), zorK_NodeSelection::SHOWN_LIMIT);
  EXPECT_EQ(shown.compare(0, 8, "1-126 25"), 0) << shown;
  const std::string count = " ... (" + std::to_string(half.size()) + " nodes)";
  ASSERT_GT(shown.size(), count.size());
  EXPECT_EQ(shown.substr(shown.size() - count.size()), count);
  EXPECT_EQ(log.lines().back(), "set nodes " + shown);
  EXPECT_EQ(view()->meshScene()->chosenIndices().size(), half.size());
  messages.clear();
  panel->handle(field, FXSEL(SEL_COMMAND, zorG_NodePanel::ID_NODES), nullptr);
  settle();
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(kernel.nodeSelection().nodes(), half) << "the shown text entered again keeps the choice";
  EXPECT_EQ(field->getText(), shown.c_str());
}

TEST(OffsetPanel, ReadsAnAngleOfDegreesFrom0To180) {
  const struct {
    const char* text;
    bool read;
    double degrees;
  } cases[] = {
      {"30", true, 30},     {"0", true, 0},        {"180", true, 180},     {"45.5 ", true, 45.5},
      {"1e1", true, 10},    {"-1", false, 0},      {"180.01", false, 0},   {"", false, 0},
      {"30x", false, 0},    {"nan", false, 0},     {"inf", false, 0},      {"1e999", false, 0},
      {" ", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double degrees = -7;
    EXPECT_EQ(zorG_OffsetPanel::readAngle(c.text, degrees), c.read);
    EXPECT_EQ(degrees, c.read ? c.degrees : -7);
  }
}

// The sharp edge angle typed in the offset panel is the one the procedures use; one that is
// no angle is refused with a message and stays in the field, the angle in use unchanged.
TEST_F(HostPanes, TheSharpEdgeAngleIsTypedInTheOffsetPanel) {
  const std::string path = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::SHARP_ANGLE_ALIAS;
  FXTextField* field = dynamic_cast<FXTextField*>(KUIAliasMap::instance()->resolve(path));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getText(), "30");
  EXPECT_EQ(kernel.offsetSettings().sharpAngle, 30.0);
  size_t at = log.lines().size();
  ASSERT_TRUE(KUIInputDriver::typeInto(path, "12.5"));
  settle();
  EXPECT_EQ(kernel.offsetSettings().sharpAngle, 12.5);
  EXPECT_EQ(Lines(log.lines().begin() + at, log.lines().end()), Lines{"set sharp-angle 12.5"});
  messages.clear();
  at = log.lines().size();
  ASSERT_TRUE(KUIInputDriver::typeInto(path, "200"));
  settle();
  EXPECT_EQ(messages, Lines{"The sharp edge angle is a number of degrees from 0 to 180, not \"200\"."});
  EXPECT_EQ(field->getText(), "200");
  EXPECT_EQ(kernel.offsetSettings().sharpAngle, 12.5);
  EXPECT_EQ(log.lines().size(), at);
  ASSERT_TRUE(KUIInputDriver::answerMessage("OK"));
  settle();
}

// The faces to offset are chosen in the offset panel's list, each choice logged: the whole
// part first, the part's element sets and surfaces, and the faces picked once there are any.
// While an offset runs the list and the check button wait; its commit gives the choice back to
// the whole part, which the list shows.
TEST_F(HostPanes, TheFacesToOffsetAreChosenInTheOffsetPanel) {
  const std::string path = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::FACES_ALIAS;
  FXList* list = dynamic_cast<FXList*>(KUIAliasMap::instance()->resolve(path));
  ASSERT_NE(list, nullptr);
  auto items = [&] {
    Lines out;
    for (FXint i = 0; i < list->getNumItems(); ++i) out.push_back(list->getItemText(i).text());
    return out;
  };
  auto current = [&] { return std::string(list->getItemText(list->getCurrentItem()).text()); };
  EXPECT_EQ(items(), (Lines{"Whole part", "set All-Shells (4)", "surface Top (4)"}));
  EXPECT_EQ(current(), "Whole part");
  size_t at = log.lines().size();
  ASSERT_TRUE(KUIInputDriver::clickItem(list, 2));
  settle();
  EXPECT_EQ(Lines(log.lines().begin() + at, log.lines().end()), Lines{"set faces surface Top"});
  EXPECT_EQ(kernel.offsetSettings().faces.kind, zorK_OffsetFaces::SURFACE);
  EXPECT_EQ(kernel.offsetSettings().faces.name, "Top");
  EXPECT_EQ(kernel.offsetSettings().part, "Plate");
  EXPECT_EQ(current(), "surface Top (4)");
  EXPECT_EQ(view()->meshScene()->markedFaces().size(), 4u * 6) << "the four shells, drawn in green";

  // Picked faces join the list, and are chosen.
  ASSERT_TRUE(view()->pickFaces({{2, 0}, {3, 0}}));
  settle();
  EXPECT_EQ(items().back(), "Picked faces (2)");
  EXPECT_EQ(current(), "Picked faces (2)");
  EXPECT_EQ(log.lines().back(), "set faces picked 2-3");

  // An offset running: the list waits, and the panel's turn to picking faces too.
  const std::string pick = std::string(zorG_HostWindow::ALIAS_PREFIX) + "/" + zorG_OffsetPanel::PICK_FACES_ALIAS;
  kernel.procedureStarted(cow_String("edtK_OffsetShellMesh"), cow_String("Mesh Editor"), true);
  settle();
  EXPECT_FALSE(list->isEnabled());
  EXPECT_FALSE(dynamic_cast<FXWindow*>(KUIAliasMap::instance()->resolve(pick))->isEnabled());
  EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "edtK_OffsetShellMesh offsets from faces 2-3 of Plate (2 faces)"),
            log.lines().end());
  kernel.shutdown();
  settle();
  EXPECT_TRUE(list->isEnabled());
  ASSERT_TRUE(KUIInputDriver::tick(pick, true));
  settle();
  EXPECT_TRUE(kernel.offsetSettings().pickFaces);
  EXPECT_EQ(log.lines().back(), "set pick-faces on");
  ASSERT_TRUE(KUIInputDriver::clickItem(list, 0));
  settle();
  EXPECT_EQ(log.lines().back(), "set faces whole part");
  EXPECT_TRUE(view()->meshScene()->markedFaces().empty());
}

TEST(OffsetPanel, EachItemOfTheFacesListIsTheWordsOfTheScriptsFacesAction) {
  const struct {
    const char* item;
    Lines words;  // empty: no item of the list
  } rows[] = {
      {"Whole part", {"part"}},
      {"set All-Shells (4)", {"set", "All-Shells"}},
      {"set My set (2) (3)", {"set", "My set (2)"}},
      {"surface OffsetElements-1-TopSurf (4)", {"surface", "OffsetElements-1-TopSurf"}},
      {"Picked faces (17)", {"picked"}},
      {"set (4)", {}},
      {"node set Corners (4)", {}},
      {"(no part with shell or solid elements)", {}},
      {"Whole part (3)", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    Lines words;
    EXPECT_EQ(zorG_OffsetPanel::wordsOfItem(r.item, words), !r.words.empty());
    EXPECT_EQ(words, r.words);
    if (!r.words.empty()) {
      EXPECT_TRUE(zorG_OffsetPanel::itemMatches(r.item, r.words));
    }
  }
}

// A model that holds what no check let in (as a file could) still draws: the view computes
// in doubles.
TEST_F(HostPanes, TheMeshViewDrawsCoordinatesAtTheEndsOfTheDoubles) {
  const double inf = std::numeric_limits<double>::infinity();
  const double places[][2] = {{-1e308, 0}, {1e308, -1e308}, {inf, 0}, {std::nan(""), 5}};
  for (const auto& p : places) {
    plateNode(1).x = p[0];
    plateNode(1).y = p[1];
    sesG_SessionState::Instance().SetModelName("Profile");
    repaint();
    sesG_SessionState::Instance().SetModelName("Bracket");
    repaint();
    EXPECT_EQ(view()->shownPart(), "Bracket/Plate");
  }
}

TEST(TrafficLogPane, HoldsTheNewestLinesOnly) {
  FXMainWindow* window = new FXMainWindow(&zorTestApp(), "log", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 300);
  const size_t most = 200;
  zorG_TrafficLogPane* pane = new zorG_TrafficLogPane(window, most);
  window->create();
  FXint lengthAtTwice = 0;
  const int total = 2000;
  for (int i = 1; i <= total; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "line %06d", i);
    pane->appendLine(line);
    ASSERT_LE(pane->heldLines(), most);
    if (i == 2 * (int)most) lengthAtTwice = pane->getLength();
  }
  FXString text = pane->getText();
  EXPECT_EQ((size_t)text.contains('\n'), pane->heldLines());
  EXPECT_EQ(text.right(12), "line 002000\n");
  std::ostringstream first;
  first << "line " << std::setw(6) << std::setfill('0') << (total - (int)pane->heldLines() + 1) << "\n";
  EXPECT_EQ(text.left(12), first.str().c_str()) << "the newest lines, in order";
  EXPECT_LE(pane->getLength(), lengthAtTwice) << "the text stays as long as it was";
  delete window;
}

// A message shows on as many lines as its dialog had, with its quotes; the pane still holds
// and drops whole log lines.
TEST(TrafficLogPane, ShowsAMessageAsItsDialogDidAndDropsWholeLines) {
  FXMainWindow* window = new FXMainWindow(&zorTestApp(), "log", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 300);
  const size_t most = 8;
  zorG_TrafficLogPane* pane = new zorG_TrafficLogPane(window, most);
  window->create();
  const std::string message = zorC_TrafficLog::messageLine("warning", "Left \"As is\".\n\nGo on?");
  const char* shown = "message warning \"Left \"As is\".\n\nGo on?\"\n";
  pane->appendLine("start edtK_EditNode on Mesh Editor");
  pane->appendLine(message);
  EXPECT_EQ(pane->getText(), FXString("start edtK_EditNode on Mesh Editor\n") + shown);
  EXPECT_EQ(pane->heldLines(), 2u);
  // Full: each cut takes two whole log lines, the message's three lines at once.
  for (int i = 1; i <= 7; ++i) pane->appendLine(i % 2 ? message : "line " + std::to_string(i));
  EXPECT_EQ(pane->heldLines(), 7u);
  FXString expected;
  for (int i = 3; i <= 7; ++i) expected += i % 2 ? FXString(shown) : FXString("line ") + FXStringVal(i) + "\n";
  EXPECT_EQ(pane->getText(), FXString(shown) + "line 2\n" + expected) << "the message before line 2 and all after it";
  delete window;
}

// A picture is written whole or not at all: a failed write leaves no cut or empty file, and a
// picture made before stays as it was.
TEST_F(HostPanes, ASnapshotThatCannotBeWrittenLeavesNoFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zor-snapshot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string fresh = (dir / "fresh.png").string(), older = (dir / "older.png").string();
  { std::ofstream(older) << "the older picture"; }
  auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  // The disk takes no more than a few bytes.
  void (*was)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{}, small{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  small = limit;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool freshWritten = zorG_Snapshot::write(&zorTestApp(), window, fresh, error);
  bool olderWritten = zorG_Snapshot::write(&zorTestApp(), window, older, error);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, was);

  EXPECT_FALSE(freshWritten);
  EXPECT_FALSE(olderWritten);
  EXPECT_EQ(error, "cannot write " + older + ": File too large");
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(contents(older), "the older picture");
  size_t files = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "nothing is left beside the pictures";

  // With room, the picture replaces the older one.
  ASSERT_TRUE(zorG_Snapshot::write(&zorTestApp(), window, older, error)) << error;
  EXPECT_EQ(contents(older).compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
  files = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);

  // Through a link: the picture it leads to is replaced, the link stays.
  const std::string link = (dir / "linked.png").string();
  { std::ofstream(older) << "the older picture"; }
  fs::create_symlink(older, link);
  ASSERT_TRUE(zorG_Snapshot::write(&zorTestApp(), window, link, error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(older).compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
  fs::remove_all(dir);
}

}  // namespace

namespace {
// A frame read back from a GL view goes into a picture pixel for pixel; one whose pixels do
// not make up its size is refused and leaves no file.
TEST(Snapshot, WritesAFrameOfPixelsOrSaysWhyNot) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zor-frame-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<unsigned char> rgb = {255, 255, 0, 244, 164, 96, 128, 0, 128, 10, 20, 30, 0, 0, 0, 255, 255, 255};
  const struct {
    const char* what;
    FXint w, h;
    const char* error;  // null: written
  } cases[] = {
      {"three by two", 3, 2, nullptr},
      {"two by three", 2, 3, nullptr},
      {"more pixels than the size", 2, 2, "there is no picture of 2 x 2 pixels to write"},
      {"no size", 0, 6, "there is no picture of 0 x 6 pixels to write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / "frame.png").string();
    fs::remove(path);
    std::string error;
    const bool written = zorG_Snapshot::writePixels(&zorTestApp(), rgb, c.w, c.h, path, error);
    EXPECT_EQ(written, c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(error, c.error);
      EXPECT_FALSE(fs::exists(path));
      continue;
    }
    FXPNGImage image(&zorTestApp());
    FXFileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FXStreamLoad));
    ASSERT_TRUE(image.loadPixels(in));
    ASSERT_EQ(image.getWidth(), c.w);
    ASSERT_EQ(image.getHeight(), c.h);
    for (FXint y = 0; y < c.h; ++y)
      for (FXint x = 0; x < c.w; ++x) {
        const size_t i = 3 * static_cast<size_t>(y * c.w + x);
        EXPECT_EQ(image.getPixel(x, y), FXRGB(rgb[i], rgb[i + 1], rgb[i + 2])) << x << ", " << y;
      }
  }
  fs::remove_all(dir);
}
}  // namespace
