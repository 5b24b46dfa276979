// The node choice of the host window: label lists and the part they belong to.
#include "zorK_NodeSelection.h"
#include "zorK_ModelDatabase.h"

#include <gtest/gtest.h>

namespace {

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> out = {42};
    EXPECT_EQ(zorK_NodeSelection::parseLabels(c.text, out), c.read);
    EXPECT_EQ(out, c.read ? c.labels : std::vector<int>{42});
  }
  EXPECT_EQ(zorK_NodeSelection::labelsText({3, 4, 7}), "3 4 7");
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> out = {42};
    std::string error;
    EXPECT_EQ(zorK_NodeSelection::parseNodes(c.text, sample, "Bracket", c.part, out, error), c.read);
    EXPECT_EQ(out, c.read ? c.labels : std::vector<int>{42});
    EXPECT_EQ(error.empty(), c.read) << error;
  }
}

TEST(NodeSelection, PartFallsBackToTheModelsFirst) {
  zorK_ModelDatabase sample = zorK_ModelDatabase::standard();
  const zorK_ModelDatabase::Model& first = sample.models().at(0);
  ASSERT_GE(first.parts.size(), 2u);
  zorK_NodeSelection s;
  EXPECT_EQ(s.partIn(sample, first.name), first.parts[0].name);
  s.setPart(first.parts[1].name);
  EXPECT_EQ(s.partIn(sample, first.name), first.parts[1].name);
  EXPECT_EQ(s.partIn(sample, "no such model"), "");
  const zorK_ModelDatabase::Model& second = sample.models().at(1);
  EXPECT_EQ(s.partIn(sample, second.name), second.parts[0].name);
}

}  // namespace
