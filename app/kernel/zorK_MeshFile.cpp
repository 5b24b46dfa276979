#include "zorK_MeshFile.h"
#include "zorC_TrafficLog.h"
#include "zorC_Words.h"
#include "zorK_ElementShape.h"
#include "zorK_GmshSession.h"

#include <gmsh.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

const char* const zorK_MeshFile::NODE_SET_VIEW = "node set ";
const char* const zorK_MeshFile::ELEMENT_SET_VIEW = "element set ";
const char* const zorK_MeshFile::SURFACE_VIEW = "surface ";

namespace {
typedef zorK_ModelDatabase M;

// What Gmsh threw, or the last error it logged.
std::string gmshReason(const std::string& thrown) {
  if (!thrown.empty()) return thrown;
  std::string last;
  try {
    gmsh::logger::getLastError(last);
  } catch (...) {
  }
  return last.empty() ? std::string("Gmsh gave no reason") : last;
}

std::string lastLoggedError() {
  std::string last;
  try {
    gmsh::logger::getLastError(last);
  } catch (...) {
  }
  return last;
}

// Gmsh keeps its last error until another one comes; an empty message clears it.
void clearGmshErrors() {
  try {
    gmsh::logger::stop();
    gmsh::logger::start();
  } catch (...) {
  }
}

bool fitsLabel(std::size_t tag) { return tag > 0 && tag <= (std::size_t)INT_MAX; }

bool startsWith(const std::string& s, const char* prefix, std::string& rest) {
  size_t n = std::strlen(prefix);
  if (s.compare(0, n, prefix) != 0) return false;
  rest = s.substr(n);
  return !rest.empty();
}

void readNodes(M::Part& part, std::string& problem) {
  std::vector<std::size_t> tags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
  part.nodes.reserve(tags.size());
  std::size_t top = 0;
  for (std::size_t t : tags) top = std::max(top, t);
  if (!tags.empty() && !fitsLabel(top)) {
    problem = "a node number beyond " + std::to_string(INT_MAX);
    return;
  }
  // Gmsh lists a node once per entity that shares it in some formats; it is one node. A
  // mask by number when the numbers are dense, else a hash set.
  const bool dense = top <= 4 * tags.size() + 1024;
  std::vector<unsigned char> mask(dense ? top + 1 : 0, 0);
  std::unordered_set<int> seen;
  if (!dense) seen.reserve(tags.size());
  for (size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == 0) {
      problem = "a node numbered 0";
      return;
    }
    if (dense ? mask[tags[i]]++ != 0 : !seen.insert((int)tags[i]).second) continue;
    const double* at = &coord[3 * i];
    // A place no panel or reply could give a node is refused here too.
    if (!M::validCoordinate(at[0]) || !M::validCoordinate(at[1]) || !M::validCoordinate(at[2])) {
      problem = "node " + std::to_string(tags[i]) + " lies at (" + zorC_TrafficLog::number(at[0]) + ", " +
                zorC_TrafficLog::number(at[1]) + ", " + zorC_TrafficLog::number(at[2]) + "). " + M::coordinateRule();
      return;
    }
    part.nodes.push_back({(int)tags[i], at[0], at[1], at[2]});
  }
}

// Gmsh 4.8's getElementsByType over every entity frees memory it does not own; getElements
// gives the same per-type lists.
void readElements(M::Part& part, bool& solid, std::string& problem) {
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, elementNodes;
  gmsh::model::mesh::getElements(types, elementTags, elementNodes, -1, -1);
  size_t total = 0;
  for (const std::vector<std::size_t>& tags : elementTags) total += tags.size();
  part.elements.reserve(total);
  for (size_t t = 0; t < types.size(); ++t) {
    const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofGmshType(types[t]);
    if (!shape) {
      problem = "an element type Gmsh does not name (" + std::to_string(types[t]) + ")";
      return;
    }
    if (shape->dimension == 3) solid = true;
    const std::vector<std::size_t>& tags = elementTags[t];
    const std::vector<std::size_t>& nodes = elementNodes[t];
    const size_t n = (size_t)shape->nodes;
    if (nodes.size() != tags.size() * n) {
      problem = std::string("elements of type ") + shape->name + " without all their nodes";
      return;
    }
    for (size_t e = 0; e < tags.size(); ++e) {
      if (!fitsLabel(tags[e])) {
        problem = "an element number beyond " + std::to_string(INT_MAX);
        return;
      }
      M::Element element{(int)tags[e], shape->name, std::vector<int>(n)};
      for (size_t k = 0; k < n; ++k) {
        std::size_t node = nodes[e * n + (shape->tipToGmsh ? (size_t)shape->tipToGmsh[k] : k)];
        if (!fitsLabel(node)) {
          problem = "a node number beyond " + std::to_string(INT_MAX);
          return;
        }
        element.nodes[k] = (int)node;
      }
      part.elements.push_back(std::move(element));
    }
  }
}

