/*
 * Spawns a worker process and follows it over two pipes, one carrying progress text and one report
 * lines, until the job has a final state. start() sets up the pipes, the process and the deadline;
 * then wait() or an outside event loop calls onProgress() and onReport(), which split what has
 * arrived into lines and store what they say. Once both pipes have ended, reap() collects the
 * process and turns the stored report, or without one the exit status, into DONE or FAILED with a
 * reason. Cancelling and running out of time go through stop() instead, which kills the worker and
 * keeps the caller's reason.
 */
#include "zorK_GmshJob.h"
#include "zorK_GmshReport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ZOR_BIN_TO_LIBEXEC
#define ZOR_BIN_TO_LIBEXEC "../libexec"
#endif

extern char** environ;

namespace {
typedef zorK_GmshReport R;
const char WORKER[] = "zorhost-gmsh";
const std::size_t PROGRESS_ROOM = 160;  // a progress line is shown in one label
std::string& chosenProgram() {
  static std::string path;
  return path;
}

// The running program's folder, from the link Linux keeps to its executable: /opt/x/bin/tool gives
// /opt/x/bin. readlink writes no terminating zero, so the string is built from the returned
// length. When the link cannot be read, the current folder stands in.
std::string folderOfProgram() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string self(buffer, (std::size_t)n);
  return self.substr(0, self.find_last_of('/'));
}

// Half the physical memory in MiB: 4194304 pages of 4096 bytes are 16 GiB and give 8192. The
// product is taken in double so that it cannot overflow a 32-bit long. When the system does not
// tell, the limit is 4096.
unsigned long defaultMemoryMB() {
  const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 4096;
  return (unsigned long)((double)pages * (double)size / 2 / (1 << 20));
}

// Setting fd to -1 makes a second call harmless, and it is also how the rest of the job sees that
// a stream has ended.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Reads what fd has now into buffer; false at its end (or on an error).
bool drain(int fd, std::string& buffer) {
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      buffer.append(chunk, (std::size_t)n);
      if (buffer.size() > (1u << 20)) return true;  // lines are taken between reads
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The pipes are non-blocking, so this is the usual way out: nothing more to read now, but the
    // writer still has its end open.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
}

// Takes each whole line out of buffer; the rest waits for its end, but no line is kept past
// a length (Gmsh's messages are short; a file can print anything).
template <class F>
void eachLine(std::string& buffer, bool atEnd, F take) {
  std::size_t from = 0;
  for (;;) {
    std::size_t nl = buffer.find('\n', from);
    if (nl == std::string::npos) break;
    // A line that is too long is still taken once, as its first 4096 characters.
    take(buffer.substr(from, std::min(nl - from, (std::size_t)4096)));
    from = nl + 1;
  }
  buffer.erase(0, from);
  // At the end of the stream no newline can follow any more, so an unfinished last line is taken
  // as it is.
  if (atEnd && !buffer.empty()) {
    take(buffer.substr(0, 4096));
    buffer.clear();
  }
  // What is left has no newline yet. Cutting it bounds the memory; later text is appended and cut
  // again until the newline comes, so the line keeps its first 4096 characters.
  if (buffer.size() > 4096) buffer.resize(4096);
}

std::string signalName(int sig) {
  const char* name = ::strsignal(sig);
  return std::string(name ? name : "a signal") + ", signal " + std::to_string(sig);
}

std::string limitSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}
}

void zorK_GmshJob::setProgram(const std::string& path) { chosenProgram() = path; }

std::string zorK_GmshJob::program() {
  if (!chosenProgram().empty()) return chosenProgram();
  const std::string folder = folderOfProgram();
  const std::string beside = folder + "/" + WORKER;
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return folder + "/" + ZOR_BIN_TO_LIBEXEC + "/zorhost/" + WORKER;
}

zorK_GmshJob::~zorK_GmshJob() {
  // The kill comes first because reap() waits without a time limit, and a worker still running
  // would hold up the destructor.
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    reap();
  }
  closeStreams();
}

