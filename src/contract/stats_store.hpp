// Where the statistics record lives between runs of the host: a set of named texts, read all at
// once when the plug-in starts and written all at once when it ends.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvx {
namespace stats {

using StoredTexts = std::map<std::string, std::string, std::less<>>;
using NamedText = std::pair<std::string_view, std::string>;

class Store {
 public:
  virtual ~Store() = default;
  // The texts stored under `names`. A name that is absent, or whose value is not a text, is left
  // out; nothing stored at all gives an empty map. nullopt when the store exists but cannot be
  // read, so that the caller can keep what it has.
  virtual std::optional<StoredTexts> Read(const std::vector<std::string_view>& names) = 0;
  // Creates the store when it is missing and writes the values in the given order; false when
  // it cannot be created or a value cannot be written.
  virtual bool Write(const std::vector<NamedText>& values) = 0;
};

// The registry store under HKEY_CURRENT_USER\QVX (win32/); native tests use fakes.
std::unique_ptr<Store> MakeStore();

}  // namespace stats
}  // namespace qvx
