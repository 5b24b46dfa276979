// Toolsets whose construction fails part way: every allocation made while a toolset is built
// fails in turn, and each time the singleton stays empty, nothing is left behind, and the next
// Instance() builds the toolset afresh.
#include "FailingAllocator.h"
#include "InstallerLog.h"
#include "zor_test_support.h"

#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "modes/mmgG_ModeFactory.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Builds T with its n-th allocation failing; true when the construction failed.
template <class T>
bool failingAt(int n) {
  FailingAllocator::failNth(n);
  bool failed = false;
  try {
    omi_Singleton<T>::Instance();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  FailingAllocator::disarm();
  return failed;
}

template <class T>
void checkEveryFailureLeavesNothing(const char* toolsetName) {
  int count = 0;
  edtG_initialize(count);
  const int forms = KUIForm::liveCount();
  const int dialogs = KUIDialog::liveCount();
  int failures = 0;
  for (int n = 1; n < 100000; ++n) {
    InstallerLog log;
    if (!failingAt<T>(n)) {
      // This many allocations were enough: the toolset was built.
      ASSERT_NE(omi_SingletonBase<T>::instance, nullptr) << toolsetName;
      break;
    }
    ++failures;
    SCOPED_TRACE(testing::Message() << toolsetName << ", allocation " << n << " failed");
    EXPECT_EQ(omi_SingletonBase<T>::instance, nullptr);
    EXPECT_TRUE(KUIToolsetGui::Toolsets().empty());
    EXPECT_EQ(KUIForm::liveCount(), forms);
    EXPECT_EQ(KUIDialog::liveCount(), dialogs);
    EXPECT_EQ(log.of("construct").size(), log.of("destroy").size());
    EXPECT_EQ(omi_Singleton<mmgG_ModeFactory>::Instance().Find("edt"), nullptr);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(failures, 2) << toolsetName;
  T* built = omi_SingletonBase<T>::instance;
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(&omi_Singleton<T>::Instance(), built);
  EXPECT_STREQ(static_cast<KUIToolsetGui*>(built)->getName().text(), toolsetName);
  edtG_finalize(count);
  EXPECT_EQ(KUIForm::liveCount(), forms);
}

TEST(FailedConstruction, EditMeshToolsetLeavesNoSingletonNoFormsAndNoRegistrationsAndIsBuiltAfresh) {
  checkEveryFailureLeavesNothing<edtG_EditMeshToolsetGui>("Mesh Editor");
}

TEST(FailedConstruction, MeshRefinerToolsetLeavesNoSingletonAndNoRegistrationsAndIsBuiltAfresh) {
  checkEveryFailureLeavesNothing<mrfG_MeshRefinerToolsetGui>("Mesh Refiner");
}

}  // namespace
