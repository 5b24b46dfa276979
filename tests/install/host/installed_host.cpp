// A host that takes the module as an integrator's program would, from an installed prefix
// alone: the headers and libraries of the prefix, and its kernel protocol page (the first
// argument, share/doc/ZORedtG/kernel-protocol.md). Its kernel knows nothing of the module but
// what the page's tables say: for each procedure started, the toolset that must have started
// it and the form it activates (the table of procedures); the data tuple it puts, built value
// by value as the page's table of that tuple types it; every reply a form sends, read by the
// page's table of that reply; the query member it publishes for the Edit Nodes dialog.
//
// Acting as the user it opens the chooser from its own Mesh menu and commits Node, "Edit":
// the Edit Nodes dialog comes up on the host's two nodes, an offset is applied, a node moved
// in the host's model reaches the dialog through the query member, and OK ends the step. Then
// Mesh, "Offset (create solid layers)" on a selection with sharp edges: OK asks for the sharp
// edges, the warning's Continue commits the thirteen values. Last the teardown in reverse
// order. Prints what failed and exits 1, or exits 0.
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"
#include "refiner/mrfG_Initialize.h"
#include "refiner/mrfG_MeshRefinerToolsetGui.h"

#include "automation/KUIInputDriver.h"
#include "modes/kerC_Kernel.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"
#include "values/nex_Exception.h"

#include <fx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "installed_host: %s\n", what.c_str());
  ++failures;
}

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A cell's words without the marks around them: `name`, [text](#anchor), [`name`](#anchor).
std::string plain(std::string cell) {
  if (cell.size() > 2 && cell[0] == '[') cell = cell.substr(1, cell.find(']') - 1);
  std::string out;
  for (char c : cell)
    if (c != '`') out += c;
  return trim(out);
}

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  size_t from = line.find('|');
  while (from != std::string::npos) {
    const size_t to = line.find('|', from + 1);
    if (to == std::string::npos) break;
    out.push_back(trim(line.substr(from + 1, to - from - 1)));
    from = to;
  }
  return out;
}

// The installed kernel protocol page, read as a host's writer reads it: by its tables.
class ProtocolPage {
public:
  explicit ProtocolPage(const char* path) {
    std::ifstream in(path ? path : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  bool read() const { return !lines.empty(); }

  // The row of the table of procedures for procedure (its cells), or none.
  std::vector<std::string> procedure(const std::string& name) const {
    for (const std::string& line : lines)
      if (line.rfind("| `" + name + "` |", 0) == 0) return cells(line);
    return {};
  }
  // The column of the table of procedures with that heading.
  int column(const std::string& heading) const {
    for (const std::string& line : lines) {
      if (line.rfind("| Procedure |", 0) != 0) continue;
      std::vector<std::string> head = cells(line);
      for (size_t i = 0; i < head.size(); ++i)
        if (head[i] == heading) return static_cast<int>(i);
    }
    return -1;
  }
  // The types of the values of the tuple table under the heading that begins so, in order
  // (its rows numbered 1, 2, ...); empty when there is no such table.
  std::vector<std::string> types(const std::string& heading) const {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind("### " + heading, 0) != 0) ++i;
    for (++i; i < lines.size() && lines[i].rfind("#", 0) != 0; ++i) {
      std::vector<std::string> row = cells(lines[i]);
      if (row.size() < 3 || row[0] != std::to_string(out.size() + 1)) continue;
      out.push_back(row[1]);
    }
    return out;
  }

private:
  std::vector<std::string> lines;
};

// One value of a tuple as the page types it.
struct Value {
  double number = 0.0;
  std::string text;
  bool isText = false;
};

// A tuple of the values given, each put as the page's type of its place says.
omu_PrimTuple build(const std::vector<std::string>& types, const std::vector<double>& values, const std::string& what) {
  omu_PrimTuple t('(', static_cast<int>(types.size()));
  check(types.size() == values.size(), what + ": the page's table has " + std::to_string(types.size()) +
                                           " values, the host means to put " + std::to_string(values.size()));
  for (size_t i = 0; i < types.size() && i < values.size(); ++i) {
    if (types[i] == "int")
      t.Put(static_cast<int>(values[i]));
    else if (types[i] == "double")
      t.Put(values[i]);
    else if (types[i] == "bool")
      t.Put(values[i] != 0.0);
    else
      check(false, what + ": the host puts no value of the page's type " + types[i]);
  }
  return t;
}

// Reads a reply value by value as the page types it; false when it holds other values.
bool readAs(const omu_PrimTuple& t, const std::vector<std::string>& types, std::vector<Value>& out) {
  out.clear();
  if (types.empty() || t.Length() != static_cast<int>(types.size())) return false;
  try {
    t.Begin("(");
    for (const std::string& type : types) {
      Value v;
      if (type == "int") {
        int i = 0;
        t.Get(i);
        v.number = i;
      } else if (type == "double") {
        t.Get(v.number);
      } else if (type == "bool") {
        bool b = false;
        t.Get(b);
        v.number = b ? 1 : 0;
      } else if (type == "string") {
        cow_String s;
        t.Get(s);
        v.text = s.Str();
        v.isText = true;
      } else {
        t.End("");
        return false;
      }
      out.push_back(v);
    }
    t.End("");
  } catch (const nex_Exception&) {
    t.End("");
    return false;
  }
  return true;
}

const char* const MODEL = "Bracket";

omu_PrimPath rootAssembly() {
  cow_List<cow_String> names;
  for (const char* name : {"mdb", "models", MODEL, "rootAssembly"}) names.Append(cow_String(name));
  return omu_PrimPath(names);
}

// The host's kernel: it runs the procedures the page gives a form for, on two nodes of its own.
class PageKernel : public kerC_Kernel {
public:
  explicit PageKernel(const ProtocolPage& p) : page(p) {}

