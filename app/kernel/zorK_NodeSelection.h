#ifndef ZORK_NODESELECTION_H
#define ZORK_NODESELECTION_H

#include <string>
#include <vector>

class zorK_ModelDatabase;

// What the person has chosen in the host window for node editing: the part whose mesh is
// shown and edited, the labels of the chosen nodes and the coordinate system in use (empty
// for the global one).
class zorK_NodeSelection {
public:
  const std::string& part() const { return partName; }
  const std::vector<int>& nodes() const { return labels; }
  const std::string& csys() const { return csysName; }

  void setPart(const std::string& name) { partName = name; }
  void setNodes(std::vector<int> nodeLabels) { labels = std::move(nodeLabels); }
  void setCsys(const std::string& name) { csysName = name; }

  // The chosen part if the model has it, else the model's first part; empty when the model
  // is unknown or has no parts.
  std::string partIn(const zorK_ModelDatabase& sample, const std::string& model) const;

  // Reads node labels written as whole numbers and ranges ("1-500") separated by blanks or
  // commas ("3 4 7 10-12"); false, and out untouched, for anything else (a range that runs
  // down, or more than MAX_LABELS labels). Repeated labels count once. Linear in the text and
  // the labels it names.
  static bool parseLabels(const std::string& text, std::vector<int>& out);
  // As parseLabels, and a word that is no number is the name of one of part's node sets,
  // which stands for its nodes. False with the message in error, and out untouched, for a
  // word that is neither.
  static bool parseNodes(const std::string& text, const zorK_ModelDatabase& sample, const std::string& model,
                         const std::string& part, std::vector<int>& out, std::string& error);
  static const size_t MAX_LABELS;
  // The labels as parseLabels reads them ("3 4 7").
  static std::string labelsText(const std::vector<int>& labels);

private:
  std::string partName;
  std::vector<int> labels;
  std::string csysName;
};

#endif
