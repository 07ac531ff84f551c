// The memory, display, input, power and system macros over a fake machine.
#include <gtest/gtest.h>

#include "common/cp1251_text.hpp"
#include "fakes/fake_system.hpp"
#include "fakes/macro_runner.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace {

using sysinfo::PowerStatus;
using testing::FakeSystem;
using testing::MacroRunner;

using Machine = testing::FakeMachine;

// Runs the memory, display, input, power and system macros by name against a fake machine and
// compares their text. A test sets fields of the fake system first, then runs the macro, so the
// expected string shows how a raw value is turned into text and what stands in when the machine
// has no answer. Formatting helpers and the wheel query are also called directly where the decimal
// mark or the raw flag matters.
TEST(MemoryMacros, SizesAreUnsignedMegabytesWithTwoDecimals) {
  struct Case {
    uint64_t bytes;
    char separator;
    std::string_view expected;
  };
  // Bytes are divided by 1048576 and rounded to two decimals. 536281088 is 511.4375 and gives
  // 511.44, while 536276992 is about 511.434 and gives 511.43. 4294967295, one byte short of 4
  // GiB, rounds up to 4096.00, and 5242 is just under 0.005 and rounds to zero.
  const Case kCases[] = {
      {4294967295u, '.', "4096.00M"},
      {0, '.', "0.00M"},
      {536281088, '.', "511.44M"},
      {536276992, ',', "511,43M"},
      {1048576, '.', "1.00M"},
      {5242, '.', "0.00M"},
      // Beyond 4 GiB the size is not capped.
      {25769803776ull, '.', "24576.00M"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(sysinfo::MegabytesText(c.bytes, c.separator), c.expected) << c.bytes;
}

TEST(MemoryMacros, EachMacroShowsItsOwnField) {
  Machine m;
  // The load comes first, then six sizes of 1 to 6 MiB. As no two are equal, a macro that reads
  // its neighbour's field fails.
  m.system.memory = {57, 1u << 20, 2u << 20, 3u << 20, 4u << 20, 5u << 20, 6u << 20};
  struct Case {
    const char* name;
    std::string_view expected;
  };
  const Case kCases[] = {
      {"QVXMEMLOAD", "57%"},    {"QVXMEMTPHYS", "1.00M"}, {"QVXMEMAPHYS", "2.00M"},
      {"QVXMEMTPAGE", "3.00M"}, {"QVXMEMAPAGE", "4.00M"}, {"QVXMEMTVIRT", "5.00M"},
      {"QVXMEMAVIRT", "6.00M"},
  };
  for (const Case& c : kCases) EXPECT_EQ(m.Run(c.name), c.expected) << c.name;
  // Both ends of the percentage, printed without padding.
  for (uint32_t load : {0u, 100u}) {
    m.system.memory.load = load;
    EXPECT_EQ(m.Run("QVXMEMLOAD"), std::to_string(load) + "%");
  }
}

// A colour depth of 24 is reported as 32, and other depths and all refresh rates stay as they are.
// Negative screen sizes are shown by their magnitude.
TEST(DisplayMacros, ScreenSizeDepthAndRate) {
  struct Case {
    int32_t width, height, depth, rate;
    const char *res, *depth_text, *rate_text;
  };
  // The magnitude of INT32_MIN is 2147483648, which no int32_t holds, so the sign has to be
  // removed in a wider or unsigned type.
  const Case kCases[] = {
      {2560, 1024, 24, 60, "2560x1024", "32", "60"},  {1280, 1024, 32, 75, "1280x1024", "32", "75"},
      {-1280, -1024, 16, 0, "1280x1024", "16", "0"},  {0, 0, 8, 1, "0x0", "8", "1"},
      {INT32_MIN, 1, 4, 2, "2147483648x1", "4", "2"},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.screen = {c.width, c.height};
    m.system.color_resolution = c.depth;
    m.system.refresh_rate = c.rate;
    EXPECT_EQ(m.Run("QVXSCREENRES"), c.res);
    EXPECT_EQ(m.Run("QVXSCREENDEPTH"), c.depth_text);
    EXPECT_EQ(m.Run("QVXSCREENRRATE"), c.rate_text);
  }
}

TEST(DisplayMacros, MouseButtonsAndTheWheelTakenAtStart) {
  struct Case {
    int32_t buttons;
    bool wheel;
    std::string_view expected;
  };
  // With no buttons the answer is that there is no mouse, even when the wheel flag is set.
  const Case kCases[] = {
      {0, true, QVX_TEXT("мышь отсутствует")},
      {1, false, QVX_TEXT("1-кнопочная мышь")},
      {3, true, QVX_TEXT("3-кнопочная мышь с колёсиком")},
      {5, false, QVX_TEXT("5-кнопочная мышь")},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.mouse_buttons = c.buttons;
    m.system.wheel = !c.wheel;  // the macro goes by the flag, not by asking again
    m.runner.wheel_present = c.wheel;
    EXPECT_EQ(m.Run("QVXMOUSEINFO"), c.expected);
  }
  // WheelPresentAtStart is where the system itself is asked; its answer must follow the system
  // both ways.
  FakeSystem system;
  system.wheel = true;
  EXPECT_TRUE(sysinfo::WheelPresentAtStart(system));
  system.wheel = false;
  EXPECT_FALSE(sysinfo::WheelPresentAtStart(system));
}

TEST(DisplayMacros, CursorPositionTakesXFromTheFirstReadingAndYFromTheSecond) {
  struct Case {
    std::vector<sysinfo::Point> readings;
    std::string_view expected;
  };
  // One run needs two readings. From (10,20) and (30,40) it shows (10,40), and if either reading
  // is missing the text is empty, not half a position.
  const Case kCases[] = {
      {{{512, 384}, {512, 384}}, "(512,384)"},
      {{{10, 20}, {30, 40}}, "(10,40)"},
      {{{-5, -7}, {-5, -7}}, "(-5,-7)"},
      {{{1, 2}}, ""},
      {{}, ""},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.cursor = c.readings;
    EXPECT_EQ(m.Run("QVXMOUSEPOS"), c.expected);
  }
}

TEST(DisplayMacros, KeyboardPrinterAndBootMode) {
  Machine m;
  m.system.keyboard_layout = "00000419";
  m.system.printer = "HP LaserJet,winspool,LPT1:";
  EXPECT_EQ(m.Run("QVXKBD"), "00000419");
  EXPECT_EQ(m.Run("QVXPRN"), "HP LaserJet,winspool,LPT1:");
  // The same machine goes on with emptied fields, so the macros must read the system on every run
  // and give empty text when it has none.
  m.system.keyboard_layout.clear();
  m.system.printer.clear();
  EXPECT_EQ(m.Run("QVXKBD"), "");
  EXPECT_EQ(m.Run("QVXPRN"), "");
  struct Case {
    int32_t mode;
    std::string_view expected;
  };
  // Only modes 0 to 2 have texts of their own; anything else, negative values included, is an
  // unknown state.
  const Case kCases[] = {{0, QVX_TEXT("обычная загрузка")},
                         {1, QVX_TEXT("режим защиты от сбоев")},
                         {2, QVX_TEXT("режим защиты от сбоев с поддержкой сети")},
                         {3, QVX_TEXT("состояние неизвестно")},
                         {-1, QVX_TEXT("состояние неизвестно")}};
  for (const Case& c : kCases) {
    m.system.boot_mode = c.mode;
    EXPECT_EQ(m.Run("QVXSTARTUPINFO"), c.expected);
  }
}

// The first value chooses the opening: 1 for mains, 0 for battery, 255 for unknown. Charge and
// remaining time are added only in the battery case, which is why 40 and 3600 leave no trace in
// the mains and unknown rows.
TEST(PowerMacro, BatteryCombinations) {
  // With this value there is no estimate, and the part about remaining time is left out. Zero is a
  // real estimate and is shown as 0.0.
  constexpr uint32_t kUnknownTime = 0xFFFFFFFFu;
  struct Case {
    std::optional<PowerStatus> power;
    std::string_view expected;
  };
  // A percentage of 255 means not known. Only then does the flag put the charge into words; with
  // 75 known, flag 1 does not add the full-charge text. Flag 128 replaces the opening with the
  // text for a missing battery, yet a known time still follows it.
  const Case kCases[] = {
      {std::nullopt, QVX_TEXT("состояние батарей неизвестно")},
      {PowerStatus{1, 1, 100, 3600}, QVX_TEXT("питание от сети")},
      {PowerStatus{1, 8, 40, 3600}, QVX_TEXT("питание от сети, зарядка батарей")},
      {PowerStatus{255, 8, 40, 3600}, QVX_TEXT("состояние батарей неизвестно, зарядка батарей")},
      {PowerStatus{255, 1, 40, 3600}, QVX_TEXT("состояние батарей неизвестно")},
      {PowerStatus{0, 128, 255, kUnknownTime},
       QVX_TEXT("питание от сети отключено, батарея отсутствует")},
      {PowerStatus{0, 128, 255, 90},
       QVX_TEXT("питание от сети отключено, батарея отсутствует, 90.0 с осталось")},
      {PowerStatus{0, 1, 75, 5400},
       QVX_TEXT("питание от батарей, 75% осталось, 5400.0 с осталось")},
      {PowerStatus{0, 255, 255, kUnknownTime}, QVX_TEXT("питание от батарей")},
      {PowerStatus{0, 1, 255, kUnknownTime}, QVX_TEXT("питание от батарей, полный заряд")},
      {PowerStatus{0, 2, 255, kUnknownTime}, QVX_TEXT("питание от батарей, малый заряд")},
      {PowerStatus{0, 4, 255, kUnknownTime}, QVX_TEXT("питание от батарей, очень малый заряд")},
      {PowerStatus{0, 8, 255, kUnknownTime}, QVX_TEXT("питание от батарей, зарядка батарей")},
      // Flags are compared whole: high and charging together is neither.
      {PowerStatus{0, 9, 255, kUnknownTime}, QVX_TEXT("питание от батарей")},
      {PowerStatus{0, 2, 0, 0}, QVX_TEXT("питание от батарей, 0% осталось, 0.0 с осталось")},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.power = c.power;
    EXPECT_EQ(m.Run("QVXBATT"), c.expected);
  }
  // The separator changes only the decimal mark in the seconds; the commas between the parts are
  // fixed text.
  EXPECT_EQ(sysinfo::BatteryText(PowerStatus{0, 1, 75, 5400}, ','),
            QVX_TEXT("питание от батарей, 75% осталось, 5400,0 с осталось"));
}

// Both blanks are written even when a part is empty, so "Windows 98" alone ends in two and an
// empty version is just two blanks.
TEST(SystemMacros, VersionPartsAreJoinedByOneBlankEach) {
  struct Case {
    sysinfo::WindowsVersion version;
    std::string_view expected;
  };
  const Case kCases[] = {
      {{"Windows XP", "Professional", "SP2"}, "Windows XP Professional SP2"},
      {{"Windows 98", "", ""}, "Windows 98  "},
      {{"Windows 7", "", "SP1"}, "Windows 7  SP1"},
      {{"", "", ""}, "  "},
  };
  for (const Case& c : kCases) {
    Machine m;
    m.system.version = c.version;
    EXPECT_EQ(m.Run("QVXWINVER"), c.expected);
  }
}

TEST(SystemMacros, BiosTextsComeThroughUnchanged) {
  Machine m;
  // The blanks on either side show that the text is not trimmed.
  m.system.bios.name = " 1.16.2 ";
  m.system.bios.copyright = "SeaBIOS";
  m.system.bios.info = "QEMU Standard PC";
  EXPECT_EQ(m.Run("QVXBIOSNAME"), " 1.16.2 ");
  EXPECT_EQ(m.Run("QVXBIOSCOPY"), "SeaBIOS");
  EXPECT_EQ(m.Run("QVXBIOSINFO"), "QEMU Standard PC");
  m.system.bios = {};
  EXPECT_EQ(m.Run("QVXBIOSNAME"), "");
  EXPECT_EQ(m.Run("QVXBIOSCOPY"), "");
  EXPECT_EQ(m.Run("QVXBIOSINFO"), "");
}

// Doubled letters pad to two digits and single ones do not: 5 March 2004 with M/d/yy is 3/5/04.
// Without a date the result is empty, whatever the picture.
TEST(SystemMacros, BiosDateTakesTheUsersShortDatePicture) {
  struct Case {
    std::optional<sysinfo::CivilDate> date;
    const char* picture;
    std::string_view expected;
  };
  const Case kCases[] = {
      {sysinfo::CivilDate{2004, 3, 15}, "dd.MM.yyyy", "15.03.2004"},
      {sysinfo::CivilDate{2004, 3, 5}, "M/d/yy", "3/5/04"},
      {sysinfo::CivilDate{2014, 4, 1}, "yyyy-MM-dd", "2014-04-01"},
      {std::nullopt, "dd.MM.yyyy", ""},
  };
  for (const Case& c : kCases) {
    MacroRunner runner;
    testing::FakeSystem system;
    runner.services.system = &system;
    runner.locale.short_date = c.picture;
    system.bios.date = c.date;
    EXPECT_EQ(runner.Run("QVXBIOSDATE").Text(), c.expected) << c.picture;
  }
}

}  // namespace
}  // namespace qvx
