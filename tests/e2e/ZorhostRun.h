#ifndef ZORHOSTRUN_H
#define ZORHOSTRUN_H

#include <string>
#include <vector>

// One run of the zorhost program: its exit status and what it wrote to stderr.
struct ZorhostRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string err;

  // Runs zorhost with the arguments; a run that takes longer than two minutes is killed.
  static ZorhostRun start(const std::vector<std::string>& args);
};

// A fresh, empty folder for one test under the build tree.
std::string freshWorkDir(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// The example scripts: the names of examples/*.zor without the extension, sorted.
std::vector<std::string> exampleNames();
std::string examplePath(const std::string& name, const char* extension);

#endif
