/*
 * Writes a save to a new file beside the target and puts it in place by rename, so the old file
 * stays whole until the new one is. prepare follows links, checks the target and opens the new
 * file; the caller then writes through the descriptor or the name from gmshName; commit syncs the
 * data and does the rename. prepare has to come first, since the other two use the path and
 * descriptor it sets. The destructor removes what is left, going by which name fields are still
 * filled.
 */
#include "zorK_SaveTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A leading dot marks a hidden name, not an extension: "plate.msh" gives ".msh", while ".plate"
// gives nothing.
std::string extensionOf(const std::string& name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777);
  return text;
}

// The process a hidden name ".NAME.saving-PID-..." or ".NAME.saving-PID.EXT" belongs to, or 0.
long ownerOf(const char* name, const char* marker) {
  if (name[0] != '.') return 0;
  const char* at = std::strstr(name, marker);
  if (!at) return 0;
  at += std::strlen(marker);
  char* end = nullptr;
  long pid = std::strtol(at, &end, 10);
  // Digits must be present and end at '-' or '.': ".a.msh.saving-123-Xy4abc.msh" gives 123.
  if (end == at || (*end != '-' && *end != '.')) return 0;
  return pid;
}

// Signal 0 only tests for the process. A failure other than ESRCH, such as EPERM for another
// user's process, still means that it exists.
bool running(long pid) { return pid > 0 && (::kill((pid_t)pid, 0) == 0 || errno != ESRCH); }

std::string randomWord() {
  static std::mt19937_64 generator(std::random_device{}());
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string word(6, 'x');
  for (char& c : word) c = letters[generator() % (sizeof letters - 1)];
  return word;
}

std::string temporaryRoot() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp");
}

// Removes the private link folders ("zorhost-gmsh-PID-XXXXXX") of processes that have ended.
void removeStaleLinkFolders(const std::string& root) {
  DIR* dir = ::opendir(root.c_str());
  if (!dir) return;
  const uid_t me = ::geteuid();
  while (dirent* entry = ::readdir(dir)) {
    static const char prefix[] = "zorhost-gmsh-";
    if (std::strncmp(entry->d_name, prefix, sizeof prefix - 1) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(entry->d_name + sizeof prefix - 1, &end, 10);
    if (end == entry->d_name + sizeof prefix - 1 || *end != '-' || running(pid)) continue;
    const std::string folder = root + "/" + entry->d_name;
    struct stat info;
    // lstat does not follow links, so a link bearing such a name is left alone, as is another
    // user's folder.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != me) continue;
    // rmdir needs an empty folder, so the entries go first; unlink removes a link, not the file it
    // leads to.
    if (DIR* inner = ::opendir(folder.c_str())) {
      while (dirent* e = ::readdir(inner))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
          ::unlink((folder + "/" + e->d_name).c_str());
      ::closedir(inner);
    }
    ::rmdir(folder.c_str());
  }
  ::closedir(dir);
}
}

