/*
 * Works out which mesh format a file has and which one a save into a path will use. The extension
 * decides first; for .msh the leading bytes then give version and encoding, and whatever cannot be
 * parsed falls back to ASCII 4.1. The save choice takes that opened format and may move it to
 * another version, giving the reason as text. Nothing here keeps state or reports an error.
 */
#include "zorK_MeshFormat.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

std::string zorK_MeshFormat::extensionOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "/a.b/mesh" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot);
}

zorK_MeshFormat zorK_MeshFormat::defaultMsh() {
  zorK_MeshFormat f;
  f.extension = ".msh";
  f.major = 4;
  f.minor = 1;
  return f;
}

zorK_MeshFormat zorK_MeshFormat::unv() {
  zorK_MeshFormat f;
  f.extension = ".unv";
  return f;
}

zorK_MeshFormat zorK_MeshFormat::ofMshHeader(const char* bytes, std::size_t size) {
  zorK_MeshFormat f = defaultMsh();
  // The copy ends in a null byte, which sscanf below needs and the raw bytes need not have.
  const std::string head(bytes, size);
  // Version 1 files begin with their nodes, and have no header.
  if (head.compare(0, 4, "$NOD") == 0 || head.compare(0, 4, "$PTS") == 0) {
    f.major = 1;
    f.minor = 0;
    return f;
  }
  static const char MARK[] = "$MeshFormat";
  if (head.compare(0, sizeof MARK - 1, MARK) != 0) return f;
  std::size_t line = head.find('\n');
  if (line == std::string::npos) return f;
  unsigned major = 0, minor = 0;
  int type = -1, dataSize = 0;
  // "2.2 0 8" matches here as 2, 2, ASCII; "3 0 8" stops at the missing dot and goes to the second
  // form.
  if (std::sscanf(head.c_str() + line + 1, "%u.%u %d %d", &major, &minor, &type, &dataSize) == 4 && major >= 1 &&
      major <= 9 && minor <= 9 && (type == 0 || type == 1)) {
    f.major = (int)major;
    f.minor = (int)minor;
    f.binary = type == 1;
  } else if (std::sscanf(head.c_str() + line + 1, "%u %d %d", &major, &type, &dataSize) == 3 && major >= 1 &&
             major <= 9 && (type == 0 || type == 1)) {
    f.major = (int)major;  // "3 0 8": Gmsh 3 writes its version as a whole number
    f.minor = 0;
    f.binary = type == 1;
  }
  return f;
}

zorK_MeshFormat zorK_MeshFormat::ofFile(const std::string& path) {
  zorK_MeshFormat f;
  f.extension = extensionOf(path);
  if (!f.msh()) return f;
  char head[128];
  ssize_t got = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    got = ::read(fd, head, sizeof head);
    ::close(fd);
  }
  // A file that cannot be opened or is empty passes size 0, so it yields the default, just like an
  // unreadable header.
  return ofMshHeader(head, got > 0 ? (std::size_t)got : 0);
}

zorK_MeshFormat zorK_MeshFormat::forSaving(const std::string& path, const zorK_MeshFormat& opened,
                                           std::string* change) {
  if (change) change->clear();
  zorK_MeshFormat f;
  f.extension = extensionOf(path);
  if (f.extension == ".unv") return unv();
  if (!f.msh()) return f;
  if (!opened.msh()) return defaultMsh();
  // The encoding carries over even when the version changes: binary 2.2 becomes binary 4.1.
  f.binary = opened.binary;
  f.major = 4;
  f.minor = 1;
  std::string why;
  if (opened.major == 2) {
    why = "Gmsh writes msh 2 files with node and element numbers of its own";
  } else if (opened.major == 4 && opened.minor == 0 && !opened.binary) {
    // ASCII 4.0 stays as it is, so why remains empty and no change is told.
    f.minor = 0;
  } else if (opened.major == 4 && opened.minor == 0) {
    why = "Gmsh writes no binary msh 4.0 file";
  } else if (opened.major == 3) {
    why = "msh 3 files are saved in the version that replaced it";
  } else if (opened.major == 1) {
    why = "a msh 1 file holds no names of groups and no sets";
  } else if (!(opened.major == 4 && opened.minor == 1)) {
    why = "Gmsh writes no " + opened.name() + " file";
  }
  if (change && !why.empty()) *change = why + ": it is saved as " + f.name();
  return f;
}

std::string zorK_MeshFormat::name() const {
  // The empty case must be caught first, since substr(1) throws on an empty string.
  if (!msh()) return extension.empty() ? std::string("no format") : extension.substr(1);
  return "msh " + std::to_string(major) + "." + std::to_string(minor) + (binary ? " binary" : " ASCII");
}
