#ifndef ZORK_MESHARRAYS_H
#define ZORK_MESHARRAYS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A mesh as Gmsh hands it out and takes it in, as flat arrays, and their passage between the
// sample host and its Gmsh worker (zorhost-gmsh) through one shared file: the side that has
// the arrays writes each straight into the file, the other maps the file and reads the arrays
// where they lie, without parsing or copying them again.
//
// The file: the eight bytes "ZORMESH2", then records, each a 64-bit kind and its fields, every
// field 8-byte aligned: a count (64-bit) followed by its values (64-bit tags, doubles, or the
// bytes of a text padded to 8). Kinds: NODES (tags; three coordinates each), BLOCK (a Gmsh
// element type and the entity of Gmsh's model that holds the elements; its elements' tags;
// their nodes, in Gmsh's order), GROUP (dimension, tag, name; the entities of that dimension
// it holds; its points' nodes), VIEW (node or element data, a name; tags; one value each),
// NAME (the model's name) and END.
class zorK_MeshArrays {
public:
  template <class T>
  struct Span {
    const T* data = nullptr;
    std::size_t size = 0;
    const T& operator[](std::size_t i) const { return data[i]; }
    const T* begin() const { return data; }
    const T* end() const { return data + size; }
    bool empty() const { return size == 0; }
  };
  typedef Span<std::uint64_t> Tags;

  struct Block {
    int gmshType = 0;
    int entity = 0;  // the tag of the entity of the type's dimension that holds the elements
    Tags tags;       // the elements
    Tags nodes;      // tags.size() times the type's node count, in Gmsh's node order
  };
  // A physical group: its entities (of its dimension: their elements are the blocks of the
  // same dimension and entity), and the nodes of its points (none for the other dimensions:
  // those are its elements' nodes).
  struct Group {
    int dimension = 0;
    int tag = 0;
    std::string name;
    Tags entities;
    Tags points;
  };
  enum ViewKind { NODE_DATA = 0, ELEMENT_DATA = 1 };
  struct View {
    ViewKind kind = NODE_DATA;
    std::string name;
    Tags tags;
    Span<double> values;  // one per tag
  };

  // The views that carry the model's sets and surfaces are named with these prefixes; other
  // views are not handed over.
  static constexpr const char* NODE_SET_VIEW = "node set ";
  static constexpr const char* ELEMENT_SET_VIEW = "element set ";
  static constexpr const char* SURFACE_VIEW = "surface ";
  static bool carriesRegion(const std::string& viewName);

  std::string name;
  Tags nodes;
  Span<double> coordinates;  // x, y, z of each node
  std::vector<Block> blocks;
  std::vector<Group> groups;
  std::vector<View> views;

  // Reads the arrays out of a file's bytes (they point into them). False, with the reason,
  // when the bytes are not such a file or are cut short.
  bool decode(const void* bytes, std::size_t size, std::string& problem);

  // The same arrays read from an open file into arrays of their own, each value copied once
  // (from the file into its array), as Gmsh's API takes them.
  struct Owned {
    typedef std::vector<std::uint64_t> TagList;
    struct Block {
      int gmshType = 0, entity = 0;
      TagList tags, nodes;
    };
    struct Group {
      int dimension = 0, tag = 0;
      std::string name;
      TagList entities, points;
    };
    struct View {
      ViewKind kind = NODE_DATA;
      std::string name;
      TagList tags;
      std::vector<double> values;
    };
    std::string name;
    TagList nodes;
    std::vector<double> coordinates;
    std::vector<Block> blocks;
    std::vector<Group> groups;
    std::vector<View> views;
    // From the start of fd. False, with the reason, when it is not such a file, is cut short
    // or cannot be read.
    bool read(int fd, std::string& problem);
  };

  // Writes arrays into an open file, each straight from where it lies. False when a write
  // fails (errno tells why).
  class Writer {
  public:
    explicit Writer(int fd);
    void name(const std::string& modelName);
    void nodes(const std::uint64_t* tags, const double* coordinates, std::size_t count);
    void block(int gmshType, int entity, const std::uint64_t* tags, std::size_t count, const std::uint64_t* nodes,
               std::size_t nodeCount);
    void group(int dimension, int tag, const std::string& name, const std::uint64_t* entities, std::size_t count,
               const std::uint64_t* points, std::size_t pointCount);
    void view(ViewKind kind, const std::string& name, const std::uint64_t* tags, const double* values,
              std::size_t count);
    bool finish();  // the END record; true when every write went through

  private:
    void word(std::uint64_t value);
    void bytes(const void* data, std::size_t size);
    void text(const std::string& s);
    void array(const void* data, std::size_t size);
    void flush();
    int fd;
    bool ok = true;
    std::vector<unsigned char> pending;  // small fields, written with the next array
  };
};

#endif
