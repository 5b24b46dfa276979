#ifndef ZORC_WORDS_H
#define ZORC_WORDS_H

#include <string>
#include <vector>

// How the sample host writes a word of a script line, a log line or a message, and which of
// some names a mistyped word most likely stands for. The script reader (zorC_ScriptLine) reads
// back what quote and inQuotes write.
class zorC_Words {
public:
  // A word as it is written: quoted when it must be.
  static std::string quote(const std::string& word);
  // A word in quotes, with \" \\ \n \t escaped as the script reader reads them.
  static std::string inQuotes(const std::string& word);
  // A word for a message: as quote (or, when always, inQuotes) writes it, other control bytes
  // as \xNN, and a word longer than SHOWN_LIMIT bytes cut to its first SHOWN_HEAD bytes and
  // its length in bytes.
  static std::string shown(const std::string& word, bool always = false);
  // A text for a message, cut in the same way but neither quoted nor escaped.
  static std::string shortened(const std::string& text);
  // text with each control byte written out, so that it stays on one line: \n and \t as
  // inQuotes writes them, the others (\r, ESC, DEL, ...) as \xNN; all else as it is.
  static std::string escaped(const std::string& text);
  static constexpr size_t SHOWN_LIMIT = 80;
  static constexpr size_t SHOWN_HEAD = 40;

  // Of names, the one word most likely stands for: the nearest by edit distance, case
  // ignored, when it is at most a third of the length of word's last part (after its last
  // slash), one at least and six at most; "" when none is that near or word is one of them.
  static std::string closest(const std::string& word, const std::vector<std::string>& names);
};

#endif
