#ifndef ZORC_LINEFILE_H
#define ZORC_LINEFILE_H

#include <string>

// A text file written one whole line at a time, for the files a run writes as it goes (the
// --log, the --record): each line goes out with its newline in one write() at the end of what
// the file keeps, so that whenever the program stops the file ends with a whole line. A line
// that cannot be written whole (a full disk, a file too large) is cut off again where the file
// can be cut (a regular file); the file has failed then, keeps what it had and takes no more
// lines, and reason() gives the system's words.
//
// The last line written can be taken back, where the file can be cut, and written anew (the
// recording rewrites the line of a field still being typed into).
class zorC_LineFile {
public:
  zorC_LineFile() = default;
  ~zorC_LineFile();
  zorC_LineFile(const zorC_LineFile&) = delete;
  zorC_LineFile& operator=(const zorC_LineFile&) = delete;

  // Creates or empties the file at path; false, with the reason, when it cannot be opened.
  bool open(const std::string& path);
  // Appends line and a newline; false once the file has failed (now or before).
  bool write(const std::string& line);
  // Cuts off the last line written, to write it again; false where the file cannot be cut or
  // has failed.
  bool takeBackLast();

  // A regular file: a line that fails, or is taken back, is cut off.
  bool cuttable() const { return regular; }
  bool ok() const { return fd >= 0 && !failed; }
  const std::string& reason() const { return why; }

private:
  void fail(int error);

  int fd = -1;
  bool regular = false;
  bool failed = false;
  long long size = 0;       // bytes written and kept
  long long lastStart = 0;  // where the last line written begins
  std::string why;
};

#endif
