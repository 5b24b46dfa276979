#ifndef ZORK_MESHTEXT_H
#define ZORK_MESHTEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the text of a mesh file says of itself, read without building the mesh: the numbers
// of the nodes and elements of an ASCII .msh file (versions 2, 4.0 and 4.1), and the counts
// and ending of a .msh or .unv file that a save has just written.
class zorK_MeshText {
public:
  // The node and element numbers of an ASCII .msh file, in the file's order.
  struct Numbers {
    int major = 0;                        // 2 or 4
    std::vector<std::uint64_t> nodes;     // every node line's number, repeats included
    std::vector<std::uint64_t> elements;  // every element line's number
    std::uint64_t declaredNodes = 0, declaredElements = 0;  // as the section headers say
  };
  // Reads the numbers; only the counts (and, in version 4, the headers' smallest numbers)
  // when numbersToo is false. False when the text is not an ASCII .msh file this reads (a
  // binary one, another format): there is nothing to tell then.
  static bool readMshNumbers(const char* text, std::size_t size, bool numbersToo, Numbers& out,
                             std::uint64_t* smallestNode = nullptr, std::uint64_t* smallestElement = nullptr);

  // What Gmsh's reading left of the file's numbers: given the file's numbers and those Gmsh
  // holds after reading it, one line for each kind of change ("2 nodes are left out: 9, 12
  // (no element uses them)"), with at most `shown` numbers each. Empty when nothing changed.
  static std::vector<std::string> changesByReader(const Numbers& file, const std::vector<std::uint64_t>& nodesRead,
                                                  const std::vector<std::uint64_t>& elementsRead,
                                                  std::size_t shown = 5);

  // What a file written by a save holds, as its own headers and sections count it.
  struct Written {
    std::uint64_t nodes = 0;
    std::uint64_t elements = 0;
    std::uint64_t dataBlocks = 0;  // .msh: $NodeData and $ElementData sections
    bool whole = false;            // every section it begins ends, and the file ends after the last
  };
  // The .msh (versions 2.2, 4.0 and 4.1, ASCII or binary) and .unv files Gmsh writes. False when the text is not of that
  // format at all; a file cut short reads with whole false.
  static bool countWrittenMsh(const char* text, std::size_t size, Written& out);
  static bool countWrittenUnv(const char* text, std::size_t size, Written& out);

  // "9, 12, 30 and 2 more": the first `shown` numbers of a list.
  static std::string someNumbers(const std::vector<std::uint64_t>& numbers, std::size_t shown);
};

#endif
