#include "zorK_OffsetProcedure.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"
#include "zorK_OffsetRequest.h"
#include "zorK_RegionNames.h"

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

zorK_OffsetProcedure::zorK_OffsetProcedure(const std::string& name)
    : zorK_Procedure(name), solidLayers(name == "edtK_OffsetSolidMesh") {}

namespace {
// The region toolset and the window's panes show the names of the part offset from.
void selectionChanged(zorK_Kernel& kernel) {
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  if (model) zorK_RegionNames::publish(*model, zorK_OffsetMesher::basePart(*model));
  kernel.modelChanged();
}
}

void zorK_OffsetProcedure::select(zorK_Kernel& kernel) {
  shells.clear();
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  zorK_ModelDatabase::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) return;
  zorK_OffsetSettings& kept = kernel.offsetSettings();
  const std::vector<int> now = zorK_OffsetMesher::selectionLabels(*part);
  if (kept.model == model->name && kept.part == part->name) {
    const std::unordered_set<int> wanted(kept.shells.begin(), kept.shells.end());
    for (int label : now)
      if (wanted.count(label)) shells.push_back(label);
  }
  if (shells.empty()) shells = now;
  kept.model = model->name;
  kept.part = part->name;
  kept.shells = shells;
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
  double bestDistance = -1, centre[3] = {0, 0, 0};
  for (int f = 0; f < mesh.faceCount(); ++f) {
    double c[3] = {0, 0, 0};
    for (int j = 0; j < mesh.faceSize(f); ++j)
      for (int k = 0; k < 3; ++k) c[k] += mesh.xyz[3 * static_cast<size_t>(mesh.face(f)[j]) + k] / mesh.faceSize(f);
    const double d = (c[0] - mid[0]) * (c[0] - mid[0]) + (c[1] - mid[1]) * (c[1] - mid[1]) + (c[2] - mid[2]) * (c[2] - mid[2]);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = f;
      for (int k = 0; k < 3; ++k) centre[k] = c[k];
    }
  }
  const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  const double length = 0.2 * size;
  const double* normal = &s.normals.faceNormals[3 * static_cast<size_t>(best)];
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

bool zorK_OffsetProcedure::takeSelection(zorK_Kernel& kernel, omu_PrimTuple& flags) {
  select(kernel);
  zorK_OffsetSettings& settings = kernel.offsetSettings();
  kernel.offsetMarks().clear();
  bool noDirection = settings.noDirection, sharpEdges = settings.sharpEdges;
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  const zorK_ModelDatabase::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (part && !shells.empty()) {
    zorK_OffsetMesher::Selection selection;
    std::string why;
    if (!zorK_OffsetMesher::select(*part, shells, settings.sharpAngle, selection, why)) {
      selectionChanged(kernel);
      kernel.refuse("The selection of " + part->name + " cannot be offset: " + why + ".");
      kernel.finish(*this);
      return false;
    }
    noDirection = noDirection || selection.normals.noDirection;
    sharpEdges = sharpEdges || selection.normals.hasSharpEdges();
    kernel.offsetMarks().arrows = arrowsOf(selection, noDirection);
  }
  selectionChanged(kernel);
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
    request = 0;
  }
  if (data.Length() != 1 || request != SHARP_EDGE_REQUEST) {
    kernel.refuse(name() + " cannot read the request " + data.ToText() + ".");
    return;
  }
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  zorK_ModelDatabase::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) {
    kernel.note("highlight no edges (no shell elements)");
    return;
  }
  zorK_OffsetMesher::Selection selection;
  std::string why;
  std::vector<int> pairs;
  if (zorK_OffsetMesher::select(*part, shells, kernel.offsetSettings().sharpAngle, selection, why))
    pairs = zorK_OffsetMesher::sharpEdgeLabels(selection);
  std::vector<std::string> edges;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    edges.push_back(std::to_string(pairs[i]) + "-" + std::to_string(pairs[i + 1]));
  kernel.note("highlight " + part->name + " edges " + (edges.empty() ? std::string("(none)") : joined(edges)) +
              " in yellow");
  kernel.offsetMarks().highlighted = pairs;
  kernel.modelChanged();
}

void zorK_OffsetProcedure::refuseCommit(zorK_Kernel& kernel, const std::string& why) {
  kernel.offsetMarks().clear();
  kernel.modelChanged();
  kernel.refuse(why);
  kernel.finish(*this);
  kernel.deactivateForm(FORM_NAME);
}

void zorK_OffsetProcedure::commit(zorK_Kernel& kernel, const omu_PrimTuple& data) {
  zorK_OffsetRequest request;
  std::string why;
  if (!zorK_OffsetRequest::read(data, request, why)) {
    refuseCommit(kernel, name() + " cannot read the reply: " + why + ".");
    return;
  }
  if (request.layers > zorK_OffsetMesher::MAX_LAYERS) {
    refuseCommit(kernel, "The sample kernel builds at most " + std::to_string(zorK_OffsetMesher::MAX_LAYERS) +
                             " layers, not " + std::to_string(request.layers) + ".");
    return;
  }
  zorK_ModelDatabase::Model* model = kernel.currentModel();
  zorK_ModelDatabase::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part || shells.empty()) {
    refuseCommit(kernel, "There are no shell elements to offset.");
    return;
  }
  // Every new node lies at most reach from a node of the selection, along z.
  const double reach = zorK_OffsetMesher::reach(request, solidLayers);
  bool fits = std::isfinite(request.thickness) && std::isfinite(request.initialOffset) && std::isfinite(reach);
  const std::unordered_set<int> selected(shells.begin(), shells.end());
  std::unordered_set<int> corners;
  for (const zorK_ModelDatabase::Element& e : part->elements)
    if (selected.count(e.label)) corners.insert(e.nodes.begin(), e.nodes.end());
  for (const zorK_ModelDatabase::Node& n : part->nodes)
    if (corners.count(n.label)) fits = fits && zorK_ModelDatabase::validCoordinate(std::fabs(n.z) + reach);
  if (!fits) {
    refuseCommit(kernel, "The layers would put nodes beyond the coordinate limit. " +
                             zorK_ModelDatabase::coordinateRule());
    return;
  }
  for (const std::string& line : zorK_OffsetMesher::apply(*part, shells, request, solidLayers)) kernel.note(line);
  kernel.offsetMarks().clear();
  selectionChanged(kernel);
  kernel.finish(*this);
}

void zorK_OffsetProcedure::cancelled(zorK_Kernel& kernel) {
  kernel.offsetMarks().clear();
  kernel.modelChanged();
  kernel.deactivateForm(FORM_NAME);
}
