#ifndef ATR_STRING_H
#define ATR_STRING_H

#include <string>

// The host's text for the user: made from a printf-style format (see atr_vaList).
class atr_String {
public:
  atr_String() = default;
  // Formats like printf. Texts that come from the user or the kernel go in as arguments.
  static atr_String Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
  const char* Text() const { return text.c_str(); }
  const std::string& Str() const { return text; }
  bool IsEmpty() const { return text.empty(); }
  friend bool operator==(const atr_String& a, const atr_String& b) { return a.text == b.text; }
private:
  friend class atr_vaList;
  explicit atr_String(std::string text) : text(std::move(text)) {}
  std::string text;
};

#endif
