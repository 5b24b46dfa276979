// The thirteen values of both offset dialogs, built from widget states.
#include "offset/edtG_OffsetReply.h"

#include <gtest/gtest.h>

namespace {

// Builds the thirteen values of the solid and the shell dialog from plain widget states, with no
// window involved, and compares them with expected tuples. Each table row starts from base(), is
// changed by a small lambda through with(), and is paired with one expected tuple per dialog made
// by tuple(). The first test runs every row through both solid() and shell(). The second reads a
// single tuple back value by value, so that the type at each position is fixed as well as its
// content.
typedef edtG_OffsetReply::Widgets Widgets;

// Twelve parameters fill thirteen places, in the order the dialogs send them. A call such as
// tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "") reads as first side, thickness 2.5, three layers,
// no initial offset, no options and no name.
omu_PrimTuple tuple(int direction, double thickness, int layers, int offsetGiven, double offset, int constant,
                    int share, int deleteBase, int oneSet, int layerSets, int surfaces, const char* name) {
  omu_PrimTuple t('(', 13);
  t.Put(direction);
  t.Put(thickness);
  t.Put(layers);
  t.Put(offsetGiven);
  t.Put(offset);
  t.Put(constant);
  t.Put(share);
  t.Put(deleteBase);
  // The ninth value is 0 in every expected reply, so it has no parameter.
  t.Put(0);
  t.Put(oneSet);
  t.Put(layerSets);
  t.Put(surfaces);
  t.Put(cow_String(name));
  return t;
}

// Two expected tuples are kept because the dialogs differ in a few states: the surface options,
// and a thickness whose field is disabled.
struct ReplyRow {
  const char* what;
  Widgets w;
  omu_PrimTuple solid;
  omu_PrimTuple shell;
};

// Fields not set here keep the defaults of Widgets, and the rows lean on them: delete base shown,
// thickness, initial offset and share nodes enabled, surfaces disabled. The name is already
// "Skin", so a row expecting "" also proves that the name is held back when nothing is to be
// named.
Widgets base() {
  Widgets w;
  w.thickness = 2.5;
  w.layers = 3;
  w.name = "Skin";
  return w;
}

// A row whose two dialogs send the same values.
ReplyRow same(const char* what, Widgets w, omu_PrimTuple both) { return {what, w, both, both}; }

// The state is taken by value, so a change stays within its own row. The plain function pointer
// accepts only lambdas that capture nothing.
Widgets with(Widgets w, void (*change)(Widgets&)) {
  change(w);
  return w;
}

const ReplyRow replyRows[] = {
    same("defaults", base(), tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    same("second side", with(base(), [](Widgets& w) { w.direction = 1; }),
         tuple(1, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    same("Both, its disabled initial offset and share nodes sent as 0",
         with(base(),
              [](Widgets& w) {
                // The offset is ticked and holds 0.5, yet both its flag and its value must come
                // out as 0, because a disabled field does not count.
                w.direction = 2;
                w.initialOffsetEnabled = false;
                w.initialOffsetChecked = true;
                w.initialOffset = 0.5;
                w.shareNodesEnabled = false;
                w.shareNodesChecked = true;
              }),
         tuple(2, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    same("no direction: -1 whatever the radio box holds",
         with(base(),
              [](Widgets& w) {
                w.noDirection = true;
                w.direction = 2;
                w.shareNodesChecked = true;
              }),
         tuple(-1, 2.5, 3, 0, 0.0, 0, 1, 0, 0, 0, 0, "")),
    same("initial offset given",
         with(base(),
              [](Widgets& w) {
                w.initialOffsetChecked = true;
                w.initialOffset = -0.75;
              }),
         tuple(0, 2.5, 3, 1, -0.75, 0, 0, 0, 0, 0, 0, "")),
    same("initial offset value without its check button", with(base(), [](Widgets& w) { w.initialOffset = 4.0; }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    same("constant thickness counts while disabled, delete base while shown",
         with(base(),
              [](Widgets& w) {
                // Delete base is sent as 1 here and as 0 in the next row, where the same tick sits
                // on a hidden button.
                w.constantThickness = true;
                w.deleteBaseChecked = true;
              }),
         tuple(0, 2.5, 3, 0, 0.0, 1, 0, 1, 0, 0, 0, "")),
    same("delete base checked but hidden",
         with(base(),
              [](Widgets& w) {
                w.deleteBaseShown = false;
                w.deleteBaseChecked = true;
              }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    same("share nodes enabled and checked", with(base(), [](Widgets& w) { w.shareNodesChecked = true; }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 1, 0, 0, 0, 0, "")),
    same("one set", with(base(), [](Widgets& w) { w.createSet = true; }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 1, 0, 0, "Skin")),
    same("a set per layer",
         with(base(),
              [](Widgets& w) {
                // The two set flags exclude each other: with both buttons on, the single-set value
                // is 0 and the per-layer value is 1.
                w.createSet = true;
                w.layerSets = true;
              }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 1, 0, "Skin")),
    {"the disabled layer-set button left checked, with only the surfaces asked for",
     with(base(),
          [](Widgets& w) {
            // createSet stays off. The solid reply still counts the layer-set button and sends 1,
            // 1 and "Skin", while the shell reply drops all three.
            w.layerSets = true;
            w.createSurfacesEnabled = true;
            w.createSurfacesChecked = true;
          }),
     tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 1, 1, "Skin"), tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")},
    {"surfaces only",
     with(base(),
          [](Widgets& w) {
            w.createSurfacesEnabled = true;
            w.createSurfacesChecked = true;
          }),
     tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 1, "Skin"), tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")},
    same("surfaces checked but disabled ask for nothing",
         with(base(), [](Widgets& w) { w.createSurfacesChecked = true; }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 0, 0, 0, "")),
    {"the distance while its field is disabled",
     with(base(),
          [](Widgets& w) {
            // From the same state the solid reply sends 2.5 and the shell reply 0.0, since only
            // the shell reply looks at whether the field is enabled.
            w.thicknessEnabled = false;
            w.layers = 1;
          }),
     tuple(0, 2.5, 1, 0, 0.0, 0, 0, 0, 0, 0, 0, ""), tuple(0, 0.0, 1, 0, 0.0, 0, 0, 0, 0, 0, 0, "")},
    same("a name of format characters goes as it stands",
         with(base(),
              [](Widgets& w) {
                w.createSet = true;
                w.name = "%s%n";
              }),
         tuple(0, 2.5, 3, 0, 0.0, 0, 0, 0, 1, 0, 0, "%s%n")),
};

TEST(OffsetReply, BothDialogsBuildTheirThirteenValuesFromTheWidgets) {
  for (const ReplyRow& row : replyRows) {
    SCOPED_TRACE(row.what);
    omu_PrimTuple solid = edtG_OffsetReply::solid(row.w);
    omu_PrimTuple shell = edtG_OffsetReply::shell(row.w);
    EXPECT_EQ(solid.Length(), edtG_OffsetReply::VALUE_COUNT);
    // The texts are compared as well as the tuples, so that a failing row prints both lists of
    // values.
    EXPECT_EQ(solid.ToText(), row.solid.ToText());
    EXPECT_EQ(shell.ToText(), row.shell.ToText());
    EXPECT_TRUE(solid == row.solid);
    EXPECT_TRUE(shell == row.shell);
  }
}

// The kinds, in order, are those the procedure reads.
TEST(OffsetReply, ValuesHaveTheProceduresKinds) {
  omu_PrimTuple t = edtG_OffsetReply::solid(base());
  int i = 0;
  double d = 0;
  cow_String s;
  t.Begin("(");
  t.Get(i);
  t.Get(d);
  t.Get(i);
  t.Get(i);
  t.Get(d);
  // Seven integers in a row complete the twelve values before the name: direction, thickness,
  // layers, offset flag and offset come first.
  for (int k = 0; k < 7; ++k) t.Get(i);
  t.Get(s);
  // A fourteenth read has to throw, which shows that the name was the last value.
  EXPECT_THROW(t.Get(i), std::exception);
  t.End("");
}

}  // namespace
