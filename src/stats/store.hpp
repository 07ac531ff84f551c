// Where the statistics record lives between runs of the host.
#pragma once

#include <memory>

namespace qvx {
namespace stats {

class Store {
 public:
  virtual ~Store() = default;
};

// The registry store under HKEY_CURRENT_USER\QVX (win32/); native tests use fakes.
std::unique_ptr<Store> MakeStore();

}  // namespace stats
}  // namespace qvx
