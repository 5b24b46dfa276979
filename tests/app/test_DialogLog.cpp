// The traffic log's dialog lines: every message a dialog shows the person and the button that
// answers it, and nothing of a dialog of entries.
#include "zor_test_support.h"
#include "zorC_TrafficLog.h"
#include "zorG_DialogLog.h"

#include "offset/edtG_WarningWithBackupDB.h"

#include "automation/KUIInputDriver.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIMessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Lines;

// The text goes in as an argument and not as the format, so a percent sign in it would stay as
// written.
atr_String text(const char* s) { return atr_String::Format("%s", s); }

void click(const char* path) {
  // A failed ASSERT leaves only this helper, not the test that called it; the path is printed to
  // tell which click failed.
  ASSERT_TRUE(KUIInputDriver::click(KUIAliasMap::instance()->resolve(path))) << path;
  settle();
}

TEST(DialogLog, WritesEveryMessageShownAndTheButtonThatAnswersItAndNothingOfOtherDialogs) {
  zorC_TrafficLog log;
  zorG_DialogLog dialogLog(log);
  zorTestApp().addObserver(&dialogLog);

  // A dialog of entries, shown and answered with OK like the others: it must add no line to the
  // log.
  KUIDialog* entries = new KUIDialog(nullptr, text("Entries"), KUIDialog::BUTTON_OK | KUIDialog::BUTTON_CANCEL);
  KUIAliasMap::instance()->setPrefix(entries, "EntriesDB");
  entries->create();
  entries->show();
  settle();
  click("EntriesDB/OK");

  // The quotes and the line break are there to be escaped, so that each message takes one line of
  // the log.
  KUIMessageDialog::error(entries, text("No \"such\" model.\nTry another."), nullptr, 0);
  settle();
  click("KUIMessageDialog/OK");
  KUIMessageDialog::warning(entries, text("Quit?"), KUIDialog::BUTTON_YES | KUIDialog::BUTTON_NO, nullptr, 0);
  settle();
  click("KUIMessageDialog/No");

  edtG_WarningWithBackupDB* warning = new edtG_WarningWithBackupDB(nullptr, nullptr, nullptr, nullptr, entries);
  // The same object is shown twice. Pressing a button destroys its window, so create is called
  // again on each pass; the callbacks are null and the press just closes it.
  for (const char* button : {"Go Back", "Continue"}) {
    warning->create();
    warning->showMessage(text("Line one\nLine two"));
    settle();
    click((std::string("KUIDialogedtG_WarningWithBackupDB/") + button).c_str());
  }
  // The observer is a local object, so it is taken off the application before it goes out of
  // scope.
  zorTestApp().removeObserver(&dialogLog);
  EXPECT_EQ(log.lines(), (Lines{"message error \"No \\\"such\\\" model.\\nTry another.\"", "message answer OK",
                                "message warning \"Quit?\"", "message answer No",
                                "message warning \"Line one\\nLine two\"", "message answer Go Back",
                                "message warning \"Line one\\nLine two\"", "message answer Continue"}));
  // The warning goes before the dialog that owns it.
  delete warning;
  delete entries;
  settle();
}

}  // namespace
