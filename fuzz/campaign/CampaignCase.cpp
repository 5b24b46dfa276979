#include "CampaignCase.h"

#include "zorC_ScriptError.h"
#include "zorC_ScriptLine.h"
#include "zorC_Words.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace {
typedef std::vector<std::string> Words;

// A seeded source of choices (splitmix64): the same seed gives the same choices anywhere.
class Dice {
public:
  explicit Dice(std::uint64_t seed) : state(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n == 0 ? 0 : (size_t)(next() % n); }
  bool chance(unsigned percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

private:
  std::uint64_t state;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The actions of a script, as words (the action word first); comments and blank lines left out.
std::vector<Words> actionsOf(const std::string& script) {
  std::vector<Words> actions;
  for (const std::string& line : linesOf(script)) {
    try {
      Words words = zorC_ScriptLine::split(line);
      if (!words.empty() && words[0][0] != '#') actions.push_back(words);
    } catch (const zorC_ScriptError&) {
    }
  }
  return actions;
}

std::string lineOf(const Words& words) {
  std::string line = words.empty() ? std::string() : words[0];
  for (size_t i = 1; i < words.size(); ++i) line += " " + zorC_Words::quote(words[i]);
  return line;
}

bool readable(const std::string& line) {
  try {
    zorC_ScriptLine action;
    zorC_ScriptLine::parse(line, action);
    return true;
  } catch (const zorC_ScriptError&) {
    return false;
  }
}

const std::vector<std::string>& hostileNumbers() {
  static const std::vector<std::string> numbers = {
      "0",           "-0",   "-1",   "1",      "2",     "99999999", "999999999", "2147483647", "2147483648",
      "-2147483649", "1e15", "1e16", "-1e308", "1e308", "1e400",    "4.9e-324",  "nan",        "inf",
      "-inf",        "0x1F", "1,5",  "1..5",   "",      "x",        "1e"};
  return numbers;
}

const std::vector<std::string>& extensions() {
  static const std::vector<std::string> all = {".msh", ".vtk", ".inp", ".unv", ".stl", ".bdf", ".mesh", ".txt", ""};
  return all;
}

// Builds one case: its actions, then its files.
class CaseBuilder {
public:
  CaseBuilder(Dice& d, const std::vector<CampaignMaker::Source>& s, const std::vector<CampaignMaker::Source>& m,
              const std::vector<std::string>& p, const std::vector<std::string>& i, const std::vector<std::string>& t)
      : dice(d), scripts(s), meshes(m), paths(p), items(i), texts(t) {}

  std::vector<Words> actions;
  std::vector<std::pair<std::string, std::string>> files;

  void start() {
    if (!scripts.empty() && dice.chance(80)) actions = actionsOf(dice.pick(scripts).text);
  }

  void change() {
    const size_t at = dice.below(actions.size() + 1);
    size_t what = dice.below(10);
    if (what < 3 && actions.empty()) what = 3;  // no word to change yet
    switch (what) {
      case 0:
      case 1:
      case 2: {
        // Mostly a value (the text, the item, a number); a path now and then, which mostly stops
        // the script there.
        Words& line = actions[std::min(at, actions.size() - 1)];
        if (line.size() > 2 && dice.chance(85))
          line[2 + dice.below(line.size() - 2)] = anyWord();
        else if (line.size() > 1 && (line[1].find('/') == std::string::npos || dice.chance(25)))
          line[1 + dice.below(line.size() - 1)] = anyWord();
        break;
      }
      case 3:
      case 4:
        actions.insert(actions.begin() + at, randomAction());
        break;
      case 5:
        if (!actions.empty()) actions.erase(actions.begin() + std::min(at, actions.size() - 1));
        break;
      case 6:
        if (!actions.empty()) {
          Words line = actions[std::min(at, actions.size() - 1)];
          actions.insert(actions.begin() + dice.below(actions.size() + 1), line);
        }
        break;
      case 7:
        if (!scripts.empty()) {
          std::vector<Words> other = actionsOf(dice.pick(scripts).text);
          if (!other.empty()) actions.insert(actions.begin() + at, dice.pick(other));
        }
        break;
      case 8:
        actions.insert(actions.begin() + at, Words{"open", badFile()});
        break;
      default:
        actions.insert(actions.begin() + at, Words{"save", savedName()});
        break;
    }
  }

  // The script, each line as written; a line the reader refuses is kept in a case now and then.
  std::string script() {
    std::vector<std::string> lines;
    for (Words& words : actions) {
      keepInFolder(words);
      std::string line = lineOf(words);
      if (readable(line) || dice.chance(2)) lines.push_back(line);
    }
    return joined(lines);
  }

private:
  // A case reads and writes beside its script only (or writes into /dev/full and /dev/null,
  // which keep nothing): an open or a save of another place is made one of the folder, so that
  // a save without a name, into the file opened last, stays there too.
  static void keepInFolder(Words& words) {
    if (words.size() != 2 || (words[0] != "save" && words[0] != "open")) return;
    std::string& name = words[1];
    if (words[0] == "save" && (name == "/dev/full" || name == "/dev/null")) return;
    if (name[0] == '/' || name.find("..") != std::string::npos) {
      for (char& c : name)
        if (c == '/' || c == '.') c = '_';
      name = "x" + name;
    }
  }

  std::string anyWord() {
    if (dice.chance(60)) return dice.pick(CampaignMaker::hostileWords());
    if (dice.chance(50) && !texts.empty()) return dice.pick(texts);
    if (dice.chance(50) && !items.empty()) return dice.pick(items);
    return dice.pick(hostileNumbers());
  }

  std::string path() {
    if (paths.empty() || dice.chance(3)) return anyWord();
    std::string p = dice.pick(paths);
    if (dice.chance(5) && !p.empty()) {
      // Near a real path: a letter changed, dropped or in another case, or the path cut.
      size_t i = dice.below(p.size());
      switch (dice.below(4)) {
        case 0:
          p[i] = (char)('a' + dice.below(26));
          break;
        case 1:
          p.erase(i, 1);
          break;
        case 2:
          p[i] = (char)(std::islower((unsigned char)p[i]) ? std::toupper((unsigned char)p[i])
                                                          : std::tolower((unsigned char)p[i]));
          break;
        default:
          p = p.substr(0, i);
          break;
      }
    }
    return p;
  }

  std::string item() { return items.empty() || dice.chance(20) ? anyWord() : dice.pick(items); }
  std::string onOff() { return dice.chance(90) ? (dice.chance(50) ? "on" : "off") : anyWord(); }
  std::string number(int most) {
    return dice.chance(85) ? std::to_string(dice.below((size_t)most + 1)) : dice.pick(hostileNumbers());
  }

  std::string labels() {
    switch (dice.below(6)) {
      case 0:
        return std::to_string(1 + dice.below(30));
      case 1: {
        size_t first = 1 + dice.below(30);
        return std::to_string(first) + "-" + std::to_string(first + dice.below(dice.chance(10) ? 5000000 : 30));
      }
      case 2:
        return dice.pick(
            std::vector<std::string>{"Corners", "Left-Edge", "Outer-Rim", "Inner-Rim", "Ring", "Block", "Square"});
      case 3:
        return "1-50000000";
      default:
        return anyWord();
    }
  }

  // An action of the main window, which is always up.
  Words hostAction() {
    switch (dice.below(7)) {
      case 6:
        return {"activate",
                dice.pick(std::vector<std::string>{"zorhost/Open", "zorhost/Save", "zorhost/Save As", "zorhost/Undo",
                                                   "zorhost/Redo", "zorhost/File", "zorhost/Edit", "zorhost/Mesh"})};
      case 0:
        return {"type", "zorhost/Model",
                dice.chance(50) ? dice.pick(std::vector<std::string>{"Bracket", "Profile", "Gearbox"}) : anyWord()};
      case 1:
        return {"type", "zorhost/Sharp Angle", dice.chance(50) ? number(200) : anyWord()};
      case 2:
        return {"type", "zorhost/Define CSYS",
                "C" + std::to_string(dice.below(5)) + " " +
                    dice.pick(std::vector<std::string>{"cartesian", "cylindrical", "spherical"}) + " " + number(9) +
                    " " + number(9) + " " + number(9)};
      case 3:
        return {"toggle", dice.pick(std::vector<std::string>{"zorhost/Node Labels", "zorhost/Orphan Mesh",
                                                             "zorhost/No Direction", "zorhost/Sharp Edges"})};
      case 4:
        return {"press", dice.chance(50) ? "zorhost/Fit View" : "zorhost/Cancel Procedure"};
      default:
        return {"type", dice.pick(std::vector<std::string>{"zorhost/Nodes", "zorhost/Mesh Part", "zorhost/Move Node"}),
                anyWord()};
    }
  }

  Words randomAction() {
    if (dice.chance(30)) return hostAction();
    switch (dice.below(24)) {
      case 21: {
        const std::vector<std::string> views = {"iso", "top", "bottom", "front", "back", "left", "right", "fit"};
        switch (dice.below(4)) {
          case 0:
            return {"view", "rotate", dice.pick(hostileNumbers()), number(90)};
          case 1:
            return {"view", "zoom", dice.chance(50) ? number(8) : dice.pick(hostileNumbers())};
          case 2:
            return {"view", "center", number(20), number(20), dice.pick(hostileNumbers())};
          default:
            return {"view", dice.pick(views)};
        }
      }
      case 22: {
        Words line{"pick", "node"};
        for (size_t n = 1 + dice.below(4); n > 0; --n) line.push_back(number(30));
        return line;
      }
      case 23:
        return {"kernel", dice.chance(90) ? dice.pick(std::vector<std::string>{"refuse-reply", "activate-again",
                                                                               "data-during-reply"})
                                          : anyWord()};
      case 0:
        return {"activate", path()};
      case 1:
        return dice.chance(50) ? Words{"choose", path()} : Words{"choose", path(), item()};
      case 2:
        return {"type", path(), dice.chance(50) ? anyWord() : (texts.empty() ? anyWord() : dice.pick(texts))};
      case 3:
        return dice.chance(30) ? Words{"toggle", path()} : Words{"toggle", path(), onOff()};
      case 4:
        return {"press", path()};
      case 5:
        return {"answer", dice.chance(80) ? dice.pick(std::vector<std::string>{"OK", "Yes", "No"}) : anyWord()};
      case 6:
        return {"display", dice.chance(90) ? dice.pick(std::vector<std::string>{"Part", "Assembly", "Sketch", "Results",
                                                                                "Plot", "None"})
                                           : anyWord()};
      case 7:
        return {"orphan-mesh", onOff()};
      case 8:
        return {"shape", dice.chance(90) ? std::to_string(1 + dice.below(12)) : anyWord()};
      case 9: {
        Words line{"select", "nodes"};
        for (size_t n = dice.below(5); n > 0; --n) line.push_back(labels());
        return line;
      }
      case 10:
        return {"select", "part",
                dice.chance(70)
                    ? dice.pick(std::vector<std::string>{"Plate", "Block", "Section", "ring", "workbench-ring"})
                    : anyWord()};
      case 11:
        return {"select", "csys",
                dice.chance(70) ? dice.pick(std::vector<std::string>{"Global", "Frame-A", "Frame-B", "Frame-C", "Axis"})
                                : anyWord()};
      case 12: {
        Words line{"move", "node", number(30), number(40), number(40)};
        if (dice.chance(50)) line.push_back(number(40));
        return line;
      }
      case 13: {
        Words line{"pick", number(1300), number(1000)};
        if (dice.chance(60)) {
          line.push_back(number(1300));
          line.push_back(number(1000));
        }
        if (dice.chance(40)) line.push_back(dice.chance(50) ? "add" : "remove");
        return line;
      }
      case 14:
        return {dice.chance(50) ? "undo" : "redo"};
      case 15:
        return {dice.chance(50) ? "no-direction" : "sharp-edges", onOff()};
      case 16: {
        Words line{"snap", dice.chance(80) ? "p" + std::to_string(dice.below(10)) + ".png" : anyWord() + ".png"};
        if (dice.chance(30)) line.push_back("view");
        return line;
      }
      case 17:
        return {"open", dice.chance(80) ? badFile() : anyWord()};
      case 18:
        return dice.chance(30) ? Words{"save"} : Words{"save", savedName()};
      case 19:
        return {"type", path(), dice.pick(CampaignMaker::hostileWords())};
      default:
        return {"activate", dice.chance(50) ? "zorhost/Edit Mesh Tools" : "Edit Mesh Toolbox/Edit Mesh"};
    }
  }

  std::string savedName() {
    switch (dice.below(8)) {
      case 0:
        return "/dev/full";
      case 1:
        return "/dev/null";
      case 2:
        return "no-such-folder/out.msh";
      case 3: {
        // Never a folder of its own: the case writes beside its script only.
        std::string name = anyWord() + dice.pick(extensions());
        return name.empty() || name[0] == '/' ? "x" + name : name;
      }
      default:
        return "out" + std::to_string(dice.below(4)) + dice.pick(extensions());
    }
  }

  // A new bad file in the case's folder; its name.
  std::string badFile() {
    std::string bytes;
    std::string extension = ".msh";
    if (meshes.empty() || dice.chance(10)) {
      switch (dice.below(3)) {
        case 0:
          break;  // empty
        case 1:
          for (size_t n = 1 + dice.below(4096); n > 0; --n) bytes += (char)dice.below(256);
          break;
        default:
          bytes = std::string(100000, (char)('0' + dice.below(10)));
          break;
      }
    } else {
      const CampaignMaker::Source& good = dice.pick(meshes);
      size_t dot = good.name.rfind('.');
      if (dot != std::string::npos) extension = good.name.substr(dot);
      bytes = mangled(good.text);
    }
    if (dice.chance(15)) extension = dice.pick(extensions());
    std::string name = "bad" + std::to_string(files.size()) + extension;
    if (dice.chance(10))
      name = dice.pick(std::vector<std::string>{"bad file ", "bad\nline ",
                                                "b\xc3\xa4"
                                                "d ",
                                                "bad\t"}) +
             name;
    files.push_back({name, bytes});
    return name;
  }

  std::string mangled(const std::string& text) {
    std::vector<std::string> lines = linesOf(text);
    for (size_t n = 1 + dice.below(4); n > 0 && !lines.empty(); --n) {
      const size_t i = dice.below(lines.size());
      std::string& line = lines[i];
      switch (dice.below(8)) {
        case 0:
          lines.erase(lines.begin() + i);
          break;
        case 1:
          lines.insert(lines.begin() + dice.below(lines.size() + 1), line);
          break;
        case 2:
        case 3: {
          // A number of the line made hostile: a count, a tag, a coordinate.
          std::vector<size_t> starts;
          for (size_t k = 0; k < line.size(); ++k)
            if (std::isdigit((unsigned char)line[k]) && (k == 0 || line[k - 1] == ' ')) starts.push_back(k);
          if (starts.empty()) break;
          size_t k = dice.pick(starts), end = line.find(' ', k);
          line.replace(k, end == std::string::npos ? std::string::npos : end - k, dice.pick(hostileNumbers()));
          break;
        }
        case 4:
          lines.resize(i);
          break;
        case 5:
          line = line.substr(0, dice.below(line.size() + 1));
          break;
        case 6:
          for (char& c : line)
            if (dice.chance(10)) c = (char)dice.below(256);
          break;
        default:
          std::swap(line, lines[dice.below(lines.size())]);
          break;
      }
    }
    return joined(lines);
  }

  Dice& dice;
  const std::vector<CampaignMaker::Source>& scripts;
  const std::vector<CampaignMaker::Source>& meshes;
  const std::vector<std::string>& paths;
  const std::vector<std::string>& items;
  const std::vector<std::string>& texts;
};
}  // namespace

const std::vector<std::string>& CampaignMaker::hostileWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w = {"",
                                  " ",
                                  "0",
                                  "-1",
                                  "1e308",
                                  "nan",
                                  "inf",
                                  "1/0",
                                  "sqrt(-1)",
                                  "2*pi",
                                  "_pi",
                                  "((((1))))",
                                  "1+",
                                  "%s",
                                  "%n%n%n%n",
                                  "%999999999d",
                                  "%.*f",
                                  "{}",
                                  "\\",
                                  "\"",
                                  "''",
                                  "1-50000000",
                                  "1-4000000",
                                  "5-1",
                                  "1--2",
                                  "1-2-3",
                                  "1 2 3",
                                  "1,2,,3",
                                  "4 4 4",
                                  "Corners",
                                  "Block",
                                  "Outer-Rim",
                                  "Global",
                                  "Frame-A",
                                  "Axis",
                                  "Bracket",
                                  "Profile",
                                  "Gearbox",
                                  "Plate",
                                  "Section",
                                  "caf\xc3\xa9",
                                  "\xe6\x97\xa5\xe6\x9c\xac",
                                  "\xff\xfe",
                                  "\xc3",
                                  "\x01",
                                  "\x1b[2J",
                                  "\x7f",
                                  "a\tb",
                                  "a\nb",
                                  "\r",
                                  "a\rb",
                                  "#",
                                  "# not a comment",
                                  "OK",
                                  "Yes",
                                  "No",
                                  "on",
                                  "off",
                                  "view",
                                  "add",
                                  "remove",
                                  "..",
                                  "/",
                                  "/dev/full",
                                  "-",
                                  "--",
                                  "1e-400",
                                  "99999999999999999999"};
    w.push_back(std::string(1024, 'x'));
    w.push_back(std::string(65536, 'y'));
    w.push_back(std::string(65537, 'z'));
    w.push_back(std::string(4097, 'f'));
    std::string many;
    for (int i = 1; i <= 12000; ++i) many += std::to_string(i) + " ";
    w.push_back(many);  // 62 kB of labels
    return w;
  }();
  return words;
}

CampaignMaker::CampaignMaker(std::vector<Source> s, std::vector<Source> m, std::vector<Source> b,
                             const std::vector<std::string>& livePaths)
    : scripts(std::move(s)), meshes(std::move(m)), beside(std::move(b)) {
  std::set<std::string> p(livePaths.begin(), livePaths.end()), i, t;
  for (const Source& script : scripts)
    for (const Words& words : actionsOf(script.text)) {
      if (words.size() >= 2 && words[1].find('/') != std::string::npos) p.insert(words[1]);
      if (words.size() == 3 && words[0] == "choose") i.insert(words[2]);
      if (words.size() == 3 && words[0] == "type") t.insert(words[2]);
    }
  paths.assign(p.begin(), p.end());
  items.assign(i.begin(), i.end());
  texts.assign(t.begin(), t.end());
}

CampaignCase CampaignMaker::make(std::uint64_t seed) const {
  Dice dice(seed);
  CaseBuilder builder(dice, scripts, meshes, paths, items, texts);
  builder.start();
  for (size_t n = 1 + dice.below(6); n > 0; --n) builder.change();
  CampaignCase made;
  made.script = builder.script();
  made.files = builder.files;
  for (const Source& file : beside) made.files.push_back({file.name, file.text});
  return made;
}
