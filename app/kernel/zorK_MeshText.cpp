#include "zorK_MeshText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The lines of a text, without their line ends (\n or \r\n).
class Lines {
public:
  Lines(const char* text, std::size_t size) : at(text), end(text + size) {}
  bool next(const char*& b, const char*& e) {
    if (at >= end) return false;
    b = at;
    const char* nl = static_cast<const char*>(std::memchr(at, '\n', (std::size_t)(end - at)));
    e = nl ? nl : end;
    at = nl ? nl + 1 : end;
    if (e > b && e[-1] == '\r') --e;
    return true;
  }
  // Skips to the line after the next one that is exactly marker; false when there is none.
  bool skipPast(const char* marker) {
    const std::size_t n = std::strlen(marker);
    for (;;) {
      const char* found = static_cast<const char*>(memmem(at, (std::size_t)(end - at), marker, n));
      if (!found) return false;
      const char* after = found + n;
      bool lineStart = found == at || found[-1] == '\n';
      bool lineEnd = after == end || *after == '\n' || *after == '\r';
      at = after;
      if (lineStart && lineEnd) {
        const char* b;
        const char* e;
        next(b, e);  // the rest of the marker's line
        return true;
      }
    }
  }
  bool atEnd() const { return at >= end; }
  const char* position() const { return at; }

private:
  const char* at;
  const char* end;
};

bool is(const char* b, const char* e, const char* word) {
  std::size_t n = std::strlen(word);
  return (std::size_t)(e - b) == n && std::memcmp(b, word, n) == 0;
}

// Reads up to `count` unsigned numbers from a line; the number read.
std::size_t numbers(const char* b, const char* e, std::uint64_t* out, std::size_t count) {
  std::size_t got = 0;
  while (got < count) {
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    if (b >= e || *b < '0' || *b > '9') break;
    std::uint64_t v = 0;
    while (b < e && *b >= '0' && *b <= '9') v = v * 10 + (std::uint64_t)(*b++ - '0');
    if (b < e && *b != ' ' && *b != '\t') {
      out[got++] = v;
      break;  // the next field is not an integer (a coordinate)
    }
    out[got++] = v;
  }
  return got;
}

bool minusOne(const char* b, const char* e) {
  while (b < e && *b == ' ') ++b;
  return is(b, e, "-1");
}

std::uint64_t first(const char* b, const char* e, bool& ok) {
  std::uint64_t v = 0;
  ok = numbers(b, e, &v, 1) == 1;
  return v;
}

// The version line of $MeshFormat: major and minor, and whether the file is ASCII.
bool meshFormat(Lines& lines, int& major, int& minor) {
  const char* b;
  const char* e;
  if (!lines.next(b, e) || !is(b, e, "$MeshFormat") || !lines.next(b, e)) return false;
  std::string line(b, e);
  double version = 0;
  int type = -1, size = 0;
  if (std::sscanf(line.c_str(), "%lf %d %d", &version, &type, &size) != 3 || type != 0) return false;
  major = (int)version;
  minor = (int)((version - major) * 10 + 0.5);
  return major == 2 || major == 4;
}

// Adds the first number of each of the next n lines to out.
bool firstNumbers(Lines& lines, std::uint64_t n, std::vector<std::uint64_t>& out) {
  const char* b;
  const char* e;
  for (std::uint64_t i = 0; i < n; ++i) {
    bool ok;
    if (!lines.next(b, e)) return false;
    std::uint64_t v = first(b, e, ok);
    if (!ok) return false;
    out.push_back(v);
  }
  return true;
}

bool skipLines(Lines& lines, std::uint64_t n) {
  const char* b;
  const char* e;
  for (std::uint64_t i = 0; i < n; ++i)
    if (!lines.next(b, e)) return false;
  return true;
}

// The first number of each line of a $Nodes or $Elements section, after its count line. In
// version 4 the section is in blocks, each after a header line; in 4.1 a block of nodes lists
// its tags first and its coordinates after them (tagsApart), and the coordinates are skipped.
bool readSection(Lines& lines, int major, bool tagsApart, std::uint64_t& declared, std::vector<std::uint64_t>& out) {
  const char* b;
  const char* e;
  if (!lines.next(b, e)) return false;
  std::uint64_t head[4] = {0, 0, 0, 0};
  if (numbers(b, e, head, 4) < (major == 2 ? 1u : 2u)) return false;
  declared = major == 2 ? head[0] : head[1];
  out.reserve(out.size() + (std::size_t)std::min<std::uint64_t>(declared, 1u << 26));
  if (major == 2) return firstNumbers(lines, declared, out);
  for (std::uint64_t block = 0; block < head[0]; ++block) {
    std::uint64_t h[4] = {0, 0, 0, 0};
    if (!lines.next(b, e) || numbers(b, e, h, 4) != 4) return false;
    if (!firstNumbers(lines, h[3], out) || (tagsApart && !skipLines(lines, h[3]))) return false;
  }
  return true;
}

