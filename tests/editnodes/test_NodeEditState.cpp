// The Edit Nodes decisions on plain state: loading, change detection, the overlap rule, the reply.
#include "editnodes/edtG_NodeEditState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Feeds hand-built tuples and plain Values to edtG_NodeEditState and checks what it stores,
// decides and answers. Data enters through loadProcedureData or loadNodeCoords, or a State is
// built straight from a Values. The row questions isRowChanged and wouldOverlap read those values,
// and editReply turns three row entries into a reply tuple plus a second state holding the result.
// Calls number the rows 1 to 3 while arrays index them 0 to 2. Where rows travel as a mask, row 1
// is 4, row 2 is 2 and row 3 is 1.
typedef edtG_NodeEditState State;
// An Entry is written as {specified, value, flag}. With the first member false the row is left as
// is. With the third member true, specifying a value is a change in itself, even if the number
// equals the reference value.
typedef State::RowEntry Entry;
typedef State::Values Values;

// The procedure's data tuple; elements 4 to 9 are the ranges.
omu_PrimTuple dataTuple(int status, int coords, int mask, const double mins[3], const double maxs[3], int nodes,
                        int csys, int available, int assembly, int noProjection) {
  // Fourteen elements are needed after a zero status: three leading integers, six reals and five
  // trailing integers. The test with thirteen elements expects MALFORMED.
  omu_PrimTuple t('(', 14);
  t.Put(status);
  t.Put(coords);
  t.Put(mask);
  // The three minima go in first and then the three maxima, not minimum and maximum pairs per row.
  for (int i = 0; i < 3; ++i) t.Put(mins[i]);
  for (int i = 0; i < 3; ++i) t.Put(maxs[i]);
  t.Put(nodes);
  t.Put(csys);
  t.Put(available);
  t.Put(assembly);
  t.Put(noProjection);
  return t;
}

// The six range values 1 to 6 are all different, so a loader that mixes up rows or swaps minimum
// and maximum gives a visibly wrong number.
const double MINS[3] = {1, 2, 3};
const double MAXS[3] = {4, 5, 6};

TEST(NodeEditState, LoadsEveryElementOfTheDataTuple) {
  State state;
  // A new state starts in offsets mode, so the first call changes something and returns true. The
  // second finds the method already set and returns false.
  EXPECT_TRUE(state.setOffsetsMethod(false));
  EXPECT_FALSE(state.setOffsetsMethod(false)) << "the same method again";
  // Mask 5 is 4 + 1, so rows 1 and 3 vary and row 2 does not. Four nodes are more than one, and
  // three coordinates mean a solid model.
  ASSERT_EQ(state.loadProcedureData(dataTuple(0, 3, 5, MINS, MAXS, 4, 2, 1, 1, 1)), State::LOADED);
  const Values& s = state.values();
  EXPECT_FALSE(s.offsetsMethod);  // never loaded
  EXPECT_FALSE(s.twoDimensional);
  EXPECT_FALSE(s.singleNode);
  EXPECT_TRUE(s.rowVaries[0]);
  EXPECT_FALSE(s.rowVaries[1]);
  EXPECT_TRUE(s.rowVaries[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.minCoord[i], MINS[i]);
    EXPECT_EQ(s.maxCoord[i], MAXS[i]);
  }
  EXPECT_EQ(s.csysType, 2);
  EXPECT_TRUE(s.csysAvailable);
  EXPECT_TRUE(s.assemblyLevel);
  EXPECT_TRUE(s.projectionUnavailable);
}

