#include "zorK_ElementType.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

namespace {
struct Entry {
  std::string name;
  // The shape, found when the type is first named, or later for a type Gmsh taught the table
  // of shapes after it was named.
  mutable std::atomic<const zorK_ElementShape::Shape*> shape{nullptr};
};

// The names by number. A number, once given, stays; entries are never moved, so reading one
// needs no lock.
struct Table {
  std::mutex naming;
  std::unordered_map<std::string, std::uint16_t> byName;
  std::unique_ptr<std::atomic<const Entry*>[]> entries{new std::atomic<const Entry*>[zorK_ElementType::MAX_TYPES + 1]};
  std::size_t count = 0;

  Table() {
    for (std::size_t i = 0; i <= zorK_ElementType::MAX_TYPES; ++i) entries[i].store(nullptr, std::memory_order_relaxed);
    add(std::string());
  }
  std::uint16_t add(const std::string& name) {
    if (count > zorK_ElementType::MAX_TYPES) throw std::length_error("more element type names than a model keeps");
    Entry* entry = new Entry;  // kept for the process
    entry->name = name;
    entry->shape.store(name.empty() ? nullptr : zorK_ElementShape::ofName(name), std::memory_order_relaxed);
    const std::uint16_t number = static_cast<std::uint16_t>(count++);
    entries[number].store(entry, std::memory_order_release);
    byName.emplace(name, number);
    return number;
  }
};

Table& table() {
  static Table* types = new Table;  // kept for the process: element types outlive any model
  return *types;
}

const Entry& entryOf(std::uint16_t number) { return *table().entries[number].load(std::memory_order_acquire); }
}  // namespace

zorK_ElementType::zorK_ElementType(const std::string& name) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.naming);
  auto it = t.byName.find(name);
  at = it != t.byName.end() ? it->second : t.add(name);
}

const std::string& zorK_ElementType::name() const { return entryOf(at).name; }

const zorK_ElementShape::Shape* zorK_ElementType::shape() const {
  const Entry& entry = entryOf(at);
  const zorK_ElementShape::Shape* shape = entry.shape.load(std::memory_order_relaxed);
  if (!shape && at != 0) {
    shape = zorK_ElementShape::ofName(entry.name);
    if (shape) entry.shape.store(shape, std::memory_order_relaxed);
  }
  return shape;
}

std::ostream& operator<<(std::ostream& out, const zorK_ElementType& type) { return out << type.name(); }
