/*
 * Moves chosen mesh nodes on the replies of a dialog and reports where they end up. start and
 * handAgain settle which part, labels and system are edited; handData and publish then summarize
 * those nodes for the form and for the query member. receive decodes a reply and passes an edit to
 * applyMove, which changes the part. Model and part are kept by name and looked up again through
 * place, so no pointer into the database outlives a call. csys and system describe the same choice
 * and change together, in useCsys.
 */
#include "zorK_EditNodeProcedure.h"
#include "zorC_TrafficLog.h"
#include "zorK_Kernel.h"
#include "zorK_NodeSelection.h"

#include "session/sesG_SessionState.h"
#include "values/nex_Exception.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

const char* const zorK_EditNodeProcedure::FORM_NAME = "edtG_EditNodesForm";
const char* const zorK_EditNodeProcedure::QUERY_MEMBER = "_getEditNodeCoords";

// Where the edited nodes are: their part and the shift of its first instance when the
// viewport shows the assembly.
struct zorK_EditNodeProcedure::Place {
  // Points at the model's own part, not at a copy, so a Place is filled anew in each call and
  // never stored.
  zorK_ModelDatabase::Part* part = nullptr;
  // Added to a node's part coordinates to get where the assembly shows it; stays zero when the
  // assembly is not shown or holds no instance of the part.
  double shift[3] = {0.0, 0.0, 0.0};
  bool assembly = false;
  std::string instance;  // the part's first instance, when the assembly is shown
};

namespace {
std::string number(double v) { return zorC_TrafficLog::number(v); }

std::string currentModel() {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  try {
    return session.VpContexts().ConstGet(session.CurrentViewportName()).ModelName().Str();
  } catch (...) {
    return std::string();  // a viewport without a context shows no model
  }
}

bool assemblyShown() { return sesG_SessionState::Instance().DisplayedType().Str() == "Assembly"; }

// Null means either no model or no system of that name in its root assembly; useCsys treats the
// two alike.
const zorK_ModelDatabase::Csys* findCsys(const zorK_ModelDatabase::Model* model, const std::string& name) {
  if (!model) return nullptr;
  for (const zorK_ModelDatabase::Csys& c : model->rootAssembly.csys)
    if (c.name == name) return &c;
  return nullptr;
}
}

omu_PrimTuple zorK_EditNodeProcedure::dataTuple(const zorK_NodeGeometry::Summary& s, int csysKind, bool csysAvailable,
                                                bool assemblyLevel, bool noProjection) {
  // A leading 0, the nine elements of summaryTuple in the same order, then the kind of system and
  // three flags make 14. The order is what the form reads by, so the two functions have to change
  // together.
  omu_PrimTuple t('(', 14);
  t.Put(0);
  t.Put(s.coordinates);
  t.Put(s.variesMask);
  for (double v : s.minCoord) t.Put(v);
  for (double v : s.maxCoord) t.Put(v);
  t.Put(s.nodes);
  t.Put(csysKind);
  t.Put(csysAvailable ? 1 : 0);
  t.Put(assemblyLevel ? 1 : 0);
  t.Put(noProjection ? 1 : 0);
  return t;
}

omu_PrimTuple zorK_EditNodeProcedure::summaryTuple(const zorK_NodeGeometry::Summary& s) {
  omu_PrimTuple t('(', 9);
  t.Put(s.coordinates);
  t.Put(s.variesMask);
  for (double v : s.minCoord) t.Put(v);
  for (double v : s.maxCoord) t.Put(v);
  t.Put(s.nodes);
  return t;
}

// move and project are written only after the whole tuple has been read with status 0; when the
// answer is false the caller's values are untouched.
bool zorK_EditNodeProcedure::readMove(const omu_PrimTuple& reply, zorK_NodeGeometry::Move& move, bool& project) {
  // Status, three values, keepMask, the offsets flag and the project flag make seven.
  if (reply.Length() != 7) return false;
  try {
    int status = 0, offsets = 0, projectFlag = 0;
    zorK_NodeGeometry::Move m;
    reply.Begin("(");
    reply.Get(status);
    for (double& v : m.values) reply.Get(v);
    reply.Get(m.keepMask);
    reply.Get(offsets);
    reply.Get(projectFlag);
    reply.End("");
    if (status != 0) return false;
    m.offsets = offsets != 0;
    move = m;
    project = projectFlag != 0;
    return true;
  } catch (const nex_Exception&) {
    // A Get that throws leaves the Begin above without its End; this call pairs them.
    reply.End("");
    return false;
  }
}

