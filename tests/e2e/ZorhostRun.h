#ifndef ZORHOSTRUN_H
#define ZORHOSTRUN_H

#include <string>
#include <vector>

#include <sys/types.h>

// One run of the zorhost program: its exit status and what it wrote to stderr and stdout.
struct ZorhostRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, if one did
  std::string err;
  std::string out;

  // Runs zorhost with the arguments (on display, when one is given); a run that takes longer
  // than two minutes is killed.
  static ZorhostRun start(const std::vector<std::string>& args, const std::string& display = std::string());
};

// A zorhost that runs while the test goes on; finish() waits for its end.
class ZorhostProcess {
public:
  // fileSizeLimit: when not 0, the largest file zorhost may write (a write beyond it fails
  // with EFBIG, as on a full disk).
  ZorhostProcess(const std::vector<std::string>& args, const std::string& display = std::string(),
                 long fileSizeLimit = 0);
  ~ZorhostProcess();
  ZorhostRun finish();
  void signal(int number);  // sends the running zorhost a signal

private:
  pid_t pid = -1;
  std::string errName, outName;
};

// An X server of the test's own (Xvfb, 1280x1024x24): pictures taken on it are not covered by
// the windows of tests that run at the same time, and it can be taken away under a program.
class PrivateDisplay {
public:
  PrivateDisplay();  // returns once the server takes connections
  ~PrivateDisplay();
  const std::string& name() const { return display; }  // ":N", "" when it could not start
  void kill();  // ends the server at once, as a crash would

private:
  pid_t pid = -1;
  std::string display;
};

// Reads fd into text until text holds marker or fd ends; true when it holds marker.
bool readUntil(int fd, std::string& text, const std::string& marker);

// A fresh, empty folder for one test under the build tree.
std::string freshWorkDir(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// The example scripts: the names of examples/*.zor without the extension, sorted.
std::vector<std::string> exampleNames();
std::string examplePath(const std::string& name, const char* extension);
// The pictures the examples make for docs/.
std::string docsPath(const std::string& name);

// Set by --bless on the test program's command line (or ZOR_BLESS=1): the tests that compare
// a run with a committed file (the examples' logs, the docs pictures, the alias table) write
// the run's result over the committed file instead, for a change that has been reviewed.
// --bless-docs (ZOR_BLESS=docs) does it for what docs/ holds alone: the pictures and the table.
bool blessingLogs();
bool blessingDocs();
void setBlessing(bool logs, bool docs);

#endif
