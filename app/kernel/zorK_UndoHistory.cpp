/*
 * Keeps the undo and redo steps of model edits as differences instead of whole models. A step is
 * opened either by begin, which copies the model for commit to compare, or by beginRecorded, after
 * which the changing, adding and removing calls must announce each edit before it is made. commit
 * turns either into one step and drops the steps that had been undone. The counter done splits the
 * list: steps below it can be undone, those from it on redone. Replaying a step exchanges the
 * items it holds with those in the model, so one record serves both directions.
 */
#include "zorK_UndoHistory.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace {
typedef zorK_ModelDatabase M;
typedef zorK_UndoHistory H;

// Coordinates are compared exactly, without a tolerance, so even the smallest move counts as a
// change.
bool same(const M::Node& a, const M::Node& b) { return a.label == b.label && a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const M::Element& a, const M::Element& b) {
  return a.label == b.label && a.type == b.type && a.nodes == b.nodes;
}
bool same(const M::Region& a, const M::Region& b) {
  return a.name == b.name && a.instance == b.instance && a.labels == b.labels && a.faces == b.faces;
}
bool same(const M::Face& a, const M::Face& b) { return a == b; }
// Order counts: the same items in another order make a different list.
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// The list operations a change needs, on the nodes (a vector) and on the elements (the flat
// list), each linear in the items it moves: items taken from and put back at indices
// (ascending), the end of a list taken and put back, and memory handed back once a list holds
// far less than it has room for.
void add(std::vector<M::Node>& to, const std::vector<M::Node>& from, size_t i) { to.push_back(from[i]); }
void add(zorK_ElementList& to, const zorK_ElementList& from, size_t i) { to.add(from[i]); }

// The indices must ascend without repeats. Items that stay close up over the gaps in one pass:
// from a b c d e with indices 1 and 3, taken gets b d and the list becomes a c e.
void removeAt(std::vector<M::Node>& list, const std::vector<size_t>& at, std::vector<M::Node>& taken) {
  if (at.empty()) return;
  taken.reserve(taken.size() + at.size());
  size_t to = at.front(), next = 0;
  for (size_t i = at.front(); i < list.size(); ++i) {
    if (next < at.size() && at[next] == i) {
      taken.push_back(list[i]);
      ++next;
      continue;
    }
    list[to++] = list[i];
  }
  list.resize(to);
}
void removeAt(zorK_ElementList& list, const std::vector<size_t>& at, zorK_ElementList& taken) { list.remove(at, &taken); }

// Puts items [0, at.size()) of from at the indices at.
void insertAt(std::vector<M::Node>& list, const std::vector<size_t>& at, const std::vector<M::Node>& from) {
  if (at.empty()) return;
  const size_t n = list.size(), total = n + at.size();
  list.resize(total);
  size_t src = n, k = at.size();
  // The indices are those of the finished list. Filling from the back keeps items from being
  // overwritten before they move: for a c e with b d at 1 and 3, the writes are e, d, c, b, and a
  // stays where it is.
  for (size_t dst = total; dst-- > 0 && k > 0;) list[dst] = at[k - 1] == dst ? from[--k] : list[--src];
}
void insertAt(zorK_ElementList& list, const std::vector<size_t>& at, const zorK_ElementList& from) {
  // The held list may carry end items after the first at.size() ones. insert gets a list of
  // exactly the items it places, so a shorter copy is made when there are more.
  if (from.size() == at.size()) {
    list.insert(at, from);
    return;
  }
  zorK_ElementList first;
  first.append(from, 0, at.size());
  list.insert(at, first);
}

