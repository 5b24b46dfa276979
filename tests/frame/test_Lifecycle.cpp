// Initialization and finalization of the module and the host libraries it starts.
#include "InstallerLog.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "refiner/mrfG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "automation/hostC_LibraryTrace.h"
#include "modes/mmgG_ModeFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The host libraries in the order they start. The trace is compared with this list as a whole, so
// a library added, dropped or moved in the start sequence needs the same change here. The Mesh
// Refiner library leaves no entry in the trace; tests see it only through the count.
const std::vector<std::string> hostOrder = {"mem", "atr", "Foxfox", "omu", "sesC", "gsl",
                                             "kuicom", "modC", "kuiwid", "kuiinf", "mmgG", "rgnG"};

// Builds the expected trace for one direction: calls("_initialize", false) runs from
// "mem_initialize" to "rgnG_initialize", and calls("_finalize", true) runs from "rgnG_finalize"
// back to "mem_finalize".
std::vector<std::string> calls(const char* suffix, bool reversed) {
  std::vector<std::string> out;
  for (const std::string& lib : hostOrder) out.push_back(lib + suffix);
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

// The trace is shared by the whole process, so it is cleared before each test. TearDown then
// checks that the test left no Edit Mesh toolset behind for the next one.
class Lifecycle : public ::testing::Test {
protected:
  void SetUp() override { hostC_LibraryTrace::Clear(); }
  void TearDown() override { ASSERT_EQ(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance, nullptr); }
};

TEST_F(Lifecycle, NestedInitializeWorksOnceAndTheBalancingFinalizeUndoesItInReverse) {
  // Starting from 5 shows that the calls add to the caller's tally and do not set it: 5 becomes 7
  // at the first initialize, stays 7 through the nested pair, and returns to 5 at the last
  // finalize.
  int count = 5;
  edtG_initialize(count);
  EXPECT_EQ(hostC_LibraryTrace::Calls(), calls("_initialize", false));
  EXPECT_EQ(count, 7) << "one for the module, one for the Mesh Refiner library";
  edtG_initialize(count);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(hostC_LibraryTrace::Calls().size(), hostOrder.size());

  hostC_LibraryTrace::Clear();
  edtG_finalize(count);
  EXPECT_TRUE(hostC_LibraryTrace::Calls().empty()) << "the inner finalize only moves the counter";
  EXPECT_EQ(count, 7);
  edtG_finalize(count);
  EXPECT_EQ(hostC_LibraryTrace::Calls(), calls("_finalize", true));
  EXPECT_EQ(count, 5);
  for (const std::string& lib : hostOrder) EXPECT_EQ(hostC_LibraryTrace::Depth(lib.c_str()), 0) << lib;
}

TEST_F(Lifecycle, MeshRefinerLibraryStartsBetweenModeManagerAndRegionsAndStopsInMirrorOrder) {
  // The host libraries are handed the tally: it shows where the refiner's own step came.
  int count = 0;
  edtG_initialize(count);
  const std::vector<int> seenUp = hostC_LibraryTrace::CountsSeen();
  ASSERT_EQ(seenUp.size(), hostOrder.size());
  // The module adds its own 1 before it starts any host library, so the first eleven see 1. The
  // refiner then adds its 1, and only the last, rgnG, sees 2.
  for (size_t i = 0; i + 1 < hostOrder.size(); ++i) EXPECT_EQ(seenUp[i], 1) << hostOrder[i];
  EXPECT_EQ(seenUp.back(), 2) << "rgnG_initialize comes after mrfG_initialize";

  hostC_LibraryTrace::Clear();
  edtG_finalize(count);
  const std::vector<int> seenDown = hostC_LibraryTrace::CountsSeen();
  ASSERT_EQ(seenDown.size(), hostOrder.size());
  // Going down, the module takes its own 1 off first, so rgnG sees 2 - 1 = 1. The refiner's
  // finalize brings that to 0, which the remaining eleven see.
  EXPECT_EQ(seenDown[0], 1) << "rgnG_finalize comes before mrfG_finalize";
  for (size_t i = 1; i < seenDown.size(); ++i) EXPECT_EQ(seenDown[i], 0) << hostC_LibraryTrace::Calls()[i];
  EXPECT_EQ(count, 0);
}

TEST_F(Lifecycle, FinalizeWithoutInitializeDelaysTheNextInitialize) {
  int count = 0;
  // The nesting counter goes below zero here, to -1. The two initialize calls that follow take it
  // to 0 and then 1, and only the step to 1 starts the libraries.
  edtG_finalize(count);
  EXPECT_TRUE(hostC_LibraryTrace::Calls().empty());
  EXPECT_EQ(count, 0);

  edtG_initialize(count);  // brings the counter back to zero only
  EXPECT_TRUE(hostC_LibraryTrace::Calls().empty());
  EXPECT_EQ(count, 0);

  edtG_initialize(count);
  EXPECT_EQ(hostC_LibraryTrace::Calls(), calls("_initialize", false));
  EXPECT_EQ(count, 2);
  edtG_finalize(count);
  EXPECT_EQ(count, 0);
}

TEST_F(Lifecycle, TeardownWithoutToolsetDestroysNothing) {
  InstallerLog log;
  int count = 0;
  edtG_initialize(count);
  edtG_finalize(count);
  // edtG_initialize does not build the toolset, and the teardown must not create one just to
  // destroy it.
  EXPECT_TRUE(log.of("destroy").empty());
  EXPECT_EQ(hostC_LibraryTrace::Calls().back(), "mem_finalize");
}

// The toolset's construction: the mode factory "edt" is registered before the first of the
// sixteen installers is built, and the forms come after the last one.
TEST_F(Lifecycle, TheToolsetRegistersTheModeFactoryThenBuildsItsInstallersThenItsForms) {
  int count = 0;
  edtG_initialize(count);
  InstallerLog log;
  std::vector<std::string> order;
  log.onEvent = [&](mmgG_ModeInstaller::Event e, const mmgG_ModeInstaller& installer) {
    if (e != mmgG_ModeInstaller::Constructed) return;
    // The factory is looked up only at the first construction, while order is still empty. If it
    // were registered later, the marker would be missing and the comparison with expected would
    // fail.
    if (order.empty() && omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt")) order.push_back("factory edt");
    order.push_back(installer.Name().Str());
  };
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  // Added only after Instance() has returned, so it proves that the four forms exist by then, and
  // that no installer is constructed after this point.
  order.push_back(toolset.forms().size() == 4 ? "forms" : "no forms");  // chooser, tips, edit nodes, offset

  std::vector<std::string> expected = {"factory edt"};
  for (int i = 0; i < edtG_EditMeshToolsetGui::installers.size(); ++i)
    expected.push_back(edtG_EditMeshToolsetGui::installers.name(i));
  expected.push_back("forms");
  EXPECT_EQ(order, expected);
  edtG_finalize(count);
}

// The Edit Mesh toolset goes before any host library is finalized; the Mesh Refiner toolset
// goes with its own library, whose finalizer runs between the regions' and the mode manager's.
TEST_F(Lifecycle, TeardownDestroysEditMeshFirstThenTheMeshRefinerWithItsLibrary) {
  int count = 0;
  edtG_initialize(count);
  omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();

  // Created after both toolsets are built, so the log holds teardown events only.
  InstallerLog log;
  hostC_LibraryTrace::Clear();
  // For each toolset: the library finalizers that had run when its first installer went.
  std::map<std::string, std::vector<std::string>> finalizedBefore;
  log.onEvent = [&](mmgG_ModeInstaller::Event e, const mmgG_ModeInstaller& installer) {
    if (e != mmgG_ModeInstaller::Destroyed) return;
    std::string toolset = installer.Owner().Str();
    // Only an owner's first Destroyed event stores a copy of the trace; later events of the same
    // toolset would otherwise overwrite it with a later state.
    if (!finalizedBefore.count(toolset)) finalizedBefore[toolset] = hostC_LibraryTrace::Calls();
  };
  edtG_finalize(count);
  // Sixteen procedures from Edit Mesh, and from the Mesh Refiner its local mode plus five
  // procedures.
  EXPECT_EQ(log.of("destroy").size(), 16u + 6u);
  ASSERT_EQ(finalizedBefore.count("Mesh Editor"), 1u);
  ASSERT_EQ(finalizedBefore.count("Mesh Refiner"), 1u);
  EXPECT_TRUE(finalizedBefore["Mesh Editor"].empty()) << "the Edit Mesh toolset goes before any finalizer runs";
  EXPECT_EQ(finalizedBefore["Mesh Refiner"], std::vector<std::string>{"rgnG_finalize"})
      << "the Mesh Refiner toolset goes in mrfG_finalize, after the regions and before the mode manager";
  EXPECT_EQ(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance, nullptr);
  EXPECT_EQ(omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance, nullptr);
  EXPECT_TRUE(KUIToolsetGui::Toolsets().empty());
}

// The library keeps a nesting counter of its own, which runs 1, 2, 1, 0 here. The caller's count
// moves only on the steps from 0 to 1 and from 1 to 0, and the toolset lives until the second of
// these.
TEST(MeshRefinerLibrary, NestedCallsMoveTheCountOnceAndTearDownOnBalance) {
  int count = 0;
  mrfG_initialize(count);
  mrfG_initialize(count);
  EXPECT_EQ(count, 1);
  omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
  mrfG_finalize(count);
  EXPECT_EQ(count, 1);
  EXPECT_NE(omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance, nullptr);
  mrfG_finalize(count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(omi_SingletonBase<mrfG_MeshRefinerToolsetGui>::instance, nullptr);
}

TEST(MeshRefinerLibrary, FinalizeWithoutInitializeChangesNothingUntilRebalanced) {
  // With the library's counter running -1, 0, 1, 0, the caller's count reads 3, 3, 4, 3.
  int count = 3;
  mrfG_finalize(count);
  EXPECT_EQ(count, 3);
  mrfG_initialize(count);
  EXPECT_EQ(count, 3) << "the counter only came back to zero";
  mrfG_initialize(count);
  EXPECT_EQ(count, 4);
  mrfG_finalize(count);
  EXPECT_EQ(count, 3);
}

}  // namespace