bool zorK_EditNodeProcedure::place(zorK_Kernel& kernel, Place& where) const {
  zorK_ModelDatabase::Model* m = kernel.model().findModel(model);
  if (!m) return false;
  for (zorK_ModelDatabase::Part& p : m->parts)
    if (p.name == part) where.part = &p;
  if (!where.part) return false;
  where.assembly = assemblyShown();
  if (where.assembly)
    for (const zorK_ModelDatabase::Instance& i : m->rootAssembly.instances)
      if (i.part == part) {
        for (int k = 0; k < 3; ++k) where.shift[k] = i.offset[k];
        where.instance = i.name;
        // Several instances may share the part. Stopping at the first takes shift and name from
        // the same one.
        break;
      }
  return true;
}

// On false nothing has changed: csys and system still hold the previous choice. start answers that
// by going to the global system, handAgain by staying with the one in use.
bool zorK_EditNodeProcedure::useCsys(zorK_Kernel& kernel, const std::string& name) {
  if (name.empty()) {
    csys.clear();
    system = zorK_NodeGeometry::System();
    return true;
  }
  const zorK_ModelDatabase::Csys* c = findCsys(kernel.model().findModel(model), name);
  if (!c) return false;
  csys = name;
  system = zorK_NodeGeometry::systemOf(*c);
  return true;
}

// The order matters: model and part are set before place looks them up, and labels and system
// before noteWhatItEdits, publish and handData read them.
void zorK_EditNodeProcedure::start(zorK_Kernel& kernel) {
  const zorK_NodeSelection& chosen = kernel.nodeSelection();
  model = currentModel();
  part = chosen.partIn(kernel.model(), model);
  Place where;
  if (place(kernel, where)) {
    // Chosen labels the part does not have are dropped, the rest keep the order of the choice:
    // with nodes 1, 2 and 3 in the part and 2 and 9 chosen, labels becomes just 2.
    std::unordered_set<int> present;
    for (const zorK_ModelDatabase::Node& n : where.part->nodes) present.insert(n.label);
    for (int label : chosen.nodes())
      if (present.count(label)) labels.push_back(label);
  }
  // Also taken when place fails, since nothing has filled labels then.
  if (labels.empty()) {
    kernel.note(name() + " has no nodes to edit: choose nodes of " + (part.empty() ? model : part) + " first");
    kernel.finish(*this);
    return;
  }
  if (!useCsys(kernel, chosen.csys())) useCsys(kernel, "");
  noteWhatItEdits(kernel);
  publish(kernel);
  handData(kernel);
  kernel.activateForm(FORM_NAME);
}

void zorK_EditNodeProcedure::noteWhatItEdits(zorK_Kernel& kernel) {
  kernel.note(name() + " edits nodes " + zorK_NodeSelection::describe(labels) + " of " + part + " in " +
              (csys.empty() ? std::string("the global system") : csys));
}

// Sends the data in any case, but notes the edit again only when labels or system differ from
// before. Without activate the data goes as later data, and a wait for a coordinate system goes
// on.
bool zorK_EditNodeProcedure::handAgain(zorK_Kernel& kernel, bool activate) {
  const zorK_NodeSelection& chosen = kernel.nodeSelection();
  const std::vector<int> labelsBefore = labels;
  const std::string csysBefore = csys;
  Place where;
  if (place(kernel, where)) {
    std::unordered_set<int> present;
    for (const zorK_ModelDatabase::Node& n : where.part->nodes) present.insert(n.label);
    std::vector<int> now;
    for (int label : chosen.nodes())
      if (present.count(label)) now.push_back(label);
    if (!now.empty()) labels = now;
  }
  useCsys(kernel, chosen.csys());  // a system the model lacks leaves the one in use
  if (labels != labelsBefore || csys != csysBefore) noteWhatItEdits(kernel);
  publish(kernel);
  handData(kernel, !activate);
  if (activate) {
    pickingCsys = false;  // the dialog is up again, with the system it shows
    kernel.activateForm(FORM_NAME);
  }
  return true;
}

