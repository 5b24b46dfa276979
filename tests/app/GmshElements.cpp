/*
 * Answers questions about element types through the Gmsh API, except for the three prism types,
 * whose six corners and node places are written out here. A query that does go to Gmsh calls
 * zorK_GmshSession::ensure first.
 */
#include "GmshElements.h"
#include "zorK_GmshSession.h"

#include <gmsh.h>

#include <string>

bool GmshElements::describable(int type) { return type != 6 && type != 13 && type != 18; }

int GmshElements::corners(int type) {
  if (!describable(type)) return 6;
  zorK_GmshSession::ensure();
  std::string typeName;
  int dim, order, count, primary;
  std::vector<double> local;
  gmsh::model::mesh::getElementProperties(type, typeName, dim, order, count, local, primary);
  return primary;
}

void GmshElements::referenceElement(int type, int& dim, int& count, std::vector<double>& local) {
  if (!describable(type)) {
    dim = 3;
    local = {0, 0, -1, 1, 0, -1, 0, 1, -1, 0, 0, 1, 1, 0, 1, 0, 1, 1};
    if (type != 6)
      local.insert(local.end(), {0.5, 0, -1, 0, 0.5, -1, 0, 0, 0, 0.5, 0.5, -1, 1, 0, 0, 0, 1, 0, 0.5, 0, 1,
                                 0, 0.5, 1, 0.5, 0.5, 1});
    if (type == 13) local.insert(local.end(), {0.5, 0, 0, 0, 0.5, 0, 0.5, 0.5, 0});
    // Three values make a node: 18 values give 6 nodes for type 6, 45 give 15 for type 18, and 54
    // give 18 for type 13.
    count = (int)local.size() / 3;
    return;
  }
  zorK_GmshSession::ensure();
  std::string typeName;
  int order, primary;
  gmsh::model::mesh::getElementProperties(type, typeName, dim, order, count, local, primary);
}
