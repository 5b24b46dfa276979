#ifndef CAMPAIGNCASE_H
#define CAMPAIGNCASE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One case of the fault campaign: a zorhost script and the files it opens, made from a seed
// alone, so that a case that fails is made again, the same to the byte, from its seed.
//
// The script starts from one of the given scripts (the examples and the dialog cycles, which
// reach every window) or from nothing, and is changed a few times: a word put in the place
// of another (the hostile words below, or words of the other scripts), a line added (any
// action, on the paths and items the scripts use), dropped, doubled or moved, a line of
// another script, an open of a bad file or a save to a strange name. A line that cannot be
// read is dropped again but in a case now and then, which then stops before it plays.
//
// A bad file is one of the given mesh files changed a few times: a line cut, dropped or
// doubled, a number made hostile (counts and tags among them), bytes garbled, the file cut
// short; or no mesh at all (empty, random bytes, one long line). It is saved under a name of
// its format or of another one, now and then with a blank, a newline or a non-ASCII letter in
// it. The good files the scripts open (the examples' geometry) are in every case's folder.
struct CampaignCase {
  std::string script;
  std::vector<std::pair<std::string, std::string>> files;  // name in the case's folder, bytes
};

class CampaignMaker {
public:
  struct Source {
    std::string name;  // a file name ("tour.zor", "ring.msh")
    std::string text;
  };

  // scripts: the scripts cases start from; meshes: the good mesh files bad ones are made of;
  // beside: the files the scripts open, which every case has as they are; livePaths: alias
  // paths besides those the scripts use (what zorhost --list-paths prints).
  CampaignMaker(std::vector<Source> scripts, std::vector<Source> meshes, std::vector<Source> beside,
                const std::vector<std::string>& livePaths = {});

  CampaignCase make(std::uint64_t seed) const;

  // The words a case puts where a script has a text, a name, a number or labels.
  static const std::vector<std::string>& hostileWords();

private:
  std::vector<Source> scripts;
  std::vector<Source> meshes;
  std::vector<Source> beside;
  // What the scripts use: alias paths by the action that takes them, list items, typed texts.
  std::vector<std::string> paths, items, texts;
};

#endif
