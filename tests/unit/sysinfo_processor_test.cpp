// The processor macros over a fake machine, and the identification read out of the answers of
// the identification instruction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "common/checked.hpp"
#include "common/cp1251_text.hpp"
#include "fakes/fake_system.hpp"
#include "fakes/macro_runner.hpp"
#include "sysinfo/macros.hpp"
#include "sysinfo/processor_identity.hpp"

namespace qvx {
namespace {

using sysinfo::MakerKind;
using sysinfo::ProcessorIdentity;
using testing::FakeSystem;
using testing::MacroRunner;

// A text shorter than N is followed by NULs, while a text of N bytes or more fills the field and
// leaves no terminator. The cases for full-width names rely on that second outcome, and a longer
// text is cut without notice.
template <size_t N>
void Fill(std::array<char, N>& field, const std::string& text) {
  // The copy below writes only the text's own bytes, so without this step a short text could be
  // followed by whatever the array held before.
  field.fill('\0');
  std::memcpy(field.data(), text.data(), std::min(N, text.size()));
}

// Stepping, model and family are fixed here, which is why each expected long name below contains
// "Stepping 3, Model 8, Family 6". The maker text is left alone because the long name depends on
// the kind, not on that field.
ProcessorIdentity Cpu(MakerKind kind, const std::string& name, uint32_t features, bool mmx,
                      bool extended = false) {
  ProcessorIdentity cpu;
  cpu.kind = kind;
  Fill(cpu.name, name);
  cpu.features = features;
  cpu.mmx = mmx;
  cpu.extended = extended;
  cpu.stepping = 3;
  cpu.model = 8;
  cpu.family = 6;
  return cpu;
}

// The long-name cases switch these four bits on and off. A bit counts only together with the right
// maker, so most rows set bits that must leave no trace in the text.
constexpr uint32_t kBit9 = 1u << 9, kBit17 = 1u << 17, kBit24 = 1u << 24, kBit31 = 1u << 31;
constexpr uint32_t kAll = kBit9 | kBit17 | kBit24 | kBit31;

TEST(ProcessorMacros, LongNameSuffixesFollowTheMaker) {
  struct Case {
    ProcessorIdentity cpu;
    std::string_view expected;
  };
  // The first two Intel rows show bit 9 adding "APIC" and bit 17 adding "36-bit addr", while bits
  // 24 and 31 add nothing for that maker. AMD gets "3Dnow!" from bit 31 only when the extended
  // flag is set too: with all four bits but no extended flag, the K6 shows just "MMX". The last
  // row keeps the blanks around the name, so two blanks stand before the bracket.
  const Case kCases[] = {
      {Cpu(MakerKind::kIntel, "Pentium III", kBit9 | kBit17, true),
       "Pentium III (Stepping 3, Model 8, Family 6, MMX, APIC, 36-bit addr)"},
      {Cpu(MakerKind::kIntel, "P", kBit17, false),
       "P (Stepping 3, Model 8, Family 6, 36-bit addr)"},
      {Cpu(MakerKind::kIntel, "P", kBit24 | kBit31, true),
       "P (Stepping 3, Model 8, Family 6, MMX)"},
      {Cpu(MakerKind::kCyrix, "M2", kAll, true), "M2 (Stepping 3, Model 8, Family 6, MMX, EMMX)"},
      {Cpu(MakerKind::kAmd, "K6", kAll, true, false), "K6 (Stepping 3, Model 8, Family 6, MMX)"},
      {Cpu(MakerKind::kAmd, "K6", kBit31, true, true),
       "K6 (Stepping 3, Model 8, Family 6, MMX, 3Dnow!)"},
      {Cpu(MakerKind::kTransmeta, "Crusoe", kAll, false), "Crusoe (Stepping 3, Model 8, Family 6)"},
      {Cpu(MakerKind::kOther, "Unknown", kAll, true),
       "Unknown (Stepping 3, Model 8, Family 6, MMX)"},
      {Cpu(MakerKind::kIntel, "  Xeon ", 0, false), "  Xeon  (Stepping 3, Model 8, Family 6)"},
  };
  for (const Case& c : kCases) EXPECT_EQ(sysinfo::LongProcessorName(c.cpu), c.expected);
}

TEST(ProcessorMacros, NameFieldsEndAtTheirFirstNulOrTakeTheWholeField) {
  const std::string full48 = " Intel(R) Core(TM) i7 CPU  at 2.93GHz  padded.xy";
  // The first case needs a name that fills the field to its last byte. If the literal were edited
  // to 47 characters, Fill would leave a NUL at the end and the case without a terminator would no
  // longer be tested.
  ASSERT_EQ(full48.size(), 48u);
  struct Case {
    std::string name;  // the field's bytes, up to 48
    std::string maker;
    std::string cpuname, raw, vendor;
  };
  // Strings with an inner NUL are given an explicit length, since a plain literal would end at
  // that NUL: 12 bytes of name, the NUL and "junk" make 17. The maker "GenuineInt" is exactly ten
  // characters and fills its field. In the last row the trimmed name loses a tab, two control
  // bytes and a blank, while the raw text keeps them all.
  const Case kCases[] = {
      {full48, "GenuineInt", std::string(full48.substr(1)), full48, "GenuineInt"},
      {std::string("  AMD EPYC  \0junk", 17), std::string("AMD\0xx", 6), "AMD EPYC", "  AMD EPYC  ",
       "AMD"},
      {std::string("\t\x01 Name\x1f", 8), "", "Name", "\t\x01 Name\x1f", ""},
  };
  for (const Case& c : kCases) {
    MacroRunner runner;
    FakeSystem system;
    runner.services.system = &system;
    Fill(system.processor.name, c.name);
    Fill(system.processor.maker, c.maker);
    EXPECT_EQ(runner.Run("QVXCPUNAME").Text(), c.cpuname);
    // This macro gives the field's bytes up to the first NUL untrimmed, in contrast to QVXCPUNAME,
    // which drops blanks and control bytes at both ends but not inside.
    EXPECT_EQ(runner.Run("QVX_CPU").Text(), c.raw);
    EXPECT_EQ(runner.Run("QVXCPUVENDOR").Text(), c.vendor);
    // Only the start of the long name is compared, because the numbers after the bracket come from
    // the fake's own defaults. The two extra characters are the blank and the bracket, and they
    // prove that nothing of the name was trimmed.
    EXPECT_EQ(runner.Run("QVXCPUNAMEL").Text().substr(0, c.raw.size() + 2), c.raw + " (");
  }
}

TEST(ProcessorMacros, SpeedRoundsHalvesToEven) {
  struct Case {
    double megahertz;
    std::string_view expected;
  };
  // A tie goes to the even neighbour, so 2394.5 falls to 2394 and 2395.5 rises to 2396. The value
  // 3.0e12 does not fit in 32 bits and would be lost in a narrower conversion.
  const Case kCases[] = {
      {2394.5, "2394"}, {2395.5, "2396"}, {2394.49, "2394"}, {0.4, "0"}, {3.0e12, "3000000000000"}};
  for (const Case& c : kCases) {
    MacroRunner runner;
    FakeSystem system;
    runner.services.system = &system;
    system.megahertz = c.megahertz;
    EXPECT_EQ(runner.Run("QVXCPUSPEED").Text(), c.expected) << c.megahertz;
    EXPECT_EQ(system.measurements, 1);
  }
}

TEST(ProcessorMacros, SpeedBeyondAnyIntegerFailsInsteadOfWrapping) {
  // NaN has no integer value and 1e300 lies far outside the 64-bit range on either side.
  // Converting such a double to an integer is undefined in C++, so the range has to be tested
  // before the conversion.
  for (double m : {std::nan(""), 1e300, -1e300}) {
    MacroRunner runner;
    FakeSystem system;
    runner.services.system = &system;
    system.megahertz = m;
    EXPECT_THROW(runner.Run("QVXCPUSPEED"), ArithmeticError) << m;
  }
}

TEST(ProcessorMacros, TicksChooseTheirUnitBeforeRounding) {
  struct Case {
    uint64_t uptime_ms;
    double megahertz;
    char separator;
    std::string_view expected;
  };
  // Cycles are milliseconds times megahertz times 1000: one hour at 2394 MHz gives 8.6184e12,
  // shown as 8618.40 thousand millions. From 1e14 cycles on the larger unit is used. At 99999996
  // ms and 1000 MHz the count is 9.9999996e13, just below that limit, so the smaller unit stays
  // even though rounding lifts 99999.996 to 100000.00. In the last row, a 32-bit uptime would have
  // wrapped to 889032704 ms and shown 889.03 instead of 5184.00.
  const Case kCases[] = {
      {3600000, 2394, '.', QVX_TEXT("8618.40 млрд")},
      {172800000, 2394, '.', QVX_TEXT("413.68 трлн")},
      {172800000, 2394, ',', QVX_TEXT("413,68 трлн")},
      {100000000, 1000, '.', QVX_TEXT("100.00 трлн")},
      {99999996, 1000, '.', QVX_TEXT("100000.00 млрд")},
      {0, 2394, '.', QVX_TEXT("0.00 млрд")},
      // Past 49.7 days the uptime keeps counting instead of starting again from zero.
      {5184000000ull, 1000, '.', QVX_TEXT("5184.00 трлн")},
  };
  for (const Case& c : kCases) {
    // The function is checked directly first, then through the macro with the same inputs, so a
    // failure in the second check alone points to how the macro gathers uptime, speed or
    // separator.
    EXPECT_EQ(sysinfo::CycleCountText(c.uptime_ms, c.megahertz, c.separator), c.expected);
    MacroRunner runner;
    FakeSystem system;
    runner.services.system = &system;
    runner.locale.decimal_separator = c.separator;
    system.uptime_ms = c.uptime_ms;
    system.megahertz = c.megahertz;
    EXPECT_EQ(runner.Run("QVXCPUTICKS").Text(), c.expected);
    EXPECT_EQ(system.uptime_reads_before_measuring, 1) << "the uptime is read first";
    EXPECT_EQ(system.measurements, 1);
  }
}

// A processor as its identification instruction answers, function by function.
struct FakeCpuid {
  std::map<uint32_t, sysinfo::CpuidRegisters> answers;
  sysinfo::CpuidRegisters operator()(uint32_t f) const {
    auto it = answers.find(f);
    // A function that a case does not list answers four zeros, so each case sets only the answers
    // that matter to it. The lookup uses find because the operator is const and indexing the map
    // would insert an entry.
    return it == answers.end() ? sysinfo::CpuidRegisters{0, 0, 0, 0} : it->second;
  }
};

// The first character ends up in the lowest byte, as the instruction packs text into a register:
// "Genu" becomes 0x756E6547. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended over the others. Four readable bytes are required.
uint32_t Chars(const char* four) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(four[i]);
  return v;
}

// The registers stand in the order EAX, EBX, ECX, EDX, but the vendor text runs through EBX, EDX,
// ECX. That is why the last four characters come third here: "Genu", "ntel", "ineI".
sysinfo::CpuidRegisters Vendor(const char* twelve, uint32_t max) {
  return {max, Chars(twelve), Chars(twelve + 8), Chars(twelve + 4)};
}

// The text must have at least 48 bytes, as three functions take 16 bytes each without a check. The
// answer of function 0x80000000 is not set here; a case must raise that maximum itself for the
// brand to be reachable.
void Brand(FakeCpuid& cpu, const std::string& text48) {
  for (uint32_t i = 0; i < 3; ++i) {
    const char* p = text48.data() + 16 * i;
    cpu.answers[0x80000002u + i] = {Chars(p), Chars(p + 4), Chars(p + 8), Chars(p + 12)};
  }
}

// The length is bounded by the field's size, because a full field has no NUL and strlen would read
// past its end.
std::string Field(const std::array<char, 48>& a) {
  return std::string(a.data(), strnlen(a.data(), 48));
}
std::string Field(const std::array<char, 10>& a) {
  return std::string(a.data(), strnlen(a.data(), 10));
}

TEST(ProcessorIdentity, ReadsVendorSignatureFeaturesAndBrand) {
  // The visible part is 27 characters, and the 21 NULs bring it to the 48 that Brand reads.
  const std::string brand = std::string("Intel(R) Pentium(R) III CPU") + std::string(21, '\0');
  // Without a NUL this fills the name field completely, and the changed letter case in the middle
  // block exposes a block read twice or in the wrong order.
  const std::string full = "0123456789abcdef0123456789ABCDEF0123456789abcdef";
  struct Case {
    const char* label;
    FakeCpuid cpuid;
    MakerKind kind;
    std::string maker, name;
    int family, model, stepping;
    bool mmx, extended;
    uint32_t features;
  };
  std::vector<Case> cases;
  {
    Case c{"intel", {},    MakerKind::kIntel, "Intel", "Intel(R) Pentium(R) III CPU", 6, 8, 3,
           true,    false, (1u << 23) | kBit9};
    c.cpuid.answers[0] = Vendor("GenuineIntel", 2);
    // The signature 0x683 reads digit by digit from the right: stepping 3, model 8, family 6. Bit
    // 23 of the features is the one that sets the MMX flag.
    c.cpuid.answers[1] = {0x00000683, 0, 0, (1u << 23) | kBit9};
    c.cpuid.answers[0x80000000u] = {0x80000004u, 0, 0, 0};
    // This answer must be ignored for Intel. If it were used, the family would become 15 and bit
    // 31 would appear in the features.
    c.cpuid.answers[0x80000001u] = {0xF00, 0, 0, kBit31};
    Brand(c.cpuid, brand);
    cases.push_back(c);
  }
  {
    // AMD with extended identification: signature and features from the extended function.
    Case c{"amd extended", {},   MakerKind::kAmd,    "AMD", full, 6, 2, 1,
           true,           true, kBit31 | (1u << 23)};
    c.cpuid.answers[0] = Vendor("AuthenticAMD", 1);
    // These values differ from the extended ones on purpose: reading this function would give
    // family 5, model 4, stepping 3 instead of the expected 6, 2, 1.
    c.cpuid.answers[1] = {0x00000543, 0, 0, 0};
    c.cpuid.answers[0x80000000u] = {0x80000008u, 0, 0, 0};
    c.cpuid.answers[0x80000001u] = {0x00000621, 0, 0, kBit31 | (1u << 23)};
    Brand(c.cpuid, full);
    cases.push_back(c);
  }
  {
    // No extended functions at all: no brand string, a name made from what is known.
    Case c{"amd plain", {},    MakerKind::kAmd, "AMD", "AMD Family 5 Model 4", 5, 4,
           3,           false, false,           kBit31};
    c.cpuid.answers[0] = Vendor("AuthenticAMD", 1);
    c.cpuid.answers[1] = {0x00000543, 0, 0, kBit31};
    // A maximum below 0x80000000 means that the processor has no extended functions, so the
    // extended flag stays false and signature and features come from function 1.
    c.cpuid.answers[0x80000000u] = {0x00000001u, 0, 0, 0};
    cases.push_back(c);
  }
  {
    Case c{"unknown maker", {},      MakerKind::kOther, "Unknown", "Unknown", 6, 0, 0, true,
           false,           1u << 23};
    c.cpuid.answers[0] = Vendor("HygonGenuine", 1);
    c.cpuid.answers[1] = {0x00000600, 0, 0, 1u << 23};
    c.cpuid.answers[0x80000000u] = {0x80000004u, 0, 0, 0};
    // A full brand string is on offer, yet the name stays "Unknown": for an unrecognized maker the
    // brand is not used.
    Brand(c.cpuid, full);
    cases.push_back(c);
  }
  {
    // A maximum of 0 leaves the signature unread.
    Case c{"cyrix", {}, MakerKind::kCyrix, "Cyrix", "Cyrix Family 0 Model 0", 0, 0, 0, false,
           false,   0};
    c.cpuid.answers[0] = Vendor("CyrixInstead", 0);
    // Every number expected is zero, so this answer would show at once if function 1 were read
    // despite the maximum of 0.
    c.cpuid.answers[1] = {0x00000543, 0, 0, kAll};
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    const ProcessorIdentity cpu = sysinfo::IdentifyProcessor(c.cpuid);
    EXPECT_EQ(cpu.kind, c.kind) << c.label;
    EXPECT_EQ(Field(cpu.maker), c.maker) << c.label;
    EXPECT_EQ(Field(cpu.name), c.name) << c.label;
    EXPECT_EQ(cpu.family, c.family) << c.label;
    EXPECT_EQ(cpu.model, c.model) << c.label;
    EXPECT_EQ(cpu.stepping, c.stepping) << c.label;
    EXPECT_EQ(cpu.mmx, c.mmx) << c.label;
    EXPECT_EQ(cpu.extended, c.extended) << c.label;
    EXPECT_EQ(cpu.features, c.features) << c.label;
  }
}

}  // namespace
}  // namespace qvx