TEST(NodeEditState, DimensionsNodesAndMaskBits) {
  // Only a coordinate count of 2 means planar; 0, 3 and 7 all give three rows. Masks 4, 2 and 1
  // set one row each to prove the bit order, 7 sets all three and 0 none. Node counts of 1, 0 and
  // -1 all count as a single node, so the rule is fewer than two.
  struct Case {
    int coords, mask, nodes;
    bool twoDimensional, singleNode, v1, v2, v3;
  } cases[] = {
      {2, 4, 3, true, false, true, false, false}, {3, 2, 2, false, false, false, true, false},
      {0, 1, 1, false, true, false, false, true}, {7, 7, 0, false, true, true, true, true},
      {2, 0, -1, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coords " << c.coords << " mask " << c.mask << " nodes " << c.nodes);
    State state;
    ASSERT_EQ(state.loadProcedureData(dataTuple(0, c.coords, c.mask, MINS, MAXS, c.nodes, 0, 0, 0, 0)), State::LOADED);
    const Values& s = state.values();
    EXPECT_EQ(s.twoDimensional, c.twoDimensional);
    EXPECT_EQ(state.rowCount(), c.twoDimensional ? 2 : 3);
    EXPECT_EQ(s.singleNode, c.singleNode);
    EXPECT_EQ(s.rowVaries[0], c.v1);
    EXPECT_EQ(s.rowVaries[1], c.v2);
    EXPECT_EQ(s.rowVaries[2], c.v3);
  }
}

// Tuples that must leave the state exactly as it was.
TEST(NodeEditState, BadOrEmptyDataChangesNothing) {
  struct Case {
    const char* what;
    // Each case builds its tuple through a function because most of them need several Put calls,
    // which an initializer cannot hold.
    std::function<omu_PrimTuple()> make;
    // KEPT is the answer to a positive status, which is accepted without the other elements: a
    // lone 2 is KEPT, while an empty tuple or a zero status with thirteen elements is MALFORMED.
    State::LoadResult result;
  } cases[] = {
      {"status above zero", [] { return dataTuple(1, 2, 7, MAXS, MAXS, 9, 3, 1, 1, 1); }, State::KEPT},
      {"status alone", [] { omu_PrimTuple t; t.Put(2); return t; }, State::KEPT},
      {"empty", [] { return omu_PrimTuple(); }, State::MALFORMED},
      {"thirteen elements",
       [] {
         omu_PrimTuple t;
         t.Put(0); t.Put(2); t.Put(7);
         for (int i = 0; i < 6; ++i) t.Put(8.0);
         t.Put(9); t.Put(3); t.Put(1); t.Put(1);
         return t;
       },
       State::MALFORMED},
      {"a string where the kind belongs",
       [] {
         omu_PrimTuple t;
         t.Put(0); t.Put(2); t.Put(7);
         for (int i = 0; i < 6; ++i) t.Put(8.0);
         t.Put(9); t.Put("cylindrical"); t.Put(1); t.Put(1); t.Put(1);
         return t;
       },
       State::MALFORMED},
      {"a real where the node count belongs",
       [] {
         omu_PrimTuple t;
         t.Put(0); t.Put(2); t.Put(7);
         for (int i = 0; i < 6; ++i) t.Put(8.0);
         t.Put(9.5); t.Put(3); t.Put(1); t.Put(1); t.Put(1);
         return t;
       },
       State::MALFORMED},
      {"a string for the status", [] { omu_PrimTuple t; t.Put("0"); return t; }, State::MALFORMED},
  };
  // The malformed tuples start with readable elements that differ from the loaded ones, such as 2
  // coordinates against 3, mask 7 against 1 and ranges of 8. A loader that stored elements while
  // still reading would leave them behind, so the whole tuple has to be checked before anything is
  // assigned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State state;
    ASSERT_EQ(state.loadProcedureData(dataTuple(0, 3, 1, MINS, MAXS, 4, 1, 0, 0, 0)), State::LOADED);
    // Taken as a copy, because a reference could follow the state through the second load and the
    // comparison would then prove nothing.
    const Values before = state.values();
    EXPECT_EQ(state.loadProcedureData(c.make()), c.result);
    const Values& s = state.values();
    EXPECT_EQ(s.twoDimensional, before.twoDimensional);
    EXPECT_EQ(s.singleNode, before.singleNode);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.rowVaries[i], before.rowVaries[i]);
      EXPECT_EQ(s.minCoord[i], before.minCoord[i]);
      EXPECT_EQ(s.maxCoord[i], before.maxCoord[i]);
    }
    EXPECT_EQ(s.csysType, before.csysType);
    EXPECT_EQ(s.csysAvailable, before.csysAvailable);
    EXPECT_EQ(s.projectionUnavailable, before.projectionUnavailable);
  }
}

