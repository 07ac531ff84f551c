// Reading the processor's vendor, signature, features and brand string out of its
// identification answers.
#include "sysinfo/processor_identity.hpp"

#include <cstring>
#include <string_view>

namespace qvx {
namespace sysinfo {
namespace {

// Decodes CPUID answers, fetched through a query the caller supplies, into one processor record.
// The vendor text comes first because the maker it selects decides whether extended answers
// replace the basic ones; the signature then gives family and model, which the fallback name
// needs. Texts go into fixed arrays, zero-filled first and cut at N characters; one of N or more
// leaves no closing NUL.
template <size_t N>
void Put(std::array<char, N>& field, std::string_view text) {
  field.fill('\0');
  std::memcpy(field.data(), text.data(), std::min(N, text.size()));
}

// Lowest byte first, as CPUID packs its text: 0x756E6547 becomes "Genu".
void PutRegister(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

struct Maker {
  const char* vendor;
  MakerKind kind;
  const char* name;
};

constexpr Maker kMakers[] = {
    {"GenuineIntel", MakerKind::kIntel, "Intel"},
    {"CyrixInstead", MakerKind::kCyrix, "Cyrix"},
    {"AuthenticAMD", MakerKind::kAmd, "AMD"},
    {"GenuineTMx86", MakerKind::kTransmeta, "Transmeta"},
};

constexpr char kUnknown[] = "Unknown";

}  // namespace

ProcessorIdentity IdentifyProcessor(const CpuidQuery& cpuid) {
  ProcessorIdentity cpu;
  const CpuidRegisters leaf0 = cpuid(0);
  char vendor[12];
  // The vendor text runs through EBX, EDX, ECX, hence the indices 1, 3, 2.
  PutRegister(vendor, leaf0[1]);
  PutRegister(vendor + 4, leaf0[3]);
  PutRegister(vendor + 8, leaf0[2]);
  const std::string_view vendor_text(vendor, sizeof vendor);

  Put(cpu.maker, kUnknown);
  for (const Maker& m : kMakers) {
    if (vendor_text == m.vendor) {
      cpu.kind = m.kind;
      Put(cpu.maker, m.name);
    }
  }

  uint32_t signature = 0;
  // Without leaf 1 the signature stays 0 unless an extended answer supplies one.
  if (leaf0[0] >= 1) {
    const CpuidRegisters leaf1 = cpuid(1);
    signature = leaf1[0];
    cpu.features = leaf1[3];
  }
  const uint32_t extended_max = cpuid(0x80000000u)[0];
  // A processor without extended leaves may return any number here, so the answer counts only
  // inside this range.
  const bool has_extended = extended_max >= 0x80000001u && extended_max < 0x8000FFFFu;
  if (has_extended && (cpu.kind == MakerKind::kAmd || cpu.kind == MakerKind::kCyrix)) {
    const CpuidRegisters ext1 = cpuid(0x80000001u);
    cpu.extended = true;
    signature = ext1[0];
    cpu.features = ext1[3];
  }
  // Four bits each: 0x0F29 gives stepping 9, model 2, family 15.
  cpu.stepping = static_cast<uint8_t>(signature & 0xFu);
  cpu.model = static_cast<uint8_t>((signature >> 4) & 0xFu);
  cpu.family = static_cast<uint8_t>((signature >> 8) & 0xFu);
  cpu.mmx = (cpu.features >> 23) & 1u;

  if (cpu.kind == MakerKind::kOther) {
    Put(cpu.name, kUnknown);
  } else if (has_extended && extended_max >= 0x80000004u) {
    // Three leaves of 16 bytes fill 48 bytes, so the name array must hold at least that many.
    for (uint32_t i = 0; i < 3; ++i) {
      const CpuidRegisters part = cpuid(0x80000002u + i);
      for (int r = 0; r < 4; ++r) PutRegister(cpu.name.data() + 16 * i + 4 * r, part[r]);
    }
  } else {
    // Reads the maker up to its NUL, so maker names must stay shorter than their array.
    Put(cpu.name, std::string(cpu.maker.data()) + " Family " + std::to_string(cpu.family) +
                      " Model " + std::to_string(cpu.model));
  }
  return cpu;
}

}  // namespace sysinfo
}  // namespace qvx
