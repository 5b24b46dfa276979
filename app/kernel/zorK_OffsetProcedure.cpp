/*
 * Drives one mesh offset from the choice of faces to the finished layers, between the kernel, its
 * offset settings and marks, and the mesher. Starting and handing the form its data again both go
 * through takeSelection, which resolves the faces, keeps them with their normals in the object and
 * fills the form's flags. Replies then arrive in receive as sharp-edge requests or commits; both
 * find the part again by name and get their geometry from selectionIn, which reuses the kept
 * selection while it still fits the part. A refused selection finishes the procedure, whereas a
 * refused commit throws and leaves the faces held for another try.
 */
#include "zorK_OffsetProcedure.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetRequest.h"
#include "zorK_RegionNames.h"

#include "values/nex_Exception.h"
#include "values/omu_PrimTuple.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

const char* const zorK_OffsetProcedure::FORM_NAME = "edtG_OffsetMeshForm";

namespace {
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}
}

// The exact name decides the kind of layers: any name other than the solid one gives shell layers.
zorK_OffsetProcedure::zorK_OffsetProcedure(const std::string& name)
    : zorK_Procedure(name), solidLayers(name == "edtK_OffsetSolidMesh") {}

namespace {
// The region toolset and the window's panes show the names of the part offset from (and, after
// a commit, its layers: the reply's step tells of them).
void selectionChanged(zorK_Kernel& kernel, const zorK_ModelDatabase::Part* part) {
  if (zorK_ModelDatabase::Model* model = kernel.currentModel()) zorK_RegionNames::publish(*model, part);
  kernel.marksChanged();
}
}

zorK_ModelDatabase::Part* zorK_OffsetProcedure::partFor(zorK_Kernel& kernel) {
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  return model ? zorK_OffsetMesher::basePart(*model, kernel.nodeSelection().partIn(kernel.model(), model->name)) : nullptr;
}

bool zorK_OffsetProcedure::running(const zorK_Kernel& kernel) {
  for (const std::string& name : kernel.running())
    if (name == "edtK_OffsetSolidMesh" || name == "edtK_OffsetShellMesh") return true;
  return false;
}

// Looks the part up by the name noted in takeSelection instead of keeping a pointer, so a part
// deleted or renamed since, or a change to a model without that name, gives null here and not a
// dangling pointer.
zorK_ModelDatabase::Part* zorK_OffsetProcedure::basePart(zorK_Kernel& kernel) {
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  if (!model) return nullptr;
  for (zorK_ModelDatabase::Part& p : model->parts)
    if (p.name == partName) return &p;
  return nullptr;
}

namespace {
// An arrow for each side the dialog offers, from the middle of the face nearest the middle of
// the selection, a fifth of the selection's size long.
std::vector<zorK_OffsetMarks::Arrow> arrowsOf(const zorK_OffsetMesher::Selection& s, bool oneSide) {
  std::vector<zorK_OffsetMarks::Arrow> arrows;
  const zorK_SurfaceMesh& mesh = s.mesh;
  const int n = mesh.nodeCount();
  if (n == 0 || mesh.faceCount() == 0) return arrows;
  double lo[3] = {mesh.xyz[0], mesh.xyz[1], mesh.xyz[2]}, hi[3] = {lo[0], lo[1], lo[2]}, mid[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      const double x = mesh.xyz[3 * static_cast<size_t>(i) + k];
      lo[k] = std::min(lo[k], x);
      hi[k] = std::max(hi[k], x);
      mid[k] += x / n;
    }
  int best = 0;
  // A negative distance means no face has been taken yet, so the first face is always accepted; of
  // faces equally near, the earliest stays.
  double bestDistance = -1, centre[3] = {0, 0, 0};
  for (int f = 0; f < mesh.faceCount(); ++f) {
    double c[3] = {0, 0, 0};
    const int size = mesh.faceSize(f);
    const int* v = mesh.face(f);
    // A quarter by a product, the same to the bit as the quotient and a fraction of its cost.
    const double quarter = 0.25;
    for (int j = 0; j < size; ++j) {
      const double* x = &mesh.xyz[3 * static_cast<size_t>(v[j])];
      if (size == 4)
        for (int k = 0; k < 3; ++k) c[k] += x[k] * quarter;
      else
        for (int k = 0; k < 3; ++k) c[k] += x[k] / size;
    }
    const double d = (c[0] - mid[0]) * (c[0] - mid[0]) + (c[1] - mid[1]) * (c[1] - mid[1]) + (c[2] - mid[2]) * (c[2] - mid[2]);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = f;
      for (int k = 0; k < 3; ++k) centre[k] = c[k];
    }
  }
  const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  // The size is the diagonal of the bounding box: a flat selection of 3 by 4 has size 5, so a unit
  // normal gives an arrow 1 long.
  const double length = 0.2 * size;
  const double* normal = &s.normals.faceNormals[3 * static_cast<size_t>(best)];
  // Side 0 points along the face normal and side 1 against it; a one-sided selection gets side 0
  // alone.
  for (int side = 0; side < (oneSide ? 1 : 2); ++side) {
    zorK_OffsetMarks::Arrow arrow{{centre[0], centre[1], centre[2]}, {0, 0, 0}, side};
    const double sign = side == 0 ? 1.0 : -1.0;
    for (int k = 0; k < 3; ++k) arrow.to[k] = centre[k] + sign * length * normal[k];
    arrows.push_back(arrow);
  }
  return arrows;
}
}  // namespace

