// The sample host's script reader over any text: it reads the script or refuses it with a
// line-numbered reason, and every line it reads is written back (toText) as a line that
// reads the same.
#include "FuzzCheck.h"

#include "zorC_Script.h"
#include "zorC_ScriptError.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const zorC_Script script = zorC_Script::read(in, "fuzz.zor");
    for (const zorC_Script::Step& step : script.steps()) {
      FUZZ_CHECK(step.line >= 1);
      zorC_ScriptLine again;
      FUZZ_CHECK(zorC_ScriptLine::parse(step.action.toText(), again));
      FUZZ_CHECK(again == step.action);
    }
  } catch (const zorC_ScriptError& e) {
    FUZZ_CHECK(e.file() == "fuzz.zor" && e.line() >= 1 && !e.reason().empty());
  }
  return 0;
}
