#include "zorW_GmshWork.h"
#include "zorK_GmshReport.h"
#include "zorK_MeshArrays.h"
#include "zorK_MeshFormat.h"
#include "zorK_MeshText.h"
#include "zorW_Sandbox.h"

#include <gmsh.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <type_traits>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
typedef zorK_GmshReport R;
typedef std::vector<std::size_t> TagList;
static_assert(std::is_same<TagList, zorK_MeshArrays::Owned::TagList>::value, "Gmsh's tags are the arrays' own");

// The record that ends the work waits for finish(): a leak check may come before it.
std::string ending;

void report(R::Kind kind, const std::string& text) {
  const std::string line = R::line(kind, text);
  if (kind == R::DONE || kind == R::FAILED || kind == R::FILES || kind == R::WRITE_ERROR) {
    ending = line;
    return;
  }
  ssize_t written = ::write(R::REPORT_FD, line.data(), line.size());
  (void)written;
}

// Set while Gmsh works on the file: an exit() then is the file's (Exit;).
volatile bool inGmsh = false;
void onExit() {
  if (inGmsh) report(R::EXITED, "");
}

void onNoMemory() {
  static const char line[] = "memory \n";
  ssize_t written = ::write(R::REPORT_FD, line, sizeof line - 1);
  (void)written;
  _exit(3);
}

std::string lastLoggedError() {
  std::string last;
  try {
    gmsh::logger::getLastError(last);
  } catch (...) {
  }
  return last;
}

void start() {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 1);  // Gmsh's messages are the progress shown
  gmsh::logger::start();
}

// A geometry without a mesh is meshed in its highest dimension, as Gmsh's own "gmsh -3" would.
void meshGeometry() {
  TagList tags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(tags, coord, parametric, -1, -1, false, false);
  if (!tags.empty()) return;
  gmsh::vectorpair entities;
  gmsh::model::getEntities(entities, -1);
  int top = -1;
  for (const std::pair<int, int>& e : entities) top = std::max(top, e.first);
  if (top > 0) gmsh::model::mesh::generate(top);
}

// Whether the process has no descriptor left: a file that includes itself opens itself until then.
bool descriptorsExhausted() {
  int probe = ::dup(0);
  if (probe >= 0) {
    ::close(probe);
    return false;
  }
  return errno == EMFILE;
}

// The elements of one entity of one type, as Gmsh gives them.
struct Block {
  int type, entity;
  TagList tags, nodes;
};

// What an ASCII .msh file's text says of its numbers, read in a thread of its own while Gmsh
// reads the file (it reads the mapped text only). The headers tell whether there is anything
// to look for, except in a version 2 file, whose numbers are read whenever its counts differ
// from Gmsh's or an element may be 0: those are read at once.
class FileNumbers {
public:
  explicit FileNumbers(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      size = (std::size_t)info.st_size;
      map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    if (map == MAP_FAILED) return;
    try {
      scan = std::thread([this] { read(); });
    } catch (...) {
      read();
    }
  }
  ~FileNumbers() {
    if (scan.joinable()) scan.join();
    if (map != MAP_FAILED) ::munmap(map, size);
  }
  // What Gmsh's reading changed of the file's numbers, reported line by line.
  void reportChanges(const TagList& nodes, const std::vector<Block>& blocks) {
    if (scan.joinable()) scan.join();
    if (!headersRead) return;
    std::size_t elementCount = 0;
    for (const Block& b : blocks) elementCount += b.tags.size();
    const bool look = headers.major == 2 || smallestNode == 0 || smallestElement == 0 ||
                      headers.declaredNodes != nodes.size() || headers.declaredElements != elementCount;
    if (!look) return;
    if (!numbersRead) numbersRead = zorK_MeshText::readMshNumbers(text(), size, true, numbers);
    if (!numbersRead) return;
    std::vector<std::uint64_t> n(nodes.begin(), nodes.end()), e;
    e.reserve(elementCount);
    for (const Block& b : blocks) e.insert(e.end(), b.tags.begin(), b.tags.end());
    for (const std::string& change : zorK_MeshText::changesByReader(numbers, n, e)) report(R::NOTE, change);
  }

private:
  const char* text() const { return static_cast<const char*>(map); }
  void read() {
    headersRead = zorK_MeshText::readMshNumbers(text(), size, false, headers, &smallestNode, &smallestElement);
    if (headersRead && headers.major == 2) numbersRead = zorK_MeshText::readMshNumbers(text(), size, true, numbers);
  }
  void* map = MAP_FAILED;
  std::size_t size = 0;
  std::thread scan;
  bool headersRead = false, numbersRead = false;
  zorK_MeshText::Numbers headers, numbers;
  std::uint64_t smallestNode = 1, smallestElement = 1;
};