bool zorK_GmshJob::start(const std::string& work, const std::string& path, int dataFd, int outputFd,
                         const Limits& limits, std::string& error, const std::vector<std::string>& options) {
  given = limits;
  // The default is filled in here, so the worker's option and the messages in reap() name the
  // number really used.
  if (given.memoryMB == 0) given.memoryMB = defaultMemoryMB();
  const std::string worker = program();
  if (::access(worker.c_str(), X_OK) != 0) {
    error = "the Gmsh worker " + worker + " cannot be run (" + std::strerror(errno) + ")";
    return false;
  }
  int progress[2], report[2];
  if (::pipe2(progress, O_CLOEXEC) != 0) {
    error = std::string("no pipe for the Gmsh worker (") + std::strerror(errno) + ")";
    return false;
  }
  if (::pipe2(report, O_CLOEXEC) != 0) {
    error = std::string("no pipe for the Gmsh worker (") + std::strerror(errno) + ")";
    ::close(progress[0]);
    ::close(progress[1]);
    return false;
  }
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

  // The worker's command line and environment. The worker ends when this process does, however
  // it ends (a crash, a lost display): it asks for that itself, and checks that its parent is
  // still the one named here.
  std::vector<std::string> args = {worker, work, path, "--parent", std::to_string(::getpid())};
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps more address space than any limit would allow: the worker's memory
  // is watched by the sanitizer instead, which stops it past the limit.
  std::string sanitizer = "ASAN_OPTIONS=";
  if (const char* options = std::getenv("ASAN_OPTIONS")) sanitizer += std::string(options) + ":";
  sanitizer += "hard_rss_limit_mb=" + std::to_string(given.memoryMB) + ":allocator_may_return_null=1";
#else
  args.insert(args.end(), {"--memory-mb", std::to_string(given.memoryMB)});
#endif
  if (work == "read") args.insert(args.end(), {"--files", std::to_string(given.files)});
  args.insert(args.end(), options.begin(), options.end());
  // argv and envp point into the strings of args and environment. They are collected only once
  // those vectors are complete, since adding a string later could move the others and leave the
  // pointers dangling.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; e && *e; ++e) {
#if defined(__SANITIZE_ADDRESS__)
    // The inherited setting is left out because its text is already merged into the one added
    // below; two entries of the same name would leave it open which one counts.
    if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) continue;
#endif
    environment.push_back(*e);
  }
#if defined(__SANITIZE_ADDRESS__)
  environment.push_back(sanitizer);
#endif
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  // The worker's descriptors: copies first, out of the way of 0 to 5, then into their places;
  // nothing else stays open in it.
  const int sources[6] = {devNull, progress[1], progress[1], report[1], dataFd, outputFd};
  int copies[6];
  // Without the copies, a source that itself has a number from 0 to 5 could be overwritten before
  // its turn: a dataFd of 1 would be replaced by the progress pipe before it reached 4. The copies
  // close on exec, while the duplicates made by dup2 stay open.
  for (int i = 0; i < 6; ++i) copies[i] = sources[i] >= 0 ? ::fcntl(sources[i], F_DUPFD_CLOEXEC, 16) : -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int i = 0; i < 6; ++i) {
    if (copies[i] >= 0)
      posix_spawn_file_actions_adddup2(&actions, copies[i], i);
    else
      posix_spawn_file_actions_addclose(&actions, i);
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // File actions run in the order they were added, so this must follow the dup2 calls: the copies
  // they read from are numbered 16 or higher.
  posix_spawn_file_actions_addclosefrom_np(&actions, 6);
#endif
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A blocked signal mask and ignored signals survive exec. The worker starts with nothing blocked
  // and with SIGPIPE at its default, whatever this process has set for itself.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  for (int fd : copies)
    if (fd >= 0) ::close(fd);
  if (spawned != 0) {
    // posix_spawn returns the error number rather than setting errno.
    error = std::string("the Gmsh worker cannot start (") + std::strerror(spawned) + ")";
    for (int fd : {progress[0], progress[1], report[0], report[1], devNull}) ::close(fd);
    // pid must not keep a leftover value here, since the destructor kills whatever positive pid it
    // finds.
    pid = -1;
    return false;
  }
  // The parent has to give up its write ends: while one is open here, reading never reaches the
  // end of the stream and the worker would never be reaped.
  for (int fd : {progress[1], report[1], devNull}) ::close(fd);
  progressIn = progress[0];
  reportIn = report[0];
  ::fcntl(progressIn, F_SETFL, O_NONBLOCK);
  ::fcntl(reportIn, F_SETFL, O_NONBLOCK);
  state = RUNNING;
  // Without a time limit the deadline is simply now, and millisecondsLeft() returns -1 before
  // looking at it.
  deadline = std::chrono::steady_clock::now() +
             std::chrono::milliseconds((long long)(given.seconds > 0 ? given.seconds * 1000 : 0));
  return true;
}

