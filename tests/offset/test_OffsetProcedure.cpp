// The sample host's offset procedures: the flags they hand the form, the sharp-edge answer,
// and the layers, sets and surfaces they build on a commit.
#include "OffsetSteps.h"

#include "zorC_TrafficLog.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"
#include "zorK_OffsetRequest.h"

#include "regions/rgnG_RegionUtils.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

// Report lines from the mesher and lines of the traffic log are compared as whole vectors of this
// type, so a missing, extra or reordered line fails a test as much as a wrong word does.
typedef std::vector<std::string> Lines;

// Only these fields are set; the flags and the initial offset stay as a default request leaves
// them, and each test turns on what it needs. The name N is what the expected set and surface
// names are made from, such as N-Layer-1 and N-TopSurf.
zorK_OffsetRequest request(int direction, double thickness, int layers) {
  zorK_OffsetRequest r;
  r.direction = direction;
  r.thickness = thickness;
  r.layers = layers;
  r.name = "N";
  return r;
}

zorK_ModelDatabase::Part plate() {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  zorK_ModelDatabase::Model* model = sample.findModel(sample.modelNames().front());
  return *zorK_OffsetMesher::basePart(*model);
}

TEST(OffsetMesher, BuildsLayersOfTheBaseShellsAndTheRegionsAskedFor) {
  const zorK_ModelDatabase::Part base = plate();
  const size_t shells = zorK_OffsetMesher::baseShells(base).size();
  ASSERT_GT(shells, 0u);
  const std::string n = std::to_string(shells);
  struct Row {
    const char* what;
    zorK_OffsetRequest r;
    bool solid;
    Lines lines;  // after the first line
    size_t elementsAdded;
  };
  zorK_OffsetRequest sets = request(0, 2, 2);
  sets.layerSets = true;
  sets.surfaces = true;
  zorK_OffsetRequest both = request(2, 1, 3);
  both.oneSet = true;
  zorK_OffsetRequest gone = request(1, 1, 1);
  gone.deleteBase = true;
  const Row rows[] = {
      {"two solid layers with sets per layer and surfaces", sets, true,
       {"create set N-Layer-1 (" + n + " elements)", "create set N-Layer-2 (" + n + " elements)",
        "create surface N-TopSurf (" + n + " faces)", "create surface N-BottomSurf (" + n + " faces)"},
       2 * shells},
      {"shell layers on both sides in one set", both, false,
       {"create set N (" + std::to_string(6 * shells) + " elements)"}, 6 * shells},
      {"shells ask for no surfaces", sets, false,
       {"create set N-Layer-1 (" + n + " elements)", "create set N-Layer-2 (" + n + " elements)"}, 2 * shells},
      {"the base deleted", gone, true, {"delete " + n + " base shell elements"}, shells},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    zorK_ModelDatabase::Part part = base;
    Lines lines = zorK_OffsetMesher::apply(part, row.r, row.solid);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().find("offset " + base.name + ": " + std::to_string(row.r.layers)), 0u) << lines.front();
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), row.lines);
    size_t removed = row.r.deleteBase ? shells : 0;
    EXPECT_EQ(part.elements.size(), base.elements.size() + row.elementsAdded - removed);
  }
}

TEST(OffsetMesher, SolidLayersStandOnNewNodesUnlessTheyShareTheBase) {
  const zorK_ModelDatabase::Part base = plate();
  zorK_OffsetRequest r = request(0, 3, 3);
  zorK_ModelDatabase::Part separate = base, shared = base;
  zorK_OffsetMesher::apply(separate, r, true);
  r.shareNodes = true;
  zorK_OffsetMesher::apply(shared, r, true);
  EXPECT_EQ(separate.nodes.size() - shared.nodes.size(), base.nodes.size());
  // The top plane stands at the thickness above the base.
  double top = 0;
  for (const zorK_ModelDatabase::Node& node : shared.nodes) top = std::max(top, node.z);
  EXPECT_DOUBLE_EQ(top, 3.0);
}

// The sample plate (3 x 3 nodes, 5 apart, labelled row by row) with its right column of
// shells turned up about the line x = 5 (nodes 2, 5, 8) by the given angle.
void bend(zorK_ModelDatabase::Part& part, double degrees) {
  const double a = degrees * std::acos(-1.0) / 180.0;
  for (zorK_ModelDatabase::Node& n : part.nodes)
    if (n.x > 7.5) {
      n.x = 5 + 5 * std::cos(a);
      n.z = 5 * std::sin(a);
    }
}

TEST(OffsetMesher, TheSharpEdgesAreWhereTheFacesMeetAtMoreThanTheAngle) {
  const struct {
    double bent, threshold;
    std::vector<std::string> edges;
  } rows[] = {
      {0, 30, {}},
      {20, 30, {}},
      {45, 30, {"2-5", "5-8"}},
      {90, 30, {"2-5", "5-8"}},
      {45, 60, {}},
      {90, 89, {"2-5", "5-8"}},
      {90, 91, {}},
      {-135, 30, {"2-5", "5-8"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.bent) + " degrees, threshold " + std::to_string(row.threshold));
    zorK_ModelDatabase::Part part = plate();
    bend(part, row.bent);
    EXPECT_EQ(zorK_OffsetMesher::sharpEdges(part, zorK_OffsetMesher::shellLabels(part), row.threshold), row.edges);
  }
  // The edges of the selection only: the bent column left out, nothing is sharp.
  zorK_ModelDatabase::Part part = plate();
  bend(part, 90);
  EXPECT_EQ(zorK_OffsetMesher::sharpEdges(part, {1, 3}), std::vector<std::string>{});
}

