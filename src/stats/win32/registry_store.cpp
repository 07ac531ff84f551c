// The registry store of the statistics record: text values under HKEY_CURRENT_USER\QVX. The key
// is opened with the rights each direction needs, so that a key the user may only read still
// loads.
#include <windows.h>

#include <string>

#include "contract/stats_store.hpp"

namespace qvx {
namespace stats {
namespace {

constexpr wchar_t kKeyName[] = L"QVX";
// A stored number is at most 20 characters; anything far longer is no number and reads as absent.
constexpr DWORD kMaxValueBytes = 256;

std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class Key {
 public:
  explicit Key(HKEY key) : key_(key) {}
  ~Key() { RegCloseKey(key_); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_;
};

std::optional<std::string> ReadText(HKEY key, std::string_view name) {
  const std::wstring wide_name = Wide(name);
  DWORD type = 0;
  wchar_t buffer[kMaxValueBytes / sizeof(wchar_t) + 1] = {};
  DWORD size = kMaxValueBytes;
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                       &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  size_t length = size / sizeof(wchar_t);
  while (length > 0 && buffer[length - 1] == L'\0') --length;
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    // Only ASCII can make up a number; any other character spoils it as a '?' would.
    text += buffer[i] < 0x80 ? static_cast<char>(buffer[i]) : '?';
  }
  return text;
}

class RegistryStore : public Store {
 public:
  std::optional<StoredTexts> Read(const std::vector<std::string_view>& names) override {
    HKEY raw = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, kKeyName, 0, KEY_QUERY_VALUE, &raw);
    if (opened == ERROR_FILE_NOT_FOUND) return StoredTexts{};
    if (opened != ERROR_SUCCESS) return std::nullopt;
    Key key(raw);
    StoredTexts texts;
    for (auto name : names) {
      if (auto text = ReadText(key.get(), name)) texts.emplace(std::string(name), *text);
    }
    return texts;
  }

  bool Write(const std::vector<NamedText>& values) override {
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKeyName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &raw, nullptr) != ERROR_SUCCESS)
      return false;
    Key key(raw);
    for (const auto& [name, text] : values) {
      const std::wstring wide_name = Wide(name);
      const std::wstring wide_text = Wide(text);
      const DWORD bytes = static_cast<DWORD>((wide_text.size() + 1) * sizeof(wchar_t));
      if (RegSetValueExW(key.get(), wide_name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(wide_text.c_str()), bytes) != ERROR_SUCCESS)
        return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Store> MakeStore() { return std::make_unique<RegistryStore>(); }

}  // namespace stats
}  // namespace qvx