// Each group's elements, and its nodes: those of its elements, or of its points. (Gmsh's
// getNodesForPhysicalGroup takes the greater part of an open of a large mesh; the nodes
// are at hand in the elements.)
void readPhysicalGroups(M::Part& part) {
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups, -1);
  std::size_t top = 0;
  for (const M::Node& n : part.nodes) top = std::max(top, (std::size_t)n.label);
  const bool dense = top <= 4 * part.nodes.size() + 1024;
  std::vector<unsigned char> mask(dense ? top + 1 : 0, 0);
  for (const std::pair<int, int>& group : groups) {
    std::string name;
    gmsh::model::getPhysicalName(group.first, group.second, name);
    if (name.empty()) name = "Group-" + std::to_string(group.first) + "-" + std::to_string(group.second);
    M::Region nodeSet{name, {}, ""}, elementSet{name, {}, ""};
    std::unordered_set<std::size_t> seen;
    auto addNode = [&](std::size_t t) {
      if (!fitsLabel(t)) return;
      if (dense ? (t <= top && mask[t]++ == 0) : seen.insert(t).second) nodeSet.labels.push_back((int)t);
    };
    std::vector<int> entities;
    gmsh::model::getEntitiesForPhysicalGroup(group.first, group.second, entities);
    for (int entity : entities) {
      if (group.first == 0) {
        std::vector<std::size_t> nodeTags;
        std::vector<double> coord, parametric;
        gmsh::model::mesh::getNodes(nodeTags, coord, parametric, 0, entity, true, false);
        for (std::size_t t : nodeTags) addNode(t);
        continue;
      }
      std::vector<int> types;
      std::vector<std::vector<std::size_t>> elementTags, elementNodes;
      gmsh::model::mesh::getElements(types, elementTags, elementNodes, group.first, entity);
      for (const std::vector<std::size_t>& tags : elementTags)
        for (std::size_t t : tags)
          if (fitsLabel(t)) elementSet.labels.push_back((int)t);
      for (const std::vector<std::size_t>& nodes : elementNodes)
        for (std::size_t t : nodes) addNode(t);
    }
    if (dense)
      for (int label : nodeSet.labels) mask[(size_t)label] = 0;
    std::sort(nodeSet.labels.begin(), nodeSet.labels.end());
    part.nodeSets.push_back(std::move(nodeSet));
    if (group.first != 0) part.elementSets.push_back(std::move(elementSet));  // points: nodes only
  }
}

// The sets and surfaces that an earlier save wrote as views.
void readRegionViews(M::Part& part) {
  std::vector<int> views;
  gmsh::view::getTags(views);
  for (int view : views) {
    std::string name;
    gmsh::option::getString("View[" + std::to_string(gmsh::view::getIndex(view)) + "].Name", name);
    std::vector<M::Region>* into = nullptr;
    std::string regionName;
    if (startsWith(name, zorK_MeshFile::NODE_SET_VIEW, regionName))
      into = &part.nodeSets;
    else if (startsWith(name, zorK_MeshFile::ELEMENT_SET_VIEW, regionName))
      into = &part.elementSets;
    else if (startsWith(name, zorK_MeshFile::SURFACE_VIEW, regionName))
      into = &part.surfaces;
    if (!into) continue;
    std::string dataType;
    std::vector<std::size_t> tags;
    std::vector<double> data;
    double time = 0;
    int components = 0;
    gmsh::view::getHomogeneousModelData(view, 0, dataType, tags, data, time, components);
    M::Region region{regionName, {}, ""};
    region.labels.reserve(tags.size());
    // A surface's value is the face of each element (0: the whole element).
    const bool surface = into == &part.surfaces;
    bool faces = false;
    for (size_t i = 0; i < tags.size(); ++i) {
      if (!fitsLabel(tags[i])) continue;
      region.labels.push_back((int)tags[i]);
      const double face = i < data.size() ? data[i] : 0.0;
      const int number = face >= 1 && face <= 64 ? (int)face : 0;
      if (surface) region.faces.push_back(number);
      faces = faces || number > 0;
    }
    if (!faces) region.faces.clear();
    into->push_back(std::move(region));
  }
}

std::string extensionOf(const std::string& path);

void meshGeometry() {
  std::vector<std::size_t> tags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
  if (!tags.empty()) return;
  gmsh::vectorpair entities;
  gmsh::model::getEntities(entities, -1);
  int top = -1;
  for (const std::pair<int, int>& e : entities) top = std::max(top, e.first);
  if (top > 0) gmsh::model::mesh::generate(top);
}

