#include "zorC_Words.h"

#include <algorithm>
#include <cctype>
#include <vector>

std::string zorC_Words::quote(const std::string& word) {
  bool plain = !word.empty() && word[0] != '#';
  for (char c : word)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\') plain = false;
  return plain ? word : inQuotes(word);
}

std::string zorC_Words::inQuotes(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

namespace {
// How many bytes of text a message repeats: all of a short one, the first whole UTF-8
// characters within SHOWN_HEAD bytes of a long one.
size_t shownLength(const std::string& text) {
  if (text.size() <= zorC_Words::SHOWN_LIMIT) return text.size();
  size_t keep = zorC_Words::SHOWN_HEAD;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return keep;
}

std::string cutNote(const std::string& text, size_t keep) {
  return keep < text.size() ? "... (" + std::to_string(text.size()) + " bytes)" : std::string();
}
}

std::string zorC_Words::shown(const std::string& word, bool always) {
  const size_t keep = shownLength(word);
  const std::string head = word.substr(0, keep);
  return escaped(always ? inQuotes(head) : quote(head)) + cutNote(word, keep);
}

namespace {
bool isControl(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool hasControl(const std::string& text) {
  for (char c : text)
    if (isControl(c)) return true;
  return false;
}
}

std::string zorC_Words::escaped(const std::string& text) {
  if (!hasControl(text)) return text;
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (!isControl(c)) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      unsigned char u = static_cast<unsigned char>(c);
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

std::string zorC_Words::shortened(const std::string& text) {
  const size_t keep = shownLength(text);
  return text.substr(0, keep) + cutNote(text, keep);
}

namespace {
std::string lowered(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The edit distance (insertions, deletions, substitutions, swaps of neighbours) of a and b,
// or limit + 1 when it is more than limit.
size_t distance(const std::string& a, const std::string& b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  std::vector<size_t> before(m + 1), previous(m + 1), row(m + 1);
  for (size_t j = 0; j <= m; ++j) previous[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    row[0] = i;
    size_t best = row[0];
    for (size_t j = 1; j <= m; ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    if (best > limit) return limit + 1;
    before.swap(previous);
    previous.swap(row);
  }
  return previous[m];
}
}

std::string zorC_Words::closest(const std::string& word, const std::vector<std::string>& names) {
  // A third of the word's last part (after its last slash) may be wrong, at least one
  // character and at most six: a short name is not taken for another short one.
  const size_t slash = word.rfind('/');
  const size_t last = slash == std::string::npos ? word.size() : word.size() - slash - 1;
  const size_t limit = std::max<size_t>(1, std::min<size_t>(6, last / 3));
  if (std::find(names.begin(), names.end(), word) != names.end()) return std::string();
  const std::string wanted = lowered(word);
  std::string best;
  size_t bestDistance = limit + 1;
  for (const std::string& name : names) {
    size_t d = distance(wanted, lowered(name), limit);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}
