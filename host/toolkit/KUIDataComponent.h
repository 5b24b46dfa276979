#ifndef KUIDATACOMPONENT_H
#define KUIDATACOMPONENT_H

#include <string>

// The value side of a data widget with a text entry (KUITextField, KUIComboBox): reads the
// entry as an integer or a real number, tells an empty entry from an entered one and empties it.
//
// An entry "has a value" when it holds anything but blanks. Reading an empty entry gives 0 and
// throws nothing (ask hasValue first), unless setValueRequired(true) was called, in which case
// it throws nex_Exception("No value has been entered."). An entry that is not a number throws
// nex_Exception with a readable message that quotes the entry (shortened when long).
//
// Numbers: without expression evaluation the entry must be one number in C notation ("2.5",
// "-1e3"); with it the entry is an arithmetic expression (+ - * / ^, parentheses, the usual
// functions, the constants _pi and _e to full double precision) evaluated by a real expression
// parser, never run as code. Either way the result must be finite ("1e400", "nan", "inf" and 1/0
// are unreadable), a zero reads as 0 whatever its sign ("-0", "-(0)"), and an integer must be a
// whole number within the int range ("2.5" is unreadable as an integer).
// One parser serves every field; like the widgets, it is for the GUI thread only.
class KUIDataComponent {
public:
  enum Kind { KIND_TEXT, KIND_INTEGER, KIND_REAL };

  virtual ~KUIDataComponent();

  void setExpressionEvaluation(bool on) { expressions = on; }
  bool getExpressionEvaluation() const { return expressions; }
  void setValueRequired(bool on) { required = on; }
  bool isValueRequired() const { return required; }

  // Whether anything but blanks is entered.
  bool hasValue() const;
  // Empties the entry (no value).
  void clearValue();

  double getFloatValue() const;
  int getIntValue() const;
  // How often the entry was read as a number (getFloatValue, getIntValue) so far, readable or not.
  unsigned long readCount() const { return reads; }

  Kind getKind() const { return kind; }

  // The reading rules as pure functions, for the widgets and for tests; throw as above.
  static double evaluateReal(const std::string& text, bool expressions);
  static int evaluateInt(const std::string& text, bool expressions);
  static bool isBlank(const std::string& text);

protected:
  explicit KUIDataComponent(Kind kind = KIND_TEXT) : kind(kind) {}
  void setKind(Kind k) { kind = k; }
  // The widget's entry text.
  virtual std::string entryText() const = 0;
  virtual void setEntryText(const std::string& text) = 0;

private:
  Kind kind;
  bool expressions = false;
  bool required = false;
  mutable unsigned long reads = 0;
};

#endif
