// The offset dialogs' decisions: name errors, value errors in their order, and the notes.
#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetFlags.h"

#include "values/omu_PrimTuple.h"

#include <gtest/gtest.h>

namespace {

typedef edtG_OffsetEntry E;
// An entry has three states, and the tables need all of them: left empty, holding text that is no
// number, or holding a number. The first two lead to different messages.
const E EMPTY = E::empty();
const E BAD = E::unreadable();
E n(double v) { return E::number(v); }

struct NameRow {
  edtG_OffsetChecks::Kind kind;
  bool wanted, layerSets;
  const char* name;
  const char* expected;
};

// An unwanted name gives no error, whatever it is. For an empty name layerSets chooses between
// "name" and "name prefix"; for a taken one the kind chooses the wording, since only the solid
// text speaks of surfaces. The name "%s%n" must come back letter for letter and not be read as a
// format.
TEST(OffsetChecks, NameErrors) {
  const NameRow rows[] = {
      {edtG_OffsetChecks::SOLID, false, false, "", ""},
      {edtG_OffsetChecks::SOLID, true, false, "", "A set name must be entered."},
      {edtG_OffsetChecks::SOLID, true, true, "", "A set name prefix must be entered."},
      {edtG_OffsetChecks::SHELL, true, false, "", "A set name must be entered."},
      {edtG_OffsetChecks::SHELL, true, true, "", "A set name prefix must be entered."},
      {edtG_OffsetChecks::SOLID, true, false, "Free", ""},
      {edtG_OffsetChecks::SOLID, true, true, "Taken", "\"Taken\" already exists as a set/surface name or name prefix."},
      {edtG_OffsetChecks::SHELL, true, false, "Taken", "\"Taken\" already exists as a set name or set name prefix."},
      {edtG_OffsetChecks::SOLID, true, false, "%s%n", "\"%s%n\" already exists as a set/surface name or name prefix."},
      {edtG_OffsetChecks::SHELL, true, false, " Taken", ""},  // no trimming
      {edtG_OffsetChecks::SOLID, false, false, "Taken", ""},
  };
  // Stands in for the lookup of existing names, so the test needs no model.
  auto taken = [](const std::string& name) { return name == "Taken" || name == "%s%n"; };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(edtG_OffsetChecks::nameError(row.kind, row.wanted, row.layerSets, row.name, taken).Str(), row.expected);
  }
}

TEST(OffsetChecks, TheTakenCheckIsNotAskedForAnEmptyOrUnwantedName) {
  int asked = 0;
  // Counts each call and answers true, so a stray question would show in the count.
  auto taken = [&](const std::string&) { return ++asked, true; };
  edtG_OffsetChecks::nameError(edtG_OffsetChecks::SOLID, true, false, "", taken);
  edtG_OffsetChecks::nameError(edtG_OffsetChecks::SHELL, false, false, "X", taken);
  EXPECT_EQ(asked, 0);
}

struct SolidRow {
  E thickness, layers;
  bool offsetOn;
  E offset;
  const char* expected;
};

// The checks go thickness, layers, offset, and the first error wins. Most rows leave later entries
// bad as well, so a check made too early would give the wrong text. Zero thickness is allowed but
// zero layers are not, and -1e-300 shows that there is no tolerance below zero. The offset counts
// only when it is switched on, and it may be negative.
TEST(OffsetChecks, SolidValueErrorsInTheirOrder) {
  const SolidRow rows[] = {
      {BAD, EMPTY, true, BAD, "The total thickness entry is invalid."},
      {EMPTY, EMPTY, true, BAD, "The total thickness must be specified."},
      {n(-1), EMPTY, true, BAD, "The total thickness cannot be negative."},
      {n(-1e-300), n(1), false, EMPTY, "The total thickness cannot be negative."},
      {n(0), EMPTY, true, BAD, "The number of layers must be specified."},
      {n(0), BAD, true, BAD, "The number of layers entry is invalid."},
      {n(0), n(0), true, BAD, "The number of layers must be greater than zero."},
      {n(0), n(-2), false, EMPTY, "The number of layers must be greater than zero."},
      {n(0), n(1), true, BAD, "The initial offset entry is invalid."},
      {n(0), n(1), true, EMPTY, "The initial offset must be specified."},
      {n(0), n(1), false, BAD, ""},
      {n(0), n(1), true, n(0), ""},
      {n(2.5), n(4), true, n(-3), ""},
  };
  for (const SolidRow& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(edtG_OffsetChecks::solidValueError(row.thickness, row.layers, row.offsetOn, row.offset).Str(),
              row.expected);
  }
}