std::string extensionOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Puts the part into Gmsh's current (new, empty) model: one discrete entity per element type
// (Gmsh keeps one type per entity and family), the nodes on one of the highest dimension.
bool fillGmshModel(const std::string& modelName, const M::Part& part, std::vector<int>& views, std::string& problem) {
  struct Batch {
    std::vector<std::size_t> tags, nodes;
  };
  std::map<int, Batch> byType;
  int top = -1;
  for (const M::Element& e : part.elements) {
    const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofName(e.type);
    if (!shape || (int)e.nodes.size() != shape->nodes) {
      problem = "element " + std::to_string(e.label) + " is of a type no mesh file holds (" + e.type + ")";
      return false;
    }
    Batch& batch = byType[shape->gmshType];
    batch.tags.push_back((std::size_t)e.label);
    size_t first = batch.nodes.size();
    batch.nodes.resize(first + e.nodes.size());
    for (size_t k = 0; k < e.nodes.size(); ++k)
      batch.nodes[first + (shape->tipToGmsh ? (size_t)shape->tipToGmsh[k] : k)] = (std::size_t)e.nodes[k];
    if (shape->dimension > top) top = shape->dimension;
  }
  if (top < 0) top = 0;
  gmsh::model::add(modelName);
  int nodeEntity = gmsh::model::addDiscreteEntity(top);
  std::vector<std::size_t> nodeTags;
  std::vector<double> coord;
  nodeTags.reserve(part.nodes.size());
  coord.reserve(3 * part.nodes.size());
  for (const M::Node& n : part.nodes) {
    nodeTags.push_back((std::size_t)n.label);
    coord.push_back(n.x);
    coord.push_back(n.y);
    coord.push_back(n.z);
  }
  gmsh::model::mesh::addNodes(top, nodeEntity, nodeTags, coord);
  bool nodeEntityUsed = false;
  for (const auto& typed : byType) {
    const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofGmshType(typed.first);
    int entity = nodeEntity;
    if (shape->dimension != top || nodeEntityUsed)
      entity = gmsh::model::addDiscreteEntity(shape->dimension);
    else
      nodeEntityUsed = true;
    gmsh::model::mesh::addElementsByType(entity, typed.first, typed.second.tags, typed.second.nodes);
  }
  const struct {
    const std::vector<M::Region>* regions;
    const char* prefix;
    const char* dataType;
  } kinds[] = {{&part.nodeSets, zorK_MeshFile::NODE_SET_VIEW, "NodeData"},
               {&part.elementSets, zorK_MeshFile::ELEMENT_SET_VIEW, "ElementData"},
               {&part.surfaces, zorK_MeshFile::SURFACE_VIEW, "ElementData"}};
  for (const auto& kind : kinds)
    for (const M::Region& r : *kind.regions) {
      if (r.labels.empty()) continue;  // Gmsh has no empty data view
      int view = gmsh::view::add(kind.prefix + r.name);
      std::vector<std::size_t> tags(r.labels.begin(), r.labels.end());
      // A set's elements or nodes carry 1; a surface's elements the number of their face, or
      // 0 for a whole element.
      std::vector<double> values(tags.size(), 1.0);
      if (kind.regions == &part.surfaces)
        for (size_t i = 0; i < values.size(); ++i) values[i] = r.faces.size() == tags.size() ? r.faces[i] : 0.0;
      gmsh::view::addHomogeneousModelData(view, 0, modelName, kind.dataType, tags, values, 0.0, 1);
      views.push_back(view);
    }
  return true;
}

void clearGmsh() {
  try {
    gmsh::clear();
  } catch (...) {
  }
}

// Runs work against Gmsh; what it throws (Gmsh throws strings) or leaves as its reason in
// thrown comes back as the reason. Gmsh is cleared after work that went well and restarted
// after work that failed, so the next call finds it as new.
std::string gmshCall(const std::function<void(std::string& thrown)>& work) {
  std::string thrown;
  try {
    work(thrown);
  } catch (const std::string& e) {
    thrown = gmshReason(e);
  } catch (const std::exception& e) {
    thrown = e.what();
  } catch (...) {
    thrown = gmshReason(std::string());
  }
  if (thrown.empty())
    clearGmsh();
  else
    zorK_GmshSession::restart();
  return thrown;
}
}

std::string zorK_MeshFile::modelNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

