#ifndef ZORK_MESHDOCUMENT_H
#define ZORK_MESHDOCUMENT_H

#include "zorK_MeshFile.h"

#include <string>
#include <vector>

class zorK_Kernel;

// The file the sample host works on. Without one the kernel holds the built-in sample
// models; opening a mesh file puts its one model in their place (zorK_MeshFile) and shows
// it in the current viewport; saving writes the model shown there.
//
// A save writes the format the file was opened in (a .msh file's version, binary or ASCII);
// Save As writes the format its extension names, the opened one where the extension is the
// same (zorK_MeshFormat::forSaving).
//
// Each open and save is one line of the log, with the file's name without its folder:
// "open NAME: N nodes, M elements" or "save NAME".
class zorK_MeshDocument {
public:
  explicit zorK_MeshDocument(zorK_Kernel& kernel);

  // The file last opened or saved; empty while the sample models are in use.
  const std::string& path() const { return file; }
  // Its format, as it was opened or last saved.
  const zorK_MeshFormat& format() const { return fileFormat; }

  // How Gmsh's worker runs for each open and save: its limits, and what shows its progress.
  zorK_MeshFile::Worker& worker() { return gmsh; }

  // Reads the file. False when it cannot be read: error names the file and the reason, and
  // the kernel's models are as they were (also when the person cancelled: outcome tells).
  // On success the running procedures are cancelled first, the node choice is emptied and
  // the model's part is the one edited; the current viewport displays that part, and it is
  // the current part, an orphan mesh. outcome's notes say what the read changed of the file.
  bool open(const std::string& path, std::string& error, zorK_MeshFile::Outcome* outcome = nullptr);
  // Writes the model shown to the file last opened or saved, in its format (false, with a
  // message, when there is none yet: Save As gives one). The outcome's notes say what of the
  // model the format does not keep, and a change of the format Gmsh makes.
  bool save(std::string& error, zorK_MeshFile::Outcome* outcome = nullptr);
  bool saveAs(const std::string& path, std::string& error, zorK_MeshFile::Outcome* outcome = nullptr);

private:
  bool write(const std::string& path, const zorK_MeshFormat& format, const std::string& change, std::string& error,
             zorK_MeshFile::Outcome* outcome);
  zorK_Kernel& kernel;
  std::string file;
  zorK_MeshFormat fileFormat;
  zorK_MeshFile::Worker gmsh;
};

#endif
