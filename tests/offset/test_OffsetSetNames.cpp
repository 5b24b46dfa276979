// The default name and the taken-name check of the offset form, over the model's name lists.
#include "offset/edtG_OffsetSetNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Tests how a default name is chosen and how a typed name is found to be taken, with two string
// sets standing for the model's lists of sets and surfaces. Each row gives the lists, the default
// expected from them, and a probe name with its expected verdict. The lists reach the code under
// test only through two lookup lambdas, so no model is needed. The default and the check follow
// slightly different rules, and several rows exist to show where they part.
struct NamesRow {
  const char* what;
  std::set<std::string> sets;
  std::set<std::string> surfaces;
  const char* expectedDefault;
  const char* probe;  // a name typed by the user
  bool probeTaken;
};

// A number is skipped by the default if the name or its "-Layer-1" form is a set, or its
// "-TopSurf" form is a surface. With 1, 2 and 3 taken in these three ways the answer is 4, and a
// gap is filled first. The check also refuses a bare name found among the surfaces, which the
// default does not look at, so there "OffsetElements-1" is both offered and taken.
const NamesRow namesRows[] = {
    {"no lists at all", {}, {}, "OffsetElements-1", "OffsetElements-1", false},
    {"the set alone", {"OffsetElements-1"}, {}, "OffsetElements-2", "OffsetElements-1", true},
    {"the first layer's set alone", {"OffsetElements-1-Layer-1"}, {}, "OffsetElements-2", "OffsetElements-1", true},
    {"the top surface alone", {}, {"OffsetElements-1-TopSurf"}, "OffsetElements-2", "OffsetElements-1", true},
    {"another layer's set", {"OffsetElements-1-Layer-2"}, {}, "OffsetElements-1", "OffsetElements-1", false},
    {"another suffix", {"OffsetElements-1-Bottom", "OffsetElements-10"}, {}, "OffsetElements-1", "OffsetElements-1",
     false},
    {"the bare name as a surface", {}, {"OffsetElements-1"}, "OffsetElements-1", "OffsetElements-1", true},
    {"the bottom surface is not looked at", {}, {"OffsetElements-1-BottomSurf"}, "OffsetElements-1",
     "OffsetElements-1", false},
    {"the top suffix among the sets", {"Plate-TopSurf"}, {}, "OffsetElements-1", "Plate", false},
    {"the layer suffix among the surfaces", {}, {"Plate-Layer-1"}, "OffsetElements-1", "Plate", false},
    {"the layer suffix among the sets", {"Plate-Layer-1"}, {}, "OffsetElements-1", "Plate", true},
    {"the top suffix among the surfaces", {}, {"Plate-TopSurf"}, "OffsetElements-1", "Plate", true},
    {"the three kinds in a row", {"OffsetElements-1", "OffsetElements-2-Layer-1"}, {"OffsetElements-3-TopSurf"},
     "OffsetElements-4", "OffsetElements-3", true},
    {"a gap", {"OffsetElements-1", "OffsetElements-3"}, {}, "OffsetElements-2", "OffsetElements-2", false},
    {"letter case is the lists' matter", {"offsetelements-1"}, {}, "OffsetElements-1", "OFFSETELEMENTS-1", false},
    {"no number with leading zeros", {"OffsetElements-1"}, {"OffsetElements-02-TopSurf"}, "OffsetElements-2",
     "OffsetElements-02", true},
    {"the empty name", {""}, {}, "OffsetElements-1", "", true},
};

TEST(OffsetSetNames, DefaultAndCheckFollowTheirOwnRules) {
  for (const NamesRow& row : namesRows) {
    SCOPED_TRACE(row.what);
    // The lookup is an exact match, so letter case and leading zeros make different names.
    auto isSet = [&](const cow_String& n) { return row.sets.count(n.Str()) > 0; };
    auto isSurface = [&](const cow_String& n) { return row.surfaces.count(n.Str()) > 0; };
    EXPECT_EQ(edtG_OffsetSetNames::defaultName(isSet, isSurface), row.expectedDefault);
    EXPECT_EQ(edtG_OffsetSetNames::nameExists(row.probe, isSet, isSurface), row.probeTaken) << row.probe;
  }
}

TEST(OffsetSetNames, TheDefaultIsNeverTakenForTheDefaultsOwnRule) {
  std::set<std::string> sets{"OffsetElements-1", "OffsetElements-2-Layer-1"};
  std::set<std::string> surfaces{"OffsetElements-3-TopSurf"};
  // The sets are captured by reference, so names inserted in the loop below are seen by the next
  // lookup.
  auto isSet = [&](const cow_String& n) { return sets.count(n.Str()) > 0; };
  auto isSurface = [&](const cow_String& n) { return surfaces.count(n.Str()) > 0; };
  // Each commit of the default name takes it; the next default moves on.
  for (int round = 0; round < 5; ++round) {
    std::string name = edtG_OffsetSetNames::defaultName(isSet, isSurface);
    EXPECT_FALSE(edtG_OffsetSetNames::nameExists(name, isSet, isSurface)) << name;
    // The first layer's set alone is enough to take the name, without the bare name being in
    // either list.
    sets.insert(name + "-Layer-1");
    EXPECT_TRUE(edtG_OffsetSetNames::nameExists(name, isSet, isSurface)) << name;
  }
  // Numbers 1 to 3 are taken at the start and the five rounds take 4 to 8, which leaves 9.
  EXPECT_EQ(edtG_OffsetSetNames::defaultName(isSet, isSurface), "OffsetElements-9");
}

TEST(OffsetSetNames, MissingListsCountAsEmpty) {
  // Null lookups are valid arguments to both functions and act like lists that hold nothing.
  EXPECT_EQ(edtG_OffsetSetNames::defaultName(nullptr, nullptr), "OffsetElements-1");
  EXPECT_FALSE(edtG_OffsetSetNames::nameExists("OffsetElements-1", nullptr, nullptr));
}

TEST(OffsetSetNames, TheNumberTakesThePlaceOfTheToken) {
  EXPECT_EQ(edtG_OffsetSetNames::substitute("OffsetElements-$NUM-TopSurf", 12).Str(), "OffsetElements-12-TopSurf");
  // Numbers of six digits must come out whole, and a text without the token comes back unchanged.
  EXPECT_EQ(edtG_OffsetSetNames::substitute("OffsetElements-$NUM", 100000).Str(), "OffsetElements-100000");
  EXPECT_EQ(edtG_OffsetSetNames::substitute("no token", 3).Str(), "no token");
}

}  // namespace
