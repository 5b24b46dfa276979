/*
 * Wraps a std::string as a value type with int lengths, comparison and ordering, so it can also
 * serve as a key in ordered maps.
 */
#ifndef COW_STRING_H
#define COW_STRING_H

#include <string>

// The host's counted string: a plain value.
class cow_String {
public:
  cow_String() = default;
  // A null pointer becomes the empty string, since std::string must not be built from null.
  cow_String(const char* text) : text(text ? text : "") {}
  cow_String(std::string text) : text(std::move(text)) {}
  const char* CStr() const { return text.c_str(); }
  const std::string& Str() const { return text; }
  // Counts bytes, not characters, so UTF-8 text may count higher than it looks.
  int Length() const { return static_cast<int>(text.size()); }
  bool IsEmpty() const { return text.empty(); }
  friend bool operator==(const cow_String& a, const cow_String& b) { return a.text == b.text; }
  friend bool operator!=(const cow_String& a, const cow_String& b) { return a.text != b.text; }
  friend bool operator<(const cow_String& a, const cow_String& b) { return a.text < b.text; }
private:
  std::string text;
};

#endif
