/*
 * Stores elements in flat arrays: labelOf and typeOf have an entry per element, and the nodes of
 * element i run from node[first[i]] up to, not including, node[first[i + 1]]. first therefore
 * starts with 0 and has one entry more than there are elements. largest is a cache, valid while
 * largestKnown is true; changes that might lower it clear the flag and largestLabel scans again.
 * Offsets have 32 bits, so the methods that add elements check the room before they change
 * anything.
 */
#include "zorK_ElementList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

bool zorK_ElementList::Nodes::operator==(const Nodes& o) const {
  // The sizes are compared first, so std::equal never reads past the end of o.
  return size() == o.size() && std::equal(first, last, o.first);
}

// Nodes 1 and 2 print as "{ 1, 2 }", no nodes as "{}".
std::ostream& operator<<(std::ostream& out, const zorK_ElementList::Nodes& nodes) {
  out << "{";
  for (std::size_t k = 0; k < nodes.size(); ++k) out << (k ? ", " : " ") << nodes[k];
  return out << (nodes.empty() ? "}" : " }");
}

// Fills the cache even on a const list. The scan starts from 0, which is the answer for an empty
// list.
int zorK_ElementList::largestLabel() const {
  if (!largestKnown) {
    largest = 0;
    for (int l : labelOf) largest = std::max(largest, l);
    largestKnown = true;
  }
  return largest;
}

std::size_t zorK_ElementList::bytes() const {
  // Counts capacity, so room reserved but not used is included.
  return labelOf.capacity() * sizeof(int) + typeOf.capacity() * sizeof(Type) + first.capacity() * sizeof(std::uint32_t) +
         node.capacity() * sizeof(int);
}

void zorK_ElementList::reserve(std::size_t elements, std::size_t nodes) {
  labelOf.reserve(elements);
  typeOf.reserve(elements);
  first.reserve(elements + 1);
  node.reserve(nodes);
}

void zorK_ElementList::add(int label, Type type, const int* nodes, std::size_t count) {
  // Compares with the room left instead of adding first, so the test itself cannot wrap around.
  if (count > std::numeric_limits<std::uint32_t>::max() - node.size())
    throw std::length_error("more element nodes than a part keeps");
  node.insert(node.end(), nodes, nodes + count);
  first.push_back(static_cast<std::uint32_t>(node.size()));
  labelOf.push_back(label);
  typeOf.push_back(type);
  // An unknown largest stays unknown: the new label alone says nothing about the others.
  if (largestKnown) largest = std::max(largest, label);
}

zorK_ElementList::Run zorK_ElementList::addRun(Type type, std::size_t count, std::size_t nodesEach) {
  // Elements without nodes always fit, and the first test keeps the division from being by 0.
  if (nodesEach != 0 && count > (std::numeric_limits<std::uint32_t>::max() - node.size()) / nodesEach)
    throw std::length_error("more element nodes than a part keeps");
  const std::size_t firstElement = labelOf.size(), firstNode = node.size();
  labelOf.resize(firstElement + count);
  typeOf.resize(firstElement + count, type);
  node.resize(firstNode + count * nodesEach);
  first.reserve(first.size() + count);
  // With 8 nodes present and two elements of 4, this adds 12 and 16.
  for (std::size_t e = 1; e <= count; ++e) first.push_back(static_cast<std::uint32_t>(firstNode + e * nodesEach));
  // The labels are still 0 here; the caller writes them through the returned pointers, which hold
  // only until the arrays grow again. Write them before asking for largestLabel, or the zeros are
  // cached.
  largestKnown = false;
  return {labelOf.data() + firstElement, node.data() + firstNode};
}

void zorK_ElementList::append(const zorK_ElementList& other, std::size_t from, std::size_t to) {
  if (from >= to) return;
  const std::uint32_t a = other.first[from], b = other.first[to];
  if (b - a > std::numeric_limits<std::uint32_t>::max() - node.size())
    throw std::length_error("more element nodes than a part keeps");
  const std::uint32_t shift = static_cast<std::uint32_t>(node.size());
  node.insert(node.end(), other.node.begin() + a, other.node.begin() + b);
  // Rebases the offsets: if the range starts at 8 in other and this list has 20 nodes, an end of
  // 12 becomes 12 - 8 + 20 = 24.
  for (std::size_t i = from + 1; i <= to; ++i) first.push_back(other.first[i] - a + shift);
  labelOf.insert(labelOf.end(), other.labelOf.begin() + static_cast<std::ptrdiff_t>(from),
                 other.labelOf.begin() + static_cast<std::ptrdiff_t>(to));
  typeOf.insert(typeOf.end(), other.typeOf.begin() + static_cast<std::ptrdiff_t>(from),
                other.typeOf.begin() + static_cast<std::ptrdiff_t>(to));
  if (largestKnown)
    for (std::size_t i = from; i < to; ++i) largest = std::max(largest, other.labelOf[i]);
}

