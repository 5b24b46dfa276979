#include "zorK_NodeSelection.h"
#include "zorK_SampleModel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

bool zorK_NodeSelection::parseLabels(const std::string& text, std::vector<int>& out) {
  std::vector<int> read;
  size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == i || end - i > 9) return false;  // not a label, or beyond what a label can be
    long label = std::strtol(text.substr(i, end - i).c_str(), nullptr, 10);
    if (std::find(read.begin(), read.end(), (int)label) == read.end()) read.push_back((int)label);
    i = end;
  }
  out = std::move(read);
  return true;
}

std::string zorK_NodeSelection::labelsText(const std::vector<int>& labels) {
  std::string out;
  for (int label : labels) out += (out.empty() ? "" : " ") + std::to_string(label);
  return out;
}

std::string zorK_NodeSelection::partIn(const zorK_SampleModel& sample, const std::string& model) const {
  const zorK_SampleModel::Model* m = sample.findModel(model);
  if (!m || m->parts.empty()) return std::string();
  for (const zorK_SampleModel::Part& p : m->parts)
    if (p.name == partName) return partName;
  return m->parts.front().name;
}
