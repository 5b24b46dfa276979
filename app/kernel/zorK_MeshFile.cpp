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

std::string extensionOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot);
}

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
bool takeNodes(const A& arrays, M::Part& part, std::vector<std::string>& notes, std::string& problem) {
  std::uint64_t top = 0;
  for (std::uint64_t t : arrays.nodes) top = std::max(top, t);
  if (!arrays.nodes.empty() && !fitsLabel(top)) {
    problem = "a node number beyond " + std::to_string(INT_MAX);
    return false;
  }
  LabelIndex where(top, arrays.nodes.size);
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

// The elements, each in the model's node order; an element number given again goes to the
// later element anew, past the largest, and is told.
bool takeElements(const A& arrays, M::Part& part, bool& solid, std::unique_ptr<LabelIndex>& index,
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
  index.reset(new LabelIndex(top, total));
  part.elements.reserve(total);
  std::uint64_t next = top;
  std::vector<std::uint64_t> repeated, renumbered;
  for (const A::Block& b : arrays.blocks) {
    const zorK_ElementShape::Shape* shape = zorK_GmshShapes::ofType(b.gmshType);
    if (!shape) {
      problem = "an element type Gmsh does not name (" + std::to_string(b.gmshType) + ")";
      return false;
    }
    if (shape->dimension == 3) solid = solid || b.tags.size > 0;
    const size_t n = (size_t)shape->nodes;
    if (b.nodes.size != b.tags.size * n) {
      problem = std::string("elements of type ") + shape->name + " without all their nodes";
      return false;
    }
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
        index->set(tag, (long)part.elements.size());
      }
      M::Element element{(int)tag, shape->name, std::vector<int>(n)};
      for (size_t k = 0; k < n; ++k) {
        const std::uint64_t node = b.nodes[e * n + (shape->tipToGmsh ? (size_t)shape->tipToGmsh[k] : k)];
        if (!fitsLabel(node)) {
          problem = "a node number beyond " + std::to_string(INT_MAX);
          return false;
        }
        element.nodes[k] = (int)node;
      }
      part.elements.push_back(std::move(element));
    }
  }
  if (!repeated.empty())
    notes.push_back(std::to_string(repeated.size()) +
                    (repeated.size() == 1 ? " element number is" : " element numbers are") +
                    " given more than once: " + listed(repeated) + "; the later " +
                    (repeated.size() == 1 ? "element is" : "elements are") + " numbered " + listed(renumbered));
  return true;
}

