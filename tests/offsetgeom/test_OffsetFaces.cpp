// The faces an offset builds on: the whole part (what lies open on it and carries no layers),
// its sets and surfaces, picked faces; and a piece whose file holds an inner surface, offset
// from its outer one.
#include "GmshSurfaces.h"
#include "zorK_OffsetFaces.h"
#include "zorK_OffsetMesher.h"
#include "zorK_WholePartFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
typedef zorK_ModelDatabase::Part Part;
typedef zorK_ModelDatabase::Face Face;
typedef std::vector<Face> Faces;
typedef zorK_OffsetFaces::Choice Choice;

// The sample model's plate of 2 x 2 shells (labels 1 to 4, nodes 1 to 9) and its block (one
// hexahedron, label 1).
Part plate() { return *zorK_ModelDatabase::standard().findPart("Bracket", "Plate"); }
Part block() { return *zorK_ModelDatabase::standard().findPart("Bracket", "Block"); }

zorK_OffsetRequest layers(double thickness, int count) {
  zorK_OffsetRequest r;
  r.thickness = thickness;
  r.layers = count;
  r.direction = -1;
  return r;
}

void offset(Part& part, const zorK_OffsetRequest& r, bool solid) {
  std::vector<std::string> lines;
  std::string why;
  Faces faces;
  ASSERT_TRUE(zorK_OffsetFaces::resolve(part, Choice(), faces, why)) << why;
  ASSERT_TRUE(zorK_OffsetMesher::build(part, faces, r, solid, lines, why)) << why;
}

Faces whole(const Part& part, std::string* why = nullptr) {
  Faces faces;
  std::string reason;
  if (!zorK_OffsetFaces::resolve(part, Choice(), faces, reason) && why) *why = reason;
  return faces;
}

Faces labelsOf(std::initializer_list<int> shells) {
  Faces out;
  for (int l : shells) out.push_back({l, 0});
  return out;
}

