#include "zorK_MeshFile.h"
#include "zorC_TrafficLog.h"
#include "zorC_Words.h"
#include "zorK_ElementShape.h"
#include "zorK_GmshReport.h"
#include "zorK_GmshShapes.h"
#include "zorK_MeshArrays.h"
#include "zorK_MeshText.h"
#include "zorK_SaveTarget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
typedef zorK_ModelDatabase M;
typedef zorK_MeshArrays A;

const std::size_t SHOWN = 5;  // numbers named in a note

bool fitsLabel(std::uint64_t tag) { return tag > 0 && tag <= (std::uint64_t)INT_MAX; }

bool startsWith(const std::string& s, const char* prefix, std::string& rest) {
  size_t n = std::strlen(prefix);
  if (s.compare(0, n, prefix) != 0) return false;
  rest = s.substr(n);
  return !rest.empty();
}

std::string listed(const std::vector<std::uint64_t>& numbers) { return zorK_MeshText::someNumbers(numbers, SHOWN); }

// Where each label is: a table by label where the labels are dense, else a hash map.
class LabelIndex {
public:
  LabelIndex(std::uint64_t top, std::size_t count) : dense(top <= 4 * (std::uint64_t)count + 1024) {
    if (dense)
      table.assign((std::size_t)top + 1, -1);
    else
      map.reserve(count);
  }
  long find(std::uint64_t label) const {
    if (dense) return label < table.size() ? table[(std::size_t)label] : -1;
    auto it = map.find(label);
    return it == map.end() ? -1 : it->second;
  }
  void set(std::uint64_t label, long index) {
    if (dense)
      table[(std::size_t)label] = index;
    else
      map[label] = index;
  }

private:
  bool dense;
  std::vector<long> table;
  std::unordered_map<std::uint64_t, long> map;
};

// The nodes; a number given again at another place keeps the last one (as Gmsh does in the
// files it merges itself), and is told.
bool takeNodes(const A& arrays, M::Part& part, std::unique_ptr<LabelIndex>& index, std::vector<std::string>& notes,
               std::string& problem) {
  std::uint64_t top = 0;
  for (std::uint64_t t : arrays.nodes) top = std::max(top, t);
  if (!arrays.nodes.empty() && !fitsLabel(top)) {
    problem = "a node number beyond " + std::to_string(INT_MAX);
    return false;
  }
  index.reset(new LabelIndex(top, arrays.nodes.size));
  LabelIndex& where = *index;
  part.nodes.reserve(arrays.nodes.size);
  std::vector<std::uint64_t> moved;
  for (size_t i = 0; i < arrays.nodes.size; ++i) {
    const std::uint64_t tag = arrays.nodes[i];
    if (tag == 0) {
      problem = "a node numbered 0";
      return false;
    }
    const double* at = &arrays.coordinates[3 * i];
    // A place no panel or reply could give a node is refused here too.
    if (!M::validCoordinate(at[0]) || !M::validCoordinate(at[1]) || !M::validCoordinate(at[2])) {
      problem = "node " + std::to_string(tag) + " lies at (" + zorC_TrafficLog::number(at[0]) + ", " +
                zorC_TrafficLog::number(at[1]) + ", " + zorC_TrafficLog::number(at[2]) + "). " + M::coordinateRule();
      return false;
    }
    const long known = where.find(tag);
    if (known >= 0) {
      // Gmsh lists a node once per entity that shares it in some formats: the same node.
      M::Node& n = part.nodes[(size_t)known];
      if (n.x != at[0] || n.y != at[1] || n.z != at[2]) {
        if (moved.empty() || moved.back() != tag) moved.push_back(tag);
        n.x = at[0];
        n.y = at[1];
        n.z = at[2];
      }
      continue;
    }
    where.set(tag, (long)part.nodes.size());
    part.nodes.push_back({(int)tag, at[0], at[1], at[2]});
  }
  if (!moved.empty()) {
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    notes.push_back(std::to_string(moved.size()) + (moved.size() == 1 ? " node number is" : " node numbers are") +
                    " given more than once at different places, and each keeps the last: " + listed(moved));
  }
  return true;
}

// Where the elements of each entity of Gmsh's model went in the part: by the entity's dimension
// and tag, runs [first, last) of the part's elements.
typedef std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, std::size_t>>> EntityElements;

