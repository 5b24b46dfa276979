#ifndef OFFSETSTEPS_H
#define OFFSETSTEPS_H

#include "OffsetFixture.h"

#include <string>
#include <vector>

// A user's action in an offset dialog, by the alias name of its widget.
struct OffsetStep {
  enum Kind { TYPE, TICK, UNTICK, CHOOSE };
  Kind kind;
  const char* alias;
  std::string text;
};

inline OffsetStep typed(const char* alias, std::string text) { return {OffsetStep::TYPE, alias, std::move(text)}; }
inline OffsetStep ticked(const char* alias) { return {OffsetStep::TICK, alias, ""}; }
inline OffsetStep unticked(const char* alias) { return {OffsetStep::UNTICK, alias, ""}; }
inline OffsetStep chosen(const char* alias) { return {OffsetStep::CHOOSE, alias, ""}; }

class OffsetDialogFixture : public OffsetFixture {
protected:
  void perform(const char* prefix, const std::vector<OffsetStep>& steps) {
    for (const OffsetStep& s : steps) {
      std::string path = std::string(prefix) + s.alias;
      switch (s.kind) {
        case OffsetStep::TYPE: type(path, s.text); break;
        case OffsetStep::TICK: tick(path, true); break;
        case OffsetStep::UNTICK: tick(path, false); break;
        case OffsetStep::CHOOSE: choose(path); break;
      }
    }
  }
  // The texts of the dialog's entries, to see that a refused OK leaves them as they are.
  static std::vector<std::string> entries(const char* prefix) {
    std::vector<std::string> out;
    for (const char* alias : {"Total thickness", "Number of layers", "Specify initial offset", "Setname text"})
      out.push_back(field(std::string(prefix) + alias)->getText().text());
    return out;
  }
};

#endif