// What the whole part is after what was done to it: never the faces layers stand on, never a
// face another lies on.
TEST(OffsetFaces, TheWholePartIsWhatLiesOpenAndCarriesNoLayers) {
  struct Case {
    const char* what;
    std::function<Part()> part;
    Faces faces;
  };
  const Case cases[] = {
      {"the plate: its shells", [] { return plate(); }, labelsOf({1, 2, 3, 4})},
      {"the block: its six faces", [] { return block(); }, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}},
      {"a solid layer on the plate: its top (face 2) and sides, not its bottom or the shells under it",
       [] {
         Part p = plate();
         offset(p, layers(1, 1), true);
         return p;
       },
       {{5, 2}, {5, 3}, {5, 6}, {6, 2}, {6, 3}, {6, 4}, {7, 2}, {7, 5}, {7, 6}, {8, 2}, {8, 4}, {8, 5}}},
      {"two shell layers on the plate: the last one",
       [] {
         Part p = plate();
         offset(p, layers(1, 2), false);
         return p;
       },
       labelsOf({9, 10, 11, 12})},
      {"the same again: the last of those",
       [] {
         Part p = plate();
         offset(p, layers(1, 2), false);
         offset(p, layers(1, 2), false);
         return p;
       },
       labelsOf({17, 18, 19, 20})},
      {"a layer grown round the block, on new nodes: its outside only (the block's faces lie on its inside)",
       [] {
         Part p = block();
         offset(p, layers(1, 1), true);
         p.layered.clear();  // as a file gives it: by the places of the nodes alone
         return p;
       },
       {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
      {"a shell lying on the block's top: the block's faces, the shell is one of them",
       [] {
         Part p = block();
         p.elements.add(2, "Shell4", {5, 6, 7, 8});
         return p;
       },
       {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}},
      {"two shells on the same nodes and a third: the third",
       [] {
         Part p = plate();
         p.elements.add(5, "Shell4", {2, 3, 6, 5});
         return p;
       },
       labelsOf({1, 3, 4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(whole(c.part()), c.faces);
  }
  // Everything carries layers: nothing is left, and the person is told to choose.
  Part p = plate();
  for (const Face& f : labelsOf({1, 2, 3, 4})) p.layered.push_back(f);
  std::string why;
  EXPECT_TRUE(whole(p, &why).empty());
  EXPECT_EQ(why,
            "Nothing of Plate is left to offset from: each of its faces carries layers or lies on another. Choose the "
            "faces to offset in the offset panel.");
}

TEST(OffsetFaces, SetsSurfacesAndPickedFacesNameTheirFacesOrAreRefused) {
  Part p = plate();
  offset(p, layers(1, 1), true);  // hexahedra 5 to 8 on shells 1 to 4
  p.elementSets.push_back({"Bricks", {5, 6}, ""});
  p.elementSets.push_back({"Mixed", {1, 5}, ""});
  p.elementSets.push_back({"Nodes", {}, ""});
  p.surfaces.push_back({"Tops", {5, 6}, "", {2, 2}});
  p.surfaces.push_back({"Whole", {7}, ""});
  p.surfaces.push_back({"Odd", {5}, "", {9}});
  p.surfaces.push_back({"Shells", {1, 2}, "", {1, 2}});  // a file's surface may give shells a side
  struct Case {
    Choice choice;
    Faces faces;
    const char* why;
  };
  auto choice = [](zorK_OffsetFaces::Kind kind, const std::string& name, Faces picked = {}) {
    Choice c;
    c.kind = kind;
    c.name = name;
    c.faces = std::move(picked);
    return c;
  };
  const Case cases[] = {
      {choice(zorK_OffsetFaces::SET, "All-Shells"), labelsOf({1, 2, 3, 4}), ""},
      {choice(zorK_OffsetFaces::SET, "Bricks"), {{5, 2}, {5, 3}, {5, 6}, {6, 2}, {6, 3}, {6, 4}}, ""},
      {choice(zorK_OffsetFaces::SET, "Mixed"), {},
       "The faces of the set Mixed are shells and faces of solids at once: choose faces of one kind."},
      {choice(zorK_OffsetFaces::SET, "Nodes"), {},
       "The set Nodes of Plate holds no shell and no solid with an outer face to offset from."},
      {choice(zorK_OffsetFaces::SET, "Gone"), {}, "Plate has no set Gone."},
      {choice(zorK_OffsetFaces::SURFACE, "OffsetElements-1-TopSurf"), {}, "Plate has no surface OffsetElements-1-TopSurf."},
      {choice(zorK_OffsetFaces::SURFACE, "Tops"), {{5, 2}, {6, 2}}, ""},
      {choice(zorK_OffsetFaces::SURFACE, "Whole"), {{7, 2}, {7, 5}, {7, 6}}, ""},
      {choice(zorK_OffsetFaces::SURFACE, "Odd"), {}, "The surface Odd names face 9 of element 5, which is a solid of 6 faces."},
      {choice(zorK_OffsetFaces::SURFACE, "Shells"), labelsOf({1, 2}), ""},
      {choice(zorK_OffsetFaces::PICKED, "", {{8, 2}, {7, 2}, {8, 2}}), {{7, 2}, {8, 2}}, ""},
      {choice(zorK_OffsetFaces::PICKED, "", {{3, 0}, {8, 2}}), {},
       "The faces of the faces picked are shells and faces of solids at once: choose faces of one kind."},
      {choice(zorK_OffsetFaces::PICKED, "", {{99, 0}}), {}, "The faces picked names element 99, which Plate does not have."},
      {choice(zorK_OffsetFaces::PICKED, "", {}), {}, "No faces of Plate are picked."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zorK_OffsetFaces::describe(c.choice));
    Faces faces;
    std::string why;
    EXPECT_EQ(zorK_OffsetFaces::resolve(p, c.choice, faces, why), !*c.why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(faces, c.faces);
  }
}

TEST(OffsetFaces, FacesAreWrittenAsRunsAndReadBack) {
  EXPECT_EQ(zorK_OffsetFaces::facesText({{5, 0}, {6, 0}, {7, 0}, {9, 0}, {31, 2}, {32, 2}, {33, 1}}), "5-7 9 31-32:2 33:1");
  EXPECT_EQ(zorK_OffsetFaces::facesText({}), "(none)");
  Faces many;
  for (int i = 0; i < 30; ++i) many.push_back({2 * i, 0});
  EXPECT_EQ(zorK_OffsetFaces::facesText(many).substr(0, 9), "0 2 4 6 8");
  EXPECT_NE(zorK_OffsetFaces::facesText(many).find(" and 10 more"), std::string::npos) << "20 runs, then a count";
  const struct {
    const char* text;
    bool ok;
    Face face;
  } rows[] = {{"12", true, {12, 0}}, {"12:3", true, {12, 3}}, {"12:0", false, {}}, {"12:", false, {}},
              {":3", false, {}},    {"-4", false, {}},      {"1x", false, {}},   {"1234567890", false, {}}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    Face f{-1, -1};
    EXPECT_EQ(zorK_OffsetFaces::readFace(r.text, f), r.ok);
    if (r.ok) {
      EXPECT_EQ(f, r.face);
    }
  }
  using F = zorK_OffsetFaces;
  EXPECT_EQ(F::combine({{1, 0}, {2, 0}}, {{3, 0}, {3, 0}}, F::REPLACE), labelsOf({3}));
  EXPECT_EQ(F::combine({{1, 0}, {2, 0}}, {{2, 0}, {4, 1}}, F::ADD), (Faces{{1, 0}, {2, 0}, {4, 1}}));
  EXPECT_EQ(F::combine({{1, 0}, {4, 1}}, {{4, 1}, {4, 2}}, F::REMOVE), labelsOf({1}));
}

// The whole part's faces kept from one offset to the next are those made afresh after any change
// of what they stand on, each change one that changes them (faces kept from before would fail);
// kept again while the part stays, or comes back, as it was.
TEST(OffsetFaces, TheWholePartKeptIsMadeAgainAfterEveryChange) {
  // The plate with a fifth shell on nodes of its own, three of them on the places of nodes 1, 2
  // and 5, the fourth above node 4.
  auto withLoose = [] {
    Part p = plate();
    p.nodes.push_back({10, 0, 0, 0});
    p.nodes.push_back({11, 5, 0, 0});
    p.nodes.push_back({12, 5, 5, 0});
    p.nodes.push_back({13, 0, 5, 1});
    p.elements.add(5, "Shell4", {10, 11, 12, 13});
    return p;
  };
  struct Case {
    const char* what;
    std::function<Part()> part;
    std::function<void(Part&)> change;
  };
  const Case cases[] = {
      {"a shell added on another's nodes", plate,
       [](Part& p) {
         p.elements.add(5, "Shell4", {2, 3, 6, 5});
       }},
      {"a shell's nodes changed to another's", plate,
       [](Part& p) {
         int* nodes = p.elements.nodesToChange(1);
         const int first[] = {1, 2, 5, 4};
         std::copy(first, first + 4, nodes);
       }},
      {"one coordinate of one node: the loose shell now lies on shell 1", withLoose,
       [](Part& p) { p.nodes[12].z = 0; }},
      {"a shell no shell any more", plate, [](Part& p) { p.elements.setType(0, zorK_ElementType("Plane4")); }},
      {"a shell taken out", plate, [](Part& p) { p.elements.truncate(3); }},
      {"a face now carries layers", plate,
       [](Part& p) {
         p.layered.push_back({2, 0});
       }},
      {"a solid layer built", plate, [](Part& p) { offset(p, layers(1, 1), true); }},
      {"the record of faces with layers forgotten: every shell layer is offered",
       [] {
         Part p = plate();
         offset(p, layers(1, 2), false);
         return p;
       },
       [](Part& p) { p.layered.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zorK_WholePartFaces kept;
    Part part = c.part();
    const Faces before = kept.of(part);
    EXPECT_FALSE(kept.reused());
    EXPECT_EQ(before, whole(part));
    EXPECT_EQ(kept.of(part), before);
    EXPECT_TRUE(kept.reused()) << "the part as it was";

    const Part was = part;
    c.change(part);
    const Faces fresh = whole(part);
    ASSERT_NE(fresh, before) << "a change the faces follow";
    EXPECT_EQ(kept.of(part), fresh);
    EXPECT_FALSE(kept.reused());

    // Back as it was (an undo): the faces of then, made again only when the part is not.
    part = was;
    EXPECT_EQ(kept.of(part), before);
    EXPECT_FALSE(kept.reused()) << "kept are those of the change";
    Part changed = was;
    c.change(changed);
    EXPECT_EQ(kept.of(part), before);
    EXPECT_TRUE(kept.reused()) << "a change made and undone between two offsets";
  }
}

// The piece's file holds every surface of the two boxes, the one between them too. Its shells
// together have edges of three faces (where the inner face meets the outer ones): they cannot
// be offset, as every shell of the part was offset before. The whole part takes the outside of
// its tetrahedra; without them, the person chooses the outer surface.
TEST(OffsetFaces, APieceWithAnInnerSurfaceIsOffsetFromItsOuterOne) {
  for (bool volumes : {true, false}) {
    SCOPED_TRACE(volumes ? "with its tetrahedra" : "its surfaces only");
    Part piece = GmshSurfaces::pieceWithInnerSurface(0.5, volumes);
    const std::vector<int>& outer = piece.elementSets[0].labels;
    ASSERT_FALSE(outer.empty());
    ASSERT_FALSE(piece.elementSets[1].labels.empty());
    zorK_OffsetMesher::Selection selection;
    std::string why;
    EXPECT_FALSE(zorK_OffsetMesher::select(piece, zorK_OffsetMesher::shellLabels(piece), 30, selection, why));
    EXPECT_NE(why.find("is shared by more than two faces"), std::string::npos) << why;
    EXPECT_NE(why.find("(element "), std::string::npos) << "named by labels: " << why;

    Faces faces;
    why.clear();
    const bool taken = zorK_OffsetFaces::resolve(piece, Choice(), faces, why);
    ASSERT_TRUE(taken) << why;
    if (volumes) {
      // The outer faces of the tetrahedra, as many as the outer triangles, facing out.
      EXPECT_EQ(faces.size(), outer.size());
      for (const Face& f : faces) ASSERT_GT(f.number, 0);
      ASSERT_TRUE(zorK_OffsetMesher::select(piece, faces, 30, selection, why)) << why;
      EXPECT_TRUE(selection.normals.noDirection);
    } else {
      EXPECT_FALSE(zorK_OffsetMesher::select(piece, faces, 30, selection, why)) << "every shell, the inner one too";
    }
    Choice chosen;
    chosen.kind = zorK_OffsetFaces::SET;
    chosen.name = "Outer";
    ASSERT_TRUE(zorK_OffsetFaces::resolve(piece, chosen, faces, why)) << why;
    EXPECT_EQ(faces.size(), outer.size());
    std::vector<std::string> lines;
    zorK_OffsetRequest r = layers(0.05, 1);
    r.direction = 0;
    r.constantThickness = true;
    ASSERT_TRUE(zorK_OffsetMesher::build(piece, faces, r, true, lines, why)) << why;
    EXPECT_EQ(lines.front().rfind("offset Piece: 1 solid layer, " + std::to_string(outer.size()) + " elements, ", 0), 0u)
        << lines.front();
  }
}
}  // namespace
