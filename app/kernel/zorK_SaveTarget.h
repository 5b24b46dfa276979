#ifndef ZORK_SAVETARGET_H
#define ZORK_SAVETARGET_H

#include <string>

// The file a save writes, and the new file that takes its place once it is whole.
//
// A link is written through: the file it names (after every link on the way) is the one
// replaced, the link stays. What is there must be a regular file the user may write; its mode
// and owner go to the new file. The new file is made in the same folder without a name
// (O_TMPFILE), so that nothing of it is left if the save fails or the process dies; it gets a
// name only when it is whole, and that name then takes the old file's place in one rename.
// On a file system without unnamed files it is made under a hidden name of its own
// (".NAME.saving-PID-XXXXXX.EXT"), removed on failure. Such files of processes that no longer
// run (a save killed between naming and renaming, or on such a file system) are removed
// before each save into their folder.
//
// Gmsh picks the format by the name it writes to: gmshName() is a name with the right
// extension, a link in a private folder to the worker's output descriptor, which is the new
// file.
class zorK_SaveTarget {
public:
  zorK_SaveTarget() = default;
  ~zorK_SaveTarget();
  zorK_SaveTarget(const zorK_SaveTarget&) = delete;
  zorK_SaveTarget& operator=(const zorK_SaveTarget&) = delete;

  // False, with the system's reason (or ours), when path cannot be replaced.
  bool prepare(const std::string& path, std::string& reason);
  int fd() const { return file; }                 // the new file, for reading and writing
  const std::string& target() const { return resolved; }
  // The name for Gmsh, leading to descriptor outputFd of the process that writes. Empty, with
  // the reason, when it cannot be made.
  std::string gmshName(int outputFd, std::string& reason);
  // Synced, named, and in the old file's place. False, with the reason, and the old file as
  // it was, when it cannot be.
  bool commit(std::string& reason);

  // Removes what dead saves left in folder (named new files of processes that have ended).
  static void removeStale(const std::string& folder);

private:
  int file = -1;
  std::string resolved;
  std::string folder;     // of the target, with its slash
  std::string named;      // the new file's own name, when it has one
  std::string linkFolder; // the private folder of gmshName
  std::string linkName;
};

#endif