  struct Reply {
    std::string form;
    int code;
    omu_PrimTuple data;
  };

  void procedureStarted(const cow_String& procedure, const cow_String& toolset, bool remote) override {
    starts.push_back(procedure.Str() + " on " + toolset.Str());
    const std::vector<std::string> row = page.procedure(procedure.Str());
    const int toolsetColumn = page.column("Toolset"), formColumn = page.column("Form it activates");
    if (row.empty() || toolsetColumn < 0 || formColumn < 0 || static_cast<int>(row.size()) <= formColumn) {
      check(false, "the page's table of procedures has no row for " + procedure.Str());
      return;
    }
    check(remote, procedure.Str() + " starts as a kernel procedure");
    check(row[toolsetColumn] == toolset.Str(),
          procedure.Str() + " starts on " + toolset.Str() + ", the page says on " + row[toolsetColumn]);
    form = plain(row[formColumn]);
    if (procedure.Str() == "edtK_EditNode")
      put(build(page.types("Data of `edtK_EditNode`"), editNodeData(), "the data of edtK_EditNode"));
    else if (procedure.Str() == "edtK_OffsetSolidMesh")
      // solid layers, a choice of direction, sharp edges
      put(build(page.types("Data of the offset procedures"), {1, 0, 1}, "the data of the offset procedures"));
  }

  void procedureData(KUIForm& sender, int code, const omu_PrimTuple& data) override {
    replies.push_back({sender.getClassName(), code, data});
    check(sender.getClassName() == form,
          std::string(sender.getClassName()) + " sends a reply where the page has " + form + " activated");
  }

  bool answerMember(const omu_PrimPath& path, const cow_String& name, omu_PrimTuple* value) override {
    if (!(path == rootAssembly()) || name.Str() != member) return false;
    ++memberReads;
    if (value) *value = build(page.types("The query member `" + member + "`"), summary(), "the query member");
    return true;
  }

  // The host moves node 2 (its coordinate 2) and tells the dialog, which watches the member.
  void moveSecondNode(double y) {
    y2 = y;
    AnnounceChange(rootAssembly());
  }

  // The page's query member of a procedure ("none": no member).
  void watchMemberOf(const std::string& procedure) {
    const std::vector<std::string> row = page.procedure(procedure);
    const int column = page.column("Query members");
    member = column >= 0 && static_cast<int>(row.size()) > column ? plain(row[column]) : "";
  }

