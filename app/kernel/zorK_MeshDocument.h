#ifndef ZORK_MESHDOCUMENT_H
#define ZORK_MESHDOCUMENT_H

#include <string>

class zorK_Kernel;

// The file the sample host works on. Without one the kernel holds the built-in sample
// models; opening a mesh file puts its one model in their place (zorK_MeshFile) and shows
// it in the current viewport; saving writes the model shown there.
//
// Each open and save is one line of the log, with the file's name without its folder:
// "open NAME: N nodes, M elements" or "save NAME".
class zorK_MeshDocument {
public:
  explicit zorK_MeshDocument(zorK_Kernel& kernel);

  // The file last opened or saved; empty while the sample models are in use.
  const std::string& path() const { return file; }

  // Reads the file. False when it cannot be read: error names the file and the reason, and
  // the kernel's models are as they were. On success the running procedures are cancelled
  // first, the node choice is emptied and the model's part is the one edited; the current
  // viewport displays that part, and it is the current part, an orphan mesh.
  bool open(const std::string& path, std::string& error);
  // Writes the model shown to the file last opened or saved (false, with a message, when
  // there is none yet: Save As gives one).
  bool save(std::string& error);
  bool saveAs(const std::string& path, std::string& error);

private:
  zorK_Kernel& kernel;
  std::string file;
};

#endif
