#ifndef KUIALIASMAP_H
#define KUIALIASMAP_H

#include <fx.h>

#include <map>
#include <set>
#include <string>
#include <vector>

class KUITextField;
class KUIComboBox;

// Alias names: fixed names by which tests and recorded scripts reach widgets.
// A window (a dialog, a toolbox group, a main window) gets a prefix; a widget gets a name.
// A widget's alias path is the prefix of its nearest ancestor (parents, then the owner of
// a top window) that has one, a slash, and its name ("edtG_EditMeshDB/NodeCat"); without
// such an ancestor it is the name alone.
//
// FOX tells nobody when it deletes a widget, and gives the memory to the next widget made.
// So an entry keeps what identifies its widget besides the address (its class, its parent
// and, once it is created, its X window), and the map forgets the entry as soon as the
// address no longer holds that widget: gone from the window tree, or taken by another one.
// Naming a widget replaces the names kept for its address. The toolkit's own deletions
// (dialogs, toolset widgets) also forget their trees at once.
class KUIAliasMap {
public:
  static KUIAliasMap* instance();

  void setPrefix(FXWindow* window, const char* prefix);
  void setName(FXWindow* widget, const char* name);
  // The text-field form: the name reaches the field, and its parts (entry, check button) answer
  // pathOf with the field's path, so what is done to them is reported under the field's name;
  // the combo-box form likewise (its entry and drop-down list).
  void setName(KUITextField* field, const char* name);
  void setName(KUIComboBox* combo, const char* name);

  // The live widget with this alias path (the most recently named if several), or null.
  FXWindow* resolve(const std::string& path) const;
  // The alias path of a named widget (or of a part of a named text field or combo box), or ""
  // when it has no name.
  std::string pathOf(FXWindow* widget) const;
  // Alias paths of all live named widgets.
  std::vector<std::string> paths() const;

  // Drops the names and prefixes of window and everything under it (it is going away).
  void forgetTree(FXWindow* window);
  // The windows of window and everything under it were made anew (destroyed and created
  // again): the names kept for them take their new X windows.
  void recreatedTree(FXWindow* window);

private:
  struct Entry {
    FXWindow* widget;
    std::string name;
    const FXMetaClass* metaClass;
    FXWindow* parent;
    FXID window;  // the X window, from the first time the widget is seen created
  };
  std::string prefixFor(FXWindow* widget) const;
  std::string path(const Entry& e) const;
  // True while e's address still holds the widget that was named (stamps its X window).
  static bool sameWidget(Entry& e);
  // Drops the entries whose widgets are gone; all is the set of live windows.
  void forgetDead(const std::set<FXWindow*>& all) const;

  // The named text field or combo box widget is a part of, or null.
  FXWindow* compoundOf(FXWindow* widget) const;

  mutable std::vector<Entry> entries;
  std::map<FXWindow*, std::string> prefixes;
  std::set<FXWindow*> compounds;
};

#endif
