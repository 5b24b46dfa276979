#ifndef ZORK_OFFSETFACES_H
#define ZORK_OFFSETFACES_H

#include "zorK_ModelDatabase.h"

#include <string>
#include <vector>

class zorK_WholePartFaces;

// The faces an offset is built on, as a person chooses them in a part: the whole part (the
// first choice), an element set or a surface of the part, or faces picked in the 3D view. A
// face is a shell element, or a face of a solid element by its number in the table of shapes.
//
// The whole part is what lies open on it and carries no layers yet: its shells, and the outer
// faces of its solids (faces no other solid of the part has; a solid of no volume, a layer
// built of no thickness, has no outside), leaving out
//   - the faces the part's record says carry layers (Part::layered): the faces each offset was
//     built on, and those of its layers that lie towards them;
//   - a shell that lies on a face of a solid (the same corners, by label or by place): on its
//     own nodes it is the solid's skin, and the face is the solid's, whose outside is the
//     solid's outside; on other nodes at the same places (bodies that meet there without
//     sharing nodes, as a layer built on new nodes meets its base) the face goes too; and two
//     shells, or two faces of solids, that lie on each other, both;
// and of what is left its shells when there are any, else the faces of its solids. So a
// second offset of the whole part builds on the top of the first one's layers, never again on
// its base.
//
// A set of elements names its shells, or the outer faces of the part among its solids'; a
// surface names the faces it holds (a surface of whole elements, as a file gives it, is taken
// as a set of them). A choice of both shells and faces of solids is refused: the one kind has
// sides to choose from, the other faces out of its solid.
//
// Each is linear in the part: nodes at the same coordinates share a place, found in a table of
// places by their coordinates, and faces are compared by their corners in buckets by their
// smallest corner, each bucket (the few faces round one node) sorted.
class zorK_OffsetFaces {
public:
  typedef zorK_ModelDatabase::Face Face;
  typedef zorK_ModelDatabase::Part Part;

  enum Kind { WHOLE_PART, SET, SURFACE, PICKED };
  struct Choice {
    Kind kind = WHOLE_PART;
    std::string name;         // of the set or surface
    std::vector<Face> faces;  // picked
    bool operator==(const Choice& o) const { return kind == o.kind && name == o.name && faces == o.faces; }
  };

  // The faces a choice names in part, in the part's order of elements; false, with the reason
  // for the person (naming the part), when there are none or they cannot be offset together.
  // The whole part's faces are taken from kept when given (made again there when the part
  // changed since).
  static bool resolve(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why,
                      zorK_WholePartFaces* kept = nullptr);
  // The whole part's faces, in the part's order of elements; none when nothing is left.
  static void wholePart(const Part& part, std::vector<Face>& out);

  // The faces a person may pick in part: its shells, and the outer faces of its solids, each
  // with its corners (node labels, turning outwards for a face of a solid).
  struct Pickable {
    std::vector<Face> faces;
    std::vector<int> cornerStart{0};
    std::vector<int> corners;
  };
  static Pickable pickable(const Part& part);

  // The corners of the given faces of part, as pickable gives them; faces the part lacks are
  // left out.
  static Pickable cornersOf(const Part& part, const std::vector<Face>& faces);

  // The faces given by element labels: the shells among them, or, without shells, the outer
  // faces of the part among their solids' (what a selection of elements offsets from).
  static std::vector<Face> ofElements(const Part& part, const std::vector<int>& labels);

  // The faces as the log and the scripts write them: a shell by its element's label, a face of
  // a solid as ELEMENT:NUMBER; runs of labels with one face number as FIRST-LAST ("5-8 12:2");
  // after the first 20 runs only how many more. readFace reads one such item (no run).
  static std::string facesText(const std::vector<Face>& faces);
  static bool readFace(const std::string& text, Face& face);
  // The choice in words: "whole part", "set NAME", "surface NAME", "picked ..." (facesText).
  static std::string describe(const Choice& choice);

  // The faces after a pick: in place of the chosen ones (replace), added to them (each once) or
  // taken from them.
  enum Pick { REPLACE, ADD, REMOVE };
  static std::vector<Face> combine(const std::vector<Face>& chosen, const std::vector<Face>& picked, Pick how);

private:
  static bool resolveInto(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why,
                          zorK_WholePartFaces* kept);
};

#endif