// Counted runs of equal values in a sorted list.
struct Run {
  std::uint64_t value;
  std::size_t count;
};
std::vector<Run> runs(std::vector<std::uint64_t> values) {
  std::sort(values.begin(), values.end());
  std::vector<Run> out;
  for (std::uint64_t v : values)
    if (!out.empty() && out.back().value == v)
      ++out.back().count;
    else
      out.push_back({v, 1});
  return out;
}

// The numbers given more often in the file than Gmsh holds them (repeated: given more than
// once and held at least once; lost: not held at all), and those Gmsh holds that the file
// does not give.
void compare(const std::vector<std::uint64_t>& file, const std::vector<std::uint64_t>& read,
             std::vector<std::uint64_t>& repeated, std::vector<std::uint64_t>& lost, std::vector<std::uint64_t>& added) {
  std::vector<Run> f = runs(file), g = runs(read);
  std::size_t i = 0, j = 0;
  while (i < f.size() || j < g.size()) {
    if (j == g.size() || (i < f.size() && f[i].value < g[j].value)) {
      lost.push_back(f[i++].value);
    } else if (i == f.size() || g[j].value < f[i].value) {
      added.push_back(g[j++].value);
    } else {
      if (g[j].count < f[i].count) repeated.push_back(f[i].value);
      ++i;
      ++j;
    }
  }
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The first line of a $Nodes or $Elements section: how many it declares and, in 4.1, the
// smallest label (0 where the format does not say).
bool sectionHead(Lines& lines, int major, int minor, std::uint64_t& declared, std::uint64_t* smallest) {
  const char* b;
  const char* e;
  if (!lines.next(b, e)) return false;
  std::uint64_t head[4] = {0, 0, 0, 0};
  std::size_t got = numbers(b, e, head, 4);
  declared = major == 2 ? head[0] : head[1];
  if (smallest) *smallest = major == 4 && minor >= 1 && got == 4 ? head[2] : 0;
  return true;
}
}

std::string zorK_MeshText::someNumbers(const std::vector<std::uint64_t>& list, std::size_t shown) {
  std::string out;
  for (std::size_t i = 0; i < list.size() && i < shown; ++i) out += (i ? ", " : "") + std::to_string(list[i]);
  if (list.size() > shown) out += " and " + std::to_string(list.size() - shown) + " more";
  return out;
}

bool zorK_MeshText::readMshNumbers(const char* text, std::size_t size, bool numbersToo, Numbers& out,
                                   std::uint64_t* smallestNode, std::uint64_t* smallestElement) {
  Lines lines(text, size);
  int major = 0, minor = 0;
  if (!meshFormat(lines, major, minor)) return false;
  out.major = major;
  const char* b;
  const char* e;
  bool nodesSeen = false, elementsSeen = false;
  while (lines.next(b, e)) {
    if (is(b, e, "$Nodes") && !nodesSeen) {
      nodesSeen = true;
      if (!numbersToo) {
        if (!sectionHead(lines, major, minor, out.declaredNodes, smallestNode)) return false;
      } else if (!readSection(lines, major, major == 4 && minor >= 1, out.declaredNodes, out.nodes)) {
        return false;
      }
      if (!lines.skipPast("$EndNodes")) return false;
    } else if (is(b, e, "$Elements") && !elementsSeen) {
      elementsSeen = true;
      if (!numbersToo) {
        if (!sectionHead(lines, major, minor, out.declaredElements, smallestElement)) return false;
      } else if (!readSection(lines, major, false, out.declaredElements, out.elements)) {
        return false;
      }
      if (!lines.skipPast("$EndElements")) return false;
    } else if (b < e && *b == '$' && !(e - b > 4 && std::memcmp(b, "$End", 4) == 0)) {
      // Another section: skipped whole.
      std::string end = "$End" + std::string(b + 1, e);
      if (!lines.skipPast(end.c_str())) return false;
    }
    if (nodesSeen && elementsSeen) break;
  }
  return true;
}