zorK_ModelDatabase::Part block() {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  return *sample.findPart("Bracket", "Block");
}

// A part without shells: its solids are the selection, their outer faces the surface offset
// from, away from the solid.
TEST(OffsetMesher, APartOfSolidsIsOffsetFromItsOuterFaces) {
  const zorK_ModelDatabase::Part base = block();
  std::vector<zorK_ModelDatabase::Face> whole;
  std::string why;
  ASSERT_TRUE(zorK_OffsetFaces::resolve(base, zorK_OffsetFaces::Choice(), whole, why)) << why;
  EXPECT_EQ(whole, (std::vector<zorK_ModelDatabase::Face>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
  zorK_OffsetMesher::Selection selection;
  ASSERT_TRUE(zorK_OffsetMesher::select(base, std::vector<int>{1}, 30, selection, why)) << why;
  EXPECT_TRUE(selection.normals.noDirection);
  EXPECT_EQ(selection.mesh.faceCount(), 6);
  EXPECT_EQ(selection.mesh.faceElements, std::vector<int>(6, 1));
  // The box's twelve edges are sharp.
  EXPECT_EQ(zorK_OffsetMesher::sharpEdges(base),
            (std::vector<std::string>{"1-2", "1-4", "1-5", "2-3", "2-6", "3-4", "3-7", "4-8", "5-6", "5-8", "6-7",
                                      "7-8"}));
  zorK_ModelDatabase::Part part = base;
  zorK_OffsetRequest r = request(-1, 1, 1);
  r.shareNodes = true;
  zorK_OffsetMesher::apply(part, r, true);
  ASSERT_EQ(part.elements.size(), 7u);
  // Grown out of the box on every side: the new nodes lie 1 further from its centre (5, 5, 2)
  // along each axis where the box's corner lies.
  for (size_t i = 8; i < part.nodes.size(); ++i) {
    const zorK_ModelDatabase::Node& n = part.nodes[i];
    EXPECT_TRUE(n.x < 0 || n.x > 10) << n.label;
    EXPECT_TRUE(n.y < 0 || n.y > 10) << n.label;
    EXPECT_TRUE(n.z < 0 || n.z > 4) << n.label;
  }
  for (size_t e = 1; e < part.elements.size(); ++e) EXPECT_EQ(part.elements[e].type, "Brick8");
  zorK_ModelDatabase::Part shells = base;
  zorK_OffsetMesher::apply(shells, request(-1, 1, 2), false);
  ASSERT_EQ(shells.elements.size(), 13u);
  EXPECT_EQ(shells.elements.back().type, "Shell4");
}

// Gmsh's names for the first-order faces are shells too; faces of other kinds are not.
TEST(OffsetMesher, ShellsAndSolidsByTheirTypes) {
  const struct {
    const char* type;
    int nodes;
    bool shell, solid;
  } rows[] = {
      {"Shell4", 4, true, false}, {"Shell3", 3, true, false}, {"Tri3", 3, true, false},
      {"Quad4", 4, true, false},  {"Quad8", 8, false, false}, {"Plane4", 4, false, false},
      {"Brick8", 8, false, true}, {"Hex8", 8, false, true},   {"Wedge6", 6, false, true},
      {"Tet4", 4, false, true},   {"Tet10", 10, false, false}, {"Tri3", 4, false, false},
      {"Brick8", 6, false, false}, {"Shell4", 5, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    zorK_ElementList one;
    one.add(1, row.type, std::vector<int>(static_cast<size_t>(row.nodes), 1));
    const zorK_ModelDatabase::Element e = one[0];
    EXPECT_EQ(zorK_OffsetMesher::isShell(e), row.shell);
    EXPECT_EQ(zorK_OffsetMesher::isSolid(e), row.solid);
  }
}

// The values are read by position: direction, thickness, number of layers, whether an initial
// offset is given, the offset itself, seven flags and the name, 5 + 7 + 1 = 13 in all. A short
// tuple is refused with the count it had, in place of being read as far as it goes.
TEST(OffsetRequest, ReadsThirteenValuesOrSaysWhyNot) {
  omu_PrimTuple good('(');
  for (int v : {1}) good.Put(v);
  good.Put(2.5);
  good.Put(3);
  good.Put(1);
  good.Put(0.5);
  // The fifth of the seven flags is the one set, which has to arrive as oneSet while layerSets
  // stays off. A shift by one position would show up here.
  for (int i = 0; i < 7; ++i) good.Put(i == 4 ? 1 : 0);
  good.Put("Skin");
  zorK_OffsetRequest r;
  std::string why;
  ASSERT_TRUE(zorK_OffsetRequest::read(good, r, why)) << why;
  EXPECT_EQ(r.direction, 1);
  EXPECT_EQ(r.layers, 3);
  EXPECT_TRUE(r.initialOffsetGiven);
  EXPECT_TRUE(r.oneSet);
  EXPECT_FALSE(r.layerSets);
  EXPECT_EQ(r.name, "Skin");

  omu_PrimTuple shortOne('(');
  shortOne.Put(7);
  EXPECT_FALSE(zorK_OffsetRequest::read(shortOne, r, why));
  EXPECT_EQ(why, "expected 13 values, got 1");
}

// The procedures in the sample kernel, with the real form and dialogs.
class OffsetProcedure : public OffsetDialogFixture {
protected:
  OffsetProcedure() : kernelUnderTest(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()) {}
  void SetUp() override {
    OffsetDialogFixture::SetUp();
    kernelUnderTest.install();
    sesG_SessionState::Instance().SetModelName(kernelUnderTest.model().modelNames().front().c_str());
  }
  void TearDown() override {
    kernelUnderTest.shutdown();
    OffsetDialogFixture::TearDown();
    kerC_Kernel::Install(&kernel);
  }
  void startProcedure(const char* name) {
    toolset->findInstaller(name)->start();
    settle();
  }
  Lines logSince(size_t from) const { return Lines(log.lines().begin() + from, log.lines().end()); }
  std::string partName() { return zorK_OffsetMesher::basePart(*kernelUnderTest.currentModel())->name; }

  // Has to stay declared before the kernel: members are constructed in the order of their
  // declaration, and the kernel's constructor is given the log.
  zorC_TrafficLog log;
  zorK_Kernel kernelUnderTest;
};

TEST_F(OffsetProcedure, HandsTheFormTheSettingsOfTheSelection) {
  const struct {
    const char* procedure;
    bool noDirection, sharpEdges;  // the host's check boxes
    double bent;                   // the plate's right column turned up by
    bool solids;                   // the plate left out: the block's solid is the selection
    const char* data;
  } rows[] = {
      {"edtK_OffsetSolidMesh", false, false, 0, false, "data edtG_OffsetMeshForm (true, false, false)"},
      {"edtK_OffsetShellMesh", true, false, 0, false, "data edtG_OffsetMeshForm (false, true, false)"},
      {"edtK_OffsetSolidMesh", true, true, 0, false, "data edtG_OffsetMeshForm (true, true, true)"},
      {"edtK_OffsetSolidMesh", false, false, 60, false, "data edtG_OffsetMeshForm (true, false, true)"},
      {"edtK_OffsetShellMesh", false, true, 60, false, "data edtG_OffsetMeshForm (false, false, true)"},
      {"edtK_OffsetSolidMesh", false, false, 20, false, "data edtG_OffsetMeshForm (true, false, false)"},
      {"edtK_OffsetSolidMesh", false, false, 0, true, "data edtG_OffsetMeshForm (true, true, true)"},
      {"edtK_OffsetShellMesh", true, false, 0, true, "data edtG_OffsetMeshForm (false, true, true)"},
  };
  const zorK_ModelDatabase::Model standard = *kernelUnderTest.currentModel();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.data);
    zorK_ModelDatabase::Model& model = *kernelUnderTest.currentModel();
    model = standard;
    bend(model.parts.front(), row.bent);
    if (row.solids) model.parts.erase(model.parts.begin());
    kernelUnderTest.offsetSettings().noDirection = row.noDirection;
    kernelUnderTest.offsetSettings().sharpEdges = row.sharpEdges;
    size_t from = log.lines().size();
    startProcedure(row.procedure);
    Lines lines = logSince(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), row.data), lines.end());
    ASSERT_NE(form->currentDialog(), nullptr);
    EXPECT_TRUE(form->currentDialog()->shown());
    EXPECT_EQ(form->showsSolidLayers(), std::string(row.procedure) == "edtK_OffsetSolidMesh");
    // An arrow for each side the dialog offers.
    const std::vector<zorK_OffsetMarks::Arrow>& arrows = kernelUnderTest.offsetMarks().arrows;
    const bool oneSide = row.noDirection || row.solids;
    ASSERT_EQ(arrows.size(), oneSide ? 1u : 2u);
    EXPECT_EQ(arrows[0].side, 0);
    // The first side is the one the layers grow to: up from the flat plate, which is numbered
    // counterclockwise seen from above, and out of the block.
    auto distance = [](const double* p, double x, double y, double z) {
      return std::sqrt((p[0] - x) * (p[0] - x) + (p[1] - y) * (p[1] - y) + (p[2] - z) * (p[2] - z));
    };
    if (row.solids) {
      EXPECT_GT(distance(arrows[0].to, 5, 5, 2), distance(arrows[0].from, 5, 5, 2));
    } else if (row.bent == 0) {
      EXPECT_GT(arrows[0].to[2], arrows[0].from[2]);
    }
    if (!oneSide) {
      EXPECT_EQ(arrows[1].side, 1);
      for (int k = 0; k < 3; ++k)
        EXPECT_DOUBLE_EQ(arrows[0].to[k] - arrows[0].from[k], arrows[1].from[k] - arrows[1].to[k]) << k;
    }
  }
}