void takeEnd(std::vector<M::Node>& list, size_t from, std::vector<M::Node>& taken) {
  taken.insert(taken.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
  list.resize(from);
}
void takeEnd(zorK_ElementList& list, size_t from, zorK_ElementList& taken) {
  taken.append(list, from, list.size());
  list.truncate(from);
}
void putEnd(std::vector<M::Node>& list, const std::vector<M::Node>& from, size_t first) {
  list.insert(list.end(), from.begin() + static_cast<std::ptrdiff_t>(first), from.end());
}
void putEnd(zorK_ElementList& list, const zorK_ElementList& from, size_t first) { list.append(from, first, from.size()); }

// Once a list holds a quarter less than it has room for (a step's additions undone), the room
// goes: copying what is left costs no more than four times what went.
void handBack(std::vector<M::Node>& list) {
  // The constant spares small lists a reallocation. With 40000 nodes and room for 60000, the spare
  // 20000 exceeds 10000 + 4096 and the list shrinks.
  if (list.capacity() - list.size() > list.size() / 4 + 4096) list.shrink_to_fit();
}
void handBack(zorK_ElementList& list) {
  // Bytes in use: a label, a type and a 32-bit entry per element, plus one int per node label.
  const std::size_t used = list.size() * (sizeof(int) + sizeof(zorK_ElementType) + sizeof(std::uint32_t)) +
                           list.nodeLabels().size() * sizeof(int);
  if (list.bytes() - used > used / 4 + 16384) list.shrink();
}

// The model's items at the indices of one side of a change (explicit ones, then the end from
// tailFrom), taken out of it.
template <class List>
List take(List& list, const std::vector<size_t>& at, size_t tailFrom, size_t tailCount) {
  List taken;
  // tailFrom counts in the list before anything is removed, so the end comes off first. The result
  // still has the explicit items first, the order put expects: index 2 and a tail from 8 in a list
  // of ten give items 2, 8, 9.
  if (tailCount > 0 && at.empty()) {
    takeEnd(list, tailFrom, taken);
  } else if (tailCount > 0) {
    List end;
    takeEnd(list, tailFrom, end);
    removeAt(list, at, taken);
    putEnd(taken, end, 0);
  } else {
    removeAt(list, at, taken);
  }
  handBack(list);
  return taken;
}

// The held items put at the indices of the other side (explicit ones first, then the end).
template <class List>
void put(List& list, const std::vector<size_t>& at, size_t tailCount, const List& held) {
  // The explicit indices lie before the end, so they are filled first and the rest of held is
  // appended. Held items 2, 8, 9 go into a list of seven as one insertion at 2 and two items at
  // the end.
  insertAt(list, at, held);
  if (tailCount > 0) putEnd(list, held, at.size());
}

// After the swap held has the values of the other side, so the same call undoes and redoes.
void swapAt(std::vector<M::Node>& list, const std::vector<size_t>& at, std::vector<M::Node>& held) {
  for (size_t k = 0; k < at.size(); ++k) std::swap(list[at[k]], held[k]);
}
void swapAt(zorK_ElementList& list, const std::vector<size_t>& at, zorK_ElementList& held) {
  // Elements changed in place: the same label and node count, but another type or nodes.
  for (size_t k = 0; k < at.size(); ++k) {
    const size_t i = at[k];
    const zorK_ElementList::Type type = list.type(i);
    list.setType(i, held.type(k));
    held.setType(k, type);
    int* a = list.nodesToChange(i);
    int* b = held.nodesToChange(k);
    for (size_t c = 0; c < list.nodeCount(i); ++c) std::swap(a[c], b[c]);
  }
}

// Undo (forward false: the model is as after the change) or redo of one list's change.
template <class List>
void replay(List& list, H::ListChange<List>& c, bool forward) {
  if (c.empty()) return;
  if (c.inPlace) {
    swapAt(list, c.came, c.held);
    return;
  }
  // Undo takes out what came and puts back what went; redo does the reverse. Taking comes first
  // because each index list counts in the full list of its own side. What was taken then becomes
  // held, ready for the opposite direction.
  List taken = forward ? take(list, c.gone, 0, 0) : take(list, c.came, c.tailFrom, c.tailCount);
  if (forward)
    put(list, c.came, c.tailCount, c.held);
  else
    put(list, c.gone, 0, c.held);
  c.held = std::move(taken);
}

template <class T>
void replay(std::vector<T>& list, H::ListEnd<T>& c) {
  if (c.whole) {
    std::swap(list, c.held);
    return;
  }
  // Needs no direction. With 5 items kept of 8, undo moves the last 3 into held and puts nothing
  // back, as held was empty; redo finds no end to move and appends those 3 again.
  std::vector<T> end(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(c.kept)),
                     std::make_move_iterator(list.end()));
  list.resize(c.kept);
  list.insert(list.end(), std::make_move_iterator(c.held.begin()), std::make_move_iterator(c.held.end()));
  if (list.capacity() > 2 * list.size() + 1024) list.shrink_to_fit();
  c.held = std::move(end);
}

