#ifndef ZORG_DRAWNFACES_H
#define ZORG_DRAWNFACES_H

#include "zorK_ElementShape.h"

#include <array>
#include <cstddef>
#include <vector>

// The faces the 3D view draws of a part's mesh, by node index: every face of a shell (an
// element of dimension 2), and the outer faces of its solids. A face two solids have lies
// inside and is not drawn; a solid's face a shell lies on (the same corners) is drawn as that
// shell, which counts the solids under it. (Of three or more solids on one face, which is no
// mesh, the faces are as the elements came.)
//
// Faces of three and of four corners are kept in two pools of slots, each slot its triangles
// (corners 0 1 2, then 0 2 3), its border (corner to corner) and the links of its corners:
// each node knows the slots it is a corner of, so a face is found by its corners, and a
// node's normal is made again from its own faces, without a pass over the part. A batch of
// elements comes or goes in time linear in the batch and the faces round its nodes; slots go
// by moving the last slot of their pool into their place.
class zorG_DrawnFaces {
public:
  // An element as the faces see it: its shape and its nodes by index (-1 for a node the part
  // lacks: such an element is not drawn).
  struct Element {
    const zorK_ElementShape::Shape* shape;
    const int* nodes;
    int count;
  };
  // The pool of a face of corners corners.
  static int poolOf(int corners) { return corners == 4 ? 1 : 0; }

  // No faces, nodes nodes.
  void clear(size_t nodes);
  // Nodes come at the end or go from it; those that go are corners of no face.
  void resizeNodes(size_t nodes);
  size_t nodeCount() const { return head.size(); }
  // What its arrays hold, in bytes (their capacity).
  size_t bytes() const;

  // Adds elements' faces by the rules above.
  void add(const std::vector<Element>& elements);
  // Takes away the faces of elements added before; false, with the faces not all as a new
  // batch of the rest would give them, when a shell goes that hid a solid's face whose corners
  // no element of the batch gives (then the faces are to be made anew).
  bool remove(const std::vector<Element>& elements);

  // The pools' arrays (pool 0 triangles, 1 quadrilaterals): triangle corners, 3 or 6 per
  // slot; border, 6 or 8 per slot (node index pairs).
  const std::vector<unsigned>& triangles(int pool) const { return pools[pool].tri; }
  const std::vector<unsigned>& borders(int pool) const { return pools[pool].line; }
  size_t slots(int pool) const { return pools[pool].kind.size(); }
  size_t triangleCount() const { return pools[0].kind.size() + 2 * pools[1].kind.size(); }
  // The corners of a slot, and how many solids' faces a shell's slot hides (0 for a solid's).
  void corners(int pool, size_t slot, unsigned out[4]) const;
  bool isShell(int pool, size_t slot) const { return pools[pool].kind[slot] != SOLID; }
  int solidsUnder(int pool, size_t slot) const { return pools[pool].kind[slot] == SOLID ? 0 : pools[pool].kind[slot] - 1; }

  // Calls f(pool, slot, corner) for each face node i is a corner of.
  template <class F>
  void eachFaceOf(unsigned i, F&& f) const {
    for (unsigned e = head[i]; e != NONE; e = pools[poolOfEntry(e)].next[linkOf(e)]) f(poolOfEntry(e), slotOf(e), cornerOf(e));
  }

  // The normal of each of nodes made from its faces (the sum of their normals, each as long as
  // twice its face's area, made of length 1; +z without faces),
  // xyz three per node, into normals.
  void normalsOf(const std::vector<unsigned>& nodes, const float* xyz, float* normals) const;
  // Every node's, in one pass over the triangles.
  void allNormals(const float* xyz, float* normals) const;

  // The nodes that are or were corners of the slots added or taken away since the last call,
  // each once (a mark per node, cleared as they are handed out), and the slots changed so,
  // by pool, whose chunks of CHUNK slots are to be drawn again.
  void takeTouched(std::vector<unsigned>& nodes);
  // Counts node i among them (its place or normal changed).
  void touch(unsigned i) { touchNode(i); }
  static constexpr size_t CHUNK = 4096;
  // Whether chunk c of pool p changed since the last takeChunks, cleared by it.
  void takeChunks(std::vector<unsigned char> dirty[2]);
  // Marks the chunks of the faces of node i as changed (its normal or cell changed).
  void touchChunksOf(unsigned i);

private:
  static constexpr unsigned NONE = 0xFFFFFFFFu;
  static constexpr unsigned char SOLID = 0;  // else SHELL + solids under it
  static constexpr unsigned char SHELL = 1;
  // A link: slot * 8 + pool * 4 + corner.
  static unsigned entryOf(int pool, size_t slot, int corner) { return (unsigned)(slot * 8 + pool * 4 + corner); }
  static int poolOfEntry(unsigned e) { return (e >> 2) & 1; }
  static size_t slotOf(unsigned e) { return e >> 3; }
  static int cornerOf(unsigned e) { return e & 3; }
  size_t linkOf(unsigned e) const { return slotOf(e) * (poolOfEntry(e) == 1 ? 4 : 3) + cornerOf(e); }

  struct Pool {
    int size;                          // 3 or 4 corners
    std::vector<unsigned> tri, line;   // per slot 3 or 6, 6 or 8
    std::vector<unsigned> next;        // per slot and corner: the next link of that corner's node
    std::vector<unsigned char> kind;   // per slot: SOLID, or SHELL + solids under it
    std::vector<unsigned char> dirty;  // per chunk
  };

  // A face of a batch's element: the element, and the face's number in its shape (a shell's
  // faces are its shape's, one).
  struct Use {
    int element;
    int face;
  };
  // A face's corners sorted (what two uses of one face share), and in their turn.
  struct Key {
    int size;
    unsigned sorted[4];
    unsigned order[4];
  };
  typedef std::array<unsigned, 4> Sorted;  // a triangle's last NONE
  // The key of a use; false for a face with a corner the element or the part lacks.
  bool keyOf(const std::vector<Element>& elements, const Use& u, Key& k) const;
  // Calls f with the uses of each face in turn (their indices in uses).
  template <class F>
  void eachGroup(const std::vector<Element>& elements, const std::vector<Use>& uses, F&& f) const;
  // The faces of the elements drawn (those with every node in the part).
  static void usesOf(const std::vector<Element>& elements, std::vector<Use>& uses);
  // The slots with that key: the solid's (NONE without), and the shells'.
  void find(const Key& k, unsigned& solid, std::vector<unsigned>& shells) const;

  void faceNormal(int pool, size_t slot, const float* xyz, float* w) const;
  unsigned addSlot(const Key& k, unsigned char kind);
  void removeSlot(unsigned entry);
  void setKind(unsigned entry, unsigned char kind) { pools[poolOfEntry(entry)].kind[slotOf(entry)] = kind; }
  unsigned char kindOf(unsigned entry) const { return pools[poolOfEntry(entry)].kind[slotOf(entry)]; }
  void touchSlot(int pool, size_t slot);
  void touchNode(unsigned i);

  Pool pools[2] = {{3, {}, {}, {}, {}, {}}, {4, {}, {}, {}, {}, {}}};
  std::vector<unsigned> head;  // per node: its first link
  size_t solidSlots = 0;  // slots of solids' faces, in both pools
  std::vector<unsigned char> touchedMark;
  std::vector<unsigned> touched;
};

#endif
