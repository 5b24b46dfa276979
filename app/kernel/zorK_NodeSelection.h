#ifndef ZORK_NODESELECTION_H
#define ZORK_NODESELECTION_H

#include <string>
#include <vector>

class zorK_ModelDatabase;

// What the person has chosen in the host window for node editing: the part whose mesh is
// shown and edited, the labels of the chosen nodes and the coordinate system in use (empty
// for the global one).
//
// The chosen nodes are shown (in the node panel, in the log) by a text of at most
// SHOWN_LIMIT bytes, however many they are: as they were typed, ranges and set names, or
// else as ranges of their labels, or else the first of those and their number. A widget or a
// log line is never handed a label per node.
class zorK_NodeSelection {
public:
  const std::string& part() const { return partName; }
  const std::vector<int>& nodes() const { return labels; }
  // The text that shows the chosen nodes.
  const std::string& shown() const { return shownText; }
  const std::string& csys() const { return csysName; }

  void setPart(const std::string& name) { partName = name; }
  // The chosen nodes, shown as describe writes them (they were picked).
  void setNodes(std::vector<int> nodeLabels);
  // The chosen nodes and the text that shows them (as shownAs writes it for what was typed).
  void setNodes(std::vector<int> nodeLabels, std::string shownAs);
  void setCsys(const std::string& name) { csysName = name; }

  // The chosen part if the model has it, else the model's first part; empty when the model
  // is unknown or has no parts.
  std::string partIn(const zorK_ModelDatabase& sample, const std::string& model) const;

  // Reads node labels written as whole numbers and ranges ("1-500") separated by blanks or
  // commas ("3 4 7 10-12"); false, and out untouched, for anything else (a range that runs
  // down, or more than MAX_LABELS labels). Repeated labels count once, in the place first
  // named. Linear in the labels it names, and in the words times the log of their number.
  static bool parseLabels(const std::string& text, std::vector<int>& out);
  // As parseLabels, and a word that is no number is the name of one of part's node sets,
  // which stands for its nodes. False with the message in error, and out untouched, for a
  // word that is neither.
  static bool parseNodes(const std::string& text, const zorK_ModelDatabase& sample, const std::string& model,
                         const std::string& part, std::vector<int>& out, std::string& error);
  static const size_t MAX_LABELS;

  // The labels as parseLabels reads them, a run of three or more one after another as a range
  // ("3 4 7-12"); beyond SHOWN_LIMIT bytes, the first of those within SHOWN_HEAD bytes and how
  // many labels there are ("1-3 5-7 9-11 ... (45000 nodes)"). Linear in the labels at most.
  static std::string describe(const std::vector<int>& labels);
  // The text that shows the nodes typed as text, which are labels: the words of text one blank
  // apart, or, beyond SHOWN_LIMIT bytes, describe(labels).
  static std::string shownAs(const std::string& text, const std::vector<int>& labels);
  // The labels one by one, as parseLabels reads them ("3 4 7"): for a few (an element's
  // nodes), never for a choice, which describe shows.
  static std::string labelsText(const std::vector<int>& labels);
  static constexpr size_t SHOWN_LIMIT = 100;
  static constexpr size_t SHOWN_HEAD = 60;

private:
  std::string partName;
  std::vector<int> labels;
  std::string shownText;
  std::string csysName;
};

#endif
