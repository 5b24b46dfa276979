#ifndef OMU_PRIMTUPLE_H
#define OMU_PRIMTUPLE_H

#include "values/cow_String.h"

#include <string>
#include <variant>
#include <vector>

// An ordered tuple of primitive values: what a form and its kernel procedure exchange.
// Written with Put in order; read with Begin, one Get per value in the same order, End.
// Reading past the end or a value of another kind throws nex_Exception.
class omu_PrimTuple {
public:
  explicit omu_PrimTuple(char opening = '(', int expected = 0);
  // Out of line, so that a library copying tuples instantiates no container code of its own.
  omu_PrimTuple(const omu_PrimTuple& other);
  omu_PrimTuple(omu_PrimTuple&& other) noexcept;
  omu_PrimTuple& operator=(const omu_PrimTuple& other);
  omu_PrimTuple& operator=(omu_PrimTuple&& other) noexcept;
  ~omu_PrimTuple();

  void Put(int value);
  void Put(double value);
  void Put(bool value);
  void Put(const char* value);
  void Put(const cow_String& value);

  void Begin(const char* opening = "(") const;
  void Get(int& value) const;
  void Get(double& value) const;  // an integer is read as a real too
  void Get(bool& value) const;
  void Get(cow_String& value) const;
  void End(const char* closing = "") const;

  int Length() const { return static_cast<int>(values.size()); }
  char Opening() const { return opening; }
  void Clear();
  // Readable form, for logs: (1, 2.5, true, "text"), with \" and \\ in a text
  std::string ToText() const;

  friend bool operator==(const omu_PrimTuple& a, const omu_PrimTuple& b) { return a.values == b.values; }

private:
  using Value = std::variant<int, double, bool, std::string>;
  const Value& next(const char* wanted) const;
  [[noreturn]] void wrongKind(const char* wanted, const Value& found) const;

  char opening;
  std::vector<Value> values;
  mutable size_t cursor = 0;
};

#endif
