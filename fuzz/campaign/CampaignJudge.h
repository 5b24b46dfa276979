#ifndef CAMPAIGNJUDGE_H
#define CAMPAIGNJUDGE_H

#include <string>

// What one run of zorhost on a campaign case gave.
struct CampaignOutcome {
  bool timedOut = false;  // killed after its time
  int signal = 0;         // the signal that ended it, if one did
  int status = -1;        // its exit status, when it exited
  std::string err;        // what it wrote to stderr
  std::string log;        // its --log file
  std::string recording;  // its --record file
};

// Whether a run is sound, whatever the script and the files asked of it: zorhost ends by
// itself in time, with status 0, 1 or 2 and no sanitizer, X or assertion report; whatever it
// writes to stderr is its own one message ("zorhost: ..."), which names the script and the
// line when the script stopped it (2); the log and the recording hold whole lines only, the
// log's without control characters and none longer than LONGEST_LOG_LINE bytes (what one text
// typed, at most 64 KiB, and a few words make: a line per node of a large choice is longer).
class CampaignJudge {
public:
  // Why the run is a finding; "" when it is sound. script: the path zorhost was given.
  static std::string verdict(const CampaignOutcome& run, const std::string& script);

  static const size_t LONGEST_LOG_LINE;
  // The exit status the campaign asks the sanitizers to end a run with on a report.
  static const int SANITIZER_STATUS;
};

#endif