// Builds a coordinate summary of any length, so that too short and too long ones come from the
// same code. At nine elements it reads 2 coordinates, mask 3, minima -1, -2, -3, maxima 1, 2, 3
// and 3 nodes. Unlike the data tuple it has no status in front.
omu_PrimTuple summary(int length, bool stringAtEnd = false) {
  omu_PrimTuple t;
  const double values[] = {2, 3, -1, -2, -3, 1, 2, 3};
  for (int i = 0; i < length; ++i) {
    // The first two elements must be integers, so they are put as int literals here and not taken
    // from the array of doubles. The array's first two entries only keep its index equal to the
    // element's position.
    if (i < 2)
      t.Put(i == 0 ? 2 : 3);
    else if (i < 8)
      t.Put(values[i]);
    else if (stringAtEnd)
      t.Put("3");
    else
      t.Put(3);
  }
  return t;
}

TEST(NodeEditState, CoordinateSummaryOfNineElementsOnly) {
  struct Case {
    const char* what;
    omu_PrimTuple tuple;
    bool taken;
  } cases[] = {
      {"nine", summary(9), true},
      {"eight", summary(8), false},
      {"ten", summary(10), false},
      {"empty", summary(0), false},
      {"nine with a string for the node count", summary(9, true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values given;
    // These three start away from their defaults, so a load that reset them would show.
    given.csysType = 3;
    given.assemblyLevel = true;
    given.csysAvailable = true;
    State state(given);
    // One table serves both outcomes: when the summary is refused, the expected values below are
    // the defaults of a fresh Values, false and 0.
    EXPECT_EQ(state.loadNodeCoords(c.tuple), c.taken);
    const Values& s = state.values();
    EXPECT_EQ(s.twoDimensional, c.taken);
    EXPECT_EQ(s.rowVaries[0], false);
    // Mask 3 is 2 + 1, which makes rows 2 and 3 vary and leaves row 1 shared.
    EXPECT_EQ(s.rowVaries[1], c.taken);
    EXPECT_EQ(s.rowVaries[2], c.taken);
    EXPECT_EQ(s.minCoord[0], c.taken ? -1.0 : 0.0);
    EXPECT_EQ(s.maxCoord[2], c.taken ? 3.0 : 0.0);
    EXPECT_EQ(s.singleNode, false);
    // The summary knows nothing of the coordinate system.
    EXPECT_EQ(s.csysType, 3);
    EXPECT_TRUE(s.assemblyLevel);
    EXPECT_TRUE(s.csysAvailable);
  }
}

TEST(NodeEditState, RowChanges) {
  struct Case {
    const char* what;
    bool offsets, twoDimensional;
    int row;
    double rowValue;
    Entry entry;
    bool changed;
  } cases[] = {
      {"field at its reference value", true, false, 1, 0.0, {true, 0.0, false}, false},
      {"field moved off its reference value", true, false, 1, 0.0, {true, 0.5, false}, true},
      {"minus zero equals zero", true, false, 2, 0.0, {true, -0.0, false}, false},
      {"coordinate field at the shared coordinate", false, false, 2, 7.25, {true, 7.25, false}, false},
      {"coordinate field one step off", false, false, 2, 7.25, {true, std::nextafter(7.25, 8), false}, true},
      {"as is", false, false, 1, 0.0, {false, 0.0, true}, false},
      {"specify with the reference value still counts", false, false, 1, 0.0, {true, 0.0, true}, true},
      {"a field in offsets mode", true, false, 3, 0.0, {true, 0.0, false}, false},
      {"row 3 of a planar model", true, true, 3, 0.0, {true, 9.0, false}, false},
      {"row 2 of a planar model", true, true, 2, 0.0, {true, 9.0, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values v;
    v.offsetsMethod = c.offsets;
    v.twoDimensional = c.twoDimensional;
    // The case's row counts from 1, the array from 0.
    v.rowValue[c.row - 1] = c.rowValue;
    EXPECT_EQ(State(v).isRowChanged(c.row, c.entry), c.changed);
  }
}

// Nodes would fall on one point only in coordinates mode, when at least one row in use varies and
// every row in use is specified. One row left as is keeps the answer false, since the nodes may
// still differ there. In a planar model row 3 is left out of both tests.
TEST(NodeEditState, OverlapRule) {
  // The third member is left to its default because the overlap rule depends on which rows are
  // specified.
  const Entry value{true, 5.0}, asIs{false, 0.0};
  struct Case {
    const char* what;
    bool offsets, twoDimensional;
    bool varies[3];
    Entry entries[3];
    bool overlap;
  } cases[] = {
      {"nodes differ in coordinate 1, every row specified", false, false, {true, false, false}, {value, value, value}, true},
      {"row 1 as is", false, false, {true, false, false}, {asIs, value, value}, false},
      {"offsets never overlap", true, false, {true, true, true}, {value, value, value}, false},
      {"single node or nodes sharing every coordinate", false, false, {false, false, false}, {value, value, value}, false},
      {"planar: row 3 neither varies nor counts", false, true, {false, true, true}, {value, value, asIs}, true},
      {"planar: only row 3 varies", false, true, {false, false, true}, {value, value, value}, false},
      {"a shared row as is cannot be, but still ends the question", false, false, {false, true, false}, {value, value, asIs}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values v;
    v.offsetsMethod = c.offsets;
    v.twoDimensional = c.twoDimensional;
    for (int i = 0; i < 3; ++i) v.rowVaries[i] = c.varies[i];
    EXPECT_EQ(State(v).wouldOverlap(c.entries), c.overlap);
  }
}

std::string text(const omu_PrimTuple& t) { return t.ToText(); }

// Every value of two states, to tell that a reply left its state alone.
std::string all(const Values& v) {
  // Flags print as 0 or 1. Coordinates go through std::to_string, which gives six decimals, enough
  // for the whole and half values compared here, and which does show the sign of a negative zero.
  std::string out = std::to_string(v.offsetsMethod) + std::to_string(v.twoDimensional) + std::to_string(v.singleNode);
  for (int i = 0; i < 3; ++i)
    out += " " + std::to_string(v.rowVaries[i]) + " " + std::to_string(v.minCoord[i]) + " " +
           std::to_string(v.maxCoord[i]) + " " + std::to_string(v.rowValue[i]);
  return out + " " + std::to_string(v.csysType) + std::to_string(v.csysAvailable) + std::to_string(v.assemblyLevel) +
         std::to_string(v.projectionUnavailable);
}

TEST(NodeEditState, UntouchedRowsKeepEverythingInTwoAndThreeDimensions) {
  for (bool planar : {false, true}) {
    for (bool offsets : {true, false}) {
      SCOPED_TRACE(testing::Message() << (planar ? "planar" : "solid") << (offsets ? " offsets" : " coordinates"));
      Values v;
      v.twoDimensional = planar;
      v.offsetsMethod = offsets;
      // The reference values follow the method: 0 for each offset, and 1, 2, 3 for the
      // coordinates, so a row that lands in the wrong place is noticed.
      for (int i = 0; i < 3; ++i) v.rowValue[i] = offsets ? 0.0 : 1.0 + i;
      const State s(v);
      Entry entries[3];
      for (int i = 0; i < 3; ++i) entries[i] = {true, v.rowValue[i], false};
      // Starts as a default state and has to be filled completely by editReply, otherwise the
      // comparison with v at the end of the loop fails for the planar and coordinates passes.
      State moved;
      omu_PrimTuple reply = s.editReply(entries, 1, moved);
      omu_PrimTuple expected;
      expected.Put(0);
      for (int i = 0; i < 3; ++i) expected.Put(v.rowValue[i]);
      // All three rows are kept, 4 + 2 + 1, in a planar model too: row 3 is still sent with its
      // reference value and marked kept.
      expected.Put(7);
      expected.Put(offsets ? 1 : 0);
      // The second argument of editReply comes back as the last element of the reply.
      expected.Put(1);
      EXPECT_EQ(text(reply), text(expected));
      EXPECT_EQ(reply.Length(), 7);
      EXPECT_EQ(all(moved.values()), all(v));
    }
  }
}

TEST(NodeEditState, ReplyGivesTheStateAsMovedAndLeavesItsOwn) {
  // Offsets: the ranges move with the nodes and the sent value becomes the reference.
  Values v;
  for (int i = 0; i < 3; ++i) {
    v.minCoord[i] = MINS[i];
    v.maxCoord[i] = MAXS[i];
  }
  const State s(v);
  // Row 1 moves by 0.5 and row 3 by -1, while row 2 stays at its reference value 0.
  Entry offsets[3] = {{true, 0.5, false}, {true, 0.0, false}, {true, -1.0, false}};
  State moved;
  // The reply reads status, three values, kept mask, method and the passed flag. Only row 2 is
  // kept, so the mask is 2. ToText writes whole reals without a decimal point, so -1.0 appears as
  // -1.
  EXPECT_EQ(text(s.editReply(offsets, 0, moved)), "(0, 0.5, 0, -1, 2, 1, 0)");
  EXPECT_EQ(all(s.values()), all(v)) << "the state itself waits for the kernel";
  const Values& m = moved.values();
  // Both ends of a range shift by the same offset: row 1 goes from 1..4 to 1.5..4.5, row 3 from
  // 3..6 to 2..5.
  EXPECT_EQ(m.minCoord[0], 1.5);
  EXPECT_EQ(m.maxCoord[0], 4.5);
  EXPECT_EQ(m.rowValue[0], 0.5);
  EXPECT_EQ(m.minCoord[1], 2);
  EXPECT_EQ(m.minCoord[2], 2);
  EXPECT_EQ(m.maxCoord[2], 5);
  // The same entries on the moved state: now rows 1 and 3 are at their reference values.
  State again;
  // The values are still sent in full, but mask 7 says that no row moves, so repeating the same
  // entries does not shift the nodes twice.
  EXPECT_EQ(text(moved.editReply(offsets, 0, again)), "(0, 0.5, 0, -1, 7, 1, 0)");

  // Coordinates: a specified varying row becomes a shared coordinate.
  Values c;
  c.offsetsMethod = false;
  c.rowVaries[0] = true;
  c.minCoord[0] = 1;
  c.maxCoord[0] = 4;
  c.rowValue[1] = 2;
  c.rowValue[2] = 3;
  Entry coords[3] = {{true, 5.0, true}, {true, 2.0, false}, {true, 3.0, false}};
  // Row 1 is specified and flagged, so it counts as changed. Rows 2 and 3 match their references 2
  // and 3 and give mask 2 + 1 = 3. Setting every node to 5 collapses the range 1..4 to 5..5, so
  // the row no longer varies.
  EXPECT_EQ(text(State(c).editReply(coords, 1, moved)), "(0, 5, 2, 3, 3, 0, 1)");
  EXPECT_FALSE(moved.values().rowVaries[0]);
  EXPECT_EQ(moved.values().minCoord[0], 5);
  EXPECT_EQ(moved.values().maxCoord[0], 5);
  EXPECT_EQ(moved.values().rowValue[0], 5);
}

TEST(NodeEditState, ZeroIsKeptAndSentWithoutASign) {
  const double mins[3] = {-0.0, 1, -0.0}, maxs[3] = {-0.0, 1, 2};
  State s;
  ASSERT_EQ(s.loadProcedureData(dataTuple(0, 3, 0, mins, maxs, 1, 0, 0, 0, 0)), State::LOADED);
  // signbit is needed because -0.0 == 0.0 is true, so EXPECT_EQ could not tell the two apart.
  EXPECT_FALSE(std::signbit(s.values().minCoord[0]));
  EXPECT_FALSE(std::signbit(s.values().maxCoord[0]));
  EXPECT_FALSE(std::signbit(s.values().minCoord[2]));
  // Row 2 of the call is stored at index 1.
  s.setRowValue(2, -0.0);
  EXPECT_FALSE(std::signbit(s.values().rowValue[1]));
  // An offset of -0 on a coordinate of -0 would give -0.
  Values v;
  v.minCoord[0] = v.maxCoord[0] = -0.0;
  // The flag on row 1 makes it a change although its value equals the reference. That sends it
  // through the adding step, where -0 + -0 stays -0 in IEEE arithmetic.
  Entry entries[3] = {{true, -0.0, true}, {true, 0.0, false}, {true, 0.0, false}};
  State moved;
  // Row 1 is the changed one, so rows 2 and 3 give mask 3.
  EXPECT_EQ(text(State(v).editReply(entries, 0, moved)), "(0, 0, 0, 0, 3, 1, 0)");
  EXPECT_FALSE(std::signbit(moved.values().minCoord[0]));
  EXPECT_FALSE(std::signbit(moved.values().rowValue[0]));
}

TEST(NodeEditState, AsIsRowSendsItsReferenceValueMarkedKept) {
  Values v;
  v.offsetsMethod = false;
  v.rowVaries[0] = true;
  v.rowValue[1] = 2;
  v.rowValue[2] = 3;
  Entry entries[3] = {{false, 0.0, true}, {true, 6.0, false}, {true, 3.0, false}};
  State moved;
  // Row 1 is as is and row 3 equals its reference, so the mask is 4 + 1 = 5. Row 2 goes from 2 to
  // 6 and is the one row not marked kept.
  EXPECT_EQ(text(State(v).editReply(entries, 0, moved)), "(0, 0, 6, 3, 5, 0, 0)");
  // No common value was given for row 1, so its nodes still differ there.
  EXPECT_TRUE(moved.values().rowVaries[0]);
}

TEST(NodeEditState, SelectionRequestIsOneInteger) {
  EXPECT_EQ(text(State::selectionRequest()), "(1)");
}

TEST(NodeEditState, LabelsUseEightSignificantDigits) {
  struct Case {
    double value;
    const char* label;
  } cases[] = {
      {0.0, "0"},           {-0.0, "0"},         {1.0, "1"},          {-2.5, "-2.5"},           {0.1, "0.1"},
      {12345678, "12345678"}, {123456789, "1.2345679e+08"}, {1e-5, "1e-05"}, {0.000123456789, "0.00012345679"},
      {1.0e15, "1e+15"},    {1.0 / 3.0, "0.33333333"},
  };
  // 12345678 has eight digits and stays plain, while 123456789 needs nine and is rounded into
  // exponent form. At the small end 0.000123456789 stays plain and 1e-5 does not. Trailing zeros
  // are dropped, and negative zero must lose its sign.
  for (const Case& c : cases) EXPECT_STREQ(State::coordLabel(c.value).Text(), c.label) << c.value;
}

// The assembly flag only matters for kind 0, which is named after the assembly or the part. Kinds
// 1 to 3 have fixed names, and a kind outside 0 to 3 gives a null pointer that callers must test
// for.
TEST(NodeEditState, CoordinateSystemNames) {
  struct Case {
    int kind;
    bool assembly;
    const char* name;
  } cases[] = {
      {0, true, "Assembly CSYS"},    {0, false, "Part CSYS"},          {1, true, "Local cartesian"},
      {2, false, "Local cylindrical"}, {3, true, "Local spherical"},   {4, true, nullptr},
      {-1, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const char* name = State::csysName(c.kind, c.assembly);
    if (!c.name)
      EXPECT_EQ(name, nullptr);
    else
      EXPECT_STREQ(name, c.name);
  }
}

}  // namespace