// An item in place whose neighbours may differ from it in place only: the same label, and
// for elements the same number of nodes (what swapAt can swap).
bool swappable(const M::Node& a, const M::Node& b) { return a.label == b.label; }
bool swappable(const M::Element& a, const M::Element& b) { return a.label == b.label && a.nodes.size() == b.nodes.size(); }
int labelOf(const M::Node& n) { return n.label; }
int labelOf(const M::Element& e) { return e.label; }

// The items of old and now that differ, linear: by place when both have the same labels in
// the same order (a move), else by label.
template <class List>
H::ListChange<List> difference(const List& old, const List& now) {
  H::ListChange<List> change;
  bool aligned = old.size() == now.size();
  for (size_t i = 0; aligned && i < old.size(); ++i) aligned = swappable(old[i], now[i]);
  if (aligned) {
    for (size_t i = 0; i < old.size(); ++i)
      if (!same(old[i], now[i])) {
        change.gone.push_back(i);
        add(change.held, old, i);
      }
    // Both sides share the same indices, which lets replay swap the items without shifting the
    // list.
    change.came = change.gone;
    change.inPlace = true;
    return change;
  }
  // Labels must be unique within a list, since each map keeps one index per label. Items alike on
  // both sides are not recorded, so they must also keep their relative order.
  std::unordered_map<int, size_t> oldAt, nowAt;
  oldAt.reserve(old.size());
  nowAt.reserve(now.size());
  for (size_t i = 0; i < old.size(); ++i) oldAt[labelOf(old[i])] = i;
  for (size_t i = 0; i < now.size(); ++i) nowAt[labelOf(now[i])] = i;
  for (size_t i = 0; i < old.size(); ++i) {
    auto it = nowAt.find(labelOf(old[i]));
    // An item whose label stays but whose content changed is listed as both gone and come. Only
    // its old value is held here; the new one sits in the model until an undo takes it out.
    if (it == nowAt.end() || !same(old[i], now[it->second])) {
      change.gone.push_back(i);
      add(change.held, old, i);
    }
  }
  for (size_t i = 0; i < now.size(); ++i) {
    auto it = oldAt.find(labelOf(now[i]));
    if (it == oldAt.end() || !same(now[i], old[it->second])) change.came.push_back(i);
  }
  return change;
}

// Kinds 0, 1 and 2 are a part's node sets, element sets and surfaces; 3 and 4 are the assembly's
// sets and surfaces, for which the part name is ignored. Null means that no part has the name.
std::vector<M::Region>* regionsOf(M::Model& model, int kind, const std::string& part) {
  if (kind == 3) return &model.rootAssembly.sets;
  if (kind == 4) return &model.rootAssembly.surfaces;
  for (M::Part& p : model.parts)
    if (p.name == part) return kind == 0 ? &p.nodeSets : kind == 1 ? &p.elementSets : &p.surfaces;
  return nullptr;
}
const std::vector<M::Region>& regionsOf(const M::Part& part, int kind) {
  return kind == 0 ? part.nodeSets : kind == 1 ? part.elementSets : part.surfaces;
}

// What a list's record becomes in the step: changed whole, or at its end; false when the list
// is as it was.
template <class T>
bool ended(H::ListRecord<T>& record, const std::vector<T>& now, H::ListEnd<T>& out) {
  // State 2 holds a copy of the whole list, state 1 only its earlier length, and state 0 means
  // that nothing was announced.
  if (record.state == 2) {
    if (same(record.before, now)) return false;
    out.whole = true;
    out.held = std::move(record.before);
    return true;
  }
  // Nothing is held yet: the added items are in the model, and the first undo moves them into the
  // record.
  if (record.state == 1 && now.size() > record.kept) {
    out.whole = false;
    out.kept = record.kept;
    return true;
  }
  return false;
}
template <class T>
void record(H::ListRecord<T>& r, const std::vector<T>& now, bool whole) {
  if (whole && r.state != 2) {
    r.state = 2;
    r.before = now;
  } else if (!whole && r.state == 0) {
    // The first call fixes the length; later ones leave it, so all additions of the step come off
    // together.
    r.state = 1;
    r.kept = now.size();
  }
}
}  // namespace