// The elements, each in the model's node order; an element number given again goes to the
// later element anew, past the largest, and is told.
bool takeElements(const A& arrays, M::Part& part, bool& solid, EntityElements& entities,
                  std::vector<std::string>& notes, std::string& problem) {
  std::size_t total = 0;
  std::uint64_t top = 0;
  for (const A::Block& b : arrays.blocks) {
    total += b.tags.size;
    for (std::uint64_t t : b.tags) top = std::max(top, t);
  }
  if (total > 0 && !fitsLabel(top)) {
    problem = "an element number beyond " + std::to_string(INT_MAX);
    return false;
  }
  std::unique_ptr<LabelIndex> index(new LabelIndex(top, total));
  std::size_t nodes = 0;
  for (const A::Block& b : arrays.blocks) nodes += b.nodes.size;
  part.elements.reserve(total, nodes);
  std::uint64_t next = top;
  std::vector<std::uint64_t> repeated, renumbered;
  for (const A::Block& b : arrays.blocks) {
    const zorK_ElementShape::Shape* shape = zorK_GmshShapes::ofType(b.gmshType);
    if (!shape) {
      problem = "an element type Gmsh does not name (" + std::to_string(b.gmshType) + ")";
      return false;
    }
    if (shape->dimension == 3) solid = solid || b.tags.size > 0;
    entities[{shape->dimension, b.entity}].push_back({part.elements.size(), part.elements.size() + b.tags.size});
    const size_t n = (size_t)shape->nodes;
    if (b.nodes.size != b.tags.size * n) {
      problem = std::string("elements of type ") + shape->name + " without all their nodes";
      return false;
    }
    const zorK_ElementType type(shape->name);
    const std::size_t firstIndex = part.elements.size();
    const zorK_ElementList::Run run = part.elements.addRun(type, b.tags.size, n);
    for (size_t e = 0; e < b.tags.size; ++e) {
      std::uint64_t tag = b.tags[e];
      if (tag == 0) {
        problem = "an element numbered 0";
        return false;
      }
      if (index->find(tag) >= 0) {
        if (next >= (std::uint64_t)INT_MAX) {
          problem = "an element number beyond " + std::to_string(INT_MAX);
          return false;
        }
        repeated.push_back(tag);
        tag = ++next;
        renumbered.push_back(tag);
      } else {
        index->set(tag, (long)(firstIndex + e));
      }
      run.labels[e] = (int)tag;
    }
    // The nodes in the model's order, straight from Gmsh's where they are the same.
    int* to = run.nodes;
    const std::uint64_t* from = b.nodes.data;
    std::uint64_t top = 0;  // the largest number less one, 0 less one the largest of all
    if (!shape->tipToGmsh) {
      for (size_t k = 0; k < b.nodes.size; ++k) {
        top = std::max(top, from[k] - 1);
        to[k] = (int)from[k];
      }
    } else {
      for (size_t e = 0; e < b.tags.size; ++e)
        for (size_t k = 0; k < n; ++k) {
          const std::uint64_t node = from[e * n + (size_t)shape->tipToGmsh[k]];
          top = std::max(top, node - 1);
          to[e * n + k] = (int)node;
        }
    }
    // Every number from 1 to INT_MAX.
    if (b.nodes.size > 0 && top > (std::uint64_t)INT_MAX - 1) {
      problem = "a node number beyond " + std::to_string(INT_MAX);
      return false;
    }
  }
  if (!repeated.empty())
    notes.push_back(std::to_string(repeated.size()) +
                    (repeated.size() == 1 ? " element number is" : " element numbers are") +
                    " given more than once: " + listed(repeated) + "; the later " +
                    (repeated.size() == 1 ? "element is" : "elements are") + " numbered " + listed(renumbered));
  return true;
}

