/*
 * Builds a mesh by appending nodes and faces, names its parts for messages, and tests it before
 * use. The naming methods fall back to indices from 1 when the label arrays do not match the mesh
 * in size. The check goes from whole arrays down to single faces, and tests a face's indices
 * before it reads coordinates through them.
 */
#include "zorK_SurfaceMesh.h"

#include <cmath>

void zorK_SurfaceMesh::addFace(std::initializer_list<int> nodes) {
  faceNodes.insert(faceNodes.end(), nodes.begin(), nodes.end());
  // The end of this face is the start of the next, so faceStart stays one longer than the number
  // of faces: after a triangle and a quadrilateral it holds 0, 3, 7.
  faceStart.push_back(static_cast<int>(faceNodes.size()));
}

int zorK_SurfaceMesh::addNode(double x, double y, double z) {
  xyz.push_back(x);
  xyz.push_back(y);
  xyz.push_back(z);
  return nodeCount() - 1;
}

std::string zorK_SurfaceMesh::nodeName(int n) const {
  const bool named = nodeLabels.size() == static_cast<size_t>(nodeCount()) && n >= 0 && n < nodeCount();
  return "node " + std::to_string(named ? nodeLabels[static_cast<size_t>(n)] : n + 1);
}

std::string zorK_SurfaceMesh::faceName(int f) const {
  const size_t faces = static_cast<size_t>(faceCount());
  if (f < 0 || static_cast<size_t>(f) >= faces || faceElements.size() != faces) return "face " + std::to_string(f + 1);
  const std::string element = "element " + std::to_string(faceElements[static_cast<size_t>(f)]);
  // Number 0 marks a shell, and missing numbers count as 0, so that both give the element alone.
  const int number = faceNumbers.size() == faces ? faceNumbers[static_cast<size_t>(f)] : 0;
  return number > 0 ? "face " + std::to_string(number) + " of " + element : element;
}

std::string zorK_SurfaceMesh::faceWithNodes(int f) const {
  std::string text = faceName(f);
  if (f < 0 || f >= faceCount()) return text;
  const bool named = nodeLabels.size() == static_cast<size_t>(nodeCount());
  text += " (nodes";
  for (int i = 0; i < faceSize(f); ++i) {
    const int n = face(f)[i];
    const bool known = n >= 0 && n < nodeCount();
    text += " " + std::to_string(named && known ? nodeLabels[static_cast<size_t>(n)] : n + 1);
  }
  return text + ")";
}

bool zorK_SurfaceMesh::check(std::string& why, std::vector<double>* normals) const {
  if (xyz.size() % 3 != 0) {
    why = "the node coordinates are not in threes";
    return false;
  }
  for (double v : xyz)
    if (!std::isfinite(v)) {
      why = "a node coordinate is not a finite number";
      return false;
    }
  if (faceStart.empty() || faceStart.front() != 0 || faceStart.back() != static_cast<int>(faceNodes.size())) {
    why = "the face arrays do not match";
    return false;
  }
  if (faceCount() == 0) {
    why = "the selection has no faces";
    return false;
  }
  const int n = nodeCount();
  if (normals) normals->resize(3 * static_cast<size_t>(faceCount()));
  for (int f = 0; f < faceCount(); ++f) {
    const int size = faceStart[f + 1] - faceStart[f];
    if (size != 3 && size != 4) {
      why = faceName(f) + " has " + std::to_string(size) + " nodes; faces have three or four";
      return false;
    }
    const int* v = face(f);
    for (int i = 0; i < size; ++i) {
      if (v[i] < 0 || v[i] >= n) {
        why = faceName(f) + " refers to a node that does not exist";
        return false;
      }
      for (int j = 0; j < i; ++j)
        if (v[i] == v[j]) {
          why = faceName(f) + " uses a node twice";
          return false;
        }
    }
    // Twice the area vector: the cross product of the diagonals (of the two edges for a triangle).
    const double* a = &xyz[3 * v[0]];
    const double* b = &xyz[3 * v[1]];
    const double* c = &xyz[3 * v[2]];
    // With d set to a, the corners (0,0,0), (1,0,0), (0,1,0) give p = (0,1,0), q = (-1,0,0) and
    // the cross product (0,0,1): the normal follows the numbering by the right-hand rule.
    const double* d = size == 4 ? &xyz[3 * v[3]] : a;
    const double p[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double q[3] = {d[0] - b[0], d[1] - b[1], d[2] - b[2]};
    const double cx = p[1] * q[2] - p[2] * q[1], cy = p[2] * q[0] - p[0] * q[2], cz = p[0] * q[1] - p[1] * q[0];
    const double area = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double scale = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
    // Both sides are lengths squared, so the test does not depend on the units or size of the
    // model. Negated, it also refuses NaN, and a face shrunk to a point, where it reads 0 > 0.
    if (!(area > 1e-12 * scale)) {
      why = faceWithNodes(f) + " has no area";
      return false;
    }
    if (normals) {
      double* u = &(*normals)[3 * static_cast<size_t>(f)];
      u[0] = cx / area;
      u[1] = cy / area;
      u[2] = cz / area;
    }
  }
  return true;
}