// Copies the whole model, so the edits that follow need no announcement.
void zorK_UndoHistory::begin(const M::Model& model) {
  records.clear();
  before = model;
  open = COMPARED;
}

// Keeps only the model's name. Just the parts announced later get a record, and the assembly's
// sets and surfaces are not covered by this way of recording.
void zorK_UndoHistory::beginRecorded(const M::Model& model) {
  before = M::Model();
  records.clear();
  recordedModel = model.name;
  open = RECORDED;
}

// Closes the open step without touching the finished ones; a commit after this returns false.
void zorK_UndoHistory::abandon() {
  open = NONE;
  before = M::Model();
  records.clear();
}

// Null unless a recorded step is open, which turns the announcements into no-ops at other times.
// The pointer holds only until the next call, which may grow the vector and move its records.
zorK_UndoHistory::Record* zorK_UndoHistory::recordOf(const Part& part) {
  if (open != RECORDED) return nullptr;
  for (Record& r : records)
    if (r.part == part.name) return &r;
  records.emplace_back();
  records.back().part = part.name;
  return &records.back();
}

// Must be called before the nodes change, as their present values are copied. The indices must
// ascend, because the merge below relies on it.
void zorK_UndoHistory::changingNodes(const Part& part, const std::vector<std::size_t>& at) {
  Record* r = recordOf(part);
  if (!r || at.empty()) return;
  if (r->nodesChanging || r->nodesAdding) {
    // Told twice, or after nodes were added: the nodes as they are now are what this call
    // announces; the first record's indices stay where they were (nodes are only added).
    std::vector<std::size_t> merged;
    std::vector<Node> values;
    size_t a = 0, b = 0;
    while (a < r->nodesAt.size() || b < at.size()) {
      // Merges two ascending index lists. An index in both keeps its first value, the one from
      // before the step; nodes added in this step need none, since undo removes them. With 2, 5
      // recorded, 5, 7, 40 announced and adding begun at 30, the result is 2, 5, 7.
      if (b == at.size() || (a < r->nodesAt.size() && r->nodesAt[a] < at[b])) {
        merged.push_back(r->nodesAt[a]);
        values.push_back(r->nodesBefore[a++]);
      } else if (a == r->nodesAt.size() || at[b] < r->nodesAt[a]) {
        if (!r->nodesAdding || at[b] < r->nodesFrom) {
          merged.push_back(at[b]);
          values.push_back(part.nodes[at[b]]);
        }
        ++b;
      } else {
        merged.push_back(r->nodesAt[a]);
        values.push_back(r->nodesBefore[a++]);
        ++b;
      }
    }
    r->nodesAt.swap(merged);
    r->nodesBefore.swap(values);
    r->nodesChanging = true;
    return;
  }
  r->nodesChanging = true;
  r->nodesAt = at;
  r->nodesBefore.reserve(at.size());
  for (std::size_t i : at) r->nodesBefore.push_back(part.nodes[i]);
}

// Call it before the first node is appended; the count taken then marks where the step's own nodes
// begin, and later calls do not move it.
void zorK_UndoHistory::addingNodes(const Part& part) {
  Record* r = recordOf(part);
  if (!r || r->nodesAdding) return;
  r->nodesAdding = true;
  r->nodesFrom = part.nodes.size();
}

void zorK_UndoHistory::removingElements(const Part& part, const std::vector<std::size_t>& at) {
  Record* r = recordOf(part);
  if (!r || at.empty()) return;
  // One removal per step, before any element is added: what the recorded procedures do.
  if (r->elementsRemoving || r->elementsAdding) {
    abandon();
    return;
  }
  r->elementsRemoving = true;
  r->elementsAt = at;
  for (std::size_t i : at) r->elementsBefore.add(part.elements[i]);
}