struct ShellRow {
  E layers, distance;
  bool offsetOn;
  E offset;
  const char* expected;
};

// Here the layers come first, because they decide whether the distance matters: with one layer a
// bad distance is passed over and the bad offset is reported instead. From two layers on the
// distance must be given and may be 0 but not negative. The offset is checked last, and only when
// switched on.
TEST(OffsetChecks, ShellValueErrorsInTheirOrder) {
  const ShellRow rows[] = {
      {EMPTY, BAD, true, BAD, "The number of layers must be specified."},
      {BAD, BAD, true, BAD, "The number of layers entry is invalid."},
      {n(0), BAD, true, BAD, "The number of layers must be greater than zero."},
      {n(-3), BAD, true, BAD, "The number of layers must be greater than zero."},
      {n(1), BAD, true, BAD, "The initial offset entry is invalid."},  // one layer: no distance
      {n(1), EMPTY, false, EMPTY, ""},
      {n(2), BAD, true, BAD, "The distance between layers entry is invalid."},
      {n(2), EMPTY, true, BAD, "The distance between layers must be specified."},
      {n(2), n(-0.5), true, BAD, "The distance between layers cannot be negative."},
      {n(2), n(0), true, BAD, "The initial offset entry is invalid."},
      {n(2), n(0), true, EMPTY, "The initial offset must be specified."},
      {n(2), n(0), false, BAD, ""},
      {n(5), n(1.5), true, n(0.25), ""},
  };
  for (const ShellRow& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(edtG_OffsetChecks::shellValueError(row.layers, row.distance, row.offsetOn, row.offset).Str(),
              row.expected);
  }
}

// The columns after the thickness follow the argument order of solidNote; a swapped pair of
// booleans would still compile.
struct NoteRow {
  double t;
  bool surfacesEnabled, surfacesChecked, zeroAccepted, sharp, sharpAccepted, constant;
  edtG_OffsetChecks::Note expected;
};

// Thickness counts as zero below 1e-5, so 0.99e-5 gives the zero note and 1e-5 itself does not.
// That note needs the surfaces option enabled, unchecked and not yet accepted. Otherwise the
// sharp-edge note is due for any thickness above 0, unless it was accepted or the constant flag is
// set. So 0.5e-5 with the zero note accepted goes on to the sharp-edge note, while exactly 0 gives
// none.
TEST(OffsetChecks, SolidNotes) {
  const edtG_OffsetChecks::Note NONE = edtG_OffsetChecks::NO_NOTE, ZERO = edtG_OffsetChecks::ZERO_THICKNESS_NOTE,
                                SHARP = edtG_OffsetChecks::SHARP_EDGES_NOTE;
  const NoteRow rows[] = {
      {0.0, true, false, false, false, false, false, ZERO},
      {0.99e-5, true, false, false, true, false, false, ZERO},  // zero thickness first
      {1e-5, true, false, false, false, false, false, NONE},
      {1e-5, true, false, false, true, false, false, SHARP},
      {0.0, true, true, false, true, false, false, NONE},   // surfaces asked for; 0 is no sharp-edge case
      {0.0, false, false, false, false, false, false, NONE},  // surfaces option disabled
      {0.0, true, false, true, false, false, false, NONE},
      {2.0, true, false, false, true, false, false, SHARP},
      {2.0, true, false, false, true, true, false, NONE},
      {2.0, true, false, false, true, false, true, NONE},
      {2.0, true, false, false, false, false, false, NONE},
      {0.5e-5, true, false, true, true, false, false, SHARP},  // accepted zero, then sharp edges above 0
  };
  for (const NoteRow& row : rows) {
    SCOPED_TRACE(row.t);
    EXPECT_EQ(edtG_OffsetChecks::solidNote(row.t, row.surfacesEnabled, row.surfacesChecked, row.zeroAccepted,
                                           row.sharp, row.sharpAccepted, row.constant),
              row.expected);
  }
}

