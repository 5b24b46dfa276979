// The command line of zorhost.
#include "zorC_HostOptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

int parse(std::vector<const char*> args, zorC_HostOptions& o, std::string* err = nullptr) {
  args.insert(args.begin(), "zorhost");
  std::ostringstream out, errors;
  int code = o.parse(static_cast<int>(args.size()), args.data(), out, errors);
  if (err) *err = errors.str();
  return code;
}

TEST(HostOptions, HelpExplainsEveryOption) {
  const std::string help = zorC_HostOptions::helpText();
  for (const char* option : {"--play FILE", "--record FILE", "--log FILE", "--snapshot FILE.png", "--snapshots DIR",
                             "--delay MS", "--stay", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option << " in:\n" << help;
  EXPECT_NE(help.find("docs/scripts.md"), std::string::npos);
  EXPECT_NE(help.find("2 a script error"), std::string::npos);

  zorC_HostOptions o;
  EXPECT_EQ(parse({"--help"}, o), 0);
}

TEST(HostOptions, ReadsWhatTheCommandLineAsks) {
  zorC_HostOptions none;
  EXPECT_EQ(parse({}, none), -1);
  EXPECT_EQ(none.snapshotDir, ".");
  EXPECT_EQ(none.delayMs, 0);
  EXPECT_FALSE(none.stay);

  zorC_HostOptions o;
  ASSERT_EQ(parse({"--play", ZOR_SOURCE_ROOT "/examples/tips.zor", "--record", "r.zor", "--log", "t.log", "--snapshots",
                   ZOR_SOURCE_ROOT "/docs", "--delay", "250", "--stay"},
                  o),
            -1);
  EXPECT_EQ(o.play, ZOR_SOURCE_ROOT "/examples/tips.zor");
  EXPECT_EQ(o.record, "r.zor");
  EXPECT_EQ(o.log, "t.log");
  EXPECT_EQ(o.snapshotDir, ZOR_SOURCE_ROOT "/docs");
  EXPECT_EQ(o.delayMs, 250);
  EXPECT_TRUE(o.stay);

  zorC_HostOptions s;
  ASSERT_EQ(parse({"--snapshot", "main.png"}, s), -1);
  EXPECT_EQ(s.snapshot, "main.png");

  // A script that cannot be read is the script's error, which loading it reports.
  zorC_HostOptions missing;
  ASSERT_EQ(parse({"--play", "/no/such/script.zor"}, missing), -1);
  EXPECT_EQ(missing.play, "/no/such/script.zor");
}

TEST(HostOptions, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<const char*> args;
    const char* complaint;
  } cases[] = {
      {{"--snapshots", "/no/such/folder"}, "--snapshots"},
      {{"--snapshots", ZOR_SOURCE_ROOT "/README.md"}, "--snapshots"},
      {{"--snapshot", "main.jpg"}, "must end in .png"},
      {{"--snapshot", "main.png", "--play", ZOR_SOURCE_ROOT "/examples/tips.zor"}, "excludes"},
      {{"--snapshot", "main.png", "--record", "r.zor"}, "excludes"},
      {{"--delay", "-1"}, "--delay"},
      {{"--delay", "soon"}, "--delay"},
      {{"--frobnicate"}, "--frobnicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    zorC_HostOptions o;
    std::string err;
    EXPECT_EQ(parse(c.args, o, &err), 1);
    EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
  }
}

}  // namespace
