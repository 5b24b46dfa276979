#ifndef ZORK_GMSHJOB_H
#define ZORK_GMSHJOB_H

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

// One run of the Gmsh worker, zorhost-gmsh (app/gmshworker), which reads or writes one file in
// a process of its own: whatever Gmsh or the file does there (a crash, an exit, descriptors or
// memory used up, a program that never ends) ends the worker only, and the job says what
// happened. The worker is limited in memory and open descriptors, the job in time; it is
// killed when the job is cancelled or destroyed, and when the sample host itself ends.
//
// The job is driven from outside: a window watches progressFd() and reportFd() and calls
// onProgress() and onReport() when they can be read (and timedOut() when the time is up), or
// wait() does all of it, blocking.
class zorK_GmshJob {
public:
  struct Limits {
    double seconds = 600;       // wall-clock time; 0: none
    unsigned long memoryMB = 0;  // 0: half the machine's memory
    unsigned long files = 256;   // open descriptors
  };

  // The worker program: by default zorhost-gmsh beside the running program (the build tree),
  // or in the libexec folder of its prefix (an installation).
  static void setProgram(const std::string& path);
  static std::string program();

  zorK_GmshJob() = default;
  ~zorK_GmshJob();
  zorK_GmshJob(const zorK_GmshJob&) = delete;
  zorK_GmshJob& operator=(const zorK_GmshJob&) = delete;

  // Starts the worker on "read" or "write" for path, dataFd as its data file and outputFd
  // (or -1) as its output, with the worker's options given (such as "--binary", "1"). False,
  // with the reason, when it cannot start.
  bool start(const std::string& work, const std::string& path, int dataFd, int outputFd, const Limits& limits,
             std::string& error, const std::vector<std::string>& options = std::vector<std::string>());

  int progressFd() const { return progressIn; }
  int reportFd() const { return reportIn; }
  void onProgress();
  void onReport();
  void timedOut();
  void cancel();
  void wait();
  bool finished() const { return state != RUNNING; }
  // Milliseconds left of the time the worker may take (-1: no limit).
  long millisecondsLeft() const;

  bool succeeded() const { return state == DONE; }
  bool cancelled() const { return state == CANCELLED; }
  // Why the work failed, to follow "Cannot open FILE: " (empty when it did not).
  const std::string& reason() const { return why; }
  // What the reader changed of the file's numbers, one line each.
  const std::vector<std::string>& notes() const { return readerNotes; }
  // What the file asked of the system and was not done: "run COMMAND", "write PATH", ...
  const std::vector<std::string>& refusals() const { return refused; }
  // Gmsh's last message ("Meshing curve 3 (Line)"), for a progress line.
  const std::string& progress() const { return lastProgress; }
  const Limits& limits() const { return given; }
  pid_t workerPid() const { return pid; }  // while it runs

private:
  enum State { RUNNING, DONE, FAILED, CANCELLED };
  void stop(State ending, const std::string& reason);
  void reap();
  void closeStreams();
  void takeProgressLine(const std::string& line);
  void takeReportLine(const std::string& line);
  void takeStream(int& fd, std::string& buffer, void (zorK_GmshJob::*take)(const std::string&));

  pid_t pid = -1;
  int progressIn = -1, reportIn = -1;
  State state = RUNNING;
  Limits given;
  std::chrono::steady_clock::time_point deadline;
  std::string progressBuffer, reportBuffer;
  std::string lastProgress, lastError;
  bool memoryRefused = false;
  std::string why;
  std::string failed;  // Gmsh's reason, from the report
  enum Ending { NONE, REPORTED_DONE, REPORTED_FAILED, REPORTED_EXIT, REPORTED_MEMORY, REPORTED_FILES, REPORTED_WRITE };
  Ending reported = NONE;
  std::vector<std::string> readerNotes, refused;
};

#endif