void zorK_OffsetProcedure::start(zorK_Kernel& kernel) {
  omu_PrimTuple flags;
  if (takeSelection(kernel, flags) && kernel.handData(FORM_NAME, flags)) kernel.activateForm(FORM_NAME);
}

bool zorK_OffsetProcedure::handAgain(zorK_Kernel& kernel, bool activate) {
  omu_PrimTuple flags;
  // takeSelection has already given its reason and finished the procedure when it returns false,
  // so what remains is to take down the form that may still be up.
  if (!takeSelection(kernel, flags)) {
    kernel.deactivateForm(FORM_NAME);
    return true;
  }
  if (!activate) {
    kernel.handLaterData(FORM_NAME, flags);
  } else if (kernel.handData(FORM_NAME, flags)) {
    kernel.activateForm(FORM_NAME);
  }
  return true;
}

// Old marks, faces and selection are dropped first, so a refusal cannot leave arrows of an earlier
// choice behind. Without a part to work on it still succeeds: the flags then come from the
// settings alone, the faces stay empty, and it is the commit that refuses.
bool zorK_OffsetProcedure::takeSelection(zorK_Kernel& kernel, omu_PrimTuple& flags) {
  zorK_OffsetSettings& settings = kernel.offsetSettings();
  kernel.offsetMarks().clear();
  faces.clear();
  selection.reset();
  // Worked on as copies, so that what the selection adds to the flags below does not alter the
  // host's check boxes.
  bool noDirection = settings.noDirection, sharpEdges = settings.sharpEdges;
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  zorK_ModelDatabase::Part* part = partFor(kernel);
  partName = part ? part->name : std::string();
  if (part) {
    // Both names are compared because parts of different models may share a name.
    if (settings.model != model->name || settings.part != part->name) {
      settings.model = model->name;
      settings.part = part->name;
      settings.faces = zorK_OffsetFaces::Choice();
    }
    std::string why;
    selection.reset(new zorK_OffsetMesher::Selection);
    if (!zorK_OffsetFaces::resolve(*part, settings.faces, faces, why, &kernel.wholePartFaces())) {
      selectionChanged(kernel, part);
      kernel.refuse(why);
      kernel.finish(*this);
      return false;
    }
    const zorK_OffsetFaces::Kind kind = settings.faces.kind;
    const std::string what = kind == zorK_OffsetFaces::WHOLE_PART ? "the whole part"
                             : kind == zorK_OffsetFaces::PICKED   ? "faces " + zorK_OffsetFaces::facesText(settings.faces.faces)
                                                                  : zorK_OffsetFaces::describe(settings.faces);
    // Logged before the faces are checked, so the log names them even when the next step refuses
    // them.
    kernel.note(name() + " offsets from " + what + " of " + part->name + " (" + std::to_string(faces.size()) +
                (faces.size() == 1 ? " face)" : " faces)"));
    if (!zorK_OffsetMesher::select(*part, faces, settings.sharpAngle, *selection, why)) {
      selection.reset();
      selectionChanged(kernel, part);
      kernel.refuse("The selection of " + part->name + " cannot be offset: " + why + ".");
      kernel.finish(*this);
      return false;
    }
    noDirection = noDirection || selection->normals.noDirection;
    sharpEdges = sharpEdges || selection->normals.hasSharpEdges();
    // Uses the flag after the selection has had its say: faces of solids get one arrow even when
    // the host's box is off.
    kernel.offsetMarks().arrows = arrowsOf(*selection, noDirection);
  }
  selectionChanged(kernel, part);
  // The form gets these by position: solid, no direction, sharp edges.
  flags = omu_PrimTuple('(', 3);
  flags.Put(solidLayers);
  flags.Put(noDirection);
  flags.Put(sharpEdges);
  return true;
}

bool zorK_OffsetProcedure::ownsForm(const KUIForm& form) const { return isForm(form, FORM_NAME); }

void zorK_OffsetProcedure::receive(zorK_Kernel& kernel, KUIForm&, int code, const omu_PrimTuple& data) {
  if (code == 61) highlightSharpEdges(kernel, data);
  if (code == 57) commit(kernel, data);
}

