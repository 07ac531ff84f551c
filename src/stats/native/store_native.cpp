// The statistics store of the native build: the figures kept in memory for as long as the
// process runs, and no setup window to show.
#include "stats/lifecycle.hpp"
#include "contract/stats_store.hpp"

namespace qvx {
namespace stats {
namespace {

class MemoryStore final : public Store {
 public:
  std::optional<StoredTexts> Read(const std::vector<std::string_view>& names) override {
    StoredTexts out;
    for (auto name : names) {
      auto it = texts_.find(name);
      if (it != texts_.end()) out.emplace(it->first, it->second);
    }
    return out;
  }
  bool Write(const std::vector<NamedText>& values) override {
    for (const auto& v : values) texts_[std::string(v.first)] = v.second;
    return true;
  }

 private:
  StoredTexts texts_;
};

}  // namespace

std::unique_ptr<Store> MakeStore() { return std::make_unique<MemoryStore>(); }

void RunSetup(Services&) {}

}  // namespace stats
}  // namespace qvx
