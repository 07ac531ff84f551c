// The registry store of the statistics record under HKEY_CURRENT_USER\QVX.
#include <windows.h>

#include "stats/store.hpp"

namespace qvx {
namespace stats {
namespace {

class RegistryStore : public Store {};

}  // namespace

std::unique_ptr<Store> MakeStore() { return std::make_unique<RegistryStore>(); }

}  // namespace stats
}  // namespace qvx
