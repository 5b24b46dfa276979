/*
 * Writes and reads a mesh as a magic followed by records, each led by its kind, up to an END
 * record; texts and arrays are padded to eight bytes. Writer puts the stream out on a descriptor.
 * decode() and Owned::read() take it in through the same readRecords(), the first pointing into
 * the caller's bytes, the second copying arrays into vectors. The layout thus lives in two places,
 * Writer's methods and readRecords(), which must agree field by field.
 */
#include "zorK_MeshArrays.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

bool zorK_MeshArrays::carriesRegion(const std::string& viewName) {
  // A bare prefix does not count: at least one character must follow it.
  for (const char* prefix : {NODE_SET_VIEW, ELEMENT_SET_VIEW, SURFACE_VIEW})
    if (viewName.size() > std::strlen(prefix) && viewName.compare(0, std::strlen(prefix), prefix) == 0) return true;
  return false;
}

namespace {
const char MAGIC[8] = {'Z', 'O', 'R', 'M', 'E', 'S', 'H', '2'};
enum Kind : std::uint64_t { END = 0, NAME = 1, NODES = 2, BLOCK = 3, GROUP = 4, VIEW = 5 };

// Rounds up to a multiple of eight: 0 stays 0, 5 gives 8 and 9 gives 16.
std::size_t padded(std::size_t n) { return (n + 7) & ~std::size_t(7); }

// Reads fields out of the mapped bytes; any field that would run past the end fails.
class Cursor {
public:
  // The bytes must hold at least the magic, as reading starts at 8; from then on at stays within
  // size, so size - at cannot wrap.
  Cursor(const unsigned char* b, std::size_t s) : base(b), size(s) {}
  bool word(std::uint64_t& value) {
    if (size - at < 8) return false;
    std::memcpy(&value, base + at, 8);
    at += 8;
    return true;
  }
  template <class T>
  bool values(zorK_MeshArrays::Span<T>& out, std::uint64_t count) {
    // Dividing what is left avoids a product that could wrap for a huge count: with 20 bytes left
    // and 8-byte values, 2 pass and 3 fail.
    if (count > (size - at) / sizeof(T)) return false;
    // Points into the mapped bytes, which must stay mapped for as long as the span is used.
    out.data = reinterpret_cast<const T*>(base + at);
    out.size = (std::size_t)count;
    at += padded(out.size * sizeof(T));
    // The last field's padding may be missing: a 5-byte text that ends the data would put at 3
    // past size, so it is pulled back.
    if (at > size) at = size;
    return true;
  }
  template <class T>
  bool counted(zorK_MeshArrays::Span<T>& out) {
    std::uint64_t count;
    return word(count) && values(out, count);
  }
  bool text(std::string& out) {
    std::uint64_t length;
    if (!word(length) || length > size - at) return false;
    out.assign(reinterpret_cast<const char*>(base + at), (std::size_t)length);
    at += padded((std::size_t)length);
    if (at > size) at = size;
    return true;
  }
  bool integer(int& out) {
    std::uint64_t v;
    if (!word(v)) return false;
    // Goes through the signed type so that negative numbers come back: -1 is stored as 64 one
    // bits.
    out = (int)(std::int64_t)v;
    return true;
  }

private:
  const unsigned char* base;
  std::size_t size;
  std::size_t at = 8;
};
}