std::string zorK_MeshFile::unreadReason(const std::string& path, const std::string& gmshReason) {
  const std::string ext = extensionOf(path);
  const std::string kind = ext.empty() || ext == "." ? std::string("a mesh file") : "a " + ext + " file";
  if (gmshReason == "Error loading '" + path + "'") return "Gmsh cannot read it as " + kind;
  // The script reader's "'PATH', line N: WHAT".
  const std::string at = "'" + path + "', line ";
  if (gmshReason.compare(0, at.size(), at) != 0) return gmshReason;
  const size_t colon = gmshReason.find(": ", at.size());
  const std::string line = gmshReason.substr(at.size(), colon == std::string::npos ? 0 : colon - at.size());
  if (colon == std::string::npos || line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
    return gmshReason;
  std::string what = gmshReason.substr(colon + 2);
  const std::string syntax = "syntax error (";
  const bool syntaxError = what.compare(0, syntax.size(), syntax) == 0 && what.back() == ')';
  if (syntaxError) {
    const std::string near = what.substr(syntax.size(), what.size() - syntax.size() - 1);
    what = near.empty() ? std::string("a syntax error") : "a syntax error at " + zorC_Words::shown(near, true);
  }
  if (ext == ".geo") return "line " + line + " of the geometry script: " + what;
  return "it is not " + kind + " Gmsh can read: read as a Gmsh geometry script instead, it " +
         (syntaxError ? "has " + what : "fails at line " + line + ": " + what);
}

bool zorK_MeshFile::read(const std::string& path, M::Model& model, std::string& error) {
  // Gmsh opens a missing file as an empty model without a word.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(path.c_str(), R_OK) != 0) {
    error = "Cannot open " + path + ": " +
            (::stat(path.c_str(), &info) != 0 ? std::strerror(errno)
                                              : S_ISREG(info.st_mode) ? "permission denied" : "not a file");
    return false;
  }
  zorK_GmshSession::ensure();
  clearGmsh();
  clearGmshErrors();
  std::string problem;
  M::Part part{modelNameOf(path), true, 3, {}, {}, {}, {}, {}};
  bool solid = false;
  std::string thrown = gmshCall([&](std::string& thrown) {
    gmsh::open(path);
    // A geometry is meshed in its highest dimension, as Gmsh's own "gmsh -3" would.
    std::string logged = lastLoggedError();
    if (logged.empty() && extensionOf(path) == ".geo") meshGeometry();
    logged = lastLoggedError();
    if (!logged.empty()) thrown = logged;
    if (thrown.empty()) readNodes(part, problem);
    if (thrown.empty() && problem.empty()) readElements(part, solid, problem);
    if (thrown.empty() && problem.empty()) readPhysicalGroups(part);
    if (thrown.empty() && problem.empty()) readRegionViews(part);
  });
  if (thrown.empty() && problem.empty() && part.nodes.empty()) problem = "Gmsh finds no mesh in it";
  if (!thrown.empty() || !problem.empty()) {
    error = "Cannot open " + path + ": " + (thrown.empty() ? problem : unreadReason(path, thrown));
    return false;
  }
  bool flat = !solid;
  for (size_t i = 0; flat && i < part.nodes.size(); ++i) flat = part.nodes[i].z == 0.0;
  part.dimensions = flat ? 2 : 3;
  M::Model read;
  read.name = part.name;
  read.rootAssembly.instances = {{part.name + "-1", part.name, {0, 0, 0}}};
  read.parts.push_back(std::move(part));
  model = std::move(read);
  return true;
}

bool zorK_MeshFile::write(const M::Model& model, const std::string& path, std::string& error) {
  if (model.parts.size() != 1) {
    error = "Cannot save " + path + ": the model " + model.name + " has " + std::to_string(model.parts.size()) +
            " parts, and a mesh file holds one";
    return false;
  }
  zorK_GmshSession::ensure();
  // The new file is written beside the old one, under a name of its own with the same
  // extension (which tells Gmsh the format), and takes the old one's place only when whole.
  std::string temporary = folderOf(path) + "." + modelNameOf(path) + ".saving-" + std::to_string(::getpid()) +
                          extensionOf(path);
  clearGmsh();
  clearGmshErrors();
  std::string problem;
  std::string thrown = gmshCall([&](std::string& thrown) {
    std::vector<int> views;
    if (fillGmshModel(model.name, model.parts.front(), views, problem)) {
      gmsh::option::setNumber("Mesh.SaveAll", 1);
      gmsh::option::setNumber("PostProcessing.SaveMesh", 0);  // the views after the mesh, not a mesh each
      gmsh::write(temporary);
      if (extensionOf(path) == ".msh")
        for (int view : views) gmsh::view::write(view, temporary, true);
      thrown = lastLoggedError();
    }
  });
  struct stat info;
  if (thrown.empty() && problem.empty() && ::stat(temporary.c_str(), &info) != 0)
    problem = "Gmsh wrote nothing (" + std::string(std::strerror(errno)) + ")";
  if (thrown.empty() && problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
    problem = std::strerror(errno);
  if (!thrown.empty() || !problem.empty()) {
    std::remove(temporary.c_str());
    error = "Cannot save " + path + ": " + (thrown.empty() ? problem : thrown);
    return false;
  }
  return true;
}