// Call it once the removal, if there is one, has been carried out. If 4 of 100 elements went, the
// end starts at 96.
void zorK_UndoHistory::addingElements(const Part& part) {
  Record* r = recordOf(part);
  if (!r || r->elementsAdding) return;
  r->elementsAdding = true;
  r->elementsFrom = part.elements.size();
}

// Copies the whole list, which allows edits anywhere in it; addingRegions stores just the length
// and fits additions at the end. Both take kinds 0 to 2.
void zorK_UndoHistory::changingRegions(const Part& part, int kind) {
  if (Record* r = recordOf(part)) record(r->regions[kind], regionsOf(part, kind), true);
}

void zorK_UndoHistory::addingRegions(const Part& part, int kind) {
  if (Record* r = recordOf(part)) record(r->regions[kind], regionsOf(part, kind), false);
}

void zorK_UndoHistory::changingLayered(const Part& part) {
  if (Record* r = recordOf(part)) record(r->layered, part.layered, true);
}

void zorK_UndoHistory::addingLayered(const Part& part) {
  if (Record* r = recordOf(part)) record(r->layered, part.layered, false);
}

// Closes the step whatever the outcome. False means that no step was open, the model has another
// name or nothing changed; the history, including steps that can be redone, then stays as it was.
bool zorK_UndoHistory::commit(const M::Model& model, const std::string& name) {
  const Open was = open;
  open = NONE;
  Step step{name, model.name, {}, {}};
  if (was == RECORDED) {
    std::vector<Record> told;
    told.swap(records);
    if (recordedModel != model.name) return false;
    for (Record& r : told) {
      const Part* part = nullptr;
      for (const Part& p : model.parts)
        if (p.name == r.part) part = &p;
      if (!part) continue;
      PartChange change{part->name, {}, {}};
      if (r.nodesChanging) {
        // Only the nodes that did change, kept where the record has them.
        size_t kept = 0;
        // Compacts both arrays in place: if nodes 2, 5, 7 were announced and 5 ended where it
        // began, 2 and 7 remain.
        for (size_t k = 0; k < r.nodesAt.size(); ++k) {
          const size_t i = r.nodesAt[k];
          if (i < part->nodes.size() && same(r.nodesBefore[k], part->nodes[i])) continue;
          r.nodesAt[kept] = i;
          r.nodesBefore[kept++] = r.nodesBefore[k];
        }
        r.nodesAt.resize(kept);
        r.nodesBefore.resize(kept);
        if (kept * 2 < r.nodesAt.capacity()) {
          r.nodesAt.shrink_to_fit();
          r.nodesBefore.shrink_to_fit();
        }
        // Copied before the next line moves the indices away.
        change.nodes.came = r.nodesAt;
        change.nodes.gone = std::move(r.nodesAt);
        change.nodes.held = std::move(r.nodesBefore);
        change.nodes.inPlace = true;
      }
      if (r.nodesAdding && part->nodes.size() > r.nodesFrom) {
        change.nodes.tailFrom = r.nodesFrom;
        change.nodes.tailCount = part->nodes.size() - r.nodesFrom;
        // A list that also grew cannot be replayed by swapping alone. With node index 3 changed
        // and 10 nodes added to 50, undo takes out index 3 and the ten from 50 on, then puts the
        // old node back at 3.
        change.nodes.inPlace = false;
      }
      if (r.elementsRemoving) {
        change.elements.gone = std::move(r.elementsAt);
        change.elements.held = std::move(r.elementsBefore);
      }
      if (r.elementsAdding && part->elements.size() > r.elementsFrom) {
        change.elements.tailFrom = r.elementsFrom;
        // Continuing from 96 elements, 16 added ones make a tail of 16, while the 4 removed are
        // held with their old indices.
        change.elements.tailCount = part->elements.size() - r.elementsFrom;
      }
      change.layeredChanged = ended(r.layered, part->layered, change.layered);
      if (!change.nodes.empty() || !change.elements.empty() || change.layeredChanged)
        step.parts.push_back(std::move(change));
      for (int kind = 0; kind < 3; ++kind) {
        RegionChange region{kind, part->name, {}};
        if (ended(r.regions[kind], regionsOf(*part, kind), region.list)) step.regions.push_back(std::move(region));
      }
    }
  } else if (was == COMPARED) {
    // Moved out so that its lists can be handed to the step without another copy.
    M::Model old = std::move(before);
    before = M::Model();
    if (old.name != model.name) return false;
    // Parts are matched by name; one that exists on one side only adds nothing to the step.
    for (const M::Part& now : model.parts)
      for (M::Part& was : old.parts) {
        if (was.name != now.name) continue;
        PartChange change{now.name, difference(was.nodes, now.nodes), difference(was.elements, now.elements)};
        if (was.layered != now.layered) {
          change.layeredChanged = true;
          change.layered.whole = true;
          change.layered.held = std::move(was.layered);
        }
        if (!change.nodes.empty() || !change.elements.empty() || change.layeredChanged)
          step.parts.push_back(std::move(change));
        // The order must match the kind numbers that regionsOf uses.
        std::vector<M::Region>* lists[] = {&was.nodeSets, &was.elementSets, &was.surfaces};
        for (int kind = 0; kind < 3; ++kind)
          if (!same(*lists[kind], regionsOf(now, kind))) {
            RegionChange region{kind, now.name, {}};
            region.list.whole = true;
            region.list.held = std::move(*lists[kind]);
            step.regions.push_back(std::move(region));
          }
      }
    if (!same(old.rootAssembly.sets, model.rootAssembly.sets))
      step.regions.push_back({3, std::string(), {true, 0, std::move(old.rootAssembly.sets)}});
    if (!same(old.rootAssembly.surfaces, model.rootAssembly.surfaces))
      step.regions.push_back({4, std::string(), {true, 0, std::move(old.rootAssembly.surfaces)}});
  } else {
    return false;
  }
  if (step.parts.empty() && step.regions.empty()) return false;
  push(std::move(step));
  return true;
}

