/*
 * Holds a sequence of integers, reals, booleans and strings that is written with Put and read back
 * in the same order with Get. Reading moves a cursor that even const methods change, so readers of
 * one tuple share a position. Each Get fetches the current value through next, checks its kind and
 * then advances; a missing value or a wrong kind throws nex_Exception. ToText prints the whole
 * tuple without using the cursor.
 */
#include "values/omu_PrimTuple.h"
#include "values/nex_Exception.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The names must stay in the order of Value's alternatives, because the index comes from
// Value::index().
const char* kindName(size_t index) {
  static const char* const names[] = {"an integer", "a real", "a boolean", "a string"};
  return index < 4 ? names[index] : "a value";
}
}

// expected only reserves space; more or fewer values may follow.
omu_PrimTuple::omu_PrimTuple(char open, int expected) : opening(open) {
  if (expected > 0) values.reserve(static_cast<size_t>(expected));
}

omu_PrimTuple::omu_PrimTuple(const omu_PrimTuple& other) = default;
omu_PrimTuple::omu_PrimTuple(omu_PrimTuple&& other) noexcept = default;
omu_PrimTuple& omu_PrimTuple::operator=(const omu_PrimTuple& other) = default;
omu_PrimTuple& omu_PrimTuple::operator=(omu_PrimTuple&& other) noexcept = default;
omu_PrimTuple::~omu_PrimTuple() = default;

void omu_PrimTuple::Put(int value) { values.emplace_back(value); }
void omu_PrimTuple::Put(double value) { values.emplace_back(value); }
void omu_PrimTuple::Put(bool value) { values.emplace_back(value); }
// Without this overload a character pointer would convert to bool and be stored as a boolean. Null
// is stored as an empty string.
void omu_PrimTuple::Put(const char* value) { values.emplace_back(std::string(value ? value : "")); }
void omu_PrimTuple::Put(const cow_String& value) { values.emplace_back(value.Str()); }

// Begin and End both rewind to the first value and ignore their argument; End does not check that
// everything was read.
void omu_PrimTuple::Begin(const char*) const { cursor = 0; }

void omu_PrimTuple::End(const char*) const { cursor = 0; }

void omu_PrimTuple::Clear() {
  values.clear();
  cursor = 0;
}

// Returns the current value without advancing. Positions in messages count from 1: a third read
// from a two-value tuple reports position 3.
const omu_PrimTuple::Value& omu_PrimTuple::next(const char* wanted) const {
  if (cursor >= values.size())
    throw nex_Exception("omu_PrimTuple: expected " + std::string(wanted) + " at position " + std::to_string(cursor + 1) +
                        ", but the tuple has only " + std::to_string(values.size()) + " values");
  return values[cursor];
}

// Always throws, so the Get methods need no return after calling it.
void omu_PrimTuple::wrongKind(const char* wanted, const Value& found) const {
  throw nex_Exception("omu_PrimTuple: expected " + std::string(wanted) + " at position " + std::to_string(cursor + 1) +
                      ", found " + kindName(found.index()));
}

void omu_PrimTuple::Get(int& value) const {
  const Value& v = next("an integer");
  if (!std::holds_alternative<int>(v)) wrongKind("an integer", v);
  value = std::get<int>(v);
  // Reached only after a match: a failed Get leaves both the cursor and the caller's variable
  // unchanged.
  ++cursor;
}

void omu_PrimTuple::Get(double& value) const {
  const Value& v = next("a real");
  // An integer is accepted where a real is wanted, so a stored 3 reads as 3.0; the integer Get
  // does not accept a real.
  if (std::holds_alternative<double>(v))
    value = std::get<double>(v);
  else if (std::holds_alternative<int>(v))
    value = std::get<int>(v);
  else
    wrongKind("a real", v);
  ++cursor;
}

void omu_PrimTuple::Get(bool& value) const {
  const Value& v = next("a boolean");
  if (!std::holds_alternative<bool>(v)) wrongKind("a boolean", v);
  value = std::get<bool>(v);
  ++cursor;
}

void omu_PrimTuple::Get(cow_String& value) const {
  const Value& v = next("a string");
  if (!std::holds_alternative<std::string>(v)) wrongKind("a string", v);
  value = cow_String(std::get<std::string>(v));
  ++cursor;
}

std::string omu_PrimTuple::ToText() const {
  std::string out(1, opening);
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    const Value& v = values[i];
    if (std::holds_alternative<int>(v)) {
      out += std::to_string(std::get<int>(v));
    } else if (std::holds_alternative<double>(v)) {
      // The fewest digits that read back as the same double.
      const double d = std::get<double>(v);
      char buf[32];
      // 0.1 already reads back at 15 digits, while 0.1 + 0.2 needs 17 and prints as
      // 0.30000000000000004. A whole real such as 2.0 prints as 2, just like an integer.
      for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof(buf), "%.*g", digits, d);
        if (std::strtod(buf, nullptr) == d) break;
      }
      out += buf;
    } else if (std::holds_alternative<bool>(v)) {
      out += std::get<bool>(v) ? "true" : "false";
    } else {
      out += '"';
      for (char c : std::get<std::string>(v)) {
        // Quotes and backslashes get a backslash in front, so a quote inside the string cannot be
        // taken for its end.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
      }
      out += '"';
    }
  }
  // Any opening other than a square bracket is closed with a round one.
  out += opening == '[' ? "]" : ")";
  return out;
}
