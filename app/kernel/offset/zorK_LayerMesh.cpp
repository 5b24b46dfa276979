/*
 * Looks up coordinates by index, base nodes first, then new ones.
 */
#include "zorK_LayerMesh.h"

const double* zorK_LayerMesh::node(const std::vector<double>& baseXyz, int i) const {
  return i < baseNodeCount ? baseXyz.data() + 3 * static_cast<size_t>(i) : xyz.data() + 3 * static_cast<size_t>(i - baseNodeCount);
}
