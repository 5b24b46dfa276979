// The offset dialogs as laid out on the screen: in every state a user can reach, each text
// they show (labels, buttons, check and radio buttons, the fields' labels and the note) has
// the room its font needs, and no widget reaches past the window it stands in.
#include "OffsetSteps.h"

#include <sstream>

namespace {

struct LayoutRow {
  const char* what;
  const char* prefix;  // SOLID or SHELL
  bool noDirection;
  std::vector<OffsetStep> steps;
};

class OffsetDialogScreen : public OffsetDialogFixture {
protected:
  // Where w stands and what it shows, for the failure message.
  static std::string describe(FXWindow* w) {
    std::ostringstream out;
    out << w->getClassName();
    if (FXLabel* label = dynamic_cast<FXLabel*>(w)) out << " \"" << label->getText().text() << "\"";
    out << " at " << w->getX() << "," << w->getY() << " size " << w->getWidth() << "x" << w->getHeight()
        << " wants " << w->getDefaultWidth() << "x" << w->getDefaultHeight();
    return out.str();
  }
  // Every shown widget below top whose text is cut: narrower or lower than it asks for, or
  // reaching out of its parent.
  static std::vector<std::string> cutTexts(FXWindow* top) {
    std::vector<std::string> cut;
    collect(top, cut);
    return cut;
  }
  static void collect(FXWindow* parent, std::vector<std::string>& cut) {
    for (FXWindow* w = parent->getFirst(); w; w = w->getNext()) {
      if (!w->shown()) continue;
      bool outside = w->getX() < 0 || w->getY() < 0 || w->getX() + w->getWidth() > parent->getWidth() ||
                     w->getY() + w->getHeight() > parent->getHeight();
      bool texted = dynamic_cast<FXLabel*>(w) || dynamic_cast<FXGroupBox*>(w);
      bool squeezed = texted && (w->getWidth() < w->getDefaultWidth() || w->getHeight() < w->getDefaultHeight());
      if (outside || squeezed) cut.push_back(describe(w));
      collect(w, cut);
    }
  }
  // The number of shown labels below top with that text.
  static int shownLabels(FXWindow* top, const char* text) {
    int n = 0;
    for (FXWindow* w = top->getFirst(); w; w = w->getNext()) {
      if (!w->shown()) continue;
      if (FXLabel* label = dynamic_cast<FXLabel*>(w))
        if (label->getText() == text) ++n;
      n += shownLabels(w, text);
    }
    return n;
  }
};

TEST_F(OffsetDialogScreen, EveryTextIsWholeInEveryStateOfBothDialogs) {
  const std::vector<LayoutRow> rows = {
      {"solid, first side", SOLID, false, {}},
      {"solid, second side", SOLID, false, {chosen("Green")}},
      {"solid, both sides", SOLID, false, {chosen("Both")}},
      {"solid, no choice of direction", SOLID, true, {}},
      {"solid, every option on", SOLID, false,
       {ticked("Create set btn"), ticked("Create layer set btn"), ticked("Create surfs btn"),
        ticked("Specify initial offset")}},
      // The shell dialog's first show has no direction row to widen it.
      {"shell, no choice of direction", SHELL, true, {}},
      {"shell, first side", SHELL, false, {}},
      {"shell, second side", SHELL, false, {chosen("Green")}},
      {"shell, both sides", SHELL, false, {chosen("Both")}},
      {"shell, no choice of direction, a set per layer", SHELL, true,
       {ticked("Create set btn"), ticked("Create layer set btn"), typed("Number of layers", "3")}},
      {"shell, a set per layer", SHELL, false, {ticked("Create set btn"), ticked("Create layer set btn")}},
  };
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.what);
    KUIDialog* dialog = open(row.prefix, row.noDirection);
    ASSERT_NE(dialog, nullptr);
    perform(row.prefix, row.steps);
    settle();
    EXPECT_EQ(shownLabels(dialog, "There is no undo support for this operation."), 1);
    std::vector<std::string> cut = cutTexts(dialog);
    EXPECT_TRUE(cut.empty()) << "dialog " << dialog->getWidth() << "x" << dialog->getHeight() << ", cut: " << cut.front();
    press(std::string(row.prefix) + "Cancel");
  }
}

// The first show of a dialog is measured before its window exists; a later show of the same
// dialog, with the other direction setting, must fit as well.
TEST_F(OffsetDialogScreen, EachShowTakesTheSizeItsStateNeeds) {
  for (const char* prefix : {SOLID, SHELL}) {
    SCOPED_TRACE(prefix);
    for (bool noDirection : {true, false, true}) {
      KUIDialog* dialog = open(prefix, noDirection);
      ASSERT_NE(dialog, nullptr);
      settle();
      EXPECT_EQ(dialog->getWidth(), dialog->getDefaultWidth()) << "no direction: " << noDirection;
      EXPECT_EQ(dialog->getHeight(), dialog->getDefaultHeight()) << "no direction: " << noDirection;
      std::vector<std::string> cut = cutTexts(dialog);
      EXPECT_TRUE(cut.empty()) << cut.front();
      press(std::string(prefix) + "Cancel");
    }
  }
}

}  // namespace