namespace {
// Reads fields from a file in turn; any that cannot be read whole fails, and so does a count
// beyond what the rest of the file can hold.
class FileCursor {
public:
  FileCursor(int f, std::uint64_t s) : fd(f), left(s) {}
  bool bytes(void* out, std::size_t n) {
    if (n > left) return false;
    char* p = static_cast<char*>(out);
    while (n > 0) {
      ssize_t got = ::read(fd, p, n);
      if (got < 0 && errno == EINTR) continue;
      // Zero means the file ended before the size it was measured at.
      if (got <= 0) return false;
      p += got;
      n -= (std::size_t)got;
      left -= (std::uint64_t)got;
    }
    return true;
  }
  bool skip(std::size_t n) {
    char pad[8];
    return n <= sizeof pad && bytes(pad, n);
  }
  bool word(std::uint64_t& value) { return bytes(&value, 8); }
  bool integer(int& out) {
    std::uint64_t v;
    if (!word(v)) return false;
    out = (int)(std::int64_t)v;
    return true;
  }
  template <class T>
  bool values(std::vector<T>& out, std::uint64_t count) {
    // Checked before the resize, so a broken count fails here instead of asking for memory beyond
    // the file's size.
    if (count > left / sizeof(T)) return false;
    out.resize((std::size_t)count);
    // Unlike in Cursor, the padding has to be there in full.
    return bytes(out.data(), out.size() * sizeof(T)) && skip(padded(out.size() * sizeof(T)) - out.size() * sizeof(T));
  }
  template <class T>
  bool counted(std::vector<T>& out) {
    std::uint64_t count;
    return word(count) && values(out, count);
  }
  bool text(std::string& out) {
    std::uint64_t length;
    if (!word(length) || length > left) return false;
    out.resize((std::size_t)length);
    return bytes(&out[0], out.size()) && skip(padded(out.size()) - out.size());
  }

private:
  int fd;
  std::uint64_t left;
};

template <class T>
std::size_t lengthOf(const zorK_MeshArrays::Span<T>& s) {
  return s.size;
}
template <class T>
std::size_t lengthOf(const std::vector<T>& v) {
  return v.size();
}

// The records after the magic, into the arrays of a zorK_MeshArrays or of its Owned form, as
// the cursor reads them (in place or into arrays of their own).
template <class In, class Mesh>
bool readRecords(In& in, Mesh& mesh, std::string& problem) {
  for (;;) {
    std::uint64_t kind;
    // Input that ends without an END record leaves the loop here and is reported as cut short.
    if (!in.word(kind)) break;
    bool ok = true;
    switch (kind) {
      case END:
        return true;
      case NAME:
        ok = in.text(mesh.name);
        break;
      case NODES:
        // The coordinates carry no count of their own, being three per node; the node count has
        // already passed the check against the bytes left, so tripling it cannot wrap.
        ok = in.counted(mesh.nodes) && in.values(mesh.coordinates, (std::uint64_t)lengthOf(mesh.nodes) * 3);
        break;
      case BLOCK: {
        // Added before its fields are read, so a failed read leaves a partly filled block behind;
        // the mesh is complete only when true is returned.
        mesh.blocks.emplace_back();
        auto& b = mesh.blocks.back();
        ok = in.integer(b.gmshType) && in.integer(b.entity) && in.counted(b.tags) && in.counted(b.nodes);
        break;
      }
      case GROUP: {
        mesh.groups.emplace_back();
        auto& g = mesh.groups.back();
        ok = in.integer(g.dimension) && in.integer(g.tag) && in.text(g.name) && in.counted(g.entities) &&
             in.counted(g.points);
        break;
      }
      case VIEW: {
        mesh.views.emplace_back();
        auto& v = mesh.views.back();
        int k = 0;
        ok = in.integer(k) && in.text(v.name) && in.counted(v.tags) && in.values(v.values, lengthOf(v.tags));
        // Any number other than ELEMENT_DATA is taken as NODE_DATA.
        v.kind = k == zorK_MeshArrays::ELEMENT_DATA ? zorK_MeshArrays::ELEMENT_DATA : zorK_MeshArrays::NODE_DATA;
        break;
      }
      default:
        ok = false;
    }
    if (!ok) break;
  }
  problem = "the mesh handed over is cut short";
  return false;
}
}

bool zorK_MeshArrays::decode(const void* data, std::size_t size, std::string& problem) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // The address must be a multiple of eight, as the arrays of 8-byte numbers are used in place.
  if (size < 8 || std::memcmp(bytes, MAGIC, 8) != 0 || (reinterpret_cast<std::uintptr_t>(bytes) & 7) != 0) {
    problem = "the mesh handed over is not in its format";
    return false;
  }
  Cursor in(bytes, size);
  return readRecords(in, *this, problem);
}