// Raises the file size limit to its ceiling: the data file is no file of the user's.
void liftFileSizeLimit() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
}

// The elements of each entity, one block per type.
std::vector<Block> elementBlocks() {
  std::vector<Block> blocks;
  gmsh::vectorpair entities;
  gmsh::model::getEntities(entities, -1);
  for (const std::pair<int, int>& entity : entities) {
    std::vector<int> types;
    std::vector<TagList> tags, nodes;
    gmsh::model::mesh::getElements(types, tags, nodes, entity.first, entity.second);
    for (size_t t = 0; t < types.size(); ++t) {
      if (tags[t].empty()) continue;
      blocks.push_back({types[t], entity.second, std::move(tags[t]), std::move(nodes[t])});
    }
  }
  return blocks;
}

bool handOver(const TagList& nodeTags, const std::vector<double>& coord, const std::vector<Block>& blocks) {
  liftFileSizeLimit();
  zorK_MeshArrays::Writer out(R::DATA_FD);
  out.nodes(nodeTags.data(), coord.data(), nodeTags.size());
  for (const Block& b : blocks) out.block(b.type, b.entity, b.tags.data(), b.tags.size(), b.nodes.data(), b.nodes.size());
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups, -1);
  for (const std::pair<int, int>& group : groups) {
    std::string name;
    gmsh::model::getPhysicalName(group.first, group.second, name);
    TagList points;
    std::vector<int> entities;
    gmsh::model::getEntitiesForPhysicalGroup(group.first, group.second, entities);
    std::vector<std::uint64_t> entityTags(entities.begin(), entities.end());
    if (group.first == 0)
      for (int entity : entities) {
        TagList tags;
        std::vector<double> c, p;
        gmsh::model::mesh::getNodes(tags, c, p, 0, entity, true, false);
        points.insert(points.end(), tags.begin(), tags.end());
      }
    out.group(group.first, group.second, name, entityTags.data(), entityTags.size(), points.data(), points.size());
  }
  std::vector<int> views;
  gmsh::view::getTags(views);
  for (int view : views) {
    std::string name;
    gmsh::option::getString("View[" + std::to_string(gmsh::view::getIndex(view)) + "].Name", name);
    if (!zorK_MeshArrays::carriesRegion(name)) continue;
    std::string dataType;
    TagList tags;
    std::vector<double> data;
    double time = 0;
    int components = 0;
    gmsh::view::getHomogeneousModelData(view, 0, dataType, tags, data, time, components);
    std::vector<double> values(tags.size(), 0.0);
    for (size_t i = 0; i < tags.size(); ++i)
      if (components > 0 && i * (size_t)components < data.size()) values[i] = data[i * (size_t)components];
    out.view(dataType == "ElementData" ? zorK_MeshArrays::ELEMENT_DATA : zorK_MeshArrays::NODE_DATA, name,
             tags.data(), values.data(), tags.size());
  }
  return out.finish();
}

// The first write error of a file Gmsh closes: Gmsh's writers do not look at it.
int writeError = 0;
}

extern "C" int fclose(FILE* file) {
  typedef int (*Close)(FILE*);
  static Close close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "fclose"));
  const bool failed = file && ::ferror(file);
  errno = 0;
  const int result = close(file);
  if ((failed || result != 0) && writeError == 0) writeError = errno ? errno : EIO;
  return result;
}

void zorW_GmshWork::finish() {
  ssize_t written = ::write(R::REPORT_FD, ending.data(), ending.size());
  (void)written;
}

int zorW_GmshWork::read(const std::string& path) {
  std::set_new_handler(onNoMemory);
  std::atexit(onExit);
  start();
  const std::string extension = zorK_MeshFormat::extensionOf(path);
  const bool program = extension == ".geo";
  // The file's numbers are read beside Gmsh's reading (before the sandbox, which starts no thread).
  std::unique_ptr<FileNumbers> fileNumbers;
  if (extension == ".msh") fileNumbers.reset(new FileNumbers(path));
  if (!zorW_Sandbox::enter(R::REPORT_FD) && program) {
    report(R::FAILED, "this system cannot keep a .geo program from running commands and writing files, so it is "
                      "not run");
    return 1;
  }
  std::string thrown;
  inGmsh = true;
  try {
    gmsh::open(path);
    thrown = lastLoggedError();
    if (thrown.empty() && program) meshGeometry();
    if (thrown.empty()) thrown = lastLoggedError();
  } catch (const std::string& e) {
    thrown = e.empty() ? lastLoggedError() : e;
  } catch (const std::bad_alloc&) {
    onNoMemory();
  } catch (const std::exception& e) {
    thrown = e.what();
  } catch (...) {
    thrown = lastLoggedError();
  }
  inGmsh = false;
  if (descriptorsExhausted()) {
    report(R::FILES, "");
    return 1;
  }
  if (!thrown.empty()) {
    report(R::FAILED, thrown);
    return 1;
  }
  TagList nodeTags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(nodeTags, coord, parametric, -1, -1, false, false);
  // Gmsh 4.8's getElementsByType over every entity frees memory it does not own; getElements
  // of each entity gives the same lists.
  const std::vector<Block> blocks = elementBlocks();
  if (fileNumbers) fileNumbers->reportChanges(nodeTags, blocks);
  fileNumbers.reset();
  if (!handOver(nodeTags, coord, blocks)) {
    report(R::FAILED, std::string("the mesh could not be handed over (") + std::strerror(errno) + ")");
    return 1;
  }
  report(R::DONE, "");
  return 0;
}

