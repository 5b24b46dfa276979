#ifndef ZORG_COARSESURFACE_H
#define ZORG_COARSESURFACE_H

#include "zorG_DrawnFaces.h"

#include <cstddef>
#include <vector>

// The drawn faces made coarser for a view whose pixels are fewer than their triangles: space
// is cut into cubes of one size, a power of two as large as a pixel or larger, each triangle's
// corners go to the middles of their cubes, and of the triangles only those with their corners
// in three cubes are kept, each set of three cubes once. Corners in one cube share one place,
// so the coarse surface has no cracks; each keeps its own node's normal, so it is shaded as
// the faces are. Where the faces lie no more than a cube apart (a plate seen square on, a
// thin layer on it) it covers the same pixels, give or take one at its border.
//
// It is made chunk by chunk of the faces' slots (zorG_DrawnFaces::CHUNK): a change of the
// faces or of their nodes makes again only the chunks it touched; a cube of another size, all
// of them. Its triangles are no more than a given budget (the view's pixels): where they would
// be more, the cubes are twice as large.
class zorG_CoarseSurface {
public:
  void clear();
  // The cube size for pixels of this size in the world: the least power of two not less.
  static double cubeFor(double pixel);
  // The chunks the faces changed are made again before the next update (call it for every
  // frame, coarse or not: the faces hand each change out once).
  void noteChanges(zorG_DrawnFaces& faces);
  // Made for cubes of at least cube (xyz and normals three per node) and at most budget
  // triangles.
  void update(const zorG_DrawnFaces& faces, const float* xyz, const float* normals, double cube, size_t budget);
  double cube() const { return size; }
  size_t triangleCount() const;
  // What its arrays hold, in bytes (their capacity).
  size_t bytes() const;
  // Draws the triangles (vertex and normal arrays enabled by the caller).
  void draw() const;
  // The triangles of corners (node indices, three per triangle) in the cubes of now, as
  // vertices (place, then normal, per vertex), each set of three cubes once.
  void coarsen(const std::vector<unsigned>& corners, const float* xyz, const float* normals,
               std::vector<float>& vertices) const;

private:
  struct Chunk {
    std::vector<float> vertices;  // per vertex: place, normal
  };
  void make(const zorG_DrawnFaces& faces, int pool, size_t chunk, const float* xyz, const float* normals);

  std::vector<Chunk> chunks[2];
  std::vector<unsigned char> dirty[2];
  double size = 0;       // the cube made for, 0 before any
  double asked = 0;      // the cube last asked for
  int doubled = 0;       // times the budget doubled it
};

#endif