// The threshold is the settings': a fold of 60 degrees is sharp at 30, not at 75.
TEST_F(OffsetProcedure, TheSharpAngleOfTheSettingsDecides) {
  bend(kernelUnderTest.currentModel()->parts.front(), 60);
  const struct {
    double angle;
    const char* data;
    const char* highlight;
  } rows[] = {
      {30, "data edtG_OffsetMeshForm (true, false, true)", "highlight Plate edges 2-5 5-8 in yellow"},
      {75, "data edtG_OffsetMeshForm (true, false, false)", "highlight Plate edges (none) in yellow"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.angle);
    kernelUnderTest.offsetSettings().sharpAngle = row.angle;
    size_t from = log.lines().size();
    startProcedure("edtK_OffsetSolidMesh");
    Lines lines = logSince(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), row.data), lines.end());
    form->showSharpEdges();
    settle();
    EXPECT_EQ(log.lines().back(), row.highlight);
  }
}

// A selection the layers cannot be built on is refused before the form comes up.
TEST_F(OffsetProcedure, ASelectionThatCannotBeOffsetIsRefusedAtTheStart) {
  zorK_ModelDatabase::Part& part = kernelUnderTest.currentModel()->parts.front();
  part.nodes.push_back({10, 0, 5, 5});
  part.nodes.push_back({11, 5, 5, 5});
  part.elements.add(5, "Shell4", {4, 5, 11, 10});  // a third face on the edge 4-5
  messages.clear();
  size_t from = log.lines().size();
  startProcedure("edtK_OffsetSolidMesh");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].find("The selection of Plate cannot be offset: "), 0u) << messages[0];
  EXPECT_TRUE(kernelUnderTest.running().empty());
  Lines lines = logSince(from);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "activate edtG_OffsetMeshForm"), lines.end());
  EXPECT_TRUE(kernelUnderTest.offsetMarks().arrows.empty());
  closeMessages();
}