// The first call is the one combination that warns; each of the others changes one argument, or
// the sign of the offset, and must not. The limit is strict: 0.0 does not warn.
TEST(OffsetChecks, ShellWarnsOnlyForAPositiveTotalOffset) {
  EXPECT_TRUE(edtG_OffsetChecks::shellWarns(0.1, true, false, false));
  EXPECT_FALSE(edtG_OffsetChecks::shellWarns(0.0, true, false, false));
  EXPECT_FALSE(edtG_OffsetChecks::shellWarns(-1.0, true, false, false));
  EXPECT_FALSE(edtG_OffsetChecks::shellWarns(0.1, false, false, false));
  EXPECT_FALSE(edtG_OffsetChecks::shellWarns(0.1, true, true, false));
  EXPECT_FALSE(edtG_OffsetChecks::shellWarns(0.1, true, false, true));
}

// Builds tuples with values of chosen types, to show that the reader goes by type and not by
// truth: the integer 1 and the text "True" must both be refused where a boolean is expected.
omu_PrimTuple flags(std::initializer_list<int> kinds) {
  // 0 false, 1 true, 2 an integer, 3 a string
  omu_PrimTuple t('(');
  for (int k : kinds) {
    if (k < 2) t.Put(k == 1);
    if (k == 2) t.Put(1);
    if (k == 3) t.Put("True");
  }
  return t;
}

// Only a number off 0 by more than 1e-8 keeps the base's nodes apart.
TEST(OffsetChecks, AnInitialOffsetIsNonZeroBeyondTheTolerance) {
  // The limit itself still counts as zero: 1e-8 does not pass and 1.5e-8 does, with the same rule
  // below zero. An empty or unreadable entry counts as no offset.
  const struct {
    E offset;
    bool nonZero;
  } rows[] = {
      {n(0), false},     {n(-0.0), false}, {n(1e-8), false}, {n(-1e-8), false}, {n(1.5e-8), true},
      {n(-2e-8), true},  {n(4), true},     {EMPTY, false},   {BAD, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.offset.value);
    EXPECT_EQ(edtG_OffsetChecks::nonZeroOffset(row.offset), row.nonZero);
  }
}

// Fewer than three values, or one of the first three of another type, makes the read fail. A
// fourth value is not looked at, even when it is an integer.
TEST(OffsetFlags, ReadsThreeBooleansOrNothing) {
  struct Row {
    omu_PrimTuple data;
    bool ok;
    bool solid, noDirection, sharp;
  } rows[] = {
      {flags({1, 0, 0}), true, true, false, false},
      {flags({0, 1, 1}), true, false, true, true},
      {flags({0, 0, 1, 2}), true, false, false, true},  // more values: the first three count
      {flags({}), false, true, true, true},
      {flags({0}), false, true, true, true},
      {flags({0, 1}), false, true, true, true},
      {flags({2, 0, 0}), false, true, true, true},
      {flags({0, 3, 0}), false, true, true, true},
      {flags({0, 0, 2}), false, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.data.ToText());
    edtG_OffsetFlags out;
    // All three start as true, so the failing rows expect true throughout. A reader that stored
    // the first flags before meeting a bad one would be caught by {0, 0, 2}, which would leave
    // false behind.
    out.solid = out.noDirection = out.hasSharpEdges = true;  // unchanged on failure
    std::string why;
    EXPECT_EQ(edtG_OffsetFlags::read(row.data, out, why), row.ok);
    EXPECT_EQ(out.solid, row.solid);
    EXPECT_EQ(out.noDirection, row.noDirection);
    EXPECT_EQ(out.hasSharpEdges, row.sharp);
    // A reason is given exactly when the read fails.
    EXPECT_EQ(why.empty(), row.ok) << why;
  }
}

}  // namespace