void zorK_EditNodeProcedure::handData(zorK_Kernel& kernel, bool later) {
  Place where;
  if (!place(kernel, where)) return;
  zorK_NodeGeometry::Summary s = zorK_NodeGeometry::summarize(*where.part, labels, system, where.shift);
  const zorK_ModelDatabase::Model* m = kernel.model().findModel(model);
  bool available = m && !m->rootAssembly.csys.empty();
  // The last flag comes from orphanMesh: a part marked so is reported to the form as having no
  // projection.
  const omu_PrimTuple data = dataTuple(s, system.kind, available, where.assembly, where.part->orphanMesh);
  if (later)
    kernel.handLaterData(FORM_NAME, data);
  else
    kernel.handData(FORM_NAME, data);
}

// Summarizes with the same labels, system and shift as handData, so the query and the dialog give
// the same numbers.
void zorK_EditNodeProcedure::publish(zorK_Kernel& kernel) {
  Place where;
  if (!place(kernel, where)) return;
  zorK_NodeGeometry::Summary s = zorK_NodeGeometry::summarize(*where.part, labels, system, where.shift);
  kernel.publishQueryMember(model, QUERY_MEMBER, summaryTuple(s));
}

bool zorK_EditNodeProcedure::ownsForm(const KUIForm& form) const { return isForm(form, FORM_NAME); }

// A tuple of one element asks for another coordinate system, whatever its code; any other must be
// an edit that readMove accepts. refuse throws, so the lines after it run only for a reply that
// was taken.
void zorK_EditNodeProcedure::receive(zorK_Kernel& kernel, KUIForm&, int code, const omu_PrimTuple& data) {
  if (data.Length() == 1) {
    int request = 0;
    try {
      data.Begin("(");
      data.Get(request);
      data.End("");
    } catch (const nex_Exception&) {
      data.End("");
      // If End threw after Get had already stored 1, the request would pass the test below;
      // setting 0 makes sure it is refused.
      request = 0;
    }
    if (request != 1) refuse(kernel, code, name() + " cannot read the reply " + data.ToText() + ".");
    // Stays set until hostChanged takes a different system or handAgain activates the form.
    pickingCsys = true;
    kernel.note(name() + " waits for a coordinate system to be chosen");
    return;
  }
  zorK_NodeGeometry::Move move;
  bool project = false;
  if (!readMove(data, move, project)) refuse(kernel, code, name() + " cannot read the reply " + data.ToText() + ".");
  std::string why;
  if (!applyMove(kernel, move, project, why)) refuse(kernel, code, why);
  // With any other code the procedure and its form stay up, ready for the next move.
  if (code == 57) {
    kernel.finish(*this);
    kernel.deactivateForm(FORM_NAME);
  }
}

// The sender hears why through the send it made; nothing here has changed.
void zorK_EditNodeProcedure::refuse(zorK_Kernel& kernel, int code, const std::string& why) {
  kernel.note(name() + " refuses the reply with code " + std::to_string(code));
  throw nex_Exception(why);
}

