// The body of TBP_ExecMacro: find the macro by name, run it, hand its one text to the host.
#pragma once

#include <cstdint>

#include "contract/host_contract.hpp"
#include "contract/macro_table.hpp"

namespace qvx {

// Returns the result id the text went out under, or -2 when no macro ran. A failure inside the
// macro propagates after both host references were released and nothing was handed over.
int32_t Dispatch(Services& services, const char* name, int32_t name_length, ITBPDataProvider* data,
                 ITBPDataProvider* params);

}  // namespace qvx
