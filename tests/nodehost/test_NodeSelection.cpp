// The node choice of the host window: label lists and the part they belong to.
#include "zorK_NodeSelection.h"
#include "zorK_ModelDatabase.h"

#include <gtest/gtest.h>

namespace {

// Labels come out in the order they are first named, with repeats dropped: in "7 5-7 1" the range
// adds only 5 and 6, because 7 is already there, giving 7 5 6 1. A descending range such as "5-2"
// is refused rather than reversed, and a set name is refused because parseLabels is given no model
// to look it up in.
TEST(NodeSelection, Labels) {
  struct Case {
    const char* text;
    bool read;
    std::vector<int> labels;
  } cases[] = {
      {"3 4 7", true, {3, 4, 7}},       {"3,4, 7", true, {3, 4, 7}},  {"", true, {}},
      {"  9\t", true, {9}},             {"4 4 2 4", true, {4, 2}},    {"3 x", false, {}},
      {"-3", false, {}},                {"3.5", false, {}},           {"1234567890", false, {}},
      {"%s%n", false, {}},
      {"2-5", true, {2, 3, 4, 5}},      {"7 5-7 1", true, {7, 5, 6, 1}}, {"4-4", true, {4}},
      {"5-2", false, {}},               {"2-", false, {}},            {"-", false, {}},
      {"2--5", false, {}},              {"1-2-3", false, {}},         {"2-x", false, {}},
      {"1-999999999", false, {}},       {"Corners", false, {}},
      // Ranges that meet or overlap name each label once, where it was first named.
      {"1-5 3-8 2", true, {1, 2, 3, 4, 5, 6, 7, 8}},  {"5 1-6", true, {5, 1, 2, 3, 4, 6}},
      {"3 1-2 4-6 2-4", true, {3, 1, 2, 4, 5, 6}},    {"9 7 8 6-10", true, {9, 7, 8, 6, 10}},
      {"10-12 1-3 2-11", true, {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 42 is a marker: a successful read must replace it, even with nothing for the empty text,
    // and a refused text must leave it in place.
    std::vector<int> out = {42};
    EXPECT_EQ(zorK_NodeSelection::parseLabels(c.text, out), c.read);
    EXPECT_EQ(out, c.read ? c.labels : std::vector<int>{42});
  }
}

std::vector<int> labelsFrom(int first, int last, int step = 1) {
  std::vector<int> out;
  // The loop ends only when label has passed last, so last plus step must fit in an int; a list
  // ending at 2147483647 cannot be built here.
  for (int label = first; label <= last; label += step) out.push_back(label);
  return out;
}

// However many nodes are chosen, the text that shows them stays short: as typed, as ranges,
// or the first ranges and a count.
TEST(NodeSelection, ShowsTheChosenNodesInAFewWords) {
  typedef zorK_NodeSelection S;
  std::vector<int> scattered = labelsFrom(1, 89999, 2);  // 45,000 nodes, none beside another
  struct Case {
    std::vector<int> labels;
    std::string shown;
  } cases[] = {
      {{}, ""},
      {{3, 4, 7}, "3 4 7"},
      {{3, 4, 5}, "3-5"},
      {{7, 8, 9, 10, 11, 12, 1}, "7-12 1"},
      {{5, 4, 3}, "5 4 3"},
      {{2, 3, 6, 7, 8, 9, 10}, "2 3 6-10"},
      {labelsFrom(1, 45000), "1-45000"},
      {labelsFrom(1, 4000000), "1-4000000"},
      {{2147483645, 2147483646, 2147483647}, "2147483645-2147483647"},
      {scattered, "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29 31 33 35 37 39 41 43 ... (45000 nodes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Three or more ascending neighbours fold into a range while a pair stays as two labels, so 2
    // 3 6 7 8 9 10 shows as "2 3 6-10". The given order counts: 5 4 3 is not folded.
    EXPECT_EQ(S::describe(c.labels), c.shown);
    EXPECT_LE(S::describe(c.labels).size(), S::SHOWN_LIMIT);
  }
  EXPECT_EQ(S::labelsText({3, 4, 5, 7}), "3 4 5 7") << "an element's nodes, one by one";

  // Typing out all 45,000 labels goes far over the limit, so shownAs has to fall back to describe,
  // as it does for the 200 letters that show as "5-7".
  std::string typed;
  for (int label : scattered) typed += std::to_string(label) + " ";
  struct TypedCase {
    std::string text;
    std::vector<int> labels;
    std::string shown;
  } typedCases[] = {
      {"3,4,  7", {3, 4, 7}, "3 4 7"},
      {"\tCorners  2-3 ", {1, 3, 7, 9, 2}, "Corners 2-3"},
      {"1-50000000", labelsFrom(1, 64000), "1-50000000"},  // as typed, whatever the part holds
      {typed, scattered, S::describe(scattered)},
      {std::string(200, 'N'), {5, 6, 7}, "5-7"},
  };
  for (const TypedCase& c : typedCases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(S::shownAs(c.text, c.labels), c.shown);
  }

  S s;
  s.setNodes(labelsFrom(1, 50000));
  EXPECT_EQ(s.shown(), "1-50000") << "picked nodes are shown as ranges";
  // A text handed over with the nodes is shown in place of their labels, while nodes() still
  // returns the labels.
  s.setNodes({4, 5}, "Left-Edge");
  EXPECT_EQ(s.shown(), "Left-Edge");
  EXPECT_EQ(s.nodes(), (std::vector<int>{4, 5}));
}

TEST(NodeSelection, NodeSetNamesStandForTheirNodes) {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  // Bracket/Plate: "Corners" = 1 3 7 9, "Left-Edge" = 1 4 7.
  struct Case {
    const char* text;
    const char* part;
    bool read;
    std::vector<int> labels;
  } cases[] = {
      {"Corners", "Plate", true, {1, 3, 7, 9}},
      {"Left-Edge 2-3 Corners", "Plate", true, {1, 4, 7, 2, 3, 9}},
      {"Corners", "Block", false, {}},  // a set of another part
      {"corners", "Plate", false, {}},  // names are as written
      {"Corners 3 x", "Plate", false, {}},
      {"Corners 3-8", "Plate", true, {1, 3, 7, 9, 4, 5, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> out = {42};
    std::string error;
    // Names expand where they stand and follow the same first-named rule: "Left-Edge 2-3 Corners"
    // gives 1 4 7, then 2 3, and Corners adds only 9. The hyphen in Left-Edge does not make it a
    // range.
    EXPECT_EQ(zorK_NodeSelection::parseNodes(c.text, sample, "Bracket", c.part, out, error), c.read);
    EXPECT_EQ(out, c.read ? c.labels : std::vector<int>{42});
    EXPECT_EQ(error.empty(), c.read) << error;
  }
}

// A text that cannot be read is named in the message, cut short when it is long.
TEST(NodeSelection, TheMessageForAnUnreadableTextIsShort) {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  std::vector<int> out;
  std::string error;
  EXPECT_FALSE(zorK_NodeSelection::parseNodes("3 \"x\"", sample, "Bracket", "Plate", out, error));
  EXPECT_EQ(error, "Node labels are whole numbers separated by blanks, not \"3 \\\"x\\\"\".");
  const std::string longText = "1 2 3 " + std::string(100000, 'x');
  EXPECT_FALSE(zorK_NodeSelection::parseNodes(longText, sample, "Bracket", "Plate", out, error));
  // The quoted part is the first 40 bytes: 6 for "1 2 3 " and 34 of the x's. The count covers the
  // whole text, 6 + 100000.
  EXPECT_EQ(error, "Node labels are whole numbers separated by blanks, not \"1 2 3 " + std::string(34, 'x') +
                       "\"... (100006 bytes).");
}

TEST(NodeSelection, PartFallsBackToTheModelsFirst) {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  const zorK_ModelDatabase::Model& first = sample.models().at(0);
  // The checks below index parts[1], so the test must stop here if the model has fewer than two
  // parts.
  ASSERT_GE(first.parts.size(), 2u);
  zorK_NodeSelection s;
  EXPECT_EQ(s.partIn(sample, first.name), first.parts[0].name);
  s.setPart(first.parts[1].name);
  EXPECT_EQ(s.partIn(sample, first.name), first.parts[1].name);
  EXPECT_EQ(s.partIn(sample, "no such model"), "");
  const zorK_ModelDatabase::Model& second = sample.models().at(1);
  // The part set above was taken from the first model; asked about the second, the selection
  // answers with that model's own first part.
  EXPECT_EQ(s.partIn(sample, second.name), second.parts[0].name);
}

}  // namespace