  std::vector<std::string> starts;
  std::vector<Reply> replies;
  std::string form;
  std::string member;
  int memberReads = 0;
  double y1 = 2.0, y2 = 5.0;  // the nodes are (1, y1, 3) and (1, y2, 3)

private:
  void put(const omu_PrimTuple& data) {
    check(PutProcedureData(form.c_str(), data), "the toolsets answer no form " + form + " to put data into");
    check(ActivateForm(form.c_str()), "the toolsets answer no form " + form + " to activate");
  }
  std::vector<double> summary() const {
    const double low = std::min(y1, y2), high = std::max(y1, y2);
    // three coordinates, coordinate 2 varies (bit 1), the least and greatest of each, two nodes
    return {3, y1 != y2 ? 2.0 : 0.0, 1, low, 3, 1, high, 3, 2};
  }
  std::vector<double> editNodeData() const {
    std::vector<double> d = {0};
    for (double v : summary()) d.push_back(v);
    // the global system of the part, no system to choose, projection offered
    for (double v : {0, 0, 0, 0}) d.push_back(v);
    return d;
  }
  const ProtocolPage& page;
};

KUIApp* app = nullptr;

FXWindow* widget(const std::string& alias) { return KUIAliasMap::instance()->resolve(alias); }

// The widget is up: shown itself, in a window that is shown.
bool shown(const std::string& alias) {
  FXWindow* w = widget(alias);
  return w && w->shown() && w->getShell()->shown();
}

std::string labelText(const std::string& alias) {
  FXLabel* label = dynamic_cast<FXLabel*>(widget(alias));
  return label ? label->getText().text() : "(no label " + alias + ")";
}

// Opens the chooser from the host's menu entry, picks the category's method and presses OK.
void startFromChooser(FXMenuCommand* entry, const std::string& category, const std::string& list,
                      const char* method) {
  KUIInputDriver::chooseMenuEntry(entry);
  app->settle();
  check(shown("edtG_EditMeshDB/OK"), "choosing Mesh > Edit... shows the Edit Mesh chooser");
  check(KUIInputDriver::pressRadio("edtG_EditMeshDB/" + category), "the chooser has its category " + category);
  app->settle();
  FXList* methods = dynamic_cast<FXList*>(widget("edtG_EditMeshDB/" + list));
  const FXint index = methods ? methods->findItem(method) : -1;
  check(index >= 0 && KUIInputDriver::clickItem(methods, index), std::string("the chooser offers ") + method);
  app->settle();
  check(KUIInputDriver::press("edtG_EditMeshDB/OK"), "the chooser has its OK button under its alias name");
  app->settle();
}

// The last reply: from the form, with the code, holding what the page's table types.
std::vector<Value> lastReply(const PageKernel& kernel, const ProtocolPage& page, size_t count, int code,
                             const std::string& table) {
  std::vector<Value> values;
  check(kernel.replies.size() == count, "replies so far: " + std::to_string(kernel.replies.size()) + ", not " +
                                            std::to_string(count));
  if (kernel.replies.size() != count) return values;
  const PageKernel::Reply& r = kernel.replies.back();
  check(r.code == code, "the reply has code " + std::to_string(r.code) + ", not " + std::to_string(code));
  check(readAs(r.data, page.types(table), values), "the reply " + r.data.ToText() + " is not the page's " + table);
  return values;
}

// The values as "0 2.5 \"name\"": numbers as %g, texts quoted.
std::string numbers(const std::vector<Value>& values) {
  std::string out;
  for (const Value& v : values) {
    const bool isText = v.isText;
    char text[32];
    std::snprintf(text, sizeof text, "%g", v.number);
    out += (out.empty() ? "" : " ") + (isText ? "\"" + v.text + "\"" : std::string(text));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  ProtocolPage page(argc > 1 ? argv[1] : nullptr);
  if (!page.read()) {
    std::fprintf(stderr, "installed_host: no kernel protocol page at %s\n", argc > 1 ? argv[1] : "(none given)");
    return 1;
  }
  app = new KUIApp("installed_host", "ZOR");
  app->init(argc, argv);
  PageKernel kernel(page);
  kerC_Kernel::Install(&kernel);

  FXMainWindow* window = new FXMainWindow(app, "installed host", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 200);
  FXMenuBar* menuBar = new FXMenuBar(window, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
  FXMenuPane* meshMenu = new FXMenuPane(window);
  new FXMenuTitle(menuBar, "&Mesh", nullptr, meshMenu);
  FXHorizontalFrame* toolbox = new FXHorizontalFrame(window, LAYOUT_SIDE_LEFT | LAYOUT_FILL_Y);
  app->setMainWindow(window);
  app->setToolboxArea(toolbox);
  // The viewport shows a part of the model that is an orphan mesh: the chooser offers every method.
  sesG_SessionState& session = sesG_SessionState::Instance();
  session.SetModelName(MODEL);
  session.SetDisplayedType("Part");
  session.SetCurrentPartIsOrphanMesh(true);

  int libraries = 0;
  edtG_initialize(libraries);
  check(libraries == 2, "edtG_initialize raises the tally by one for the module and one for the Mesh Refiner");
  edtG_EditMeshToolsetGui& toolset = omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  check(&omi_Singleton<edtG_EditMeshToolsetGui>::Instance() == &toolset, "Instance() gives the one toolset");
  check(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance == &toolset, "the singleton pointer is the toolset");
  toolset.createMenuItems(meshMenu);
  toolset.activate();

  app->create();
  window->show(PLACEMENT_SCREEN);
  app->settle();

  check(toolbox->numChildren() == 1, "the toolset puts its toolbox group into the host's toolbox area");
  FXMenuCommand* entry = dynamic_cast<FXMenuCommand*>(meshMenu->getFirst());
  check(entry && entry->getText() == "Edit...", "createMenuItems puts \"Edit...\" into the Mesh menu");

  if (entry) {
    // Edit Nodes: Apply an offset, a node moved by the host, OK.
    kernel.watchMemberOf("edtK_EditNode");
    check(kernel.member == "_getEditNodeCoords", "the page's query member of edtK_EditNode is " + kernel.member);
    startFromChooser(entry, "NodeCat", "Node", "Edit");
    check(kernel.starts == std::vector<std::string>{"edtK_EditNode on Mesh Editor"},
          "OK in the chooser starts Node, Edit (edtK_EditNode) from the toolset");
    check(kernel.form == "edtG_EditNodesForm", "the page has edtK_EditNode activate " + kernel.form);
    check(shown("edtG_EditNodesDB/Apply"), "the form the page names shows the Edit Nodes dialog");
    check(labelText("edtG_EditNodesDB/Min 2") == "2" && labelText("edtG_EditNodesDB/Max 2") == "5",
          "the dialog shows coordinate 2 from 2 to 5 as the data put it, not " + labelText("edtG_EditNodesDB/Min 2") +
              " to " + labelText("edtG_EditNodesDB/Max 2"));
    check(KUIInputDriver::typeInto("edtG_EditNodesDB/Coord 2", "0.5"), "the dialog has its row Coord 2");
    check(KUIInputDriver::press("edtG_EditNodesDB/Apply"), "the dialog has its Apply button");
    app->settle();
    std::vector<Value> edit = lastReply(kernel, page, 1, 61, "Edit reply of `edtK_EditNode`");
    // an edit, offsets 0 0.5 0, coordinates 1 and 3 kept (bits 2 and 0), by offsets, projected
    // (the dialog's "Project to geometry" is on at first where the data offer projection)
    check(numbers(edit) == "0 0 0.5 0 5 1 1", "Apply sends the offset of coordinate 2 as \"0 0 0.5 0 5 1 1\", not \"" +
                                                  numbers(edit) + "\"");
    check(shown("edtG_EditNodesDB/Apply"), "Apply keeps the dialog up");
    kernel.y1 += 0.5;
    kernel.moveSecondNode(9.0);
    app->settle();
    check(kernel.memberReads > 0, "the dialog reads the page's query member after a change is announced");
    check(labelText("edtG_EditNodesDB/Min 2") == "2.5" && labelText("edtG_EditNodesDB/Max 2") == "9",
          "the dialog follows the query member to 2.5 and 9, not " + labelText("edtG_EditNodesDB/Min 2") + " and " +
              labelText("edtG_EditNodesDB/Max 2"));
    check(KUIInputDriver::press("edtG_EditNodesDB/OK"), "the dialog has its OK button");
    app->settle();
    edit = lastReply(kernel, page, 2, 57, "Edit reply of `edtK_EditNode`");
    check(numbers(edit) == "0 0 0 0 7 1 1", "OK with nothing typed keeps every coordinate: \"" + numbers(edit) + "\"");
    check(!shown("edtG_EditNodesDB/OK"), "OK takes the Edit Nodes dialog down");

    // A solid offset on a selection with sharp edges: the request, the warning, Continue.
    startFromChooser(entry, "MeshCat", "Mesh", "Offset (create solid layers)");
    check(kernel.starts.size() == 2 && kernel.starts.back() == "edtK_OffsetSolidMesh on Mesh Editor",
          "OK in the chooser starts Mesh, Offset (create solid layers) from the toolset");
    check(kernel.form == "edtG_OffsetMeshForm", "the page has edtK_OffsetSolidMesh activate " + kernel.form);
    check(shown("edtG_OffsetMeshDB/OK"), "the form the page names shows the solid layers dialog");
    check(KUIInputDriver::typeInto("edtG_OffsetMeshDB/Total thickness", "2"), "the dialog has its Total thickness");
    check(KUIInputDriver::tick("edtG_OffsetMeshDB/Create set btn", true), "the dialog has its Create set button");
    check(KUIInputDriver::press("edtG_OffsetMeshDB/OK"), "the dialog has its OK button");
    app->settle();
    std::vector<Value> request = lastReply(kernel, page, 3, 61, "Sharp-edge request");
    check(numbers(request) == "7", "OK on sharp edges asks to show them with \"7\", not \"" + numbers(request) + "\"");
    const std::string warning = "edtG_OffsetMeshDBedtG_WarningWithBackupDB/Continue";
    check(shown(warning) && shown("edtG_OffsetMeshDB/OK"), "the sharp-edge warning comes up over the dialog");
    check(KUIInputDriver::press(warning), "the warning has its Continue button");
    app->settle();
    std::vector<Value> offset = lastReply(kernel, page, 4, 57, "Offset reply");
    // the first side, thickness 2, one layer, no initial offset, ..., a set of the new elements
    check(numbers(offset) == "0 2 1 0 0 0 0 0 0 1 0 0 \"OffsetElements-1\"",
          "Continue commits 0 2 1 0 0 0 0 0 0 1 0 0 \"OffsetElements-1\", not " + numbers(offset));
    check(!shown("edtG_OffsetMeshDB/OK") && !shown(warning), "the commit takes the dialog and its warning down");
  }

  check(toolset.getName() == "Mesh Editor", "the Edit Mesh toolset is the one named \"Mesh Editor\"");
  mrfG_MeshRefinerToolsetGui& refiner = omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance();
  check(&omi_Singleton<mrfG_MeshRefinerToolsetGui>::Instance() == &refiner, "Instance() gives the one Mesh Refiner");
  check(refiner.getName() == "Mesh Refiner", "the Mesh Refiner toolset is the one named \"Mesh Refiner\"");
  check(toolset.getForm("edtG_CreateElemTipForm3") != nullptr, "getForm answers a tip form name");
  check(toolset.getForm("no such form") == nullptr, "getForm answers null for a name no form has");

  toolset.deactivate();
  edtG_finalize(libraries);
  check(libraries == 0, "edtG_finalize lowers the tally back");
  check(omi_SingletonBase<edtG_EditMeshToolsetGui>::instance == nullptr, "edtG_finalize destroys the toolset");
  kerC_Kernel::Install(nullptr);
  delete meshMenu;
  delete window;
  delete app;
  if (failures == 0)
    std::printf("installed_host: the module started, Edit Nodes and a solid offset went by the protocol page, "
                "and the module stopped\n");
  return failures == 0 ? 0 : 1;
}