// Each group's elements, and its nodes: those of its elements, or of its points. Groups of one
// name (Gmsh names groups of each dimension apart) are one set.
void takeGroups(const A& arrays, M::Part& part, const LabelIndex& nodeIndex, const EntityElements& entities) {
  std::vector<std::string> names;
  std::map<std::string, std::vector<const A::Group*>> byName;
  for (const A::Group& group : arrays.groups) {
    std::string name = group.name;
    if (name.empty()) name = "Group-" + std::to_string(group.dimension) + "-" + std::to_string(group.tag);
    std::vector<const A::Group*>& same = byName[name];
    if (same.empty()) names.push_back(name);
    same.push_back(&group);
  }
  std::vector<unsigned char> mask(part.nodes.size(), 0);
  std::vector<std::size_t> touched;
  for (const std::string& name : names) {
    M::Region nodeSet{name, {}, ""}, elementSet{name, {}, ""};
    bool elementsToo = false;
    touched.clear();
    auto addNode = [&](std::uint64_t label) {
      const long at = fitsLabel(label) ? nodeIndex.find(label) : -1;
      if (at >= 0 && mask[(std::size_t)at]++ == 0) touched.push_back((std::size_t)at);
    };
    for (const A::Group* group : byName[name]) {
      for (std::uint64_t p : group->points) addNode(p);
      if (group->dimension == 0) continue;  // points: nodes only
      elementsToo = true;
      for (std::uint64_t entity : group->entities) {
        auto runs = entities.find({group->dimension, (int)(std::int64_t)entity});
        if (runs == entities.end()) continue;
        for (const auto& run : runs->second)
          for (std::size_t i = run.first; i < run.second; ++i) {
            elementSet.labels.push_back(part.elements.label(i));
            for (int node : part.elements.nodes(i)) addNode((std::uint64_t)node);
          }
      }
    }
    // The labels in the part's order when most nodes are in the set (no sort then where the
    // part's nodes come by label), else sorted.
    nodeSet.labels.reserve(touched.size());
    if (touched.size() * 16 > part.nodes.size()) {
      for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i]) nodeSet.labels.push_back(part.nodes[i].label);
    } else {
      for (std::size_t i : touched) nodeSet.labels.push_back(part.nodes[i].label);
    }
    for (std::size_t i : touched) mask[i] = 0;
    if (!std::is_sorted(nodeSet.labels.begin(), nodeSet.labels.end()))
      std::sort(nodeSet.labels.begin(), nodeSet.labels.end());
    part.nodeSets.push_back(std::move(nodeSet));
    if (elementsToo) part.elementSets.push_back(std::move(elementSet));
  }
}

// The sets and surfaces that an earlier save wrote as views.
void takeRegionViews(const A& arrays, M::Part& part) {
  for (const A::View& view : arrays.views) {
    std::vector<M::Region>* into = nullptr;
    std::string regionName;
    if (startsWith(view.name, zorK_MeshFile::NODE_SET_VIEW, regionName))
      into = &part.nodeSets;
    else if (startsWith(view.name, zorK_MeshFile::ELEMENT_SET_VIEW, regionName))
      into = &part.elementSets;
    else if (startsWith(view.name, zorK_MeshFile::SURFACE_VIEW, regionName))
      into = &part.surfaces;
    if (!into) continue;
    M::Region region{regionName, {}, ""};
    region.labels.reserve(view.tags.size);
    // A surface's value is the face of each element (0: the whole element).
    const bool surface = into == &part.surfaces;
    bool faces = false;
    for (size_t i = 0; i < view.tags.size; ++i) {
      if (!fitsLabel(view.tags[i])) continue;
      region.labels.push_back((int)view.tags[i]);
      const double face = view.values[i];
      const int number = face >= 1 && face <= 64 ? (int)face : 0;
      if (surface) region.faces.push_back(number);
      faces = faces || number > 0;
    }
    if (!faces) region.faces.clear();
    into->push_back(std::move(region));
  }
}

// "it asks the system to run \"touch x\" and to write /tmp/y, which was not done"
std::string refusalsText(const std::vector<std::string>& refused) {
  std::string out;
  for (size_t i = 0; i < refused.size() && i < SHOWN; ++i) {
    const std::string& r = refused[i];
    const size_t space = r.find(' ') == std::string::npos ? r.size() : r.find(' ');
    std::string what = r.substr(0, space), object = space < r.size() ? r.substr(space + 1) : std::string();
    // The verb may be of more words ("start a program", "make the folder PATH").
    for (const char* verb : {"start a program", "make the folder"})
      if (r.compare(0, std::strlen(verb), verb) == 0) {
        what = verb;
        object = r.size() > std::strlen(verb) + 1 ? r.substr(std::strlen(verb) + 1) : std::string();
      }
    if (!object.empty()) object = zorC_Words::shown(object, what == "run");
    out += (i == 0 ? "" : i + 1 == std::min(refused.size(), SHOWN) ? " and " : ", ") + std::string("to ") + what +
           (object.empty() ? "" : " " + object);
  }
  if (refused.size() > SHOWN) out += " (and more)";
  return "it asks the system " + out + ", which was not done";
}

int newDataFile(std::string& problem) {
  int fd = ::memfd_create("zorhost-mesh", MFD_CLOEXEC);
  if (fd < 0) problem = std::string("no memory to hand the mesh over (") + std::strerror(errno) + ")";
  return fd;
}