// The folder must be empty or end in a slash, since entry names are added to it directly. This
// process's own hidden files stay, because its PID is running.
void zorK_SaveTarget::removeStale(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const uid_t me = ::geteuid();
  while (dirent* entry = ::readdir(dir)) {
    long pid = ownerOf(entry->d_name, ".saving-");
    if (pid <= 0 || running(pid)) continue;
    const std::string path = folder + entry->d_name;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == me) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// The link goes before its folder, which rmdir needs empty. An unnamed file vanishes once its last
// descriptor closes, so only a named one needs an unlink.
zorK_SaveTarget::~zorK_SaveTarget() {
  if (file >= 0) ::close(file);
  if (!named.empty()) ::unlink(named.c_str());
  if (!linkName.empty()) ::unlink(linkName.c_str());
  if (!linkFolder.empty()) ::rmdir(linkFolder.c_str());
}

bool zorK_SaveTarget::prepare(const std::string& path, std::string& reason) {
  // Through every link to the file it names.
  resolved = path;
  struct stat info;
  bool exists = false;
  for (int hops = 0;; ++hops) {
    if (::lstat(resolved.c_str(), &info) != 0) {
      // ENOENT is no failure: the target, or the file a link names, may not exist yet and is then
      // created.
      if (errno != ENOENT) {
        reason = std::strerror(errno);
        return false;
      }
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      break;
    }
    if (hops == 40) {
      reason = std::strerror(ELOOP);
      return false;
    }
    char link[4096];
    ssize_t n = ::readlink(resolved.c_str(), link, sizeof link - 1);
    if (n < 0) {
      reason = std::strerror(errno);
      return false;
    }
    std::string to(link, (std::size_t)n);
    // A relative link counts from the folder that holds it: /a/b/link leading to ../c.msh becomes
    // /a/b/../c.msh.
    resolved = to[0] == '/' ? to : folderOf(resolved) + to;
  }
  const std::string through = resolved == path ? std::string() : " (a link to " + resolved + ")";
  if (exists) {
    if (!S_ISREG(info.st_mode)) {
      reason = "it is" + through + " not a regular file";
      return false;
    }
    // Tested apart from access, which lets root write even a file without any write bit.
    if ((info.st_mode & 0222) == 0) {
      reason = "it is" + through + " write-protected (mode " + octal(info.st_mode) + ")";
      return false;
    }
    if (::access(resolved.c_str(), W_OK) != 0) {
      reason = std::strerror(errno) + through;
      return false;
    }
  }
  folder = folderOf(resolved);
  removeStale(folder);
  const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
  file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  // These errors point to a kernel or file system without O_TMPFILE; others, such as a missing
  // permission, are reported.
  if (file < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a hidden name of this process's own.
    const std::string name = baseName(resolved), extension = extensionOf(name);
    std::string pattern = folder + "." + name + ".saving-" + std::to_string(::getpid()) + "-XXXXXX" + extension;
    file = ::mkostemps(&pattern[0], (int)extension.size(), O_CLOEXEC);
    if (file >= 0) {
      named = pattern;
      ::fchmod(file, mode);
    }
  }
  if (file < 0) {
    reason = std::strerror(errno) + through;
    return false;
  }
  if (exists) {
    ::fchmod(file, mode);  // whatever the umask took away
    // Giving a file to another owner usually needs privilege, so a failure here does not stop the
    // save.
    if (::fchown(file, info.st_uid, info.st_gid) != 0) {
      int ignored = ::fchown(file, (uid_t)-1, info.st_gid);  // the group, at least, where it may be ours
      (void)ignored;
    }
  }
  return true;
}

std::string zorK_SaveTarget::gmshName(int outputFd, std::string& reason) {
  const std::string root = temporaryRoot();
  removeStaleLinkFolders(root);
  std::string pattern = root + "/zorhost-gmsh-" + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(&pattern[0])) {
    reason = "no private folder for Gmsh in " + root + " (" + std::strerror(errno) + ")";
    return std::string();
  }
  linkFolder = pattern;
  linkName = linkFolder + "/" + baseName(resolved);
  // /proc/self is resolved by the process that opens the link, so outputFd is a number in the
  // writing process.
  const std::string to = "/proc/self/fd/" + std::to_string(outputFd);
  if (::symlink(to.c_str(), linkName.c_str()) != 0) {
    reason = "no link for Gmsh in " + linkFolder + " (" + std::strerror(errno) + ")";
    linkName.clear();
    return std::string();
  }
  return linkName;
}

bool zorK_SaveTarget::commit(std::string& reason) {
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(file) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (named.empty()) {
    // The unnamed file gets a hidden name beside the target, then the target's.
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    const std::string name = baseName(resolved), extension = extensionOf(name);
    for (int attempt = 0; attempt < 10 && named.empty(); ++attempt) {
      std::string candidate =
          folder + "." + name + ".saving-" + std::to_string(::getpid()) + "-" + randomWord() + extension;
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          ::linkat(file, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0)
        named = candidate;
      else if (errno != EEXIST)
        break;
    }
    if (named.empty()) {
      reason = std::strerror(errno);
      return false;
    }
  }
  // On failure named stays set, so the destructor removes the hidden file.
  if (::rename(named.c_str(), resolved.c_str()) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  named.clear();
  // Syncing the folder makes the rename itself last through a crash. A failure here is not
  // reported, as the new file is already in place.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
