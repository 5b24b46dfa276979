#include "zorK_UndoHistory.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
typedef zorK_ModelDatabase M;

bool same(const M::Node& a, const M::Node& b) { return a.label == b.label && a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const M::Element& a, const M::Element& b) {
  return a.label == b.label && a.type == b.type && a.nodes == b.nodes;
}
bool same(const M::Region& a, const M::Region& b) {
  return a.name == b.name && a.instance == b.instance && a.labels == b.labels && a.faces == b.faces;
}
bool same(const std::vector<M::Region>& a, const std::vector<M::Region>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// The items of old and now that differ, linear: by place when both have the same labels in
// the same order (a move), else by label.
template <class T>
zorK_UndoHistory::ListChange<T> difference(const std::vector<T>& old, const std::vector<T>& now) {
  zorK_UndoHistory::ListChange<T> change;
  bool aligned = old.size() == now.size();
  for (size_t i = 0; aligned && i < old.size(); ++i) aligned = old[i].label == now[i].label;
  if (aligned) {
    for (size_t i = 0; i < old.size(); ++i)
      if (!same(old[i], now[i])) {
        change.before.push_back({i, old[i]});
        change.after.push_back({i, now[i]});
      }
    return change;
  }
  std::unordered_map<int, size_t> oldAt, nowAt;
  oldAt.reserve(old.size());
  nowAt.reserve(now.size());
  for (size_t i = 0; i < old.size(); ++i) oldAt[old[i].label] = i;
  for (size_t i = 0; i < now.size(); ++i) nowAt[now[i].label] = i;
  for (size_t i = 0; i < old.size(); ++i) {
    auto it = nowAt.find(old[i].label);
    if (it == nowAt.end() || !same(old[i], now[it->second])) change.before.push_back({i, old[i]});
  }
  for (size_t i = 0; i < now.size(); ++i) {
    auto it = oldAt.find(now[i].label);
    if (it == oldAt.end() || !same(now[i], old[it->second])) change.after.push_back({i, now[i]});
  }
  return change;
}

// From the list as it is on one side of a change to the other: the items of from leave
// their places, the items of to take theirs (places ascending), the rest keeps its order.
template <class T>
void replay(std::vector<T>& list, const std::vector<std::pair<size_t, T>>& from,
            const std::vector<std::pair<size_t, T>>& to) {
  bool inPlace = from.size() == to.size();
  for (size_t i = 0; inPlace && i < from.size(); ++i)
    inPlace = from[i].first == to[i].first && from[i].first < list.size();
  if (inPlace) {
    for (const std::pair<size_t, T>& item : to) list[item.first] = item.second;
    return;
  }
  std::vector<T> kept;
  kept.reserve(list.size() - std::min(list.size(), from.size()) + to.size());
  size_t f = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (f < from.size() && from[f].first == i) {
      ++f;
      continue;
    }
    kept.push_back(std::move(list[i]));
  }
  list.clear();
  size_t k = 0;
  for (const std::pair<size_t, T>& item : to) {
    while (list.size() < item.first && k < kept.size()) list.push_back(std::move(kept[k++]));
    list.push_back(item.second);
  }
  while (k < kept.size()) list.push_back(std::move(kept[k++]));
}

std::vector<M::Region>* regionsOf(M::Model& model, const zorK_UndoHistory::RegionChange& r) {
  if (r.kind == 3) return &model.rootAssembly.sets;
  if (r.kind == 4) return &model.rootAssembly.surfaces;
  for (M::Part& p : model.parts)
    if (p.name == r.part) return r.kind == 0 ? &p.nodeSets : r.kind == 1 ? &p.elementSets : &p.surfaces;
  return nullptr;
}
}

void zorK_UndoHistory::begin(const M::Model& model) {
  before = model;
  begun = true;
}

bool zorK_UndoHistory::commit(const M::Model& model, const std::string& name) {
  if (!begun) return false;
  begun = false;
  M::Model old = std::move(before);
  before = M::Model();
  if (old.name != model.name) return false;
  Step step{name, model.name, {}, {}};
  for (const M::Part& now : model.parts)
    for (const M::Part& was : old.parts) {
      if (was.name != now.name) continue;
      PartChange change{now.name, difference(was.nodes, now.nodes), difference(was.elements, now.elements)};
      if (was.layered != now.layered) {
        change.layeredChanged = true;
        change.layeredBefore = was.layered;
        change.layeredAfter = now.layered;
      }
      if (!change.nodes.empty() || !change.elements.empty() || change.layeredChanged) step.parts.push_back(std::move(change));
      const std::vector<M::Region>* lists[][2] = {{&was.nodeSets, &now.nodeSets},
                                                  {&was.elementSets, &now.elementSets},
                                                  {&was.surfaces, &now.surfaces}};
      for (int kind = 0; kind < 3; ++kind)
        if (!same(*lists[kind][0], *lists[kind][1]))
          step.regions.push_back({kind, now.name, *lists[kind][0], *lists[kind][1]});
    }
  if (!same(old.rootAssembly.sets, model.rootAssembly.sets))
    step.regions.push_back({3, std::string(), old.rootAssembly.sets, model.rootAssembly.sets});
  if (!same(old.rootAssembly.surfaces, model.rootAssembly.surfaces))
    step.regions.push_back({4, std::string(), old.rootAssembly.surfaces, model.rootAssembly.surfaces});
  if (step.parts.empty() && step.regions.empty()) return false;
  steps.resize(done);
  steps.push_back(std::move(step));
  done = steps.size();
  return true;
}

void zorK_UndoHistory::push(Step step) {
  steps.resize(done);
  steps.push_back(std::move(step));
  done = steps.size();
}

bool zorK_UndoHistory::apply(zorK_ModelDatabase& models, bool forward, std::string& summary) {
  Step& step = steps[forward ? done : done - 1];
  M::Model* model = models.findModel(step.model);
  if (!model) return false;
  size_t nodes = 0, elements = 0;
  for (const PartChange& c : step.parts) {
    M::Part* part = nullptr;
    for (M::Part& p : model->parts)
      if (p.name == c.part) part = &p;
    if (!part) continue;
    if (forward) {
      replay(part->nodes, c.nodes.before, c.nodes.after);
      replay(part->elements, c.elements.before, c.elements.after);
    } else {
      replay(part->nodes, c.nodes.after, c.nodes.before);
      replay(part->elements, c.elements.after, c.elements.before);
    }
    if (c.layeredChanged) part->layered = forward ? c.layeredAfter : c.layeredBefore;
    nodes += std::max(c.nodes.before.size(), c.nodes.after.size());
    elements += std::max(c.elements.before.size(), c.elements.after.size());
  }
  for (const RegionChange& r : step.regions)
    if (std::vector<M::Region>* list = regionsOf(*model, r)) *list = forward ? r.after : r.before;
  summary = std::to_string(nodes) + (nodes == 1 ? " node, " : " nodes, ") + std::to_string(elements) +
            (elements == 1 ? " element, " : " elements, ") + std::to_string(step.regions.size()) +
            (step.regions.size() == 1 ? " list of sets or surfaces" : " lists of sets and surfaces");
  done += forward ? 1 : -1;
  return true;
}

bool zorK_UndoHistory::undo(zorK_ModelDatabase& models, std::string& summary) {
  return canUndo() && apply(models, false, summary);
}

bool zorK_UndoHistory::redo(zorK_ModelDatabase& models, std::string& summary) {
  return canRedo() && apply(models, true, summary);
}

void zorK_UndoHistory::clear() {
  steps.clear();
  done = 0;
  begun = false;
  before = M::Model();
}
