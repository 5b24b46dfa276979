#include "zorK_OffsetProcedure.h"
#include "zorK_Kernel.h"
#include "zorK_OffsetMesher.h"
#include "zorK_OffsetRequest.h"
#include "zorK_RegionNames.h"

#include "values/omu_PrimTuple.h"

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
  zorK_SampleModel::Model* model = kernel.currentModel();
  if (model) zorK_RegionNames::publish(*model, zorK_OffsetMesher::basePart(*model));
  kernel.modelChanged();
}
}

void zorK_OffsetProcedure::select(zorK_Kernel& kernel) {
  shells.clear();
  zorK_SampleModel::Model* model = kernel.currentModel();
  zorK_SampleModel::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) return;
  zorK_OffsetSettings& kept = kernel.offsetSettings();
  if (kept.model == model->name && kept.part == part->name) {
    const std::vector<int> now = zorK_OffsetMesher::shellLabels(*part);
    const std::unordered_set<int> wanted(kept.shells.begin(), kept.shells.end());
    for (int label : now)
      if (wanted.count(label)) shells.push_back(label);
  }
  if (shells.empty()) shells = zorK_OffsetMesher::shellLabels(*part);
  kept.model = model->name;
  kept.part = part->name;
  kept.shells = shells;
}

void zorK_OffsetProcedure::start(zorK_Kernel& kernel) {
  select(kernel);
  selectionChanged(kernel);
  omu_PrimTuple flags('(', 3);
  flags.Put(solidLayers);
  flags.Put(kernel.offsetSettings().noDirection);
  flags.Put(kernel.offsetSettings().sharpEdges);
  if (kernel.handData(FORM_NAME, flags)) kernel.activateForm(FORM_NAME);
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
  zorK_SampleModel::Model* model = kernel.currentModel();
  zorK_SampleModel::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part) {
    kernel.note("highlight no edges (no shell elements)");
    return;
  }
  std::vector<std::string> edges = zorK_OffsetMesher::sharpEdges(*part, shells);
  kernel.note("highlight " + part->name + " edges " + (edges.empty() ? std::string("(none)") : joined(edges)) +
              " in yellow");
}

void zorK_OffsetProcedure::refuseCommit(zorK_Kernel& kernel, const std::string& why) {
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
  zorK_SampleModel::Model* model = kernel.currentModel();
  zorK_SampleModel::Part* part = model ? zorK_OffsetMesher::basePart(*model) : nullptr;
  if (!part || shells.empty()) {
    refuseCommit(kernel, "There are no shell elements to offset.");
    return;
  }
  // Every new node lies at most reach from a node of the selection, along z.
  const double reach = zorK_OffsetMesher::reach(request, solidLayers);
  bool fits = std::isfinite(request.thickness) && std::isfinite(request.initialOffset) && std::isfinite(reach);
  const std::unordered_set<int> selected(shells.begin(), shells.end());
  std::unordered_set<int> corners;
  for (const zorK_SampleModel::Element& e : part->elements)
    if (selected.count(e.label)) corners.insert(e.nodes.begin(), e.nodes.end());
  for (const zorK_SampleModel::Node& n : part->nodes)
    if (corners.count(n.label)) fits = fits && zorK_SampleModel::validCoordinate(std::fabs(n.z) + reach);
  if (!fits) {
    refuseCommit(kernel, "The layers would put nodes beyond the coordinate limit. " +
                             zorK_SampleModel::coordinateRule());
    return;
  }
  for (const std::string& line : zorK_OffsetMesher::apply(*part, shells, request, solidLayers)) kernel.note(line);
  selectionChanged(kernel);
  kernel.finish(*this);
}

void zorK_OffsetProcedure::cancelled(zorK_Kernel& kernel) { kernel.deactivateForm(FORM_NAME); }