long zorK_GmshJob::millisecondsLeft() const {
  if (given.seconds <= 0) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Clamped at 0 so that an overrun is not mistaken for -1, which means no limit.
  return std::max(0L, (long)left.count());
}

void zorK_GmshJob::takeProgressLine(const std::string& line) {
  static const char INFO[] = "Info    : ", ERROR[] = "Error   : ";
  if (line.compare(0, sizeof INFO - 1, INFO) == 0) {
    // sizeof counts the terminating zero, hence the - 1: the text starts right after the prefix.
    lastProgress = line.substr(sizeof INFO - 1, PROGRESS_ROOM);
  } else if (line.compare(0, sizeof ERROR - 1, ERROR) == 0) {
    lastError = line.substr(sizeof ERROR - 1, 1000);
  } else if (line.find("hard rss limit exhausted") != std::string::npos) {
    memoryRefused = true;  // the sanitizer build's memory limit
  }
}

void zorK_GmshJob::takeReportLine(const std::string& line) {
  std::string text;
  // Only stores what the line says; the state changes later, in reap(). A later ending replaces an
  // earlier one, and notes and refusals are kept up to 50 each.
  switch (R::parse(line, text)) {
    case R::DONE:
      reported = REPORTED_DONE;
      break;
    case R::FAILED:
      reported = REPORTED_FAILED;
      failed = text;
      break;
    case R::NOTE:
      if (readerNotes.size() < 50) readerNotes.push_back(text);
      break;
    case R::REFUSED:
      if (refused.size() < 50) refused.push_back(text);
      break;
    case R::EXITED:
      reported = REPORTED_EXIT;
      break;
    case R::MEMORY:
      reported = REPORTED_MEMORY;
      break;
    case R::FILES:
      reported = REPORTED_FILES;
      break;
    case R::WRITE_ERROR:
      reported = REPORTED_WRITE;
      failed = text;
      break;
    case R::UNKNOWN:
      break;
  }
}

void zorK_GmshJob::onProgress() { takeStream(progressIn, progressBuffer, &zorK_GmshJob::takeProgressLine); }

void zorK_GmshJob::onReport() { takeStream(reportIn, reportBuffer, &zorK_GmshJob::takeReportLine); }

// What one of the worker's streams has now, line by line; at its end it is closed, and once
// both have ended the worker is reaped.
void zorK_GmshJob::takeStream(int& fd, std::string& buffer, void (zorK_GmshJob::*take)(const std::string&)) {
  if (fd < 0) return;
  const bool open = drain(fd, buffer);
  // The lines are taken before the stream is closed and the worker reaped, because reap() decides
  // from what they stored.
  eachLine(buffer, !open, [this, take](const std::string& line) { (this->*take)(line); });
  if (!open) closeFd(fd);
  if (progressIn < 0 && reportIn < 0 && state == RUNNING) reap();
}

void zorK_GmshJob::closeStreams() {
  closeFd(progressIn);
  closeFd(reportIn);
}

