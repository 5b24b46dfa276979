// The chooser's decisions as tables: what a choice starts, which method set applies, which page shows.
#include "ExpectedStarts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the chooser through its static functions against tables written out here and in
// expectedStarts(). The first test walks the whole product of sets, categories and method values
// and looks each combination up by that triple, so a missing row is itself an expectation: nothing
// may start. The second reads the method lists row by row and feeds each row number back into
// choose, which ties the lists to the starts. The last two cover which set applies to a displayed
// type and which page a category shows. The tests share no state.
typedef edtG_MethodChoice Choice;

TEST(MethodChoice, EveryCombinationOfSetCategoryAndMethodStartsItsRowOrNothing) {
  int started = 0;
  for (bool restricted : {false, true}) {
    for (int category : testedCategories) {
      for (int value : testedMethodValues) {
        SCOPED_TRACE(testing::Message() << (restricted ? "restricted" : "full") << " category " << category
                                        << " method " << value);
        // Only the category's own method value may count: the others point at a different row.
        int other = value == 2 ? 3 : 2;
        // For value 2 in category 3 the array becomes {3, 3, 2, 3}, so a chooser that read the
        // wrong slot would return another row or none. A category outside 1 to 4 has no slot and
        // leaves the decoy in all four.
        int methods[4] = {other, other, other, other};
        if (category >= 1 && category <= 4) methods[category - 1] = value;
        Choice choice = Choice::choose(restricted, category, methods[0], methods[1], methods[2], methods[3]);

        auto row = expectedStarts().find(std::make_tuple(restricted, category, value));
        if (row == expectedStarts().end()) {
          EXPECT_TRUE(choice.startsNothing());
          EXPECT_EQ(choice.procedure, nullptr);
          EXPECT_EQ(choice.toolset, Choice::NO_TOOLSET);
        } else {
          ++started;
          ASSERT_NE(choice.procedure, nullptr);
          EXPECT_STREQ(choice.procedure, row->second.procedure);
          EXPECT_EQ(choice.toolset, row->second.toolset);
        }
      }
    }
  }
  // The loops visit only the tested categories and values, so a row keyed outside them would
  // otherwise go unnoticed. Here it makes the table larger than the count.
  EXPECT_EQ(started, static_cast<int>(expectedStarts().size()));  // every row was reached
}

TEST(MethodChoice, ListsHoldTheirRowsInOrderWithLabelsAsPassedToTheToolkit) {
  struct Case {
    bool restricted;
    int category;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {false, 1, {"Create\\@general", "Edit", "Delete", "Merge", "Adjust midside"}},
      {false, 2,
       {"Create\\@general", "Delete", "Flip normal", "Orient stack direction", "Collapse edge (tri/quad)",
        "Split edge (tri/quad)", "Swap diagonal (tri)", "Split (quad to tri)", "Combine (tri to quad)"}},
      {false, 3,
       {"Offset (create solid layers)", "Offset (create shell layers)", "Collapse short edges", "Convert tri to tet"}},
      {false, 4, {"Set size", "Remove size", "Remesh"}},
      {true, 1, {"Edit"}},
      {true, 2,
       {"Collapse edge (tri/quad)", "Split edge (tri/quad)", "Swap diagonal (tri)", "Split (quad to tri)",
        "Combine (tri to quad)"}},
      {true, 3, {}},
      {true, 4, {}},
      {false, 0, {}},
      {true, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.restricted ? "restricted" : "full") << " category " << c.category);
    // This has to be an ASSERT, because the label count sets the range of method numbers used
    // below.
    ASSERT_EQ(Choice::methodCount(c.restricted, c.category), static_cast<int>(c.labels.size()));
    for (int value = 1; value <= static_cast<int>(c.labels.size()); ++value) {
      const Choice::Method* method = Choice::method(c.restricted, c.category, value);
      ASSERT_NE(method, nullptr);
      // Method numbers start at 1 and the vector at 0, so method 1 is compared with labels[0].
      EXPECT_EQ(method->label, c.labels[value - 1]);
      // A row starts what choose gives for it.
      Choice choice = Choice::choose(c.restricted, c.category, value, value, value, value);
      EXPECT_STREQ(choice.procedure, method->procedure);
    }
    // Both ends just outside the list must give null. For an empty list these are numbers 0 and 1.
    EXPECT_EQ(Choice::method(c.restricted, c.category, 0), nullptr);
    EXPECT_EQ(Choice::method(c.restricted, c.category, static_cast<int>(c.labels.size()) + 1), nullptr);
  }
}

TEST(MethodChoice, RestrictedSetForAssembliesAndForPartsThatAreNotOrphanMeshes) {
  struct Case {
    int type;
    bool orphanMesh;
    bool restricted;
  };
  // The orphan mesh flag changes the result for type 1 alone: {1, false} is restricted and {1,
  // true} is not, while type 2 is restricted with either value.
  const Case cases[] = {
      {0, false, false}, {0, true, false},  // nothing displayed
      {1, false, true},  {1, true, false},  // part
      {2, false, true},  {2, true, true},   // assembly
      {3, false, false}, {3, true, false},  // sketch
      {4, false, false}, {5, true, false},  // output database, X-Y plot
      {-1, false, false}, {99, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Choice::restrictedFor(c.type, c.orphanMesh), c.restricted) << "type " << c.type << " orphan mesh "
                                                                          << c.orphanMesh;
}

TEST(MethodChoice, CategoriesOneToFourShowPagesZeroToThreeOthersNone) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, -1}, {5, -1}, {-1, -1}, {1000, -1}};
  for (const auto& c : cases) EXPECT_EQ(Choice::pageOfCategory(c.first), c.second) << "category " << c.first;
}

}  // namespace