bool zorK_MeshArrays::Owned::read(int fd, std::string& problem) {
  struct stat info;
  char magic[8];
  // The offset stands where the last use of the descriptor left it, hence the seek; the size
  // limits the counts read later.
  if (::fstat(fd, &info) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    problem = std::strerror(errno);
    return false;
  }
  FileCursor in(fd, (std::uint64_t)info.st_size);
  if (!in.bytes(magic, 8) || std::memcmp(magic, MAGIC, 8) != 0) {
    problem = "the mesh handed over is not in its format";
    return false;
  }
  return readRecords(in, *this, problem);
}

zorK_MeshArrays::Writer::Writer(int f) : fd(f) { bytes(MAGIC, 8); }

void zorK_MeshArrays::Writer::word(std::uint64_t value) {
  unsigned char b[8];
  std::memcpy(b, &value, 8);
  pending.insert(pending.end(), b, b + 8);
}

void zorK_MeshArrays::Writer::flush() {
  if (!pending.empty()) {
    std::vector<unsigned char> out;
    out.swap(pending);
    bytes(out.data(), out.size());
  }
}

void zorK_MeshArrays::Writer::bytes(const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  // write() may take only part of the data, so it is called until all is out. After a failure ok
  // stays false and later calls write nothing.
  while (ok && size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing sets no errno, so one is given for the caller to report.
      if (n == 0) errno = EIO;
      ok = false;
      return;
    }
    p += n;
    size -= (std::size_t)n;
  }
}

void zorK_MeshArrays::Writer::text(const std::string& s) {
  word(s.size());
  pending.insert(pending.end(), s.begin(), s.end());
  // Pads the whole of pending, which fits the text as long as pending starts at a multiple of
  // eight in the file; arrays of count * 8 bytes keep it so. A 5-letter model name after its two
  // words makes 21 bytes, padded to 24.
  pending.resize(padded(pending.size()), 0);
}

void zorK_MeshArrays::Writer::name(const std::string& modelName) {
  word(NAME);
  text(modelName);
}

// An array goes out as it lies, after the fields before it; its padding with the next fields.
void zorK_MeshArrays::Writer::array(const void* data, std::size_t size) {
  flush();
  bytes(data, size);
  pending.resize(padded(size) - size, 0);
}

void zorK_MeshArrays::Writer::nodes(const std::uint64_t* tags, const double* coordinates, std::size_t count) {
  word(NODES);
  word(count);
  array(tags, count * 8);
  array(coordinates, 3 * count * 8);
}

void zorK_MeshArrays::Writer::block(int gmshType, int entity, const std::uint64_t* tags, std::size_t count,
                                    const std::uint64_t* nodes, std::size_t nodeCount) {
  word(BLOCK);
  word((std::uint64_t)(std::int64_t)gmshType);
  word((std::uint64_t)(std::int64_t)entity);
  word(count);
  array(tags, count * 8);
  // Counts the nodes of the whole block, not those of one element.
  word(nodeCount);
  array(nodes, nodeCount * 8);
}

void zorK_MeshArrays::Writer::group(int dimension, int tag, const std::string& name, const std::uint64_t* entities,
                                    std::size_t count, const std::uint64_t* points, std::size_t pointCount) {
  word(GROUP);
  word((std::uint64_t)(std::int64_t)dimension);
  word((std::uint64_t)(std::int64_t)tag);
  text(name);
  word(count);
  array(entities, count * 8);
  word(pointCount);
  array(points, pointCount * 8);
}

void zorK_MeshArrays::Writer::view(ViewKind kind, const std::string& name, const std::uint64_t* tags,
                                   const double* values, std::size_t count) {
  word(VIEW);
  word((std::uint64_t)kind);
  text(name);
  // One count serves both arrays, as the reader takes one value per tag.
  word(count);
  array(tags, count * 8);
  array(values, count * 8);
}

bool zorK_MeshArrays::Writer::finish() {
  // Without this record the readers report the mesh as cut short. The result covers the writes
  // since the magic, so one check at the end is enough.
  word(END);
  flush();
  return ok;
}