void zorK_ElementList::setLabel(std::size_t i, int label) {
  // With a largest of 40, a new label 45 becomes the largest at once. Turning the 40 into 7 leaves
  // the next largest unknown, so the flag is cleared.
  if (largestKnown && label >= largest)
    largest = label;
  else if (labelOf[i] == largest)
    largestKnown = false;
  labelOf[i] = label;
}

void zorK_ElementList::truncate(std::size_t n) {
  if (n >= size()) return;
  node.resize(first[n]);
  first.resize(n + 1);
  labelOf.resize(n);
  typeOf.resize(n);
  largestKnown = false;
}

// at must be ascending and without duplicates, as one pass compares it with the index. taken
// receives its copies before anything moves.
void zorK_ElementList::remove(const std::vector<std::size_t>& at, zorK_ElementList* taken) {
  if (at.empty()) return;
  if (taken) {
    std::size_t nodes = 0;
    for (std::size_t i : at) nodes += nodeCount(i);
    taken->reserve(taken->size() + at.size(), taken->node.size() + nodes);
    for (std::size_t i : at) taken->add((*this)[i]);
  }
  // Closes the gaps from the first element taken on.
  std::size_t to = at.front(), nodeTo = first[to], next = 0;
  for (std::size_t i = at.front(); i < size(); ++i) {
    if (next < at.size() && at[next] == i) {
      ++next;
      continue;
    }
    const std::uint32_t a = first[i], b = first[i + 1];
    // The ranges can overlap, hence memmove. Taking element 1 out of offsets 0, 4, 8, 12 moves
    // nodes 8 to 11 down to 4 and leaves 0, 4, 8.
    if (nodeTo != a) std::memmove(node.data() + nodeTo, node.data() + a, (b - a) * sizeof(int));
    labelOf[to] = labelOf[i];
    typeOf[to] = typeOf[i];
    nodeTo += b - a;
    first[to + 1] = static_cast<std::uint32_t>(nodeTo);
    ++to;
  }
  node.resize(nodeTo);
  first.resize(to + 1);
  labelOf.resize(to);
  typeOf.resize(to);
  largestKnown = false;
}

// at holds ascending positions in the finished list, one for each element of from, so it puts back
// what remove took with the same at.
void zorK_ElementList::insert(const std::vector<std::size_t>& at, const zorK_ElementList& from) {
  if (at.empty()) return;
  const std::size_t n = size(), total = n + at.size();
  const std::size_t nodes = node.size() + from.node.size();
  if (from.node.size() > std::numeric_limits<std::uint32_t>::max() - node.size())
    throw std::length_error("more element nodes than a part keeps");
  // From the back: each element of this list moves up by the number of new ones before it.
  labelOf.resize(total);
  typeOf.resize(total);
  first.resize(total + 1);
  node.resize(nodes);
  std::size_t src = n, nodeEnd = nodes;  // the elements [0, src) of this list are still in place
  std::size_t k = at.size();
  // Filling from the back never overwrites an element still to be moved. For three elements and at
  // = {1}, old 2 goes to 3, old 1 to 2, the new one to 1, and the loop ends with old 0 in place.
  for (std::size_t dst = total; dst-- > 0;) {
    std::uint32_t a, b;
    const int* source;
    if (k > 0 && at[k - 1] == dst) {
      --k;
      a = from.first[k];
      b = from.first[k + 1];
      source = from.node.data();
      labelOf[dst] = from.labelOf[k];
      typeOf[dst] = from.typeOf[k];
    } else {
      --src;
      a = first[src];
      b = first[src + 1];
      source = node.data();
      labelOf[dst] = labelOf[src];
      typeOf[dst] = typeOf[src];
    }
    nodeEnd -= b - a;
    if (source + a != node.data() + nodeEnd) std::memmove(node.data() + nodeEnd, source + a, (b - a) * sizeof(int));
    first[dst + 1] = static_cast<std::uint32_t>(nodeEnd + (b - a));
    if (k == 0 && src == dst) break;  // the rest is in place
  }
  if (largestKnown)
    for (int l : from.labelOf) largest = std::max(largest, l);
}

void zorK_ElementList::clear() {
  labelOf.clear();
  typeOf.clear();
  // One 0 stays even in an empty list, as the end of each element is read from the entry after its
  // start.
  first.assign(1, 0);
  node.clear();
  largest = 0;
  largestKnown = true;
}

void zorK_ElementList::shrink() {
  labelOf.shrink_to_fit();
  typeOf.shrink_to_fit();
  first.shrink_to_fit();
  node.shrink_to_fit();
}

// The cached largest is left out, so lists with the same elements are equal whether or not it is
// known.
bool zorK_ElementList::operator==(const zorK_ElementList& o) const {
  return labelOf == o.labelOf && typeOf == o.typeOf && first == o.first && node == o.node;
}
