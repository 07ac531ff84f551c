// The statistics in the registry as a host run leaves them: counted through the plug-in's
// exports, stored under HKEY_CURRENT_USER\QVX, read back with the registry API, loaded afresh.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "qvxhost/plugin.hpp"
#include "contract/stats_store.hpp"

namespace qvx {
namespace {

using host::Plugin;

// The full set of values a finished run must leave in the key; the first test checks that each is
// there as text.
const char* const kNames[] = {"stYear",      "stDay",        "stMonth",    "stHour",
                              "stMin",       "stSec",        "stMsec",     "stLetterCount",
                              "stTotalSize", "stHeaderSize", "stTextSize", "stAttSize"};

// Called at both ends of the tests, so that none sees another's values. An absent key is no error
// here.
void DeleteStatistics() { RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX"); }

// The value's text, "<absent>" or "<type N>" for a value that is no REG_SZ.
std::string Stored(const char* name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "QVX", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return "<no key>";
  char buffer[128] = {};
  // One byte less than the buffer, so its last byte stays zero and the text is terminated whatever
  // was stored. A value longer than 127 bytes makes the query fail and reads as "<absent>".
  DWORD size = sizeof buffer - 1, type = 0;
  const LONG r =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS) return "<absent>";
  if (type != REG_SZ) return "<type " + std::to_string(type) + ">";
  // The stored bytes end with the value's terminating zero.
  if (size == 0 || buffer[size - 1] != '\0') return "<not terminated>";
  return std::string(buffer);
}

// Creates the key when needed and leaves its other values alone. The size includes the terminating
// zero, which Stored insists on.
void Store(const char* name, const std::string& text) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "QVX", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

// Stores a value of the wrong type on purpose, to see how the plug-in and the store treat one that
// isn't text.
void StoreNumber(const char* name, DWORD value) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "QVX", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// The host's sizes by message handle: header, whole message, text, attachments.
std::map<intptr_t, std::map<int32_t, int32_t>> g_sizes;

int32_t __stdcall Sizes(intptr_t message, int32_t id, char* buffer, int32_t length) {
  if (buffer != nullptr || length != -1) return -1000000;  // asked the wrong way: spoil the sums
  // A message or id not in the table reads as 0, because the map's operator[] inserts it.
  return g_sizes[message][id];
}

std::unique_ptr<Plugin> LoadPlugin() {
  std::string error;
  auto plugin = Plugin::Load(L"quorvel.tbp", error);
  // Only an EXPECT, as ASSERT can't be used in a function that returns a value. The callers assert
  // the pointer again before using it.
  EXPECT_TRUE(plugin) << error;
  return plugin;
}

TEST(StatsRegistry, ARunCountsStoresAndTheNextRunLoadsIt) {
  DeleteStatistics();
  SYSTEMTIME before;
  GetLocalTime(&before);
  {
    auto plugin = LoadPlugin();
    ASSERT_TRUE(plugin);
    const auto& e = plugin->exports();
    e.Initialize();
    // Headers: 500 + 700 + 600 = 1800. Totals: 2000 + 2 * 1073741824 = 2147485648, just past what
    // a signed 32-bit number holds. The third message answers -1 for its text, which must add
    // nothing: 1400 + 300 = 1700.
    g_sizes = {
        {1, {{100000, 500}, {100005, 2000}, {100001, 1400}, {100002, 0}}},
        {2, {{100000, 700}, {100005, 1073741824}, {100001, 300}, {100002, 1073740000}}},
        {3, {{100000, 600}, {100005, 1073741824}, {100001, -1}, {100002, 1073740000}}},
    };
    // Each call counts one message; the score itself is -1 every time.
    for (int32_t message : {1, 2, 3}) EXPECT_EQ(e.GetSpamScore(message, &Sizes), -1);
    EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, "3");
    EXPECT_EQ(Stored("stLetterCount"), "<no key>");  // nothing is written before the end
    e.Finalize();
  }
  // Beyond 2 GiB the total keeps every byte.
  const std::map<std::string, std::string> kExpected = {
      {"stLetterCount", "3"}, {"stTotalSize", "2147485648"}, {"stHeaderSize", "1800"},
      {"stTextSize", "1700"}, {"stAttSize", "2147480000"},
  };
  for (const auto& [name, text] : kExpected) EXPECT_EQ(Stored(name.c_str()), text) << name;
  // The period started at the first load.
  const int year = std::stoi(Stored("stYear"));
  // The second choice covers a run that crosses New Year between reading the clock and loading.
  EXPECT_TRUE(year == before.wYear || year == before.wYear + 1) << year;
  // The markers Stored returns for a missing or malformed value all begin with '<'.
  for (const char* name : kNames) EXPECT_NE(Stored(name)[0], '<') << name;