// Each group's elements, and its nodes: those of its elements, or of its points.
void takeGroups(const A& arrays, M::Part& part, const LabelIndex& elements) {
  std::uint64_t top = 0;
  for (const M::Node& n : part.nodes) top = std::max(top, (std::uint64_t)n.label);
  std::vector<unsigned char> mask((std::size_t)top + 1, 0);
  for (const A::Group& group : arrays.groups) {
    std::string name = group.name;
    if (name.empty()) name = "Group-" + std::to_string(group.dimension) + "-" + std::to_string(group.tag);
    M::Region nodeSet{name, {}, ""}, elementSet{name, {}, ""};
    auto addNode = [&](std::uint64_t t) {
      if (t <= top && fitsLabel(t) && mask[(std::size_t)t]++ == 0) nodeSet.labels.push_back((int)t);
    };
    for (std::uint64_t p : group.points) addNode(p);
    for (std::uint64_t t : group.elements) {
      const long at = elements.find(t);
      if (at < 0) continue;
      const M::Element& e = part.elements[(size_t)at];
      elementSet.labels.push_back(e.label);
      for (int node : e.nodes) addNode((std::uint64_t)node);
    }
    for (int label : nodeSet.labels) mask[(size_t)label] = 0;
    std::sort(nodeSet.labels.begin(), nodeSet.labels.end());
    part.nodeSets.push_back(std::move(nodeSet));
    if (group.dimension != 0) part.elementSets.push_back(std::move(elementSet));  // points: nodes only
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

// The part's arrays, as Gmsh takes them: the nodes, one block per element type with the nodes
// in Gmsh's order, and (for a .msh file) a view per set and surface.
bool writeArrays(int fd, const M::Model& model, bool views, std::string& problem) {
  const M::Part& part = model.parts.front();
  struct Batch {
    std::vector<std::uint64_t> tags, nodes;
  };
  std::map<int, Batch> byType;
  zorK_ElementShape::Runs shapes;
  for (const M::Element& e : part.elements) {
    const zorK_ElementShape::Shape* shape = shapes.ofName(e.type);
    if (!shape || (int)e.nodes.size() != shape->nodes) {
      problem = "element " + std::to_string(e.label) + " is of a type no mesh file holds (" + e.type + ")";
      return false;
    }
    Batch& batch = byType[shape->gmshType];
    batch.tags.push_back((std::uint64_t)e.label);
    size_t first = batch.nodes.size();
    batch.nodes.resize(first + e.nodes.size());
    for (size_t k = 0; k < e.nodes.size(); ++k)
      batch.nodes[first + (shape->tipToGmsh ? (size_t)shape->tipToGmsh[k] : k)] = (std::uint64_t)e.nodes[k];
  }
  FileSizeLimitLifted lifted;
  A::Writer out(fd);
  out.name(model.name);
  {
    std::vector<std::uint64_t> tags;
    std::vector<double> coord;
    tags.reserve(part.nodes.size());
    coord.reserve(3 * part.nodes.size());
    for (const M::Node& n : part.nodes) {
      tags.push_back((std::uint64_t)n.label);
      coord.insert(coord.end(), {n.x, n.y, n.z});
    }
    out.nodes(tags.data(), coord.data(), tags.size());
  }
  for (const auto& typed : byType)
    out.block(typed.first, typed.second.tags.data(), typed.second.tags.size(), typed.second.nodes.data(),
              typed.second.nodes.size());
  if (views) {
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
        std::vector<std::uint64_t> tags(r.labels.begin(), r.labels.end());
        // A set's elements or nodes carry 1; a surface's elements the number of their face, or
        // 0 for a whole element.
        std::vector<double> values(tags.size(), 1.0);
        if (kind.regions == &part.surfaces)
          for (size_t i = 0; i < values.size(); ++i) values[i] = r.faces.size() == tags.size() ? r.faces[i] : 0.0;
        out.view(kind.kind, kind.prefix + r.name, tags.data(), values.data(), tags.size());
      }
  }
  if (!out.finish()) {
    problem = std::string("the mesh could not be handed to Gmsh (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

std::size_t viewCount(const M::Part& part) {
  std::size_t n = 0;
  for (const std::vector<M::Region>* regions : {&part.nodeSets, &part.elementSets, &part.surfaces})
    for (const M::Region& r : *regions) n += !r.labels.empty();
  return n;
}

// Reads back what the save wrote: its size, and its own counts against the model's.
bool checkWritten(int fd, const std::string& extension, const M::Part& part, std::size_t views, std::string& problem) {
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
  const bool known = extension == ".msh" ? zorK_MeshText::countWrittenMsh(text, size, written)
                                         : zorK_MeshText::countWrittenUnv(text, size, written);
  ::munmap(map, size);
  const bool msh = extension == ".msh";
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
  const std::string extension = extensionOf(path);
  for (const std::string& f : savedFormats())
    if (f == extension) return true;
  return false;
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
    error = cannot + job.reason() + asked;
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
  std::unique_ptr<LabelIndex> elements;
  bool ok = arrays.decode(map, (size_t)dataInfo.st_size, problem) && takeNodes(arrays, part, notes, problem) &&
            takeElements(arrays, part, solid, elements, notes, problem);
  if (ok) {
    takeGroups(arrays, part, *elements);
    takeRegionViews(arrays, part);
    if (part.nodes.empty()) {
      ok = false;
      problem = "Gmsh finds no mesh in it";
    }
  }
  elements.reset();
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
  if (outcome) outcome->notes = std::move(notes);
  return true;
}

bool zorK_MeshFile::write(const M::Model& model, const std::string& path, std::string& error, const Worker& worker,
                          Outcome* outcome) {
  const std::string cannot = "Cannot save " + path + ": ";
  if (model.parts.size() != 1) {
    error = cannot + "the model " + model.name + " has " + std::to_string(model.parts.size()) +
            " parts, and a mesh file holds one";
    return false;
  }
  const std::string extension = extensionOf(path);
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
      if (zorK_ElementShape::tipOf(e.type) == 0) {
        error = cannot + "a .unv file holds no " + e.type + " element (element " + std::to_string(e.label) +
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
  const bool views = extension == ".msh";
  if (data < 0 || !writeArrays(data, model, views, problem)) {
    if (data >= 0) ::close(data);
    error = cannot + problem;
    return false;
  }
  const std::string gmshName = target.gmshName(zorK_GmshReport::OUTPUT_FD, problem);
  zorK_GmshJob job;
  if (gmshName.empty() || !job.start("write", gmshName, data, target.fd(), worker.limits, problem)) {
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
  if (!checkWritten(target.fd(), extension, part, views ? viewCount(part) : 0, problem)) {
    const std::string folder = target.target().substr(0, target.target().find_last_of('/') + 1);
    error = cannot + cutShortReason(folder.empty() ? "." : folder, problem);
    return false;
  }
  if (!target.commit(problem)) {
    error = cannot + problem;
    return false;
  }
  return true;
}