std::vector<std::string> zorK_MeshText::changesByReader(const Numbers& file, const std::vector<std::uint64_t>& nodesRead,
                                                        const std::vector<std::uint64_t>& elementsRead,
                                                        std::size_t shown) {
  std::vector<std::string> out;
  std::vector<std::uint64_t> repeated, lost, added;
  compare(file.nodes, nodesRead, repeated, lost, added);
  if (!repeated.empty())
    out.push_back(plural(repeated.size(), "node number is", "node numbers are") +
                  " given more than once, and Gmsh keeps one place of each (the last): " +
                  someNumbers(repeated, shown));
  if (!lost.empty())
    out.push_back(plural(lost.size(), "node is", "nodes are") + " left out: " + someNumbers(lost, shown) +
                  (file.major == 2 ? " (Gmsh keeps no node of a version 2 file that no element uses)" : ""));
  repeated.clear();
  lost.clear();
  added.clear();
  compare(file.elements, elementsRead, repeated, lost, added);
  std::vector<std::uint64_t> zero;
  if (!lost.empty() && lost.front() == 0) {
    zero.push_back(0);
    lost.erase(lost.begin());
  }
  std::size_t zeros = (std::size_t)std::count(file.elements.begin(), file.elements.end(), (std::uint64_t)0);
  if (zeros > 0 && !added.empty())
    out.push_back((zeros == 1 ? std::string("element 0 is") : plural(zeros, "element", "elements") + " numbered 0 are") +
                  " numbered " + someNumbers(added, shown) + " (Gmsh numbers elements from 1)");
  else if (zeros > 0)
    out.push_back(std::string("element 0 is numbered again (Gmsh numbers elements from 1)"));
  if (!repeated.empty())
    out.push_back(plural(repeated.size(), "element number is", "element numbers are") +
                  " given more than once, and Gmsh keeps fewer elements of it: " + someNumbers(repeated, shown));
  if (!lost.empty())
    out.push_back(plural(lost.size(), "element is", "elements are") + " left out: " + someNumbers(lost, shown));
  if (zeros == 0 && !added.empty())
    out.push_back(plural(added.size(), "element is", "elements are") + " numbered anew: " + someNumbers(added, shown));
  return out;
}

bool zorK_MeshText::countWrittenMsh(const char* text, std::size_t size, Written& out) {
  Lines lines(text, size);
  const char* b;
  const char* e;
  // The header: "$MeshFormat", "VERSION TYPE SIZE" (TYPE 1: binary, then the number 1 in
  // binary), "$EndMeshFormat".
  if (!lines.next(b, e) || !is(b, e, "$MeshFormat") || !lines.next(b, e)) return false;
  unsigned major = 0, minor = 0;
  int type = -1, dataSize = 0;
  const std::string version(b, e);
  // (Version 4.0 is written "4 0 8".)
  const bool read = std::sscanf(version.c_str(), "%u.%u %d %d", &major, &minor, &type, &dataSize) == 4 ||
                    std::sscanf(version.c_str(), "%u %d %d", &major, &type, &dataSize) == 3;
  if (!read || !(major == 2 || major == 4) || (type != 0 && type != 1) || dataSize != 8) return false;
  const bool binary = type == 1;
  out.whole = false;
  if (!lines.skipPast("$EndMeshFormat")) return true;
  bool open = false;  // inside a section
  bool nodes = false, elements = false;
  while (lines.next(b, e)) {
    if (b == e || *b != '$') continue;
    std::string name(b + 1, e);
    if (is(b, e, "$Nodes") || is(b, e, "$Elements")) {
      // The count: the first number of version 2's count line, the second of version 4's
      // header (binary in a binary version 4 file: four 64-bit numbers).
      std::uint64_t count = 0;
      if (major == 4 && binary) {
        if ((std::size_t)(text + size - lines.position()) < 32) return true;
        std::memcpy(&count, lines.position() + 8, 8);
      } else {
        const char* hb;
        const char* he;
        std::uint64_t head[4] = {0, 0, 0, 0};
        const std::size_t got = lines.next(hb, he) ? numbers(hb, he, head, 4) : 0;
        if (got < (major == 2 ? 1u : 2u)) return true;
        count = major == 2 ? head[0] : head[1];
      }
      (name == "Nodes" ? out.nodes : out.elements) = count;
      (name == "Nodes" ? nodes : elements) = true;
    } else if (name == "NodeData" || name == "ElementData") {
      ++out.dataBlocks;
    }
    const std::string closing = "$End" + name;
    open = true;
    if (!lines.skipPast(closing.c_str())) return true;
    open = false;
  }
  out.whole = !open && nodes && elements && lines.atEnd() && size > 0 && text[size - 1] == '\n';
  return true;
}

bool zorK_MeshText::countWrittenUnv(const char* text, std::size_t size, Written& out) {
  Lines lines(text, size);
  const char* b;
  const char* e;
  out.whole = false;
  bool any = false;
  // Datasets: a line "-1", the dataset's number, its records, a line "-1".
  while (lines.next(b, e)) {
    if (!minusOne(b, e)) return any;
    bool ok;
    if (!lines.next(b, e)) return any;
    const std::uint64_t dataset = first(b, e, ok);
    if (!ok) return any;
    any = true;
    bool closed = false;
    while (!closed) {
      if (!lines.next(b, e)) return true;
      if (minusOne(b, e)) {
        closed = true;
      } else if (dataset == 2411) {
        ++out.nodes;
        if (!lines.next(b, e)) return true;  // the coordinates
      } else if (dataset == 2412) {
        std::uint64_t record[6] = {0, 0, 0, 0, 0, 0};
        if (numbers(b, e, record, 6) != 6) return true;
        ++out.elements;
        const std::uint64_t type = record[1];
        if (type == 11 || type == 21 || type == 22 || type == 24) skipLines(lines, 1);  // beams: their orientation
        if (!skipLines(lines, (record[5] + 7) / 8)) return true;
      }
    }
  }
  out.whole = any && text[size - 1] == '\n';
  return any;
}
