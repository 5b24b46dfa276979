#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUITextField.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {
void collect(FXWindow* w, std::set<FXWindow*>& out) {
  for (; w; w = w->getNext()) {
    out.insert(w);
    collect(w->getFirst(), out);
  }
}

// Every window that exists now: entries of windows deleted behind the map's back are never used.
std::set<FXWindow*> liveWindows() {
  std::set<FXWindow*> all;
  FXApp* app = FXApp::instance();
  if (app && app->getRootWindow()) collect(app->getRootWindow(), all);
  return all;
}
}

KUIAliasMap* KUIAliasMap::instance() {
  static KUIAliasMap map;
  return &map;
}

void KUIAliasMap::setPrefix(FXWindow* window, const char* prefix) {
  if (window && prefix) prefixes[window] = prefix;
}

void KUIAliasMap::setName(FXWindow* widget, const char* name) {
  if (!widget || !name) return;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.widget == widget; }),
                entries.end());
  entries.push_back({widget, name, widget->getMetaClass(), widget->getParent(), widget->id()});
}

bool KUIAliasMap::sameWidget(Entry& e) {
  FXWindow* w = e.widget;
  if (w->getMetaClass() != e.metaClass || w->getParent() != e.parent) return false;
  // Without an X window (not created yet, or destroyed to be created again) class and parent tell.
  if (!w->id()) return true;
  if (!e.window) e.window = w->id();
  return w->id() == e.window;
}

void KUIAliasMap::forgetDead(const std::set<FXWindow*>& all) const {
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](Entry& e) { return !all.count(e.widget) || !sameWidget(e); }),
                entries.end());
}

void KUIAliasMap::setName(KUITextField* field, const char* name) {
  if (!field || !name) return;
  setName(static_cast<FXWindow*>(field), name);
  compounds.insert(field);
}

void KUIAliasMap::setName(KUIComboBox* combo, const char* name) {
  if (!combo || !name) return;
  setName(static_cast<FXWindow*>(combo), name);
  compounds.insert(combo);
}

// Up through parents, and from a popup (a combo box's list) to the window that owns it.
FXWindow* KUIAliasMap::compoundOf(FXWindow* widget) const {
  if (compounds.empty() || !widget) return nullptr;
  FXWindow* root = widget->getRoot();
  for (FXWindow* w = widget; w && w != root;) {
    // The kind is asked too: a window made later at the address of a forgotten one is not it.
    if (compounds.count(w) && (dynamic_cast<KUITextField*>(w) || dynamic_cast<KUIComboBox*>(w))) return w;
    FXWindow* up = w->getParent();
    w = up == root ? w->getOwner() : up;
  }
  return nullptr;
}

std::string KUIAliasMap::prefixFor(FXWindow* widget) const {
  FXWindow* w = widget->getParent();
  FXWindow* shell = widget;
  while (w) {
    auto it = prefixes.find(w);
    if (it != prefixes.end()) return it->second;
    shell = w;
    w = w->getParent();
    if (w && !w->getParent()) {  // reached the root: go on with the owner of the top window
      w = shell->getOwner();
    }
  }
  return std::string();
}

std::string KUIAliasMap::path(const Entry& e) const {
  std::string prefix = prefixFor(e.widget);
  return prefix.empty() ? e.name : prefix + "/" + e.name;
}

FXWindow* KUIAliasMap::resolve(const std::string& wanted) const {
  forgetDead(liveWindows());
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (path(*it) == wanted) return it->widget;
  return nullptr;
}

// The caller holds a live widget: only whether its address was named for it is in question.
std::string KUIAliasMap::pathOf(FXWindow* widget) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->widget != widget) continue;
    if (sameWidget(*it)) return path(*it);
    entries.erase(std::next(it).base());
    break;
  }
  if (FXWindow* whole = compoundOf(widget))
    if (whole != widget) return pathOf(whole);
  return std::string();
}

std::vector<std::string> KUIAliasMap::paths() const {
  forgetDead(liveWindows());
  std::vector<std::string> out;
  for (const Entry& e : entries) out.push_back(path(e));
  return out;
}

void KUIAliasMap::recreatedTree(FXWindow* window) {
  if (!window) return;
  std::set<FXWindow*> tree{window};
  collect(window->getFirst(), tree);
  for (Entry& e : entries)
    if (tree.count(e.widget)) e.window = e.widget->id();
}

void KUIAliasMap::forgetTree(FXWindow* window) {
  if (!window) return;
  std::set<FXWindow*> doomed{window};
  collect(window->getFirst(), doomed);
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return doomed.count(e.widget); }),
                entries.end());
  for (FXWindow* w : doomed) {
    prefixes.erase(w);
    compounds.erase(w);
  }
}