// Follows one commit from the ticks in the dialog to the regions in the model, then starts the
// other dialog to see that it knows the name just used. Two layers over 4 shells give a set of 8
// elements, while each surface takes one layer's 4 faces.
TEST_F(OffsetProcedure, ACommitCreatesTheSetsAndSurfacesAndTheDefaultNameMovesOn) {
  startProcedure("edtK_OffsetSolidMesh");
  EXPECT_EQ(field("edtG_OffsetMeshDB/Setname text")->getText(), "OffsetElements-1");
  type("edtG_OffsetMeshDB/Total thickness", "2");
  type("edtG_OffsetMeshDB/Number of layers", "2");
  tick("edtG_OffsetMeshDB/Create set btn", true);
  tick("edtG_OffsetMeshDB/Create surfs btn", true);
  size_t from = log.lines().size();
  press("edtG_OffsetMeshDB/OK");
  Lines lines = logSince(from);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "reply edtG_OffsetMeshForm 57 (0, 2, 2, 0, 0, 0, 0, 0, 0, 1, 0, 1, \"OffsetElements-1\")");
  EXPECT_EQ(lines[2], "create set OffsetElements-1 (8 elements)");
  EXPECT_EQ(lines[3], "create surface OffsetElements-1-TopSurf (4 faces)");
  EXPECT_EQ(lines.back(), "end edtK_OffsetSolidMesh");
  cow_String found;
  EXPECT_TRUE(rgnG_RegionUtils::ListFind(omi_Singleton<rgnG_RegionToolsetGui>::Instance().GetSetNames(),
                                         "OffsetElements-1", found));
  EXPECT_TRUE(kernelUnderTest.running().empty());

  startProcedure("edtK_OffsetShellMesh");
  EXPECT_EQ(field("edtG_OffsetShellMeshDB/Setname text")->getText(), "OffsetElements-2");
  tick("edtG_OffsetShellMeshDB/Create set btn", true);
  // Overwrites the suggested name with the one the first commit took. The dialog has to refuse it
  // even though it was created through the other dialog.
  type("edtG_OffsetShellMeshDB/Setname text", "OffsetElements-1");
  press("edtG_OffsetShellMeshDB/OK");
  EXPECT_EQ(messages.back(), "\"OffsetElements-1\" already exists as a set name or set name prefix.");
}

TEST_F(OffsetProcedure, TheSharpEdgeRequestIsAnsweredInTheLogAndDrawn) {
  bend(kernelUnderTest.currentModel()->parts.front(), 90);
  startProcedure("edtK_OffsetSolidMesh");
  EXPECT_EQ(kernelUnderTest.offsetMarks().arrows.size(), 2u);
  EXPECT_TRUE(kernelUnderTest.offsetMarks().highlighted.empty());
  type("edtG_OffsetMeshDB/Total thickness", "2");
  size_t from = log.lines().size();
  press("edtG_OffsetMeshDB/OK");
  EXPECT_EQ(logSince(from), (Lines{"reply edtG_OffsetMeshForm 61 (7)", "highlight " + partName() + " edges 2-5 5-8 in yellow"}));
  EXPECT_EQ(kernelUnderTest.running(), Lines{"edtK_OffsetSolidMesh"});
  EXPECT_EQ(kernelUnderTest.offsetMarks().highlighted, (std::vector<int>{2, 5, 5, 8}));
  EXPECT_EQ(kernelUnderTest.offsetSettings().part, "Plate");
  // The warning's Continue commits: the marks go with the dialog.
  press("edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue");
  EXPECT_TRUE(kernelUnderTest.running().empty());
  EXPECT_TRUE(kernelUnderTest.offsetMarks().highlighted.empty());
  EXPECT_TRUE(kernelUnderTest.offsetMarks().arrows.empty());
  // A cancelled run takes its marks away too.
  startProcedure("edtK_OffsetSolidMesh");
  form->showSharpEdges();
  settle();
  EXPECT_FALSE(kernelUnderTest.offsetMarks().highlighted.empty());
  form->cancel(nullptr, 0);
  settle();
  EXPECT_TRUE(kernelUnderTest.running().empty());
  EXPECT_TRUE(kernelUnderTest.offsetMarks().highlighted.empty());
  EXPECT_TRUE(kernelUnderTest.offsetMarks().arrows.empty());
}