int zorW_GmshWork::write(const std::string& path, const MshFormat& msh) {
  std::set_new_handler(onNoMemory);
  zorK_MeshArrays::Owned arrays;
  std::string problem;
  if (!arrays.read(R::DATA_FD, problem)) {
    report(R::FAILED, problem);
    return 1;
  }
  start();
  try {
    // The entities the blocks name, each of its blocks' dimension (Gmsh keeps one element
    // type per entity and family: a block each), the nodes on the first of the highest.
    std::map<std::pair<int, int>, bool> entities;
    std::vector<int> dimensions;
    int top = 0;
    for (const zorK_MeshArrays::Owned::Block& b : arrays.blocks) {
      std::string name;
      int dim = 0, order = 0, count = 0, primary = 0;
      std::vector<double> local;
      gmsh::model::mesh::getElementProperties(b.gmshType, name, dim, order, count, local, primary);
      dimensions.push_back(dim);
      top = std::max(top, dim);
    }
    gmsh::model::add(arrays.name);
    int nodeEntity = -1;
    for (size_t i = 0; i < arrays.blocks.size(); ++i)
      if (dimensions[i] == top && nodeEntity < 0) nodeEntity = arrays.blocks[i].entity;
    if (nodeEntity < 0) nodeEntity = 1;
    gmsh::model::addDiscreteEntity(top, nodeEntity);
    entities[{top, nodeEntity}] = true;
    gmsh::model::mesh::addNodes(top, nodeEntity, arrays.nodes, arrays.coordinates);
    arrays.nodes = TagList();
    arrays.coordinates = std::vector<double>();
    for (size_t i = 0; i < arrays.blocks.size(); ++i) {
      zorK_MeshArrays::Owned::Block& b = arrays.blocks[i];
      if (!entities[{dimensions[i], b.entity}]) {
        gmsh::model::addDiscreteEntity(dimensions[i], b.entity);
        entities[{dimensions[i], b.entity}] = true;
      }
      gmsh::model::mesh::addElementsByType(b.entity, b.gmshType, b.tags, b.nodes);
      b.tags = TagList();
      b.nodes = TagList();
    }
    for (const zorK_MeshArrays::Owned::Group& g : arrays.groups) {
      const std::vector<int> tags(g.entities.begin(), g.entities.end());
      gmsh::model::addPhysicalGroup(g.dimension, tags, g.tag);
      gmsh::model::setPhysicalName(g.dimension, g.tag, g.name);
    }
    std::vector<int> views;
    for (const zorK_MeshArrays::Owned::View& v : arrays.views) {
      const int view = gmsh::view::add(v.name);
      gmsh::view::addHomogeneousModelData(view, 0, arrays.name,
                                          v.kind == zorK_MeshArrays::ELEMENT_DATA ? "ElementData" : "NodeData",
                                          v.tags, v.values, 0.0, 1);
      views.push_back(view);
    }
    gmsh::option::setNumber("Mesh.SaveAll", 1);
    gmsh::option::setNumber("Mesh.MshFileVersion", msh.version);
    gmsh::option::setNumber("Mesh.Binary", msh.binary ? 1 : 0);
    gmsh::option::setNumber("PostProcessing.SaveMesh", 0);  // the views after the mesh, not a mesh each
    writeError = 0;
    gmsh::write(path);
    for (int view : views) gmsh::view::write(view, path, true);
    const std::string logged = lastLoggedError();
    if (!logged.empty()) {
      report(R::FAILED, logged);
      return 1;
    }
  } catch (const std::string& e) {
    report(R::FAILED, e.empty() ? lastLoggedError() : e);
    return 1;
  } catch (const std::exception& e) {
    report(R::FAILED, e.what());
    return 1;
  }
  if (writeError != 0) {
    report(R::WRITE_ERROR, std::strerror(writeError));
    return 1;
  }
  report(R::DONE, "");
  return 0;
}
