#include "zorK_NodeSelection.h"
#include "zorK_ModelDatabase.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <unordered_set>

const size_t zorK_NodeSelection::MAX_LABELS = 50000000;

namespace {
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A label of up to nine digits at text[i...]; end is where it stops.
bool readLabel(const std::string& text, size_t i, size_t& end, int& label) {
  end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == i || end - i > 9) return false;  // not a label, or beyond what a label can be
  label = (int)std::strtol(text.substr(i, end - i).c_str(), nullptr, 10);
  return true;
}

// Labels once each, in the order first named.
struct LabelList {
  std::vector<int> labels;
  std::unordered_set<int> seen;
  bool add(int label) {
    if (!seen.insert(label).second) return true;
    labels.push_back(label);
    return labels.size() <= zorK_NodeSelection::MAX_LABELS;
  }
};

// Reads the words of text: labels and ranges into list; any other word goes to other (false
// from it stops the reading), or makes the text unreadable when other is null.
bool readWords(const std::string& text, LabelList& list, const std::function<bool(const std::string&)>* other) {
  size_t i = 0, n = text.size();
  while (i < n) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t wordEnd = i;
    while (wordEnd < n && !isSeparator(text[wordEnd])) ++wordEnd;
    size_t end = i;
    int first = 0, last = 0;
    bool number = readLabel(text, i, end, first);
    if (number && end == wordEnd) {
      if (!list.add(first)) return false;
    } else if (number && text[end] == '-' && readLabel(text, end + 1, end, last) && end == wordEnd) {
      if (last < first || (size_t)(last - first) >= zorK_NodeSelection::MAX_LABELS) return false;
      for (long label = first; label <= last; ++label)
        if (!list.add((int)label)) return false;
    } else if (!other || !(*other)(text.substr(i, wordEnd - i))) {
      return false;
    }
    i = wordEnd;
  }
  return true;
}
}

bool zorK_NodeSelection::parseLabels(const std::string& text, std::vector<int>& out) {
  LabelList list;
  if (!readWords(text, list, nullptr)) return false;
  out = std::move(list.labels);
  return true;
}

bool zorK_NodeSelection::parseNodes(const std::string& text, const zorK_ModelDatabase& sample, const std::string& model,
                                    const std::string& part, std::vector<int>& out, std::string& error) {
  const zorK_ModelDatabase::Part* p = sample.findPart(model, part);
  LabelList list;
  std::function<bool(const std::string&)> setNamed = [&](const std::string& word) {
    if (p)
      for (const zorK_ModelDatabase::Region& r : p->nodeSets) {
        if (r.name != word) continue;
        for (int label : r.labels)
          if (!list.add(label)) return false;
        return true;
      }
    return false;
  };
  if (!readWords(text, list, &setNamed)) {
    error = "Node labels are whole numbers separated by blanks, not \"" + text + "\".";
    return false;
  }
  out = std::move(list.labels);
  return true;
}

std::string zorK_NodeSelection::labelsText(const std::vector<int>& labels) {
  std::string out;
  for (int label : labels) out += (out.empty() ? "" : " ") + std::to_string(label);
  return out;
}

std::string zorK_NodeSelection::partIn(const zorK_ModelDatabase& sample, const std::string& model) const {
  const zorK_ModelDatabase::Model* m = sample.findModel(model);
  if (!m || m->parts.empty()) return std::string();
  for (const zorK_ModelDatabase::Part& p : m->parts)
    if (p.name == partName) return partName;
  return m->parts.front().name;
}
