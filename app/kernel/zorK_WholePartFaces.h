#ifndef ZORK_WHOLEPARTFACES_H
#define ZORK_WHOLEPARTFACES_H

#include "zorK_ModelDatabase.h"

#include <array>
#include <cstdint>
#include <vector>

// The faces the whole part offers to offset (zorK_OffsetFaces::WHOLE_PART), kept from one offset
// to the next and made again only when what they are made of changed: the part's nodes (labels
// and coordinates), its elements (labels, types, nodes) or its record of the faces that carry
// layers. What they were made of is kept as a digest of those arrays, read in one pass at a
// small part of the cost of the faces, whatever changed the part and however (a step, its undo
// or redo, a file, a fixture): an undo that puts the part back as it was finds them again.
//
// The digest keeps four independent lanes of 64 bits and the arrays' sizes. Each lane takes
// every fourth word of the arrays through a step that is one to one in the word and in the
// lane: a change of one word always changes the digest; changes of many words leave it as it
// was with a chance of about one in 2^64.
class zorK_WholePartFaces {
public:
  typedef zorK_ModelDatabase::Part Part;
  typedef zorK_ModelDatabase::Face Face;
  typedef std::array<std::uint64_t, 6> Digest;

  // The whole part's faces of part, in its order of elements; none when nothing of it is left
  // to offset. The reference holds until the next call.
  const std::vector<Face>& of(const Part& part);
  // Whether the last call found them kept.
  bool reused() const { return wasKept; }
  // Forgets them (and the memory they hold).
  void clear();

  static Digest digestOf(const Part& part);

private:
  bool known = false, wasKept = false;
  Digest digest{};
  std::vector<Face> faces;
};

#endif
