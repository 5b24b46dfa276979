// The part's elements kept flat: what goes in comes out as it went in, removals close their
// gaps and insertions open them at the places given, and the largest label follows.
#include "zorK_ElementList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds sample lists, changes them and compares the result with plain vectors of Item. listOf
// fills a zorK_ElementList through add and itemsOf reads it back by iterating. Item holds its own
// type name and node vector, so a reading stays comparable after the list changes. FIVE is the
// shared sample, and expected values in the later tests are mostly picked from it by place. Each
// test builds its own lists, so the tests can run in any order.
struct Item {
  int label;
  std::string type;
  std::vector<int> nodes;
};

zorK_ElementList listOf(const std::vector<Item>& items) {
  zorK_ElementList list;
  for (const Item& i : items) list.add(i.label, i.type, i.nodes);
  return list;
}

std::vector<Item> itemsOf(const zorK_ElementList& list) {
  std::vector<Item> items;
  for (const zorK_ElementList::Element e : list) items.push_back({e.label, e.type.name(), e.nodes.vector()});
  return items;
}

// Comparing two vectors of Item in EXPECT_EQ needs this; it is found by argument-dependent lookup
// because it stands in the same namespace as Item.
bool operator==(const Item& a, const Item& b) { return a.label == b.label && a.type == b.type && a.nodes == b.nodes; }

// Elements of every size (a point, a line, a triangle, a hexahedron, a quadrilateral).
const std::vector<Item> FIVE = {{1, "Point1", {7}},
                                {2, "Line2", {1, 2}},
                                {3, "Tri3", {1, 2, 3}},
                                {9, "Hex8", {1, 2, 3, 4, 5, 6, 7, 8}},
                                {4, "Shell4", {4, 3, 2, 1}}};

TEST(ElementList, KeepsEachElementAsItWasAdded) {
  const zorK_ElementList list = listOf(FIVE);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(itemsOf(list), FIVE);
  EXPECT_EQ(list.nodeLabels().size(), 18u);
  // Running sums of the node counts 1, 2, 3, 8 and 4: the nodes of element i lie from start[i] up
  // to, but not including, start[i + 1]. Hence one entry more than there are elements, the last
  // equal to the 18 node labels.
  EXPECT_EQ(list.start(), (std::vector<std::uint32_t>{0, 1, 3, 6, 14, 18}));
  EXPECT_EQ(list.largestLabel(), 9);
  EXPECT_EQ(list.type(1), zorK_ElementType("Line2"));
  EXPECT_EQ(list.type(3).shape()->name, std::string("Hex8"));
  EXPECT_EQ(list.type(4).shape()->name, std::string("Quad4")) << "a sample name of a shape";
  EXPECT_EQ(zorK_ElementType("NoSuchShape").shape(), nullptr);
  EXPECT_EQ(zorK_ElementList(), listOf({}));
  EXPECT_NE(list, listOf({FIVE.begin(), FIVE.end() - 1}));
}

TEST(ElementList, RemovalsAndInsertionsAtPlacesGiveTheSameListBack) {
  const struct {
    const char* what;
    std::vector<std::size_t> at;
  } rows[] = {{"the first", {0}}, {"the last", {4}}, {"two apart", {1, 3}}, {"all", {0, 1, 2, 3, 4}}, {"none", {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    zorK_ElementList list = listOf(FIVE), taken;
    // The places count in the list as it was before the removal and stand in ascending order,
    // which the loop below relies on. With {1, 3} labels 1, 3, 4 are kept and 2, 9 taken.
    list.remove(row.at, &taken);
    std::vector<Item> kept, gone;
    for (std::size_t i = 0, k = 0; i < FIVE.size(); ++i)
      if (k < row.at.size() && row.at[k] == i)
        gone.push_back(FIVE[i]), ++k;
      else
        kept.push_back(FIVE[i]);
    EXPECT_EQ(itemsOf(list), kept);
    EXPECT_EQ(itemsOf(taken), gone);
    // Here the same places count in the finished list: 2 goes back to place 1 and 9 to place 3,
    // between the kept 1, 3, 4, which gives 1, 2, 3, 9, 4 again.
    list.insert(row.at, taken);
    EXPECT_EQ(itemsOf(list), FIVE);
    EXPECT_EQ(list.largestLabel(), 9);
  }
}

TEST(ElementList, TruncateAppendAndLabelsKeepTheLargestLabel) {
  zorK_ElementList list = listOf(FIVE), end;
  // The range is half open: places 3 and 4, not 5.
  end.append(list, 3, 5);
  EXPECT_EQ(itemsOf(end), (std::vector<Item>{FIVE[3], FIVE[4]}));
  list.truncate(3);
  EXPECT_EQ(itemsOf(list), (std::vector<Item>{FIVE[0], FIVE[1], FIVE[2]}));
  EXPECT_EQ(list.largestLabel(), 3);
  list.append(end);
  EXPECT_EQ(itemsOf(list), FIVE);
  // Place 3 held the largest label, 9, so the maximum has to fall to 4. Label 2 now occurs twice,
  // which the list accepts.
  list.setLabel(3, 2);
  EXPECT_EQ(list.largestLabel(), 4);
  list.setLabel(0, 40);
  EXPECT_EQ(list.largestLabel(), 40);
  // The condition gets a place and reads the list while removeIf runs, so label(i) must still
  // answer for that element when it is asked.
  list.removeIf([&](std::size_t i) { return list.label(i) == 40; });
  EXPECT_EQ(list.largestLabel(), 4);
  // After the removal, place 0 is the line {1, 2}; its second node is written in place.
  list.nodesToChange(0)[1] = 77;
  EXPECT_EQ(list[0].nodes, (std::vector<int>{1, 77}));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.largestLabel(), 0);
}

}  // namespace
