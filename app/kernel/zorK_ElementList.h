#ifndef ZORK_ELEMENTLIST_H
#define ZORK_ELEMENTLIST_H

#include "zorK_ElementType.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <string>
#include <vector>

// The elements of a part, flat: one array of labels, one of types (a small number each, see
// zorK_ElementType), and the node labels of every element one after the other in a single
// array, element i's from start(i) to start(i + 1). A million four-node elements take 26 MB
// in five allocations, where an object per element with its own node list took four times
// that in two million.
//
// Reading an element gives a view (Element: its label, type and node labels) into the arrays;
// a view, like an iterator, holds until the list changes.
class zorK_ElementList {
public:
  typedef zorK_ElementType Type;

  // An element's node labels, in its numbering order.
  class Nodes {
  public:
    Nodes() = default;
    Nodes(const int* first, const int* last) : first(first), last(last) {}
    const int* begin() const { return first; }
    const int* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    bool empty() const { return first == last; }
    int operator[](std::size_t k) const { return first[k]; }
    int front() const { return *first; }
    int back() const { return *(last - 1); }
    std::vector<int> vector() const { return std::vector<int>(first, last); }
    bool operator==(const Nodes& o) const;
    bool operator!=(const Nodes& o) const { return !(*this == o); }
    bool operator==(const std::vector<int>& o) const { return *this == Nodes(o.data(), o.data() + o.size()); }
    bool operator!=(const std::vector<int>& o) const { return !(*this == o); }
    friend bool operator==(const std::vector<int>& a, const Nodes& b) { return b == a; }
    friend bool operator!=(const std::vector<int>& a, const Nodes& b) { return !(b == a); }

  private:
    const int* first = nullptr;
    const int* last = nullptr;
  };

  struct Element {
    int label;
    Type type;
    Nodes nodes;
  };

  class const_iterator {
  public:
    typedef std::random_access_iterator_tag iterator_category;
    typedef Element value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const Element* pointer;
    typedef Element reference;

    const_iterator() = default;
    const_iterator(const zorK_ElementList* list, std::size_t at) : list(list), at(at) {}
    Element operator*() const { return (*list)[at]; }
    Element operator[](difference_type d) const { return (*list)[at + static_cast<std::size_t>(d)]; }
    const_iterator& operator++() { return ++at, *this; }
    const_iterator operator++(int) { const_iterator was = *this; ++at; return was; }
    const_iterator& operator--() { return --at, *this; }
    const_iterator& operator+=(difference_type d) { return at += static_cast<std::size_t>(d), *this; }
    const_iterator operator+(difference_type d) const { return const_iterator(list, at + static_cast<std::size_t>(d)); }
    difference_type operator-(const const_iterator& o) const { return static_cast<difference_type>(at - o.at); }
    bool operator==(const const_iterator& o) const { return at == o.at; }
    bool operator!=(const const_iterator& o) const { return at != o.at; }
    bool operator<(const const_iterator& o) const { return at < o.at; }
    // The element's index in the list.
    std::size_t index() const { return at; }

  private:
    const zorK_ElementList* list = nullptr;
    std::size_t at = 0;
  };
  typedef const_iterator iterator;

  std::size_t size() const { return labelOf.size(); }
  bool empty() const { return labelOf.empty(); }
  Element operator[](std::size_t i) const {
    return {labelOf[i], typeOf[i], Nodes(node.data() + first[i], node.data() + first[i + 1])};
  }
  Element front() const { return (*this)[0]; }
  Element back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  int label(std::size_t i) const { return labelOf[i]; }
  Type type(std::size_t i) const { return typeOf[i]; }
  Nodes nodes(std::size_t i) const { return Nodes(node.data() + first[i], node.data() + first[i + 1]); }
  std::size_t nodeCount(std::size_t i) const { return first[i + 1] - first[i]; }
  // The largest label, or 0 for none (or none above 0).
  int largestLabel() const;

  // The arrays as they are, for whoever takes the whole mesh at once (files, the 3D view):
  // per element its label and type, its nodes from start()[i] to start()[i + 1] in nodeLabels().
  const std::vector<int>& labels() const { return labelOf; }
  const std::vector<Type>& types() const { return typeOf; }
  const std::vector<std::uint32_t>& start() const { return first; }
  const std::vector<int>& nodeLabels() const { return node; }
  // What the arrays hold, in bytes (their capacity).
  std::size_t bytes() const;

  void reserve(std::size_t elements, std::size_t nodes);
  void add(int label, Type type, const int* nodes, std::size_t count);
  void add(int label, Type type, const std::vector<int>& nodes) { add(label, type, nodes.data(), nodes.size()); }
  void add(int label, Type type, std::initializer_list<int> nodes) { add(label, type, nodes.begin(), nodes.size()); }
  // By type name, for the sample models and fixtures.
  void add(int label, const std::string& type, std::initializer_list<int> nodes) { add(label, Type(type), nodes); }
  void add(int label, const std::string& type, const std::vector<int>& nodes) { add(label, Type(type), nodes); }
  void add(const Element& e) { add(e.label, e.type, e.nodes.begin(), e.nodes.size()); }
  // Room for count more elements of one type and nodesEach nodes each, after the last: their
  // labels and then their node labels, one element after the other, are written through the
  // two pointers returned (until the list changes again).
  struct Run {
    int* labels;
    int* nodes;
  };
  Run addRun(Type type, std::size_t count, std::size_t nodesEach);
  // The elements [from, to) of another list, after the last.
  void append(const zorK_ElementList& other, std::size_t from, std::size_t to);
  void append(const zorK_ElementList& other) { append(other, 0, other.size()); }

  // Changes of what is there, each as large as what it changes but for the removals, which
  // close the gaps (linear in the elements after the first one removed).
  void setType(std::size_t i, Type type) { typeOf[i] = type; }
  void setLabel(std::size_t i, int label);
  // The node labels of element i, to change in place (the count stays).
  int* nodesToChange(std::size_t i) { return node.data() + first[i]; }
  // Keeps the first n elements.
  void truncate(std::size_t n);
  // Takes out the elements at these indices (ascending, each once) and puts them, in order,
  // after the last of taken (when not null).
  void remove(const std::vector<std::size_t>& at, zorK_ElementList* taken = nullptr);
  // Takes out every element for which gone(index) is true; the indices taken, ascending.
  template <class Gone>
  std::vector<std::size_t> removeIf(Gone gone) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < size(); ++i)
      if (gone(i)) at.push_back(i);
    remove(at);
    return at;
  }
  // Puts the elements of from back at the indices at (ascending, one per element of from, each
  // the index the element has once all are in), as remove took them out.
  void insert(const std::vector<std::size_t>& at, const zorK_ElementList& from);
  void clear();
  // Gives back what the arrays hold beyond their size.
  void shrink();

  bool operator==(const zorK_ElementList& o) const;
  bool operator!=(const zorK_ElementList& o) const { return !(*this == o); }

private:
  std::vector<int> labelOf;
  std::vector<Type> typeOf;
  std::vector<std::uint32_t> first{0};
  std::vector<int> node;
  // The largest label, while known: kept by additions, forgotten by removals and relabels.
  mutable int largest = 0;
  mutable bool largestKnown = true;
};

std::ostream& operator<<(std::ostream& out, const zorK_ElementList::Nodes& nodes);

#endif
