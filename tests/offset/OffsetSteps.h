#ifndef OFFSETSTEPS_H
#define OFFSETSTEPS_H

#include "OffsetFixture.h"

#include <string>
#include <vector>

// A user's action in an offset dialog, by the alias name of its widget.
struct OffsetStep {
  enum Kind { TYPE, TICK, UNTICK, CHOOSE };
  Kind kind;
  const char* alias;
  std::string text;
};

inline OffsetStep typed(const char* alias, std::string text) { return {OffsetStep::TYPE, alias, std::move(text)}; }
inline OffsetStep ticked(const char* alias) { return {OffsetStep::TICK, alias, ""}; }
inline OffsetStep unticked(const char* alias) { return {OffsetStep::UNTICK, alias, ""}; }
inline OffsetStep chosen(const char* alias) { return {OffsetStep::CHOOSE, alias, ""}; }

// One state of a dialog's widgets, reached from a fresh show, and the values it commits.
struct OffsetStateRow {
  const char* what;
  bool noDirection;
  std::vector<OffsetStep> steps;
  const char* tuple;
};

// Steps that end in an error message when OK is pressed.
struct OffsetMessageRow {
  std::vector<OffsetStep> steps;
  std::string message;
};

class OffsetDialogFixture : public OffsetFixture {
protected:
  // Opens the dialog whose alias prefix is given (SOLID or SHELL).
  KUIDialog* open(const char* prefix, bool noDirection = false) {
    if (std::string(prefix) == SOLID) return openSolid(noDirection);
    return openShell(noDirection);
  }
  edtG_WarningWithBackupDB* warningOf(const char* prefix) const {
    if (std::string(prefix) == SOLID) return form->getSolidDialog()->getWarningDialog();
    return form->getShellDialog()->getWarningDialog();
  }
  // Each row from a fresh show: OK commits its tuple, with no message, and closes the dialog.
  void expectCommits(const char* prefix, const std::vector<OffsetStateRow>& rows) {
    for (const OffsetStateRow& row : rows) {
      SCOPED_TRACE(row.what);
      kernel.events.clear();
      KUIDialog* dialog = open(prefix, row.noDirection);
      ASSERT_NE(dialog, nullptr);
      perform(prefix, row.steps);
      press(std::string(prefix) + "OK");
      EXPECT_TRUE(messages.empty()) << messages.front();
      EXPECT_EQ(replies(), std::vector<std::string>{commit(row.tuple)});
      EXPECT_FALSE(dialog->shown()) << "a commit closes the dialog";
      closeMessages();
      messages.clear();
      mmgG_ModeStack::Instance().Clear();
    }
  }
  // Each row from a fresh show: OK shows just its message, sends nothing, shows no warning
  // and leaves the dialog open with the entries as they were.
  void expectRefusals(const char* prefix, const std::vector<OffsetMessageRow>& rows) {
    for (const OffsetMessageRow& row : rows) {
      SCOPED_TRACE(row.message.substr(0, 80));
      KUIDialog* dialog = open(prefix);
      ASSERT_NE(dialog, nullptr);
      perform(prefix, row.steps);
      std::vector<std::string> before = entries(prefix);
      messages.clear();
      press(std::string(prefix) + "OK");
      EXPECT_EQ(messages, std::vector<std::string>{row.message});
      EXPECT_TRUE(dialog->shown());
      EXPECT_EQ(entries(prefix), before) << "the entries are kept";
      EXPECT_TRUE(replies().empty());
      EXPECT_FALSE(warningOf(prefix)->shown());
      closeMessages();
      press(std::string(prefix) + "Cancel");
      kernel.events.clear();
    }
  }
  void perform(const char* prefix, const std::vector<OffsetStep>& steps) {
    for (const OffsetStep& s : steps) {
      std::string path = std::string(prefix) + s.alias;
      switch (s.kind) {
        case OffsetStep::TYPE: type(path, s.text); break;
        case OffsetStep::TICK: tick(path, true); break;
        case OffsetStep::UNTICK: tick(path, false); break;
        case OffsetStep::CHOOSE: choose(path); break;
      }
    }
  }
  // The texts of the dialog's entries, to see that a refused OK leaves them as they are.
  static std::vector<std::string> entries(const char* prefix) {
    std::vector<std::string> out;
    for (const char* alias : {"Total thickness", "Number of layers", "Specify initial offset", "Setname text"})
      out.push_back(field(std::string(prefix) + alias)->getText().text());
    return out;
  }
};

#endif