// Judges a move in three stages: the values sent, the coordinates they give in the dialog's
// system, and the moved nodes in part and assembly coordinates. The first two stages run before
// any node is touched; the third has to undo the move when it fails.
bool zorK_EditNodeProcedure::applyMove(zorK_Kernel& kernel, const zorK_NodeGeometry::Move& move, bool project,
                                       std::string& why) {
  Place where;
  if (!place(kernel, where)) {
    why = name() + " no longer finds the part " + part + ".";
    return false;
  }
  // A kept coordinate's value is not applied (the third of a planar part is always kept). A value
  // that is no finite number moves nothing anywhere, nor does a coordinate beyond the limit; an
  // offset is judged by the coordinates it gives the nodes, in the system the dialog shows.
  const int keep = move.keepMask | (where.part->dimensions == 2 ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    // 4 stands for the first coordinate, 2 for the second, 1 for the third. With keepMask 2 on a
    // planar part keep is 2 | 1 = 3, so only the first value is judged, as 3 & 4 is 0.
    if (keep & (4 >> i)) continue;
    const double v = move.values[i];
    if (std::isfinite(v) && (move.offsets || zorK_ModelDatabase::validCoordinate(v))) continue;
    why = "The nodes cannot be moved by or to " + number(v) + ". " + zorK_ModelDatabase::coordinateRule();
    return false;
  }
  int beyond = 0;
  if (zorK_NodeGeometry::firstBeyondLimit(*where.part, labels, system, where.shift, move, beyond)) {
    why = "Node " + std::to_string(beyond) + " cannot be moved there. " + zorK_ModelDatabase::coordinateRule();
    return false;
  }
  // The nodes chosen, by index: the step records them (a one-node move keeps one node), and
  // a refused move puts them back.
  std::vector<zorK_ModelDatabase::Node>& nodes = where.part->nodes;
  const std::vector<std::size_t> at = zorK_NodeGeometry::indicesOf(*where.part, labels);
  // Called while the nodes still have their old coordinates; after moveAt those would be gone from
  // the part.
  if (kernel.history().recording()) kernel.history().changingNodes(*where.part, at);
  // Filled in the order of at, so before[k] belongs to nodes[at[k]] when they are put back.
  std::vector<zorK_ModelDatabase::Node> before;
  before.reserve(at.size());
  for (std::size_t i : at) before.push_back(nodes[i]);
  zorK_NodeGeometry::moveAt(*where.part, at, system, where.shift, move);
  for (std::size_t i : at) {
    const zorK_ModelDatabase::Node& n = nodes[i];
    // Both where the node is in its part and where the dialog shows it.
    const double place[6] = {n.x, n.y, n.z, n.x + where.shift[0], n.y + where.shift[1], n.z + where.shift[2]};
    bool valid = true;
    for (double v : place) valid = valid && zorK_ModelDatabase::validCoordinate(v);
    if (valid) continue;
    why = "Node " + std::to_string(n.label) + " cannot be moved there. " + zorK_ModelDatabase::coordinateRule();
    // Puts back all the nodes of at, not just those checked so far, because moveAt has moved them
    // all before the first check.
    for (std::size_t k = 0; k < at.size(); ++k) nodes[at[k]] = before[k];
    return false;
  }
  // A separate loop, reached only when every node has passed, so no position is noted that is then
  // taken back.
  for (std::size_t i : at) {
    const zorK_ModelDatabase::Node& n = nodes[i];
    // In global coordinates, whatever system the dialog showed; the instance's place when the
    // assembly is shown.
    double x = n.x + where.shift[0], y = n.y + where.shift[1], z = n.z + where.shift[2];
    std::string place = "(" + number(x) + ", " + number(y) + (where.part->dimensions == 2 ? "" : ", " + number(z)) + ")";
    const std::string& owner = where.instance.empty() ? part : where.instance;
    kernel.note("node " + std::to_string(n.label) + " of " + owner + " now at " + place);
  }
  if (project) kernel.note("nodes projected onto the geometry of " + part);
  // Comes after the last check, so the kernel hears only of moves that stand. The summary is not
  // published in this method itself.
  kernel.hostChanged();
  return true;
}

// While a system is awaited, changes that leave the window's system as it was do not bring the
// dialog back. A name the model lacks leaves pickingCsys set and the wait goes on. The summary is
// published in every case, as the nodes may have changed too.
void zorK_EditNodeProcedure::hostChanged(zorK_Kernel& kernel) {
  if (pickingCsys && kernel.nodeSelection().csys() != csys) {
    if (useCsys(kernel, kernel.nodeSelection().csys())) {
      pickingCsys = false;
      kernel.note(name() + " now works in " + (csys.empty() ? std::string("the global system") : csys));
      handData(kernel);
      kernel.activateForm(FORM_NAME);
    }
  }
  publish(kernel);
}

void zorK_EditNodeProcedure::cancelled(zorK_Kernel& kernel) { kernel.deactivateForm(FORM_NAME); }