  // The next run goes on from there.
  {
    auto plugin = LoadPlugin();
    ASSERT_TRUE(plugin);
    plugin->exports().Initialize();
    EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, "3");
    EXPECT_EQ(plugin->Exec("STATS", {"T", "B"}, {}).text, "2147485648");
    // 2147480000 bytes are about 2047.997 MiB, so the answer shows rounding to the nearest unit,
    // not cutting off.
    EXPECT_EQ(plugin->Exec("STATS", {"A", "M"}, {}).text, "2048M");
    g_sizes = {{4, {{100000, 200}, {100005, 1000}, {100001, 800}, {100002, 0}}}};
    plugin->exports().GetSpamScore(4, &Sizes);
    plugin->exports().Finalize();
  }
  EXPECT_EQ(Stored("stLetterCount"), "4");
  // 2147485648 from the first run plus 1000. The year stays as it was, since loading a valid start
  // date doesn't restart the period.
  EXPECT_EQ(Stored("stTotalSize"), "2147486648");
  EXPECT_EQ(Stored("stYear"), std::to_string(year));
  DeleteStatistics();
}

TEST(StatsRegistry, EditedValuesLoadAsTheirDefaults) {
  DeleteStatistics();
  Store("stYear", "2024");
  Store("stMonth", "13");  // no date: the period restarts at the load
  Store("stDay", "5");
  Store("stLetterCount", "abc");
  // A negative number is still a number and is loaded as it stands, unlike the "abc" above, which
  // becomes 0.
  Store("stTotalSize", "-5");
  // The largest signed 64-bit value, 2^63 - 1. In units of 2^30 it rounds to 2^33, the 8589934592G
  // expected below.
  Store("stHeaderSize", "9223372036854775807");
  StoreNumber("stTextSize", 77);  // not a text
  // 23 digits don't fit in 64 bits, so the value loads as 0.
  Store("stAttSize", "12345678901234567890123");
  SYSTEMTIME now;
  GetLocalTime(&now);
  auto plugin = LoadPlugin();
  ASSERT_TRUE(plugin);
  plugin->exports().Initialize();
  EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, "0");
  EXPECT_EQ(plugin->Exec("STATS", {"T", "B"}, {}).text, "-5");
  EXPECT_EQ(plugin->Exec("STATS", {"B", "B"}, {}).text, "0");
  EXPECT_EQ(plugin->Exec("STATS", {"A", "B"}, {}).text, "0");
  EXPECT_EQ(plugin->Exec("STATS", {"H", "G"}, {}).text, "8589934592G");
  // The start moment was replaced, so the time macros answer.
  EXPECT_TRUE(plugin->Exec("STATTIME", {}, {}).answered);
  EXPECT_TRUE(plugin->Exec("STATTIMES", {}, {}).answered);
  plugin->exports().Finalize();
  // The replaced start date is written back, so the month 13 gives way to the current one.
  EXPECT_EQ(Stored("stMonth"), std::to_string(now.wMonth));
  EXPECT_EQ(Stored("stLetterCount"), "0");
  // Also shows that the number was overwritten by a text; otherwise Stored would return a type
  // marker.
  EXPECT_EQ(Stored("stTextSize"), "0");
  EXPECT_EQ(Stored("stHeaderSize"), "9223372036854775807");
  DeleteStatistics();
}