// The top and bottom surfaces are faces of the new elements: the far face (2) of the last
// layer, the near face (1) of the first; undo takes them away and redo brings them back whole.
TEST_F(OffsetProcedure, TheSurfacesKeepTheirFacesThroughUndoAndRedo) {
  startProcedure("edtK_OffsetSolidMesh");
  type("edtG_OffsetMeshDB/Total thickness", "2");
  type("edtG_OffsetMeshDB/Number of layers", "2");
  tick("edtG_OffsetMeshDB/Create set btn", true);
  tick("edtG_OffsetMeshDB/Create surfs btn", true);
  press("edtG_OffsetMeshDB/OK");
  ASSERT_TRUE(kernelUnderTest.running().empty());
  auto surface = [this](const std::string& name) -> const zorK_ModelDatabase::Region* {
    for (const zorK_ModelDatabase::Region& r : kernelUnderTest.currentModel()->parts.front().surfaces)
      if (r.name == name) return &r;
    return nullptr;
  };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const zorK_ModelDatabase::Region* top = surface("OffsetElements-1-TopSurf");
    const zorK_ModelDatabase::Region* bottom = surface("OffsetElements-1-BottomSurf");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->faces, std::vector<int>(top->labels.size(), 2));
    EXPECT_EQ(bottom->faces, std::vector<int>(bottom->labels.size(), 1));
    EXPECT_EQ(top->labels.size(), 4u);
    // The bottom faces are of the first layer's elements, the top ones of the last layer's.
    EXPECT_LT(bottom->labels.back(), top->labels.front());
    // The sample plate's own surface is of whole elements.
    ASSERT_NE(surface("Top"), nullptr);
    EXPECT_TRUE(surface("Top")->faces.empty());
  };
  check("built");
  ASSERT_TRUE(kernelUnderTest.undo());
  EXPECT_EQ(surface("OffsetElements-1-TopSurf"), nullptr);
  ASSERT_TRUE(kernelUnderTest.redo());
  check("redone");
}

// The commit's undo step holds where the layer's nodes and elements came, and no copy of the
// part: the part's lists grew at their ends. Undone, the step holds what the layer added, and
// the part is as it was; redone, the step holds nothing again.
TEST_F(OffsetProcedure, TheCommitsStepHoldsWhatTheLayerAddedAndNoCopyOfThePart) {
  const zorK_ModelDatabase::Part before = kernelUnderTest.currentModel()->parts.front();
  startProcedure("edtK_OffsetSolidMesh");
  type("edtG_OffsetMeshDB/Total thickness", "2");
  press("edtG_OffsetMeshDB/OK");
  ASSERT_TRUE(kernelUnderTest.running().empty()) << (messages.empty() ? "" : messages.back());
  const zorK_ModelDatabase::Part& part = kernelUnderTest.currentModel()->parts.front();
  const std::vector<zorK_UndoHistory::Step>& steps = kernelUnderTest.history().history();
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_EQ(steps[0].parts.size(), 1u);
  const zorK_UndoHistory::PartChange& c = steps[0].parts[0];
  EXPECT_TRUE(c.nodes.gone.empty() && c.nodes.came.empty() && c.nodes.held.empty());
  EXPECT_EQ(c.nodes.tailFrom, before.nodes.size());
  EXPECT_EQ(c.nodes.tailCount, part.nodes.size() - before.nodes.size());
  EXPECT_TRUE(c.elements.gone.empty() && c.elements.came.empty() && c.elements.held.empty());
  EXPECT_EQ(c.elements.tailFrom, before.elements.size());
  EXPECT_EQ(c.elements.tailCount, part.elements.size() - before.elements.size());
  EXPECT_TRUE(c.layeredChanged);
  EXPECT_FALSE(c.layered.whole);
  EXPECT_TRUE(c.layered.held.empty());
  EXPECT_TRUE(steps[0].regions.empty()) << "no set or surface asked for";
  ASSERT_TRUE(kernelUnderTest.undo());
  EXPECT_EQ(part.nodes.size(), before.nodes.size());
  EXPECT_EQ(part.elements, before.elements);
  EXPECT_EQ(part.layered, before.layered);
  EXPECT_EQ(steps[0].parts[0].nodes.held.size(), c.nodes.tailCount);
  EXPECT_EQ(steps[0].parts[0].elements.held.size(), c.elements.tailCount);
  ASSERT_TRUE(kernelUnderTest.redo());
  EXPECT_TRUE(steps[0].parts[0].nodes.held.empty());
  EXPECT_TRUE(steps[0].parts[0].elements.held.empty());
}

