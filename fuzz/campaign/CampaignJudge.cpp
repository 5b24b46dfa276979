#include "CampaignJudge.h"

#include "zorC_ScriptLine.h"

#include <cstdio>

// A line may repeat a text typed (a set's name) and the words around it, no more.
const size_t CampaignJudge::LONGEST_LOG_LINE = zorC_ScriptLine::TYPE_LIMIT + 4096;
const int CampaignJudge::SANITIZER_STATUS = 97;

namespace {
std::string firstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

// The first line of text that holds marker, or "".
std::string lineWith(const std::string& text, const char* marker) {
  size_t at = text.find(marker);
  if (at == std::string::npos) return std::string();
  size_t start = text.rfind('\n', at);
  return firstLine(text.substr(start == std::string::npos ? 0 : start + 1));
}

std::string wholeLines(const std::string& text, const char* what) {
  if (!text.empty() && text.back() != '\n') return std::string("the ") + what + " ends inside a line";
  return std::string();
}
}

std::string CampaignJudge::verdict(const CampaignOutcome& run, const std::string& script) {
  if (run.timedOut) return "a hang: it did not end in its time";
  if (run.signal != 0) return "a crash: signal " + std::to_string(run.signal) + " (" + firstLine(run.err) + ")";
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "X Error",
                             "Assertion", "terminate called", "[xcb]"}) {
    std::string line = lineWith(run.err, report);
    if (!line.empty()) return "a report on stderr: " + line;
  }
  if (run.status == SANITIZER_STATUS) return "a sanitizer report (exit status " + std::to_string(run.status) + ")";
  if (run.status < 0 || run.status > 2)
    return "exit status " + std::to_string(run.status) + " (" + firstLine(run.err) + ")";
  if (run.status == 0 && !run.err.empty()) return "a message on stderr after a sound run: " + firstLine(run.err);
  if (run.status != 0) {
    if (run.err.compare(0, 9, "zorhost: ") != 0) return "a failure without its message: " + firstLine(run.err);
    if (run.status == 2 && run.err.compare(9, script.size() + 1, script + ":") != 0)
      return "a script error that does not name the script: " + firstLine(run.err);
  }
  std::string broken = wholeLines(run.log, "log");
  if (broken.empty()) broken = wholeLines(run.recording, "recording");
  if (!broken.empty()) return broken;
  size_t start = 0;
  for (size_t end; (end = run.log.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end - start > LONGEST_LOG_LINE)
      return "a log line of " + std::to_string(end - start) + " bytes: " + firstLine(run.log.substr(start));
    for (size_t k = start; k < end; ++k) {
      unsigned char c = (unsigned char)run.log[k];
      if (c < 0x20 || c == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "%02x", c);
        return std::string("a control character (0x") + code + ") in the log line " + firstLine(run.log.substr(start));
      }
    }
  }
  return std::string();
}