// The file size limit does not hold for the data file, which is no file of the user's.
class FileSizeLimitLifted {
public:
  FileSizeLimitLifted() {
    lifted = ::getrlimit(RLIMIT_FSIZE, &saved) == 0 && saved.rlim_cur != saved.rlim_max;
    if (lifted) {
      struct rlimit open = saved;
      open.rlim_cur = open.rlim_max;
      ::setrlimit(RLIMIT_FSIZE, &open);
    }
  }
  ~FileSizeLimitLifted() {
    if (lifted) ::setrlimit(RLIMIT_FSIZE, &saved);
  }

private:
  struct rlimit saved;
  bool lifted;
};

void runJob(zorK_GmshJob& job, const std::string& path, const zorK_MeshFile::Worker& worker) {
  if (worker.run)
    worker.run(job, path);
  else
    job.wait();
  if (!job.finished()) job.cancel();
}

// The sets of a part a .msh 4 file holds as Gmsh's physical groups: each element set whose
// node set of the same name holds exactly the nodes of its elements, which is what reading a
// physical group gives. Gmsh's groups are of entities, so the elements go into one entity for
// each dimension and each combination of such sets they are in. (Version 2 files write a
// group's elements once for each group, and .unv files other groups beside, so those keep their
// sets as views.) Too many combinations, and the sets are views too.
class PhysicalGroups {
public:
  static const std::size_t MAX_ENTITIES = 1000;

  PhysicalGroups(const M::Part& part, bool wanted) {
    if (!wanted || part.elementSets.empty()) return;
    LabelIndex nodes(largest(part.nodes), part.nodes.size()), elements(largest(part.elements.labels()), part.elements.size());
    for (size_t i = 0; i < part.nodes.size(); ++i) nodes.set((std::uint64_t)std::max(part.nodes[i].label, 0), (long)i);
    for (size_t i = 0; i < part.elements.size(); ++i)
      elements.set((std::uint64_t)std::max(part.elements[i].label, 0), (long)i);
    std::map<std::string, const M::Region*> nodeSets;
    for (const M::Region& r : part.nodeSets) nodeSets.emplace(r.name, &r);
    // Combinations of groups, by number (0: in none): the groups of each, and each element's.
    std::vector<std::vector<int>> combinations(1);
    std::vector<int> combinationOf(part.elements.size(), 0);
    std::map<std::pair<int, int>, int> extended;  // (combination, group) -> combination
    std::vector<unsigned char> inSet(part.elements.size(), 0), nodeMark(part.nodes.size(), 0);
    for (const M::Region& set : part.elementSets) {
      auto same = nodeSets.find(set.name);
      std::vector<std::size_t> elementsOfSet;
      if (same == nodeSets.end() || isGroup(set.name) ||
          !holdsItsNodes(part, set, *same->second, nodes, elements, inSet, nodeMark, elementsOfSet))
        continue;
      const int group = (int)names.size();
      names.push_back(set.name);
      for (std::size_t e : elementsOfSet) {
        auto key = std::make_pair(combinationOf[e], group);
        auto it = extended.find(key);
        if (it == extended.end()) {
          it = extended.emplace(key, (int)combinations.size()).first;
          std::vector<int> groups = combinations[(size_t)combinationOf[e]];
          groups.push_back(group);
          combinations.push_back(std::move(groups));
        }
        combinationOf[e] = it->second;
      }
    }
    if (names.empty()) return;
    // An entity for each dimension and combination, numbered from 1 in each dimension.
    std::map<std::pair<int, int>, int> entities;
    std::map<int, int> counts;
    entityOf.assign(part.elements.size(), 0);
    for (size_t i = 0; i < part.elements.size(); ++i) {
      const zorK_ElementShape::Shape* shape = part.elements.type(i).shape();
      const int dimension = shape ? shape->dimension : 0;
      auto it = entities.find({dimension, combinationOf[i]});
      if (it == entities.end()) {
        if (entities.size() == MAX_ENTITIES) {
          names.clear();
          entityOf.clear();
          return;
        }
        it = entities.emplace(std::make_pair(dimension, combinationOf[i]), ++counts[dimension]).first;
      }
      entityOf[i] = it->second;
    }
    members.resize(names.size());
    for (const auto& entity : entities)
      for (int group : combinations[(size_t)entity.first.second])
        members[(size_t)group][entity.first.first].push_back((std::uint64_t)entity.second);
  }