// Deleting the base shells takes them out of the surfaces with their face numbers.
TEST(OffsetMesher, DeletedBaseShellsLeaveTheSurfacesWithTheirFaces) {
  zorK_ModelDatabase::Part part = plate();
  part.surfaces.push_back({"Sides", {1, 2, 3, 4}, "", {1, 2, 1, 2}});
  zorK_OffsetRequest r = request(0, 1, 1);
  r.deleteBase = true;
  r.surfaces = true;
  zorK_OffsetMesher::apply(part, {2, 3}, r, true);
  const zorK_ModelDatabase::Region& sides = part.surfaces[1];
  ASSERT_EQ(sides.name, "Sides");
  EXPECT_EQ(sides.labels, (std::vector<int>{1, 4}));
  EXPECT_EQ(sides.faces, (std::vector<int>{1, 2}));
  EXPECT_EQ(part.surfaces[0].labels, (std::vector<int>{1, 4}));
  EXPECT_TRUE(part.surfaces[0].faces.empty());
}

// The shell warning is up when the user starts the solid procedure: the kernel cancels the
// shell run, and nothing of the shell's warning may send the solid dialog's values unchecked.
TEST_F(OffsetProcedure, AShellWarningLeftUpSendsNothingOnceTheSolidProcedureRuns) {
  // Forces the sharp-edge flag on a flat plate, so that OK brings up the warning without any
  // bending.
  kernelUnderTest.offsetSettings().sharpEdges = true;
  startProcedure("edtK_OffsetShellMesh");
  type("edtG_OffsetShellMeshDB/Specify initial offset", "0.5");
  press("edtG_OffsetShellMeshDB/OK");
  edtG_WarningWithBackupDB* shellWarning = form->getShellDialog()->getWarningDialog();
  ASSERT_TRUE(shellWarning->shown());

  startProcedure("edtK_OffsetSolidMesh");
  ASSERT_EQ(kernelUnderTest.running(), Lines{"edtK_OffsetSolidMesh"});
  // A thickness the solid dialog would not accept. If the old warning could still trigger a
  // commit, this text would go out unchecked and show in the log.
  type("edtG_OffsetMeshDB/Total thickness", "abc");
  size_t from = log.lines().size();
  EXPECT_FALSE(shellWarning->shown());
  EXPECT_FALSE(KUIInputDriver::press("edtG_OffsetShellMeshDBedtG_WarningWithBackupDB/Continue"));
  // The press above fails because the button is no longer up. Calling the handler directly covers
  // a Continue that was already on its way when the procedures changed.
  edtG_OffsetShellMeshDB::onWarningClosed(form->getShellDialog(), edtG_WarningWithBackupDB::ID_CONTINUE);
  settle();
  EXPECT_EQ(logSince(from), Lines{}) << "no reply, no layer built";
  EXPECT_TRUE(form->getSolidDialog()->shown());
  EXPECT_EQ(kernelUnderTest.running(), Lines{"edtK_OffsetSolidMesh"});
}

// What the kernel cannot take it refuses: a request with a message, a commit by failing its
// send with the reason; either way nothing is built and the procedure waits on (the dialog
// comes back with a refused commit, as the form's own tests show).
TEST_F(OffsetProcedure, WhatItCannotTakeIsRefusedWithAMessage) {
  auto reply = [](int layers, double thickness, double initial) {
    omu_PrimTuple t('(');
    t.Put(0);
    t.Put(thickness);
    t.Put(layers);
    t.Put(initial != 0 ? 1 : 0);
    t.Put(initial);
    for (int i = 0; i < 7; ++i) t.Put(0);
    t.Put("");
    return t;
  };
  omu_PrimTuple odd('(');
  odd.Put("thirteen");
  const std::string rule = " A node coordinate is a finite number from -1e+15 to 1e+15.";
  const struct {
    const char* what;
    int code;
    omu_PrimTuple data;
    std::string message;
  } rows[] = {
      {"a request it cannot read", 61, odd, "edtK_OffsetShellMesh cannot read the request (\"thirteen\")."},
      {"a commit it cannot read", 57, odd, "edtK_OffsetShellMesh cannot read the reply: expected 13 values, got 1."},
      {"more layers than it builds", 57, reply(1001, 1, 0), "The sample kernel builds at most 1000 layers, not 1001."},
      {"a thickness that is no number", 57, reply(2, std::nan(""), 0),
       "The layers would put nodes beyond the coordinate limit." + rule},
      {"layers beyond the limit", 57, reply(3, 6e14, 0), "The layers would put nodes beyond the coordinate limit." + rule},
      {"an initial offset beyond the limit", 57, reply(1, 1, 2e15),
       "The layers would put nodes beyond the coordinate limit." + rule},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    startProcedure("edtK_OffsetShellMesh");
    const size_t elements = kernelUnderTest.currentModel()->parts.front().elements.size();
    messages.clear();
    size_t from = log.lines().size();
    form->procedureData = row.data;
    std::string failed;
    try {
      form->sendProcedureData(row.code);
    } catch (const std::exception& e) {
      failed = e.what();
    }
    settle();
    if (row.code == 57) {
      EXPECT_EQ(failed, row.message);
      EXPECT_TRUE(messages.empty());
    } else {
      EXPECT_EQ(failed, "");
      EXPECT_EQ(messages, std::vector<std::string>{row.message});
    }
    Lines lines = logSince(from);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "reply edtG_OffsetMeshForm " + std::to_string(row.code) + " " + row.data.ToText());
    if (row.code == 57) {
      EXPECT_EQ(lines.back(), "edtK_OffsetShellMesh refuses the reply with code 57");
    }
    EXPECT_EQ(kernelUnderTest.running(), Lines{"edtK_OffsetShellMesh"});
    EXPECT_EQ(kernelUnderTest.currentModel()->parts.front().elements.size(), elements) << "nothing is built";
    closeMessages();
  }
  // A model without shells: a commit builds nothing and says so.
  sesG_SessionState::Instance().SetModelName("Profile");
  startProcedure("edtK_OffsetShellMesh");
  form->procedureData = reply(2, 1, 0);
  EXPECT_THROW(form->sendProcedureData(57), std::exception);
  settle();
  EXPECT_EQ(kernelUnderTest.running(), Lines{"edtK_OffsetShellMesh"});
}

