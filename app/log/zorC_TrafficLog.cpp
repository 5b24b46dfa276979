/*
 * Composes the log's lines, keeps the newest and passes them on. The static builders only return
 * text; nothing is logged until a caller hands the result to add, which escapes it, stores it and
 * then calls the sinks, so stored lines and sinks get the same escaped text. shortTuple and
 * readableLine walk quoted strings by their backslash escapes and must agree with whatever wrote
 * those strings.
 */
#include "zorC_TrafficLog.h"
#include "zorC_Words.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
std::string formName(const std::string& form, bool found, const char* missing = " (no such form)") {
  return found ? form : form + missing;
}
}

void zorC_TrafficLog::addSink(Sink sink) {
  // Calling an empty std::function throws, so one is never stored for add to trip over.
  if (sink) sinks.push_back(std::move(sink));
}

void zorC_TrafficLog::add(const std::string& text) {
  const std::string line = zorC_Words::escaped(text);
  // Erasing from the front moves every line left, so it is done once in 2500 adds: at 10000 lines
  // the oldest 2500 go, and the push leaves 7501.
  if (entries.size() >= TAIL_LINES) entries.erase(entries.begin(), entries.begin() + TAIL_LINES / 4);
  entries.push_back(line);
  ++total;
  for (const Sink& sink : sinks) sink(line);
}

std::string zorC_TrafficLog::startLine(const std::string& procedure, const std::string& toolset, bool remote) {
  std::string line = "start " + procedure;
  if (!toolset.empty()) line += " on " + toolset;
  if (!remote) line += " (local mode)";
  return line;
}

std::string zorC_TrafficLog::endLine(const std::string& procedure) { return "end " + procedure; }

std::string zorC_TrafficLog::activateLine(const std::string& form, bool found) {
  return "activate " + formName(form, found);
}

std::string zorC_TrafficLog::dataLine(const std::string& form, bool found, const std::string& tuple) {
  return "data " + formName(form, found, " (no such procedure form)") + " " + shortTuple(tuple);
}

std::string zorC_TrafficLog::laterDataLine(const std::string& form, bool found, const std::string& tuple) {
  return "later " + dataLine(form, found, tuple);
}

std::string zorC_TrafficLog::replyLine(const std::string& form, int code, const std::string& tuple) {
  return "reply " + form + " " + std::to_string(code) + " " + shortTuple(tuple);
}

std::string zorC_TrafficLog::shortTuple(const std::string& tuple) {
  std::string out;
  size_t i = 0, n = tuple.size();
  while (i < n) {
    if (tuple[i] != '"') {
      out += tuple[i++];
      continue;
    }
    // A string, \" and \\ escaped: as it stands, or cut as a message cuts a word.
    const size_t start = i++;
    // The string without its escapes, so that the limit counts the bytes it stands for and not the
    // backslashes.
    std::string text;
    while (i < n && tuple[i] != '"') {
      // Stepping over the backslash takes the next character as it is, so an escaped quote does
      // not end the string.
      if (tuple[i] == '\\' && i + 1 < n) ++i;
      text += tuple[i++];
    }
    if (i < n) ++i;  // the closing quote
    // A short string is copied from the input with its quotes and escapes untouched; only a cut
    // one is rebuilt from text.
    out += text.size() > zorC_Words::SHOWN_LIMIT ? zorC_Words::shown(text, true) : tuple.substr(start, i - start);
  }
  return out;
}

std::string zorC_TrafficLog::cancelLine(const std::string& mode) { return "cancel " + mode; }

std::string zorC_TrafficLog::messageLine(const std::string& kind, const std::string& text) {
  return "message " + kind + " " + zorC_Words::inQuotes(text);
}

std::string zorC_TrafficLog::readableLine(const std::string& line) {
  // "message KIND \"TEXT\"": KIND one word, TEXT as zorC_Words::inQuotes escaped it.
  const std::string head = "message ";
  if (line.compare(0, head.size(), head) != 0) return line;
  // In message warning "Hi" this blank is at 15 and the opening quote at 16; the length test below
  // keeps one quote from serving as both.
  const size_t open = line.find(' ', head.size());
  // Room for the kind, the blank and the two quotes.
  if (open == std::string::npos || open == head.size() || line.size() < open + 3 || line[open + 1] != '"' ||
      line.back() != '"')
    return line;
  std::string shown = line.substr(0, open + 2);
  for (size_t i = open + 2; i + 1 < line.size(); ++i) {
    char c = line[i];
    if (c == '"') return line;  // a quote inQuotes would have escaped
    if (c == '\\') {
      if (i + 2 >= line.size()) return line;  // the closing quote escaped
      switch (line[++i]) {
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        // Any other escape gives back the whole line as it came, so a line is decoded completely
        // or not at all.
        default: return line;
      }
    }
    shown += c;
  }
  return shown + '"';
}

std::string zorC_TrafficLog::answerLine(const std::string& button) { return "message answer " + button; }

std::string zorC_TrafficLog::settingLine(const std::string& setting, const std::string& value) {
  return "set " + setting + " " + value;
}

std::string zorC_TrafficLog::unknownProcedureLine(const std::string& procedure) {
  return "unknown procedure " + procedure;
}


std::string zorC_TrafficLog::refusedReplyLine(const std::string& form, int code) {
  return "refused reply " + form + " " + std::to_string(code) + " (no procedure of this form runs)";
}

std::string zorC_TrafficLog::refusedOnRequestLine(const std::string& form, int code) {
  return "refused reply " + form + " " + std::to_string(code) + " (the kernel refuses it on request)";
}

std::string zorC_TrafficLog::number(double value) {
  // Negative zero equals 0.0 too and would otherwise print as -0.
  if (value == 0.0) return "0";
  char text[32];
  // 0.1 reads back at 15 digits; 0.1 + 0.2 gives 0.3 at 15 and 16, which is another double, and so
  // goes to 17.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (digits == 17 || std::strtod(text, nullptr) == value) break;
  }
  return text;
}