void zorK_UndoHistory::push(Step step) {
  // Steps that were undone go before the new one is added: with 5 steps and 2 undone, 3 stay and
  // the new one becomes the fourth.
  steps.resize(done);
  steps.push_back(std::move(step));
  done = steps.size();
}

bool zorK_UndoHistory::apply(zorK_ModelDatabase& models, bool forward, std::string& summary) {
  // With done at 3, undo replays index 2 and redo index 3. Callers must first check that such a
  // step exists.
  Step& step = steps[forward ? done : done - 1];
  M::Model* model = models.findModel(step.model);
  // done is unchanged here, so the step keeps its place when its model is not found.
  if (!model) return false;
  size_t nodes = 0, elements = 0;
  for (PartChange& c : step.parts) {
    M::Part* part = nullptr;
    for (M::Part& p : model->parts)
      if (p.name == c.part) part = &p;
    if (!part) continue;
    replay(part->nodes, c.nodes, forward);
    replay(part->elements, c.elements, forward);
    if (c.layeredChanged) replay(part->layered, c.layered);
    // Takes the larger side, so a moved node counts once and 4 elements replaced by 16 count as
    // 16.
    nodes += std::max(c.nodes.goneCount(), c.nodes.cameCount());
    elements += std::max(c.elements.goneCount(), c.elements.cameCount());
  }
  for (RegionChange& r : step.regions)
    if (std::vector<M::Region>* list = regionsOf(*model, r.kind, r.part)) replay(*list, r.list);
  // Reads, for example, "1 node, 16 elements, 2 lists of sets and surfaces".
  summary = std::to_string(nodes) + (nodes == 1 ? " node, " : " nodes, ") + std::to_string(elements) +
            (elements == 1 ? " element, " : " elements, ") + std::to_string(step.regions.size()) +
            (step.regions.size() == 1 ? " list of sets or surfaces" : " lists of sets and surfaces");
  done += forward ? 1 : -1;
  return true;
}

bool zorK_UndoHistory::undo(zorK_ModelDatabase& models, std::string& summary) {
  // The check comes first because apply indexes the steps without testing the range.
  return canUndo() && apply(models, false, summary);
}

bool zorK_UndoHistory::redo(zorK_ModelDatabase& models, std::string& summary) {
  return canRedo() && apply(models, true, summary);
}

// Drops an open step too, so a new begin is needed before the next commit can add one.
void zorK_UndoHistory::clear() {
  steps.clear();
  done = 0;
  abandon();
}