// A cylinder of shells (radius 1, height 1, 16 around, 2 up; nodes labelled from 101, shells
// from 201) in place of the sample plate.
void cylinder(zorK_ModelDatabase::Part& part) {
  part.nodes.clear();
  part.elements.clear();
  part.nodeSets.clear();
  part.elementSets.clear();
  part.surfaces.clear();
  const int around = 16;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i < around; ++i) {
      const double a = 2 * M_PI * i / around;
      part.nodes.push_back({101 + j * around + i, std::cos(a), std::sin(a), 0.5 * j});
    }
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < around; ++i) {
      const int n = 101 + j * around;
      part.elements.add(201 + j * around + i, "Shell4", {n + i, n + (i + 1) % around, n + around + (i + 1) % around, n + around + i});
    }
}

// Layers past the axis are refused when the dialog commits them: the error dialog names an
// element and its nodes as the part labels them, and the dialog is up again as it was; a
// thinner layer then goes through.
TEST_F(OffsetProcedure, LayersPastACentreOfCurvatureAreRefusedInTheDialogByLabels) {
  cylinder(kernelUnderTest.currentModel()->parts.front());
  const struct {
    const char* procedure;
    const char* prefix;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* refusal;
  } rows[] = {
      {"edtK_OffsetSolidMesh", "edtG_OffsetMeshDB/", {{"Total thickness", "1.5"}}, "layer 1 would turn inside out over element "},
      {"edtK_OffsetSolidMesh", "edtG_OffsetMeshDB/", {{"Total thickness", "1.2"}, {"Number of layers", "4"}},
       "layer 4 would turn inside out over element "},
      {"edtK_OffsetShellMesh", "edtG_OffsetShellMeshDB/", {{"Specify initial offset", "1.2"}},
       "shell layer 1 would turn inside out over element "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.refusal);
    const size_t elements = kernelUnderTest.currentModel()->parts.front().elements.size();
    startProcedure(row.procedure);
    // Inward is the second side when the first shell turns counterclockwise seen from outside.
    choose(std::string(row.prefix) + "Green");
    for (const auto& entry : row.entries) type(row.prefix + entry.first, entry.second);
    messages.clear();
    press(std::string(row.prefix) + "OK");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("The action could not be completed:\nThe layers cannot be built on Plate:\n"), 0u) << messages[0];
    EXPECT_NE(messages[0].find(row.refusal), std::string::npos) << messages[0];
    // "element 2NN (nodes 1NN 1NN 1NN 1NN)": labels of the part.
    const size_t at = messages[0].find(row.refusal) + std::string(row.refusal).size();
    EXPECT_EQ(messages[0].substr(at, 1), "2") << messages[0];
    EXPECT_NE(messages[0].find("(nodes 1", at), std::string::npos) << messages[0];
    closeMessages();
    EXPECT_TRUE(form->currentDialog()->shown());
    EXPECT_EQ(field(std::string(row.prefix) + row.entries.front().first)->getText(), row.entries.front().second.c_str());
    EXPECT_EQ(kernelUnderTest.running(), Lines{row.procedure});
    EXPECT_EQ(kernelUnderTest.currentModel()->parts.front().elements.size(), elements);
    form->cancel(nullptr, 0);
    settle();
  }
  messages.clear();
  startProcedure("edtK_OffsetSolidMesh");
  choose("edtG_OffsetMeshDB/Green");
  type("edtG_OffsetMeshDB/Total thickness", "0.5");
  press("edtG_OffsetMeshDB/OK");
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_TRUE(kernelUnderTest.running().empty());
  EXPECT_EQ(kernelUnderTest.currentModel()->parts.front().elements.size(), 64u);
}

// No two elements of the part lie on the same corners (by place): no stack was built twice.
bool noCoincidentElements(const zorK_ModelDatabase::Part& part) {
  std::map<int, std::array<double, 3>> at;
  for (const zorK_ModelDatabase::Node& n : part.nodes) at[n.label] = {n.x, n.y, n.z};
  std::set<std::vector<std::array<double, 3>>> seen;
  for (const zorK_ModelDatabase::Element& e : part.elements) {
    std::vector<std::array<double, 3>> corners;
    for (int label : e.nodes) corners.push_back(at[label]);
    std::sort(corners.begin(), corners.end());
    if (!seen.insert(corners).second) return false;
  }
  return true;
}