// Sets the key's access list to one entry that lets everyone do `rights` and nothing else; with
// no rights at all, the list is taken away and every access is allowed again.
bool AllowOnly(DWORD rights) {
  HKEY key;
  // Asks only for the right to change the access list, so the key can be opened even while reading
  // it is denied.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"QVX", 0, WRITE_DAC, &key) != ERROR_SUCCESS) return false;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  // Room for the list's header and its single entry; a plain byte array wouldn't be guaranteed the
  // alignment an ACL needs.
  alignas(ACL) BYTE acl_bytes[256];
  ACL* acl = reinterpret_cast<ACL*>(acl_bytes);
  InitializeAcl(acl, sizeof acl_bytes, ACL_REVISION);
  AddAccessAllowedAce(acl, ACL_REVISION, rights, everyone);
  SECURITY_DESCRIPTOR sd;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  // A null list that is marked present allows everyone everything. An empty list would do the
  // opposite and deny all access. The descriptor only points at acl, which must therefore last
  // until the key's security is set.
  SetSecurityDescriptorDacl(&sd, TRUE, rights != 0 ? acl : nullptr, FALSE);
  const LONG r = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd);
  FreeSid(everyone);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

TEST(StatsRegistry, AFinalizeWithoutALoadKeepsWhatIsStored) {
  DeleteStatistics();
  Store("stLetterCount", "6");
  Store("stTotalSize", "6000");
  Store("stYear", "2025");
  {
    auto plugin = LoadPlugin();
    ASSERT_TRUE(plugin);
    // Initialize is deliberately left out, so there are no loaded totals. Finalize must then write
    // nothing: the counts keep their values, and stMonth, never stored, stays absent.
    plugin->exports().Finalize();
  }
  EXPECT_EQ(Stored("stLetterCount"), "6");
  EXPECT_EQ(Stored("stTotalSize"), "6000");
  EXPECT_EQ(Stored("stYear"), "2025");
  EXPECT_EQ(Stored("stMonth"), "<absent>");
  DeleteStatistics();
}

TEST(StatsRegistry, TotalsThatCannotBeReadAreNotReplaced) {
  DeleteStatistics();
  Store("stLetterCount", "6");
  Store("stTotalSize", "6000");
  // Reading is denied while writing stays possible, so a plug-in that did write its fresh totals
  // would succeed and be noticed. WRITE_DAC stays in the list for the later call that lifts the
  // restriction.
  ASSERT_TRUE(AllowOnly(KEY_SET_VALUE | KEY_CREATE_SUB_KEY | WRITE_DAC));
  HKEY probe;
  // Finds out whether the system enforces the list at all; the expectations below depend on it.
  const bool readable =
      RegOpenKeyExW(HKEY_CURRENT_USER, L"QVX", 0, KEY_QUERY_VALUE, &probe) == ERROR_SUCCESS;
  if (readable) RegCloseKey(probe);
  {
    auto plugin = LoadPlugin();
    ASSERT_TRUE(plugin);
    plugin->exports().Initialize();
    g_sizes = {{1, {{100000, 10}, {100005, 100}, {100001, 50}, {100002, 40}}}};
    plugin->exports().GetSpamScore(1, &Sizes);
    // The run counts on in memory.
    EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, readable ? "7" : "1");
    plugin->exports().Finalize();
  }
  // Access must be restored first, because Stored opens the key for reading and DeleteStatistics
  // has to remove it.
  ASSERT_TRUE(AllowOnly(0));
  EXPECT_EQ(Stored("stLetterCount"), readable ? "7" : "6");
  EXPECT_EQ(Stored("stTotalSize"), readable ? "6100" : "6000");
  DeleteStatistics();
  // Skips only at the end, after the checks for a readable key and the cleanup have run.
  if (readable) GTEST_SKIP() << "this system lets the key be read whatever its access list says";
}

TEST(StatsRegistry, TheStoreReadsOnlyTextsAndWritesInOrder) {
  DeleteStatistics();
  auto store = stats::MakeStore();
  // A missing key is a successful read with nothing in it, not a failure: the result is set but
  // empty.
  auto read = store->Read({"stYear", "stLetterCount"});
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->empty());
  // The key doesn't exist at this point, so the write has to create it.
  EXPECT_TRUE(store->Write({{"stYear", "2026"}, {"stLetterCount", "-5"}}));
  StoreNumber("stDay", 3);
  read = store->Read({"stYear", "stLetterCount", "stDay", "stMonth"});
  ASSERT_TRUE(read);
  // stDay holds a number and stMonth was never written, so both are left out. The store hands
  // texts on unjudged, "-5" included.
  EXPECT_EQ(*read, (stats::StoredTexts{{"stYear", "2026"}, {"stLetterCount", "-5"}}));
  EXPECT_EQ(Stored("stLetterCount"), "-5");
  DeleteStatistics();
}

}  // namespace
}  // namespace qvx
