// The steps both offset dialogs share: the guard around the warning dialog's callback and
// the reading of the procedure's flags.
#include "OffsetFixture.h"

#include "offset/edtG_OffsetDialogSteps.h"

#include <stdexcept>

namespace {

class OffsetDialogSteps : public OffsetFixture {
protected:
  static omu_PrimTuple oneFlag() {
    omu_PrimTuple t('(', 1);
    t.Put(true);
    return t;
  }
};

TEST_F(OffsetDialogSteps, TheWarningCallbackGuardShowsWhatWasThrownAndLetsNothingOut) {
  edtG_OffsetMeshDB* owner = openSolid();
  ASSERT_NE(owner, nullptr);
  bool ran = false;
  EXPECT_NO_THROW(edtG_OffsetDialogSteps::guardWarningClosed(owner, [&ran] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(messages.empty());
  EXPECT_NO_THROW(
      edtG_OffsetDialogSteps::guardWarningClosed(owner, [] { throw std::runtime_error("the kernel is gone"); }));
  EXPECT_NO_THROW(edtG_OffsetDialogSteps::guardWarningClosed(owner, [] { throw 7; }));
  EXPECT_EQ(messages, (std::vector<std::string>{"The offset values could not be sent: the kernel is gone",
                                                "The offset values could not be sent."}));
}

TEST_F(OffsetDialogSteps, FlagsThatCannotBeReadChangeNothing) {
  const struct {
    const char* what;
    omu_PrimTuple data;
    bool noDirection, hasSharpEdges;
  } rows[] = {
      {"empty", omu_PrimTuple(), true, false},
      {"short", oneFlag(), true, false},
      {"read", flags(true, false, true), false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    bool noDirection = true, hasSharpEdges = false;
    edtG_OffsetDialogSteps::readFlags(row.data, noDirection, hasSharpEdges);
    EXPECT_EQ(noDirection, row.noDirection);
    EXPECT_EQ(hasSharpEdges, row.hasSharpEdges);
  }
}

}  // namespace