  bool isGroup(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
  // The entity of the element at index i of the part (0 when there are no groups).
  int entity(std::size_t i) const { return entityOf.empty() ? 0 : entityOf[i]; }
  void write(A::Writer& out) const {
    for (size_t g = 0; g < names.size(); ++g)
      for (const auto& dimension : members[g])
        out.group(dimension.first, (int)g + 1, names[g], dimension.second.data(), dimension.second.size(), nullptr, 0);
  }

private:
  static std::uint64_t largest(const std::vector<M::Node>& items) {
    std::uint64_t top = 0;
    for (const M::Node& item : items) top = std::max(top, (std::uint64_t)std::max(item.label, 0));
    return top;
  }
  static std::uint64_t largest(const std::vector<int>& labels) {
    std::uint64_t top = 0;
    for (int label : labels) top = std::max(top, (std::uint64_t)std::max(label, 0));
    return top;
  }
  // Whether nodeSet holds exactly the nodes of set's elements (each label known, none twice);
  // the elements' indices then in members.
  static bool holdsItsNodes(const M::Part& part, const M::Region& set, const M::Region& nodeSet,
                            const LabelIndex& nodes, const LabelIndex& elements, std::vector<unsigned char>& inSet,
                            std::vector<unsigned char>& nodeMark, std::vector<std::size_t>& members) {
    bool ok = !set.labels.empty();
    for (int label : set.labels) {
      const long at = label > 0 ? elements.find((std::uint64_t)label) : -1;
      if (at < 0 || inSet[(std::size_t)at]) {
        ok = false;
        break;
      }
      inSet[(std::size_t)at] = 1;
      members.push_back((std::size_t)at);
    }
    std::vector<std::size_t> marked;
    for (std::size_t e : members) {
      inSet[e] = 0;
      if (!ok) continue;
      for (int label : part.elements.nodes(e)) {
        const long at = label > 0 ? nodes.find((std::uint64_t)label) : -1;
        if (at < 0) {
          ok = false;
          break;
        }
        if (!nodeMark[(std::size_t)at]) {
          nodeMark[(std::size_t)at] = 1;
          marked.push_back((std::size_t)at);
        }
      }
    }
    std::size_t found = 0;
    if (ok && nodeSet.labels.size() == marked.size())
      for (int label : nodeSet.labels) {
        const long at = label > 0 ? nodes.find((std::uint64_t)label) : -1;
        if (at < 0 || nodeMark[(std::size_t)at] != 1) break;
        nodeMark[(std::size_t)at] = 2;  // seen: a label given twice fails
        ++found;
      }
    for (std::size_t n : marked) nodeMark[n] = 0;
    if (!(ok && found == marked.size() && found == nodeSet.labels.size())) members.clear();
    return !members.empty();
  }

  std::vector<std::string> names;
  std::vector<int> entityOf;
  std::vector<std::map<int, std::vector<std::uint64_t>>> members;  // by group: by dimension, its entities
};

// The part's arrays, as Gmsh takes them: the nodes, one block per element type and entity with
// the nodes in Gmsh's order, and (for a .msh file) its sets and surfaces, as physical groups
// (version 4) where they are a group's, as views otherwise. The number of views written goes
// into views.
bool writeArrays(int fd, const M::Model& model, const zorK_MeshFormat& format, std::size_t& views,
                 std::string& problem) {
  const M::Part& part = model.parts.front();
  const PhysicalGroups groups(part, format.msh() && format.major == 4);
  struct Batch {
    int gmshType, entity;
    std::vector<std::uint64_t> tags, nodes;
  };
  std::vector<Batch> batches;
  std::map<std::pair<int, int>, std::size_t> batchOf;  // (type, entity) -> batch
  // The elements in runs of one type and entity, each run copied whole into its batch.
  const zorK_ElementList& elements = part.elements;
  const std::vector<std::uint32_t>& start = elements.start();
  const std::vector<int>& nodeLabels = elements.nodeLabels();
  for (size_t i = 0; i < elements.size();) {
    const zorK_ElementType type = elements.type(i);
    const zorK_ElementShape::Shape* shape = type.shape();
    const int entity = groups.entity(i);
    size_t end = i;
    for (; end < elements.size() && elements.type(end) == type && groups.entity(end) == entity; ++end)
      if (!shape || (int)elements.nodeCount(end) != shape->nodes) {
        problem = "element " + std::to_string(elements.label(end)) + " is of a type no mesh file holds (" + type.name() + ")";
        return false;
      }
    auto it = batchOf.find({shape->gmshType, entity});
    if (it == batchOf.end()) {
      it = batchOf.emplace(std::make_pair(shape->gmshType, entity), batches.size()).first;
      batches.push_back({shape->gmshType, entity, {}, {}});
    }
    Batch& batch = batches[it->second];
    batch.tags.insert(batch.tags.end(), elements.labels().begin() + (std::ptrdiff_t)i,
                      elements.labels().begin() + (std::ptrdiff_t)end);
    const size_t first = batch.nodes.size(), n = (size_t)shape->nodes;
    batch.nodes.insert(batch.nodes.end(), nodeLabels.begin() + start[i], nodeLabels.begin() + start[end]);
    if (shape->tipToGmsh)
      for (size_t e = 0; e < end - i; ++e)
        for (size_t k = 0; k < n; ++k)
          batch.nodes[first + e * n + (size_t)shape->tipToGmsh[k]] = (std::uint64_t)nodeLabels[start[i] + e * n + k];
    i = end;
  }
  FileSizeLimitLifted lifted;
  A::Writer out(fd);
  out.name(model.name);
  {
    std::vector<std::uint64_t> tags(part.nodes.size());
    std::vector<double> coord(3 * part.nodes.size());
    for (size_t i = 0; i < part.nodes.size(); ++i) {
      const M::Node& n = part.nodes[i];
      tags[i] = (std::uint64_t)n.label;
      coord[3 * i] = n.x;
      coord[3 * i + 1] = n.y;
      coord[3 * i + 2] = n.z;
    }
    out.nodes(tags.data(), coord.data(), tags.size());
  }
  for (const Batch& b : batches)
    out.block(b.gmshType, b.entity, b.tags.data(), b.tags.size(), b.nodes.data(), b.nodes.size());
  groups.write(out);
  views = 0;
  if (format.keepsRegions()) {
    const struct {
      const std::vector<M::Region>* regions;
      const char* prefix;
      A::ViewKind kind;
    } kinds[] = {{&part.nodeSets, zorK_MeshFile::NODE_SET_VIEW, A::NODE_DATA},
                 {&part.elementSets, zorK_MeshFile::ELEMENT_SET_VIEW, A::ELEMENT_DATA},
                 {&part.surfaces, zorK_MeshFile::SURFACE_VIEW, A::ELEMENT_DATA}};
    for (const auto& kind : kinds)
      for (const M::Region& r : *kind.regions) {
        if (r.labels.empty()) continue;  // Gmsh has no empty data view
        if (kind.regions != &part.surfaces && groups.isGroup(r.name)) continue;
        std::vector<std::uint64_t> tags(r.labels.begin(), r.labels.end());
        // A set's elements or nodes carry 1; a surface's elements the number of their face, or
        // 0 for a whole element.
        std::vector<double> values(tags.size(), 1.0);
        if (kind.regions == &part.surfaces)
          for (size_t i = 0; i < values.size(); ++i) values[i] = r.faces.size() == tags.size() ? r.faces[i] : 0.0;
        out.view(kind.kind, kind.prefix + r.name, tags.data(), values.data(), tags.size());
        ++views;
      }
  }
  if (!out.finish()) {
    problem = std::string("the mesh could not be handed to Gmsh (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

// Reads back what the save wrote: its size, and its own counts against the model's.
bool checkWritten(int fd, const zorK_MeshFormat& format, const M::Part& part, std::size_t views,
                  std::string& problem) {
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  if (info.st_size == 0) {
    problem = "Gmsh wrote nothing";
    return false;
  }
  const std::size_t size = (std::size_t)info.st_size;
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    problem = std::string("the file written cannot be read back (") + std::strerror(errno) + ")";
    return false;
  }
  zorK_MeshText::Written written;
  const char* text = static_cast<const char*>(map);
  const bool msh = format.msh();
  const bool known = msh ? zorK_MeshText::countWrittenMsh(text, size, written)
                         : zorK_MeshText::countWrittenUnv(text, size, written);
  ::munmap(map, size);
  if (known && written.whole && written.nodes == part.nodes.size() && written.elements == part.elements.size() &&
      (!msh || written.dataBlocks == views))
    return true;
  std::string what = std::to_string(size) + " bytes";
  if (known)
    what += ", " + std::to_string(written.nodes) + " of " + std::to_string(part.nodes.size()) + " nodes and " +
            std::to_string(written.elements) + " of " + std::to_string(part.elements.size()) + " elements";
  problem = "the file written is not whole (" + what + ")";
  return false;
}

// "2 node sets, 1 element set and 3 surfaces (Base, Top, ...) are not in it"
std::string regionsNotKept(const M::Part& part) {
  const struct {
    const std::vector<M::Region>* regions;
    const char* one;
    const char* many;
  } kinds[] = {{&part.nodeSets, "node set", "node sets"},
               {&part.elementSets, "element set", "element sets"},
               {&part.surfaces, "surface", "surfaces"}};
  std::vector<std::string> counts, names;
  for (const auto& kind : kinds) {
    if (kind.regions->empty()) continue;
    counts.push_back(std::to_string(kind.regions->size()) + " " + (kind.regions->size() == 1 ? kind.one : kind.many));
    for (const M::Region& r : *kind.regions)
      if (names.size() <= SHOWN) names.push_back(r.name);
  }
  if (counts.empty()) return std::string();
  std::string out;
  for (size_t i = 0; i < counts.size(); ++i) out += (i == 0 ? "" : i + 1 == counts.size() ? " and " : ", ") + counts[i];
  std::string list;
  for (size_t i = 0; i < names.size() && i < SHOWN; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > SHOWN) list += ", ...";
  std::size_t total = 0;
  for (const auto& kind : kinds) total += kind.regions->size();
  return out + " (" + list + ") " + (total == 1 ? "is" : "are") + " not in it";
}

// A full disk is what cuts a file short most often: it is named when it is the case.
std::string cutShortReason(const std::string& folder, const std::string& problem) {
  struct statvfs space;
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0)
    return std::string(std::strerror(ENOSPC)) + "; " + problem;
  return problem;
}
}

std::string zorK_MeshFile::modelNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

const std::vector<std::string>& zorK_MeshFile::savedFormats() {
  // The formats Gmsh writes that keep the node and element numbers, the element types and the
  // coordinates to the last digit, and that Gmsh reads back. (.bdf rounds coordinates to a few
  // digits, .vtk, .mesh and .stl renumber, others write nothing of a mesh or add files.)
  static const std::vector<std::string> formats = {".msh", ".unv"};
  return formats;
}

bool zorK_MeshFile::saves(const std::string& path) {
  const std::string extension = zorK_MeshFormat::extensionOf(path);
  for (const std::string& f : savedFormats())
    if (f == extension) return true;
  return false;
}

std::string zorK_MeshFile::unreadReason(const std::string& path, const std::string& gmshReason) {
  const std::string ext = zorK_MeshFormat::extensionOf(path);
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

bool zorK_MeshFile::read(const std::string& path, M::Model& model, std::string& error, Outcome* outcome,
                         const Worker& worker) {
  const std::string cannot = "Cannot open " + path + ": ";
  // Gmsh opens a missing file as an empty model without a word.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(path.c_str(), R_OK) != 0) {
    error = cannot + (::stat(path.c_str(), &info) != 0 ? std::strerror(errno)
                      : S_ISREG(info.st_mode)           ? "permission denied"
                                                        : "not a file");
    return false;
  }
  std::string problem;
  const int data = newDataFile(problem);
  if (data < 0) {
    error = cannot + problem;
    return false;
  }
  zorK_GmshJob job;
  if (!job.start("read", path, data, -1, worker.limits, problem)) {
    ::close(data);
    error = cannot + problem;
    return false;
  }
  runJob(job, path, worker);
  if (outcome) outcome->cancelled = job.cancelled();
  const std::string asked = job.refusals().empty() ? std::string() : "; " + refusalsText(job.refusals());
  if (!job.succeeded()) {
    ::close(data);
    error = cannot + unreadReason(path, job.reason()) + asked;
    return false;
  }
  struct stat dataInfo;
  void* map = MAP_FAILED;
  if (::fstat(data, &dataInfo) == 0 && dataInfo.st_size > 0)
    map = ::mmap(nullptr, (size_t)dataInfo.st_size, PROT_READ, MAP_PRIVATE, data, 0);
  ::close(data);
  if (map == MAP_FAILED) {
    error = cannot + "Gmsh handed no mesh over";
    return false;
  }
  A arrays;
  M::Part part{modelNameOf(path), true, 3, {}, {}, {}, {}, {}};
  bool solid = false;
  std::vector<std::string> notes = job.notes();
  std::unique_ptr<LabelIndex> nodeIndex;
  EntityElements entities;
  bool ok = arrays.decode(map, (size_t)dataInfo.st_size, problem) && takeNodes(arrays, part, nodeIndex, notes, problem);
  ok = ok && takeElements(arrays, part, solid, entities, notes, problem);
  if (ok) {
    takeGroups(arrays, part, *nodeIndex, entities);
    takeRegionViews(arrays, part);
    if (part.nodes.empty()) {
      ok = false;
      problem = "Gmsh finds no mesh in it";
    }
  }
  nodeIndex.reset();
  ::munmap(map, (size_t)dataInfo.st_size);
  if (!ok) {
    error = cannot + problem + asked;
    return false;
  }
  if (!job.refusals().empty()) notes.push_back(refusalsText(job.refusals()));
  bool flat = !solid;
  for (size_t i = 0; flat && i < part.nodes.size(); ++i) flat = part.nodes[i].z == 0.0;
  part.dimensions = flat ? 2 : 3;
  M::Model read;
  read.name = part.name;
  read.rootAssembly.instances = {{part.name + "-1", part.name, {0, 0, 0}}};
  read.parts.push_back(std::move(part));
  model = std::move(read);
  if (outcome) {
    outcome->notes = std::move(notes);
    outcome->format = zorK_MeshFormat::ofFile(path);
  }
  return true;
}

bool zorK_MeshFile::write(const M::Model& model, const std::string& path, std::string& error, const Worker& worker,
                          Outcome* outcome) {
  return write(model, path, zorK_MeshFormat::forSaving(path, zorK_MeshFormat()), error, worker, outcome);
}

bool zorK_MeshFile::write(const M::Model& model, const std::string& path, const zorK_MeshFormat& format,
                          std::string& error, const Worker& worker, Outcome* outcome) {
  const std::string cannot = "Cannot save " + path + ": ";
  if (model.parts.size() != 1) {
    error = cannot + "the model " + model.name + " has " + std::to_string(model.parts.size()) +
            " parts, and a mesh file holds one";
    return false;
  }
  const std::string extension = zorK_MeshFormat::extensionOf(path);
  if (extension != format.extension) {
    error = cannot + "a " + format.name() + " file is not saved under the extension " +
            (extension.empty() ? std::string("of none") : extension);
    return false;
  }
  std::string change;
  if (format.msh() && zorK_MeshFormat::forSaving(path, format, &change) != format) {
    error = cannot + change;
    return false;
  }
  if (!saves(path)) {
    std::string formats;
    for (const std::string& f : savedFormats()) formats += (formats.empty() ? "" : " or ") + f;
    error = cannot + (extension.empty() ? std::string("a file without an extension has no format")
                                        : "a " + extension + " file does not keep the mesh whole") +
            "; save it as " + formats;
    return false;
  }
  // A .unv file holds the twelve shapes of the tips and no others (no points, no pyramids).
  if (extension == ".unv")
    for (const M::Element& e : model.parts.front().elements)
      if (!e.type.shape() || e.type.shape()->tip == 0) {
        error = cannot + "a .unv file holds no " + e.type.name() + " element (element " + std::to_string(e.label) +
                "); save it as .msh";
        return false;
      }
  std::string problem;
  zorK_SaveTarget target;
  if (!target.prepare(path, problem)) {
    error = cannot + problem;
    return false;
  }
  const int data = newDataFile(problem);
  std::size_t views = 0;
  if (data < 0 || !writeArrays(data, model, format, views, problem)) {
    if (data >= 0) ::close(data);
    error = cannot + problem;
    return false;
  }
  const std::string gmshName = target.gmshName(zorK_GmshReport::OUTPUT_FD, problem);
  std::vector<std::string> options;
  if (format.msh()) {
    char version[16];
    std::snprintf(version, sizeof version, "%d.%d", format.major, format.minor);
    options = {"--msh-version", version, "--binary", format.binary ? "1" : "0"};
  }
  zorK_GmshJob job;
  if (gmshName.empty() || !job.start("write", gmshName, data, target.fd(), worker.limits, problem, options)) {
    ::close(data);
    error = cannot + problem;
    return false;
  }
  ::close(data);
  runJob(job, path, worker);
  if (outcome) outcome->cancelled = job.cancelled();
  if (!job.succeeded()) {
    error = cannot + job.reason();
    return false;
  }
  const M::Part& part = model.parts.front();
  if (!checkWritten(target.fd(), format, part, views, problem)) {
    const std::string folder = target.target().substr(0, target.target().find_last_of('/') + 1);
    error = cannot + cutShortReason(folder.empty() ? "." : folder, problem);
    return false;
  }
  if (!target.commit(problem)) {
    error = cannot + problem;
    return false;
  }
  if (outcome) {
    outcome->format = format;
    if (!format.keepsRegions()) {
      const std::string lost = regionsNotKept(part);
      if (!lost.empty()) outcome->notes.push_back("a " + format.name() + " file keeps no sets or surfaces: " + lost);
    }
  }
  return true;
}