void zorK_OffsetProcedure::highlightSharpEdges(zorK_Kernel& kernel, const omu_PrimTuple& data) {
  int request = 0;
  try {
    data.Begin("(");
    data.Get(request);
    data.End("");
  } catch (const std::exception&) {
    data.End("");
    // Zero differs from SHARP_EDGE_REQUEST, so an unreadable request is refused by the check
    // below, as is one with more than one value.
    request = 0;
  }
  if (data.Length() != 1 || request != SHARP_EDGE_REQUEST) {
    kernel.refuse(name() + " cannot read the request " + data.ToText() + ".");
    return;
  }
  zorK_ModelDatabase::Part* part = basePart(kernel);
  if (!part) {
    kernel.note("highlight no edges (no shell elements)");
    return;
  }
  std::string why;
  std::vector<int> pairs;
  // A selection that cannot be made leaves the pairs empty; the reason is not reported and the log
  // says "(none)".
  if (const zorK_OffsetMesher::Selection* s = selectionIn(*part, kernel.offsetSettings().sharpAngle, why))
    pairs = zorK_OffsetMesher::sharpEdgeLabels(*s);
  std::vector<std::string> edges;
  // Two labels make an edge: 3, 8, 8, 12 becomes "3-8 8-12".
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    edges.push_back(std::to_string(pairs[i]) + "-" + std::to_string(pairs[i + 1]));
  kernel.note("highlight " + part->name + " edges " + (edges.empty() ? std::string("(none)") : joined(edges)) +
              " in yellow");
  kernel.offsetMarks().highlighted = pairs;
  kernel.marksChanged();
}

// Does not return, so the checks in commit can go on to use the part and the selection without
// testing them again.
void zorK_OffsetProcedure::refuseCommit(zorK_Kernel& kernel, const std::string& why) {
  kernel.note(name() + " refuses the reply with code 57");
  throw nex_Exception(why);
}

// Every check comes before the build, and a failed build leaves the part as it was, so a refusal
// at any step changes nothing in the model.
void zorK_OffsetProcedure::commit(zorK_Kernel& kernel, const omu_PrimTuple& data) {
  zorK_OffsetRequest request;
  std::string why;
  if (!zorK_OffsetRequest::read(data, request, why)) refuseCommit(kernel, name() + " cannot read the reply: " + why + ".");
  if (request.layers > zorK_OffsetMesher::MAX_LAYERS)
    refuseCommit(kernel, "The sample kernel builds at most " + std::to_string(zorK_OffsetMesher::MAX_LAYERS) +
                             " layers, not " + std::to_string(request.layers) + ".");
  zorK_ModelDatabase::Part* part = basePart(kernel);
  if (!part || faces.empty()) refuseCommit(kernel, "There are no shell elements to offset.");
  // The faces' normals of the start, unless the part changed since.
  const zorK_OffsetMesher::Selection* base = selectionIn(*part, kernel.offsetSettings().sharpAngle, why);
  if (!base) refuseCommit(kernel, "The layers cannot be built on " + part->name + ":\n" + why + ".");
  // Every new node lies at most reach from a node of the faces' elements.
  const double reach = zorK_OffsetMesher::reach(request, solidLayers);
  bool fits = std::isfinite(request.thickness) && std::isfinite(request.initialOffset) && std::isfinite(reach);
  double far = 0;
  for (double x : base->mesh.xyz) far = std::max(far, std::fabs(x));
  // No coordinate of a new node can exceed the largest one of the selection by more than reach:
  // with 90 and a reach of 15, 105 is the value tested. The test is therefore on the cautious
  // side, since the layers may grow along another axis or inwards.
  fits = fits && (base->mesh.xyz.empty() || zorK_ModelDatabase::validCoordinate(far + reach));
  if (!fits)
    refuseCommit(kernel, "The layers would put nodes beyond the coordinate limit. " + zorK_ModelDatabase::coordinateRule());
  std::vector<std::string> lines;
  // The mesher gets the history only while it is recording a step; otherwise null, and nothing is
  // announced.
  zorK_UndoHistory* history = kernel.history().recording() ? &kernel.history() : nullptr;
  if (!zorK_OffsetMesher::build(*part, *base, request, solidLayers, lines, why, history))
    refuseCommit(kernel, "The layers cannot be built on " + part->name + ":\n" + why + ".");
  // The kept selection describes the part before the build. base points into it and must not be
  // used from here on.
  selection.reset();
  for (const std::string& line : lines) kernel.note(line);
  kernel.offsetMarks().clear();
  kernel.offsetSettings().faces = zorK_OffsetFaces::Choice();
  selectionChanged(kernel, part);
  kernel.finish(*this);
}

// The result belongs to the procedure and is valid until the selection is reset or made again. A
// changed sharp angle forces a new one even if the mesh is the same, because the sharp edges
// depend on it.
const zorK_OffsetMesher::Selection* zorK_OffsetProcedure::selectionIn(const zorK_ModelDatabase::Part& part,
                                                                      double sharpAngle, std::string& why) {
  if (selection && selection->sharpAngle == sharpAngle && selection->stillIn(part)) return selection.get();
  // Built aside and moved in only on success, so a failure returns null with the reason and leaves
  // the kept selection as it was.
  std::unique_ptr<zorK_OffsetMesher::Selection> made(new zorK_OffsetMesher::Selection);
  if (!zorK_OffsetMesher::select(part, faces, sharpAngle, *made, why)) return nullptr;
  selection = std::move(made);
  return selection.get();
}

// Unlike a commit, this leaves the choice of faces in the settings, so the next start offers the
// same ones.
void zorK_OffsetProcedure::cancelled(zorK_Kernel& kernel) {
  kernel.offsetMarks().clear();
  kernel.marksChanged();
  kernel.deactivateForm(FORM_NAME);
}