// Does nothing once the job has ended, so a late cancel or timeout cannot replace its result. It
// waits for the killed worker itself rather than through reap(), which would describe the kill as
// a crash.
void zorK_GmshJob::stop(State ending, const std::string& reason) {
  if (state != RUNNING) return;
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Once waited for, the number may be given to another process, so it must not be signalled
    // again.
    pid = -1;
  }
  closeStreams();
  state = ending;
  why = reason;
}

void zorK_GmshJob::cancel() { stop(CANCELLED, "cancelled"); }

void zorK_GmshJob::timedOut() {
  stop(FAILED, "Gmsh took longer than the " + limitSeconds(given.seconds) + " s it may take, and was stopped");
}

// Both streams have ended: the worker has, or is about to.
void zorK_GmshJob::reap() {
  int status = 0;
  pid_t got;
  while ((got = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  pid = -1;
  closeStreams();
  // The worker's own report goes before its exit status, which is looked at only when no ending
  // was reported.
  if (reported == REPORTED_DONE) {
    state = DONE;
    return;
  }
  state = FAILED;
  // Gmsh's own allocator says so when the limit stops it.
  if (reported == REPORTED_FAILED && failed.find("Out of memory") != std::string::npos) reported = REPORTED_MEMORY;
  switch (reported) {
    case REPORTED_FAILED:
    case REPORTED_WRITE:
      why = failed.empty() ? std::string("Gmsh gave no reason") : failed;
      return;
    case REPORTED_EXIT:
      why = "it ends Gmsh's run before the end (it asks Gmsh to exit)";
      return;
    case REPORTED_MEMORY:
      why = "Gmsh needs more memory than the " + std::to_string(given.memoryMB) + " MB it may use, and was stopped";
      return;
    case REPORTED_FILES:
      why = "it opens files until no more can be open (" + std::to_string(given.files) +
            "); a file that includes itself does that";
      return;
    default:
      break;
  }
  // Asked before the exit status, so that a stop by the sanitizer is named as the memory limit and
  // not as a crash or a missing result. In the cases below, status means something only when got
  // is positive.
  if (memoryRefused) {
    why = "Gmsh needs more memory than the " + std::to_string(given.memoryMB) + " MB it may use, and was stopped";
  } else if (got > 0 && WIFSIGNALED(status)) {
    why = "Gmsh crashed on it (" + signalName(WTERMSIG(status)) + ")" +
          (lastError.empty() ? std::string() : "; its last error: " + lastError);
  } else if (got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    why = "the Gmsh worker " + program() + " could not be started";
  } else {
    why = "Gmsh ended without a result" +
          (got > 0 && WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")" : std::string()) +
          (lastError.empty() ? std::string() : "; its last error: " + lastError);
  }
}

void zorK_GmshJob::wait() {
  while (state == RUNNING) {
    pollfd fds[2];
    nfds_t n = 0;
    if (progressIn >= 0) fds[n++] = {progressIn, POLLIN, 0};
    if (reportIn >= 0) fds[n++] = {reportIn, POLLIN, 0};
    const long left = millisecondsLeft();
    if (left == 0) {
      timedOut();
      return;
    }
    // Waits at most a minute at a time, which keeps the value within an int; a longer limit just
    // goes round the loop again. With no limit, -1 waits until a stream has something.
    int ready = ::poll(fds, n, left < 0 ? -1 : (int)std::min(left, 60000L));
    if (ready < 0 && errno != EINTR) {
      stop(FAILED, std::string("the Gmsh worker cannot be watched (") + std::strerror(errno) + ")");
      return;
    }
    if (ready <= 0) continue;
    // onProgress() and onReport() set their member to -1 when the stream ends, so the numbers
    // polled are remembered for the comparisons below.
    const int progress = progressIn, report = reportIn;
    for (nfds_t i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == progress) onProgress();
      if (fds[i].fd == report) onReport();
    }
  }
}
