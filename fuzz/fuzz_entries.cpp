// The numeric and text entries over any text, format directives included: the reading rules
// (KUIDataComponent::evaluateReal/evaluateInt, with and without the expression parser) and the
// same text in real text fields. A reading gives a finite number or throws nex_Exception with
// a message, never anything else; an integer reading agrees with the real one; a field reads
// as the rules do and keeps its text as entered; a message passes through the string formatter
// unchanged. The first byte picks expression evaluation. Needs a display (Xvfb under
// scripts/fuzz).
#include "FuzzApp.h"
#include "FuzzCheck.h"

#include "toolkit/KUIApp.h"
#include "toolkit/KUIDataComponent.h"
#include "toolkit/KUITextField.h"
#include "values/atr_String.h"
#include "values/nex_Exception.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {
KUITextField* realField = nullptr;
KUITextField* intField = nullptr;
KUITextField* textField = nullptr;

// A reading's outcome: its value, or the message it threw.
struct Reading {
  bool ok = false;
  double value = 0;
  std::string message;
};

template <class F>
Reading read(F&& f) {
  Reading r;
  try {
    r.value = f();
    r.ok = true;
  } catch (const nex_Exception& e) {
    r.message = e.Message();
    FUZZ_CHECK(!r.message.empty());
    FUZZ_CHECK(atr_String::Format("%s", r.message.c_str()).Text() == r.message);
  }
  return r;
}

bool same(const Reading& a, const Reading& b) {
  return a.ok == b.ok && (a.ok ? a.value == b.value : a.message == b.message);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The application and the fields live until the process ends.
  KUIApp* app = FuzzApp::init();
  FXMainWindow* holder = new FXMainWindow(app, "fields");
  realField = new KUITextField(holder, 10, atr_String::Format("%s", "Real:"), nullptr, 0, KUITEXTFIELD_REAL);
  intField = new KUITextField(holder, 10, atr_String::Format("%s", "Integer:"), nullptr, 0, KUITEXTFIELD_INTEGER);
  textField = new KUITextField(holder, 10, atr_String::Format("%s", "Name:"), nullptr, 0, KUITEXTFIELD_TEXT);
  app->create();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool expressions = (data[0] & 1) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));  // an entry holds no NUL

  const Reading real = read([&] { return KUIDataComponent::evaluateReal(text, expressions); });
  if (real.ok) FUZZ_CHECK(std::isfinite(real.value));
  const Reading integer = read([&] { return static_cast<double>(KUIDataComponent::evaluateInt(text, expressions)); });
  if (integer.ok) {
    FUZZ_CHECK(real.ok);
    FUZZ_CHECK(integer.value == real.value);
  }

  for (KUITextField* field : {realField, intField, textField}) {
    field->setExpressionEvaluation(expressions);
    field->setText(FXString(text.c_str()));
    FUZZ_CHECK(std::string(field->getText().text()) == text);
    FUZZ_CHECK(field->hasValue() == !KUIDataComponent::isBlank(text));
  }
  FUZZ_CHECK(same(read([&] { return realField->getFloatValue(); }), KUIDataComponent::isBlank(text) ? Reading{true, 0, ""} : real));
  FUZZ_CHECK(same(read([&] { return static_cast<double>(intField->getIntValue()); }),
                  KUIDataComponent::isBlank(text) ? Reading{true, 0, ""} : integer));
  return 0;
}
