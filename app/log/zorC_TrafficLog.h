#ifndef ZORC_TRAFFICLOG_H
#define ZORC_TRAFFICLOG_H

#include <functional>
#include <string>
#include <vector>

// What passes between the GUI and the kernel, one readable line per event, handed to every
// sink (the log pane, the --log file) as it happens.
//
//   start edtK_CreateElement on Mesh Editor      a procedure started, with its toolset
//   start mrfG_MeshRefinerForm on Mesh Refiner (local mode)
//   end edtK_DeleteNode                          a procedure finished
//   activate edtG_CreateElemTipForm5             the kernel activated a form by name
//   data edtG_EditNodesForm (0, 3, 7, ...)       the kernel handed a form a tuple
//   later data edtG_EditNodesForm (0, 3, ...)    ... while the form may be up (its unpackageUserData)
//   reply edtG_EditNodesForm 57 (0, 1.5, ...)    a form sent a tuple, with its code
//   cancel edtK_CreateElement                    a mode was cancelled
//   message warning "Cancel it and quit?"        a dialog came up with a message and its text
//   message answer No                            the user answered it (the button pressed)
//   set display Assembly                         the host's session changed
//   unknown procedure edtK_Foo                   a start the kernel has no procedure for
//   refused reply edtG_EditNodesForm 57 (no procedure of this form runs)
//   refused reply edtG_OffsetMeshForm 57 (the kernel refuses it on request)
//
// A form the kernel asks for but cannot find gets " (no such form)" after its name, or
// " (no such procedure form)" when the kernel hands data to a form that takes none.
//
// A line is one line whatever its words hold: a control character in it (a newline in a
// file's name) is written out as zorC_Words::escaped does (\n, \t, \xNN).
//
// The log itself keeps only its newest lines (at most TAIL_LINES, the oldest quarter dropped
// at once when it is full), so a long run holds as much as a short one; a sink that must see
// every line (the --log file) hears them as they come.
class zorC_TrafficLog {
public:
  typedef std::function<void(const std::string& line)> Sink;

  // The most lines the log (and the window's log pane) hold.
  static constexpr size_t TAIL_LINES = 10000;

  void addSink(Sink sink);
  // Adds a line, its control characters written out, and hands it to every sink.
  void add(const std::string& line);
  // The newest lines, the oldest first.
  const std::vector<std::string>& lines() const { return entries; }
  // Lines added so far, including those no longer held.
  unsigned long long added() const { return total; }

  // A real number as the log writes it: the fewest significant digits (at most 17) that read
  // back as the same double (from 15 on, in the style of %g), and "0" for either zero.
  static std::string number(double value);

  static std::string startLine(const std::string& procedure, const std::string& toolset, bool remote);
  static std::string endLine(const std::string& procedure);
  static std::string activateLine(const std::string& form, bool found);
  // A tuple as the data and reply lines write it (omu_PrimTuple::ToText), a string longer than
  // zorC_Words::SHOWN_LIMIT bytes in it cut as a message cuts a word ("abc"... (65536 bytes)).
  static std::string shortTuple(const std::string& tuple);
  static std::string dataLine(const std::string& form, bool found, const std::string& tuple);
  static std::string laterDataLine(const std::string& form, bool found, const std::string& tuple);
  static std::string replyLine(const std::string& form, int code, const std::string& tuple);
  static std::string cancelLine(const std::string& mode);
  static std::string messageLine(const std::string& kind, const std::string& text);
  // A line as the log pane shows it to a person: the text of a message line (messageLine's)
  // with its line breaks, tabs, quotes and backslashes as the dialog showed them, between its
  // quotes; any other line, or one that messageLine did not write, as it stands.
  static std::string readableLine(const std::string& line);
  static std::string answerLine(const std::string& button);
  static std::string settingLine(const std::string& setting, const std::string& value);
  static std::string unknownProcedureLine(const std::string& procedure);
  // A reply that no running procedure waits for: it is not applied.
  static std::string refusedReplyLine(const std::string& form, int code);
  // A reply the kernel refuses because it was asked to (the send fails): nothing acts on it.
  static std::string refusedOnRequestLine(const std::string& form, int code);

private:
  std::vector<std::string> entries;
  unsigned long long total = 0;
  std::vector<Sink> sinks;
};

#endif
