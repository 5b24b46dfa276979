/*
 * Looks a type up in the shape table first and asks Gmsh only when it is missing there, handing
 * the answer to learn().
 */
#include "zorK_GmshShapes.h"

#include "zorK_GmshSession.h"

#include <gmsh.h>

#include <set>
#include <string>
#include <vector>

const zorK_ElementShape::Shape* zorK_GmshShapes::ofType(int type) {
  if (const zorK_ElementShape::Shape* known = zorK_ElementShape::ofGmshType(type)) return known;
  // Types that gave no shape are remembered until the program ends, so Gmsh is not asked about
  // them again.
  static std::set<int> refused;
  if (type < 1 || type > 1000 || refused.count(type)) return nullptr;
  zorK_GmshSession::ensure();
  std::string name;
  int dim = 0, order = 0, count = 0, primary = 0;
  std::vector<double> local;
  try {
    gmsh::model::mesh::getElementProperties(type, name, dim, order, count, local, primary);
  } catch (...) {
    name.clear();
  }
  const zorK_ElementShape::Shape* shape = zorK_ElementShape::learn(type, name, dim, order, count);
  if (!shape) refused.insert(type);
  return shape;
}
