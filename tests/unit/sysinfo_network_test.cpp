// The network, identity and process macros over a fake machine.
#include <gtest/gtest.h>

#include "common/cp1251_text.hpp"
#include "fakes/fake_system.hpp"
#include "fakes/macro_runner.hpp"

namespace qvx {
namespace {

using testing::FakeSystem;
using testing::MacroRunner;

using Machine = testing::FakeMachine;

// Runs the network, identity and process macros against a fake machine, whose fields supply the
// addresses, names and process list. Each test pairs what the system reports with the text the
// macro makes of it, including the case where it reports nothing. A failed query ends in a
// loopback address, an empty text or a fixed message, depending on the macro.
TEST(NetworkMacros, OwnAddressFallsBackToLoopback) {
  Machine m;
  EXPECT_EQ(m.Run("QVXIP"), "127.0.0.1");
  m.system.own_address = "192.168.0.5";
  EXPECT_EQ(m.Run("QVXIP"), "192.168.0.5");
}

TEST(NetworkMacros, HostLookupTakesTheParameterAsItStands) {
  struct Case {
    std::vector<std::string> params;
    std::string asked;
    std::string_view expected;
  };
  // A missing parameter and an empty one both ask for the empty name. The leading blank is not
  // trimmed, so that name is not found and the answer is empty.
  const Case kCases[] = {
      {{"mail.example.org"}, "mail.example.org", "203.0.113.7"},
      {{""}, "", "192.168.0.5"},
      {{}, "", "192.168.0.5"},
      {{" mail.example.org"}, " mail.example.org", ""},
      {{"no.such.host"}, "no.such.host", ""},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.addresses["mail.example.org"] = "203.0.113.7";
    m.system.addresses[""] = "192.168.0.5";
    EXPECT_EQ(m.Run("QVXGETIP", c.params), c.expected);
    // The name must reach the system unchanged, and exactly once per run.
    EXPECT_EQ(m.system.lookups, std::vector<std::string>{c.asked});
  }
}

TEST(IdentityMacros, NamesOrTheirFailureTexts) {
  // Nothing is set yet, so both macros give their failure texts first.
  Machine m;
  EXPECT_EQ(m.Run("QVXCOMPNAME"), QVX_TEXT("Имя компьютера неизвестно"));
  EXPECT_EQ(m.Run("QVXUSERNAME"), QVX_TEXT("Имя пользователя неизвестно"));
  m.system.computer_name = "WORKSTATION-015";
  m.system.user_name = QVX_TEXT("Константин Константинопольский");
  EXPECT_EQ(m.Run("QVXCOMPNAME"), "WORKSTATION-015");
  EXPECT_EQ(m.Run("QVXUSERNAME"), QVX_TEXT("Константин Константинопольский"));
}

// The last entry gets its line break too, so an empty list gives empty text. A list that could not
// be read is a different case with its own message.
TEST(ProcessMacros, EveryEntryEndsWithALineBreak) {
  struct Case {
    std::optional<std::vector<std::string>> processes;
    std::string_view expected;
  };
  const Case kCases[] = {
      {std::vector<std::string>{"[System Process]", "C:\\WINDOWS\\system32\\smss.exe",
                                "C:\\Program Files\\TheMail\\mail.exe"},
       "[System Process]\r\nC:\\WINDOWS\\system32\\smss.exe\r\nC:\\Program "
       "Files\\TheMail\\mail.exe\r\n"},
      {std::vector<std::string>{"a"}, "a\r\n"},
      {std::vector<std::string>{}, ""},
      {std::nullopt, QVX_TEXT("информация о процессах недоступна")},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.processes = c.processes;
    EXPECT_EQ(m.Run("QVXPROCLIST"), c.expected);
    // Both names must give the same list.
    EXPECT_EQ(m.Run("QVXTASKLIST"), c.expected);
  }
}

}  // namespace
}  // namespace qvx
