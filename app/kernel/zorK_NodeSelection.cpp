#include "zorK_NodeSelection.h"
#include "zorK_ModelDatabase.h"
#include "zorC_Words.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>

const size_t zorK_NodeSelection::MAX_LABELS = 50000000;

namespace {
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A label of up to nine digits at text[i...]; end is where it stops.
bool readLabel(const std::string& text, size_t i, size_t& end, int& label) {
  end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // Nine digits keep the value at 999999999 or below, which fits a 32-bit int. Leading zeros count
  // as digits, so "0000000012" is refused although its value is small.
  if (end == i || end - i > 9) return false;  // not a label, or beyond what a label can be
  label = (int)std::strtol(text.substr(i, end - i).c_str(), nullptr, 10);
  return true;
}

// Labels once each, in the order first named. What has been named is kept as disjoint
// ranges, so that a range costs the labels it adds and the log of the ranges so far, however
// many of its labels were named before.
class LabelList {
public:
  std::vector<int> labels;

  // Adds the labels first to last not named yet; false once there would be more than
  // MAX_LABELS.
  bool add(long first, long last) {
    // The ranges named that meet or touch [first, last] become one.
    std::map<long, long>::iterator it = named.upper_bound(first);
    if (it != named.begin() && std::prev(it)->second + 1 >= first) --it;
    long from = first, to = last, next = first;  // next: the first label of [first, last] not yet looked at
    while (it != named.end() && it->first <= last + 1) {
      if (!take(next, std::min(last, it->first - 1))) return false;
      next = std::max(next, it->second + 1);
      from = std::min(from, it->first);
      to = std::max(to, it->second);
      it = named.erase(it);
    }
    if (!take(next, last)) return false;
    named[from] = to;
    return true;
  }

private:
  bool take(long first, long last) {
    if (first > last) return true;
    const size_t count = (size_t)(last - first + 1);
    if (labels.size() + count > zorK_NodeSelection::MAX_LABELS) return false;
    // A long range is given its room at once, not by doubling (which holds twice the labels).
    if (labels.size() + count > labels.capacity())
      labels.reserve(std::max(labels.size() + count, 2 * labels.capacity()));
    for (long label = first; label <= last; ++label) labels.push_back((int)label);
    return true;
  }

  std::map<long, long> named;  // first label -> last label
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
      if (!list.add(first, first)) return false;
    } else if (number && text[end] == '-' && readLabel(text, end + 1, end, last) && end == wordEnd) {
      if (last < first || (size_t)(last - first) >= zorK_NodeSelection::MAX_LABELS) return false;
      if (!list.add(first, last)) return false;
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
          if (!list.add(label, label)) return false;
        return true;
      }
    return false;
  };
  if (!readWords(text, list, &setNamed)) {
    error = "Node labels are whole numbers separated by blanks, not " + zorC_Words::shown(text, true) + ".";
    return false;
  }
  out = std::move(list.labels);
  return true;
}

void zorK_NodeSelection::setNodes(std::vector<int> nodeLabels) {
  shownText = describe(nodeLabels);
  labels = std::move(nodeLabels);
}

void zorK_NodeSelection::setNodes(std::vector<int> nodeLabels, std::string shownAs) {
  labels = std::move(nodeLabels);
  shownText = std::move(shownAs);
}

std::string zorK_NodeSelection::labelsText(const std::vector<int>& labels) {
  std::string out;
  for (int label : labels) out += (out.empty() ? "" : " ") + std::to_string(label);
  return out;
}

std::string zorK_NodeSelection::describe(const std::vector<int>& labels) {
  std::string out;
  size_t head = 0;  // the length of out within SHOWN_HEAD bytes
  for (size_t i = 0, n = labels.size(); i < n;) {
    size_t j = i;
    while (j + 1 < n && (long)labels[j + 1] == (long)labels[j] + 1) ++j;
    std::string word = std::to_string(labels[i]);
    if (j - i >= 2) {
      word += "-" + std::to_string(labels[j]);
      i = j + 1;
    } else {
      ++i;
    }
    out += (out.empty() ? "" : " ") + word;
    if (out.size() > SHOWN_LIMIT)
      return out.substr(0, head) + " ... (" + std::to_string(labels.size()) + " nodes)";
    if (out.size() <= SHOWN_HEAD) head = out.size();
  }
  return out;
}

std::string zorK_NodeSelection::shownAs(const std::string& text, const std::vector<int>& labels) {
  std::string out;
  size_t i = 0, n = text.size();
  while (i < n && out.size() <= SHOWN_LIMIT) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && !isSeparator(text[end])) ++end;
    out += (out.empty() ? "" : " ") + text.substr(i, end - i);
    i = end;
  }
  return out.size() <= SHOWN_LIMIT ? out : describe(labels);
}

std::string zorK_NodeSelection::partIn(const zorK_ModelDatabase& sample, const std::string& model) const {
  const zorK_ModelDatabase::Model* m = sample.findModel(model);
  if (!m || m->parts.empty()) return std::string();
  for (const zorK_ModelDatabase::Part& p : m->parts)
    if (p.name == partName) return partName;
  return m->parts.front().name;
}
