// What the two offset dialogs share through their base: the reading of the procedure's flags,
// the guard around the warning dialog's callback, and an OK that reads each entry once.
#include "OffsetSteps.h"

#include <functional>
#include <stdexcept>

namespace {

class OffsetLayersDB : public OffsetDialogFixture {
protected:
  static omu_PrimTuple oneFlag() {
    omu_PrimTuple t('(', 1);
    t.Put(true);
    return t;
  }
  static std::string continuePath(const char* prefix) {
    return std::string(prefix, std::string(prefix).size() - 1) + "edtG_WarningWithBackupDB/Continue";
  }
};

TEST_F(OffsetLayersDB, FlagsThatCannotBeReadChangeNothing) {
  const struct {
    const char* what;
    omu_PrimTuple data;
    bool noDirection, hasSharpEdges;
  } rows[] = {
      {"empty", omu_PrimTuple(), true, false},
      {"short", oneFlag(), true, false},
      {"read", flags(true, false, true), false, true},
  };
  for (const char* prefix : {SOLID, SHELL}) {
    edtG_OffsetLayersDB* dialog = dynamic_cast<edtG_OffsetLayersDB*>(open(prefix, true));
    ASSERT_NE(dialog, nullptr);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(prefix) + row.what);
      dialog->receiveProcedureData(flags(true, true, false));
      dialog->receiveProcedureData(row.data);
      EXPECT_EQ(dialog->hasNoDirection(), row.noDirection);
      EXPECT_EQ(dialog->reportsSharpEdges(), row.hasSharpEdges);
    }
    press(std::string(prefix) + "Cancel");
  }
}

// Whatever the kernel throws while "Continue" commits is told over the dialog, and goes no
// further than the warning dialog's button.
TEST_F(OffsetLayersDB, AFailureBehindContinueIsToldAndLetsNothingOut) {
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* told;
  } rows[] = {
      {"an exception", [] { throw std::runtime_error("the kernel is gone"); },
       "The offset values could not be sent: the kernel is gone"},
      {"anything else", [] { throw 7; }, "The offset values could not be sent."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(openSolid(false, true), nullptr);
    type(std::string(SOLID) + "Total thickness", "2");
    press(std::string(SOLID) + "OK");
    ASSERT_TRUE(form->getSolidDialog()->getWarningDialog()->shown());
    messages.clear();
    kernel.onReply = row.fail;
    EXPECT_NO_THROW(press(continuePath(SOLID)));
    kernel.onReply = nullptr;
    EXPECT_EQ(messages, std::vector<std::string>{row.told});
    EXPECT_TRUE(form->getSolidDialog()->shown()) << "back with its entries";
    closeMessages();
    press(std::string(SOLID) + "Cancel");
    mmgG_ModeStack::Instance().Clear();
  }
}

// One press of OK, or of a note's "Continue", reads each number entry once (through the
// toolkit's reading of an entry as a number), whether it ends in a message, a note or the
// commit; the commit sends what was read.
TEST_F(OffsetLayersDB, EachPressReadsEachEntryOnce) {
  const struct {
    const char* what;
    const char* prefix;
    bool sharpEdges;
    std::vector<OffsetStep> steps;
    bool throughNote;  // OK brings up a note, whose "Continue" is the press counted
    size_t replies;    // what the press sends
  } rows[] = {
      {"solid, commit",
       SOLID,
       false,
       {typed("Total thickness", "2"), typed("Number of layers", "3"), typed("Specify initial offset", "1")},
       false,
       1},
      {"solid, refused",
       SOLID,
       false,
       {typed("Total thickness", "-1"), typed("Number of layers", "3"), typed("Specify initial offset", "1")},
       false,
       0},
      {"solid, a note",
       SOLID,
       true,
       {typed("Total thickness", "2"), typed("Number of layers", "3"), typed("Specify initial offset", "1")},
       false,
       1},
      {"solid, Continue",
       SOLID,
       true,
       {typed("Total thickness", "2*1"), typed("Number of layers", "3"), typed("Specify initial offset", "1")},
       true,
       1},
      {"shell, commit",
       SHELL,
       false,
       {typed("Number of layers", "2"), typed("Total thickness", "1.5"), typed("Specify initial offset", "0")},
       false,
       1},
      {"shell, refused",
       SHELL,
       false,
       {typed("Number of layers", "2"), typed("Total thickness", "x"), typed("Specify initial offset", "0")},
       false,
       0},
      {"shell, Continue",
       SHELL,
       true,
       {typed("Number of layers", "2"), typed("Total thickness", "1"), typed("Specify initial offset", "0.5")},
       true,
       1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    KUIDialog* dialog = std::string(row.prefix) == SOLID ? static_cast<KUIDialog*>(openSolid(false, row.sharpEdges))
                                                         : openShell(false, row.sharpEdges);
    ASSERT_NE(dialog, nullptr);
    perform(row.prefix, row.steps);
    if (row.throughNote) {
      press(std::string(row.prefix) + "OK");
      ASSERT_TRUE(warningOf(row.prefix)->shown());
    }
    std::vector<KUITextField*> entries;
    std::vector<unsigned long> before;
    for (const char* alias : {"Total thickness", "Number of layers", "Specify initial offset"}) {
      entries.push_back(field(std::string(row.prefix) + alias));
      before.push_back(entries.back()->readCount());
    }
    kernel.events.clear();
    press(row.throughNote ? continuePath(row.prefix) : std::string(row.prefix) + "OK");
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(entries[i]->readCount() - before[i], 1u) << entries[i]->getLabelText().text();
    EXPECT_EQ(replies().size(), row.replies);
    closeMessages();
    if (dialog->shown()) press(std::string(row.prefix) + "Cancel");
    messages.clear();
    mmgG_ModeStack::Instance().Clear();
  }
}

}  // namespace
