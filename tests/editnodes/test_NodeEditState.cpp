// The Edit Nodes decisions on plain state: loading, change detection, the overlap rule, the reply.
#include "editnodes/edtG_NodeEditState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

typedef edtG_NodeEditState State;
typedef State::RowEntry Entry;

// The procedure's data tuple; elements 4 to 9 are the ranges.
omu_PrimTuple dataTuple(int status, int coords, int mask, const double mins[3], const double maxs[3], int nodes,
                        int csys, int available, int assembly, int noProjection) {
  omu_PrimTuple t('(', 14);
  t.Put(status);
  t.Put(coords);
  t.Put(mask);
  for (int i = 0; i < 3; ++i) t.Put(mins[i]);
  for (int i = 0; i < 3; ++i) t.Put(maxs[i]);
  t.Put(nodes);
  t.Put(csys);
  t.Put(available);
  t.Put(assembly);
  t.Put(noProjection);
  return t;
}

const double MINS[3] = {1, 2, 3};
const double MAXS[3] = {4, 5, 6};

TEST(NodeEditState, LoadsEveryElementOfTheDataTuple) {
  State s;
  s.offsetsMethod = false;
  ASSERT_EQ(s.loadProcedureData(dataTuple(0, 3, 5, MINS, MAXS, 4, 2, 1, 1, 1)), State::LOADED);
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
    State s;
    ASSERT_EQ(s.loadProcedureData(dataTuple(0, c.coords, c.mask, MINS, MAXS, c.nodes, 0, 0, 0, 0)), State::LOADED);
    EXPECT_EQ(s.twoDimensional, c.twoDimensional);
    EXPECT_EQ(s.rowCount(), c.twoDimensional ? 2 : 3);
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
    std::function<omu_PrimTuple()> make;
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    ASSERT_EQ(s.loadProcedureData(dataTuple(0, 3, 1, MINS, MAXS, 4, 1, 0, 0, 0)), State::LOADED);
    State before = s;
    EXPECT_EQ(s.loadProcedureData(c.make()), c.result);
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

omu_PrimTuple summary(int length, bool stringAtEnd = false) {
  omu_PrimTuple t;
  const double values[] = {2, 3, -1, -2, -3, 1, 2, 3};
  for (int i = 0; i < length; ++i) {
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
    State s;
    s.csysType = 3;
    s.assemblyLevel = true;
    s.csysAvailable = true;
    EXPECT_EQ(s.loadNodeCoords(c.tuple), c.taken);
    EXPECT_EQ(s.twoDimensional, c.taken);
    EXPECT_EQ(s.rowVaries[0], false);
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
    bool offsets, twoDimensional, varies;
    int row;
    double rowValue;
    Entry entry;
    bool changed;
  } cases[] = {
      {"field at its reference value", true, false, false, 1, 0.0, {true, 0.0}, false},
      {"field moved off its reference value", true, false, false, 1, 0.0, {true, 0.5}, true},
      {"minus zero equals zero", true, false, false, 2, 0.0, {true, -0.0}, false},
      {"coordinate field at the shared coordinate", false, false, false, 2, 7.25, {true, 7.25}, false},
      {"coordinate field one step off", false, false, false, 2, 7.25, {true, std::nextafter(7.25, 8)}, true},
      {"as is", false, false, true, 1, 0.0, {false, 0.0}, false},
      {"specify with the reference value still counts", false, false, true, 1, 0.0, {true, 0.0}, true},
      {"varying row in offsets mode shows its field", true, false, true, 3, 0.0, {true, 0.0}, false},
      {"row 3 of a planar model", true, true, false, 3, 0.0, {true, 9.0}, false},
      {"row 2 of a planar model", true, true, false, 2, 0.0, {true, 9.0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    s.offsetsMethod = c.offsets;
    s.twoDimensional = c.twoDimensional;
    s.rowVaries[c.row - 1] = c.varies;
    s.rowValue[c.row - 1] = c.rowValue;
    EXPECT_EQ(s.isRowChanged(c.row, c.entry), c.changed);
  }
}

TEST(NodeEditState, OverlapRule) {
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
    State s;
    s.offsetsMethod = c.offsets;
    s.twoDimensional = c.twoDimensional;
    for (int i = 0; i < 3; ++i) s.rowVaries[i] = c.varies[i];
    EXPECT_EQ(s.wouldOverlap(c.entries), c.overlap);
  }
}

std::string text(const omu_PrimTuple& t) { return t.ToText(); }

TEST(NodeEditState, UntouchedRowsKeepEverythingInTwoAndThreeDimensions) {
  for (bool planar : {false, true}) {
    for (bool offsets : {true, false}) {
      SCOPED_TRACE(testing::Message() << (planar ? "planar" : "solid") << (offsets ? " offsets" : " coordinates"));
      State s;
      s.twoDimensional = planar;
      s.offsetsMethod = offsets;
      for (int i = 0; i < 3; ++i) s.rowValue[i] = offsets ? 0.0 : 1.0 + i;
      Entry entries[3];
      for (int i = 0; i < 3; ++i) entries[i] = {true, s.rowValue[i]};
      omu_PrimTuple reply = s.buildEditReply(entries, 1);
      omu_PrimTuple expected;
      expected.Put(0);
      for (int i = 0; i < 3; ++i) expected.Put(s.rowValue[i]);
      expected.Put(7);
      expected.Put(offsets ? 1 : 0);
      expected.Put(1);
      EXPECT_EQ(text(reply), text(expected));
      EXPECT_EQ(reply.Length(), 7);
    }
  }
}

TEST(NodeEditState, ReplyUpdatesTheShownStateAsIfMoved) {
  // Offsets: the ranges move with the nodes and the sent value becomes the reference.
  State s;
  for (int i = 0; i < 3; ++i) {
    s.minCoord[i] = MINS[i];
    s.maxCoord[i] = MAXS[i];
  }
  Entry offsets[3] = {{true, 0.5}, {true, 0.0}, {true, -1.0}};
  omu_PrimTuple reply = s.buildEditReply(offsets, 0);
  EXPECT_EQ(text(reply), "(0, 0.5, 0, -1, 2, 1, 0)");
  EXPECT_EQ(s.minCoord[0], 1.5);
  EXPECT_EQ(s.maxCoord[0], 4.5);
  EXPECT_EQ(s.minCoord[1], 2);
  EXPECT_EQ(s.minCoord[2], 2);
  EXPECT_EQ(s.maxCoord[2], 5);
  // The same entries again: now rows 1 and 3 are at their reference values.
  EXPECT_EQ(text(s.buildEditReply(offsets, 0)), "(0, 0.5, 0, -1, 7, 1, 0)");

  // Coordinates: a specified varying row becomes a shared coordinate.
  State c;
  c.offsetsMethod = false;
  c.rowVaries[0] = true;
  c.minCoord[0] = 1;
  c.maxCoord[0] = 4;
  c.rowValue[1] = 2;
  c.rowValue[2] = 3;
  Entry coords[3] = {{true, 5.0}, {true, 2.0}, {true, 3.0}};
  EXPECT_EQ(text(c.buildEditReply(coords, 1)), "(0, 5, 2, 3, 3, 0, 1)");
  EXPECT_FALSE(c.rowVaries[0]);
  EXPECT_EQ(c.minCoord[0], 5);
  EXPECT_EQ(c.maxCoord[0], 5);
  EXPECT_EQ(c.rowValue[0], 5);
}

TEST(NodeEditState, AsIsRowSendsItsReferenceValueMarkedKept) {
  State s;
  s.offsetsMethod = false;
  s.rowVaries[0] = true;
  s.rowValue[1] = 2;
  s.rowValue[2] = 3;
  Entry entries[3] = {{false, 0.0}, {true, 6.0}, {true, 3.0}};
  EXPECT_EQ(text(s.buildEditReply(entries, 0)), "(0, 0, 6, 3, 5, 0, 0)");
  EXPECT_TRUE(s.rowVaries[0]);
}

TEST(NodeEditState, SelectionRequestIsOneInteger) {
  EXPECT_EQ(text(State::selectionRequest()), "(1)");
}

TEST(NodeEditState, LabelsUseEightSignificantDigits) {
  struct Case {
    double value;
    const char* label;
  } cases[] = {
      {0.0, "0"},           {1.0, "1"},          {-2.5, "-2.5"},           {0.1, "0.1"},
      {12345678, "12345678"}, {123456789, "1.2345679e+08"}, {1e-5, "1e-05"}, {0.000123456789, "0.00012345679"},
      {1.0e15, "1e+15"},    {1.0 / 3.0, "0.33333333"},
  };
  for (const Case& c : cases) EXPECT_STREQ(State::coordLabel(c.value).Text(), c.label) << c.value;
}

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
