/*
 * Swaps the kernel's models for the one read from a mesh file, and writes the displayed model back
 * out. Opening fills a local model first and changes the kernel, the session and the remembered
 * path and format only after that read succeeds. Both ways of saving end in write, which remembers
 * its path and format only on success, so a failed Save As leaves the next save's target alone.
 */
#include "zorK_MeshDocument.h"
#include "zorK_Kernel.h"

#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"

#include <utility>

namespace {
std::string fileName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

zorK_MeshDocument::zorK_MeshDocument(zorK_Kernel& k) : kernel(k) {}

bool zorK_MeshDocument::open(const std::string& path, std::string& error, zorK_MeshFile::Outcome* outcome) {
  zorK_ModelDatabase::Model read;
  zorK_MeshFile::Outcome own;
  // The format is taken from the outcome further down, so one is needed even when the caller
  // passes null.
  if (!outcome) outcome = &own;
  if (!zorK_MeshFile::read(path, read, error, outcome, gmsh)) return false;
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  // A refused cancel ends the loop, which could otherwise spin forever at the same depth.
  while (stack.Depth() > 0)
    if (!stack.CancelTopMode()) break;
  // Counts and names are copied out before the move below, after which read can't be relied on.
  size_t nodes = read.parts[0].nodes.size(), elements = read.parts[0].elements.size();
  std::string name = read.name, part = read.parts[0].name;
  const bool orphanMesh = read.parts[0].orphanMesh;
  zorK_ModelDatabase models;
  models.addModel(std::move(read));
  kernel.model() = std::move(models);
  kernel.history().clear();
  file = path;
  fileFormat = outcome->format;
  // The viewport shows the file's part, which has no geometry: an orphan mesh.
  sesG_SessionState& session = sesG_SessionState::Instance();
  session.SetModelName(cow_String(name));
  session.SetDisplayedType(cow_String("Part"));
  session.SetCurrentPartIsOrphanMesh(orphanMesh);
  kernel.nodeSelection().setPart(part);
  kernel.nodeSelection().setNodes({});
  kernel.nodeSelection().setCsys("");
  kernel.note("open " + fileName(path) + ": " + std::to_string(nodes) + " nodes, " + std::to_string(elements) + " elements");
  kernel.hostChanged();
  return true;
}

bool zorK_MeshDocument::save(std::string& error, zorK_MeshFile::Outcome* outcome) {
  if (file.empty()) {
    error = "The sample models have no file yet: Save As names one.";
    return false;
  }
  // Here path refers to the member file itself, so write's closing assignment is a harmless
  // self-assignment.
  return saveAs(file, error, outcome);
}

bool zorK_MeshDocument::saveAs(const std::string& path, std::string& error, zorK_MeshFile::Outcome* outcome) {
  std::string change;
  const zorK_MeshFormat format = zorK_MeshFormat::forSaving(path, fileFormat, &change);
  return write(path, format, change, error, outcome);
}

bool zorK_MeshDocument::write(const std::string& path, const zorK_MeshFormat& format, const std::string& change,
                              std::string& error, zorK_MeshFile::Outcome* outcome) {
  const zorK_ModelDatabase::Model* shown = kernel.currentModel();
  if (!shown) {
    error = "Cannot save " + path + ": the current viewport shows no model";
    return false;
  }
  zorK_MeshFile::Outcome own;
  if (!outcome) outcome = &own;
  if (!zorK_MeshFile::write(*shown, path, format, error, gmsh, outcome)) return false;
  // The format change goes ahead of the notes zorK_MeshFile::write left.
  if (!change.empty()) outcome->notes.insert(outcome->notes.begin(), change);
  file = path;
  fileFormat = format;
  kernel.note("save " + fileName(path));
  return true;
}
