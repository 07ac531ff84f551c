// A character that names no drive gives every drive-space macro its failed-query answer, and
// no drive is asked about.
#include <gtest/gtest.h>

#include "fakes/fake_system.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace {

using testing::FakeSystem;
using testing::MacroRunner;

TEST(DriveMacros, ACharacterThatNamesNoDriveFailsInEveryForm) {
  struct Case {
    const char* param;
    const char* label;
  };
  const Case kCases[] = {
      {"", "present but empty"}, {" C", "blank first"},
      {"?", "code 63"},          {"[", "code 91"},
      {"`", "code 96"},          {"{", "code 123"},
      {"\xE0", "cp1251 letter"}, {"\xC0:\\", "cp1251 capital"},
  };
  struct Answer {
    const char* name;
    const char* failed;
  };
  const Answer kAnswers[] = {
      {"QVXDRVFREE", "-1"}, {"QVXDRVFREEK", "0K"}, {"QVXDRVFREEM", "0M"}, {"QVXDRVFREEP", ""}};
  for (const Case& c : kCases) {
    for (const Answer& a : kAnswers) {
      MacroRunner runner;
      FakeSystem system;
      runner.services.system = &system;
      // Every drive the fake knows has room, so only a failed query gives these answers.
      system.disks[""] = {4096, 8192};
      for (char d = 'A'; d <= 'Z'; ++d) system.disks[std::string(1, d) + ":\\"] = {4096, 8192};
      EXPECT_EQ(runner.Run(a.name, {c.param}).Text(), a.failed) << a.name << ", " << c.label;
      EXPECT_TRUE(system.disk_queries.empty()) << a.name << ", " << c.label;
    }
  }
}

}  // namespace
}  // namespace qvx
