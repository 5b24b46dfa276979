/*
 * Turns the text typed in an entry into a double or an int, or throws a nex_Exception whose
 * message can be shown to the user. getFloatValue and getIntValue take the text from the virtual
 * entryText, refuse a blank one if a value is required, and pass the rest to evaluateReal or
 * evaluateInt. Those trim it, then either check it against a strict number syntax or hand it to
 * one muParser instance shared by all components. That parser and its remembered text are
 * unguarded statics, so reads must stay on one thread.
 */
#include "toolkit/KUIDataComponent.h"
#include "values/nex_Exception.h"

#include <muParser.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
const size_t QUOTED_MAX = 40;

// The entry as a message quotes it: long entries are cut.
std::string quoted(const std::string& text) {
  // 40 characters are quoted whole; of 41 the first 40 are shown, followed by three dots.
  if (text.size() <= QUOTED_MAX) return "\"" + text + "\"";
  return "\"" + text.substr(0, QUOTED_MAX) + "...\"";
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] [e [+-] digits], or [+-] . digits [e ...]: one number, no hex, no inf.
bool isPlainReal(const std::string& t) {
  size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t mantissa = 0;
  while (i < n && isDigit(t[i])) ++i, ++mantissa;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && isDigit(t[i])) ++i, ++mantissa;
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "." and "+" do not.
  if (mantissa == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && isDigit(t[i])) ++i, ++exponent;
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (exponent == 0) return false;
  }
  return i == n;
}

bool isPlainInteger(const std::string& t) {
  size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(t[i])) ++i, ++digits;
  return digits > 0 && i == n;
}

[[noreturn]] void unreadable(const std::string& text) {
  throw nex_Exception("The entry " + quoted(text) + " is not a valid number.");
}

// The packaged parser's _pi and _e are cut short (about 13 digits): they are defined again
// as the nearest doubles.
mu::Parser& expressionParser() {
  static mu::Parser parser;
  // The initializer of a static runs once, so the constants are defined on the first call only.
  static const bool exactConstants = [] {
    parser.DefineConst("_pi", M_PI);
    parser.DefineConst("_e", M_E);
    return true;
  }();
  (void)exactConstants;
  return parser;
}

// One parser for every field: building one costs far more than evaluating. An entry read
// again (checked, then packaged) keeps the parser's compiled form of it.
double evaluateExpression(const std::string& text) {
  mu::Parser& parser = expressionParser();
  static std::string compiled;
  try {
    if (text != compiled) {
      // Forgotten before SetExpr: if that throws, the old text must not pass for what the parser
      // now holds.
      compiled.clear();
      parser.SetExpr(text);
      compiled = text;
    }
    double value = parser.Eval();
    // muParser accepts comma-separated expressions and returns the last result; "1,5" must not
    // silently read as 5.
    if (parser.GetNumResults() != 1) unreadable(text);
    return value;
  } catch (const mu::Parser::exception_type&) {
    unreadable(text);
  }
}
}

KUIDataComponent::~KUIDataComponent() = default;

bool KUIDataComponent::isBlank(const std::string& text) { return trimmed(text).empty(); }

double KUIDataComponent::evaluateReal(const std::string& raw, bool expressions) {
  std::string text = trimmed(raw);
  if (text.empty()) return 0.0;
  double value;
  if (expressions) {
    value = evaluateExpression(text);
  } else {
    if (!isPlainReal(text)) unreadable(raw);
    value = std::strtod(text.c_str(), nullptr);
  }
  // Catches overflow, such as "1e999", which strtod turns into infinity.
  if (!std::isfinite(value)) unreadable(raw);
  // "-0" and "-(0)" are zero, and show and travel as 0.
  return value == 0.0 ? 0.0 : value;
}

int KUIDataComponent::evaluateInt(const std::string& raw, bool expressions) {
  std::string text = trimmed(raw);
  if (text.empty()) return 0;
  if (!expressions && !isPlainInteger(text)) {
    // "2.5" and "2.0" both end here, while with expressions on "2.0" is read as 2.
    if (isPlainReal(text)) throw nex_Exception("The entry " + quoted(raw) + " is not a whole number.");
    unreadable(raw);
  }
  if (!expressions) {
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would reject a good
    // entry.
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
      throw nex_Exception("The entry " + quoted(raw) + " is outside the range of integers.");
    return static_cast<int>(value);
  }
  double value = evaluateExpression(text);
  if (!std::isfinite(value)) unreadable(raw);
  if (std::floor(value) != value) throw nex_Exception("The entry " + quoted(raw) + " is not a whole number.");
  // Checked before the cast, since converting an out-of-range double to int is undefined.
  if (value < INT_MIN || value > INT_MAX)
    throw nex_Exception("The entry " + quoted(raw) + " is outside the range of integers.");
  return static_cast<int>(value);
}

bool KUIDataComponent::hasValue() const { return !isBlank(entryText()); }

void KUIDataComponent::clearValue() { setEntryText(std::string()); }

double KUIDataComponent::getFloatValue() const {
  // Counted before anything can throw, so refused reads count too.
  ++reads;
  std::string text = entryText();
  if (required && isBlank(text)) throw nex_Exception("No value has been entered.");
  return evaluateReal(text, expressions);
}

int KUIDataComponent::getIntValue() const {
  ++reads;
  std::string text = entryText();
  if (required && isBlank(text)) throw nex_Exception("No value has been entered.");
  return evaluateInt(text, expressions);
}