// Each commit of the whole part builds on what lies open and carries no layers: the top of the
// layers before it, never their base again; the choice goes back to the whole part after it.
TEST_F(OffsetProcedure, RepeatedOffsetsOfTheWholePartBuildOnTheTopOfTheLast) {
  const zorK_ModelDatabase::Part& part = kernelUnderTest.currentModel()->parts.front();
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    size_t from = log.lines().size();
    startProcedure("edtK_OffsetShellMesh");
    tick("edtG_OffsetShellMeshDB/Specify initial offset", false);
    type("edtG_OffsetShellMeshDB/Number of layers", "2");
    type("edtG_OffsetShellMeshDB/Total thickness", "1");
    press("edtG_OffsetShellMeshDB/OK");
    Lines lines = logSince(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "edtK_OffsetShellMesh offsets from the whole part of Plate (4 faces)"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "offset Plate: 2 shell layers, 8 elements, 18 nodes"), lines.end());
    // Two new planes above the last: at 2 run - 1 and 2 run.
    double top = 0;
    for (const zorK_ModelDatabase::Node& n : part.nodes) top = std::max(top, n.z);
    EXPECT_DOUBLE_EQ(top, 2.0 * run);
    EXPECT_EQ(kernelUnderTest.offsetSettings().faces.kind, zorK_OffsetFaces::WHOLE_PART);
  }
  // A solid layer on the whole part now: on the top shells only.
  startProcedure("edtK_OffsetSolidMesh");
  type("edtG_OffsetMeshDB/Total thickness", "1");
  size_t from = log.lines().size();
  press("edtG_OffsetMeshDB/OK");
  Lines lines = logSince(from);
  ASSERT_GE(lines.size(), 2u) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(lines[1], "offset Plate: 1 solid layer, 4 elements, 18 nodes");
  // And the next whole part: the solid layer's top and sides (its bottom and the shells under
  // it carry layers).
  startProcedure("edtK_OffsetSolidMesh");
  lines = logSince(from);
  EXPECT_EQ(lines.back(), "activate edtG_OffsetMeshForm");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "edtK_OffsetSolidMesh offsets from the whole part of Plate (12 faces)"),
            lines.end());
  type("edtG_OffsetMeshDB/Total thickness", "0.5");
  tick("edtG_OffsetMeshDB/Constant thickness around corners", true);  // the top meets the sides at sharp edges
  press("edtG_OffsetMeshDB/OK");
  EXPECT_TRUE(kernelUnderTest.running().empty()) << (messages.empty() ? "" : messages.back());
  EXPECT_TRUE(noCoincidentElements(part));
  // Undone, the record goes with the layers: the whole part is their top again.
  ASSERT_TRUE(kernelUnderTest.undo());
  from = log.lines().size();
  startProcedure("edtK_OffsetSolidMesh");
  lines = logSince(from);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "edtK_OffsetSolidMesh offsets from the whole part of Plate (12 faces)"),
            lines.end());
}

// An initial offset the dialogs take for zero lets the layers share the base's nodes.
TEST(OffsetMesher, AnOffsetWithinTheDialogsToleranceSharesTheBaseNodes) {
  const zorK_ModelDatabase::Part base = plate();
  const struct {
    double initial;
    bool shares;
  } rows[] = {{0.0, true}, {5e-9, true}, {-1e-8, true}, {2e-8, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.initial);
    zorK_OffsetRequest r = request(0, 3, 2);
    r.shareNodes = true;
    r.initialOffsetGiven = true;
    r.initialOffset = row.initial;
    zorK_ModelDatabase::Part part = base;
    zorK_OffsetMesher::apply(part, r, true);
    EXPECT_EQ(part.nodes.size(), base.nodes.size() * (row.shares ? 3 : 4));
  }
}

}  // namespace

#include "zorC_ScriptError.h"
#include "zorC_ScriptLine.h"

namespace {

// A line that reads correctly is also written back, so the text and the parsed form cannot drift
// apart. The two errors are kept distinct: a wrong word names the word, and a missing one shows
// how the line is written and how many arguments it had.
TEST(OffsetScriptLines, TheSelectionSettingsTakeOnOrOff) {
  const struct {
    const char* text;
    const char* error;  // null: the line reads and writes back the same
  } rows[] = {
      {"no-direction on", nullptr},
      {"sharp-edges off", nullptr},
      {"sharp-edges maybe", "\"sharp-edges\" takes on or off, not maybe"},
      {"no-direction", "\"no-direction\" is written no-direction on|off, with 1 argument, not 0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    zorC_ScriptLine line;
    if (!row.error) {
      ASSERT_TRUE(zorC_ScriptLine::parse(row.text, line));
      EXPECT_EQ(line.toText(), row.text);
      continue;
    }
    try {
      zorC_ScriptLine::parse(row.text, line);
      // Reached only if the parse returned normally; without it a line wrongly accepted would pass
      // in silence.
      ADD_FAILURE() << "no error";
    } catch (const zorC_ScriptError& e) {
      EXPECT_EQ(e.reason(), row.error);
    }
  }
}

}  // namespace
