// The setup dialog TQVXsetupf.
#include <windows.h>

#include "stats/lifecycle.hpp"

namespace qvx {
namespace stats {

void RunSetup(Services&) {}

}  // namespace stats
}  // namespace qvx
