#include "zorC_LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

zorC_LineFile::~zorC_LineFile() {
  if (fd >= 0) ::close(fd);
}

bool zorC_LineFile::open(const std::string& path) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    fail(errno);
    return false;
  }
  struct stat info;
  regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  return true;
}

bool zorC_LineFile::write(const std::string& text) {
  if (!ok()) return false;
  const std::string line = text + "\n";
  size_t done = 0;
  while (done < line.size()) {
    // A regular file is written where its kept part ends (a line taken back leaves the
    // offset beyond it); anything else, such as a pipe, in turn.
    ssize_t n = regular ? ::pwrite(fd, line.data() + done, line.size() - done, static_cast<off_t>(size + done))
                        : ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : ENOSPC;
      // A part of a line is no line: the file ends with the last whole one.
      if (regular && done > 0) {
        int cut = ftruncate(fd, static_cast<off_t>(size));
        (void)cut;  // the write's own error is the one reported
      }
      fail(error);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  lastStart = size;
  size += static_cast<long long>(line.size());
  return true;
}

bool zorC_LineFile::takeBackLast() {
  if (!ok() || !regular) return false;
  if (ftruncate(fd, static_cast<off_t>(lastStart)) != 0) {
    fail(errno);
    return false;
  }
  size = lastStart;
  return true;
}

void zorC_LineFile::fail(int error) {
  if (!failed) why = std::strerror(error);
  failed = true;
}
