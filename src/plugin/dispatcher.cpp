// Dispatching one macro call, holding a reference on both host interfaces only while it runs.
#include "plugin/dispatcher.hpp"

#include <string>

#include "plugin/registry.hpp"

namespace qvx {
namespace {

// Releases both host references however the call ends.
class HostReferences {
 public:
  HostReferences(ITBPDataProvider& data, ITBPDataProvider& params) : data_(data), params_(params) {
    data_.AddRef();
    params_.AddRef();
  }
  ~HostReferences() {
    data_.Release();
    params_.Release();
  }
  HostReferences(const HostReferences&) = delete;
  HostReferences& operator=(const HostReferences&) = delete;

 private:
  ITBPDataProvider& data_;
  ITBPDataProvider& params_;
};

}  // namespace

int32_t Dispatch(Services& services, const char* name, int32_t name_length, ITBPDataProvider* data,
                 ITBPDataProvider* params) {
  if (data == nullptr || params == nullptr) return kNoMacro;
  HostReferences references(*data, *params);
  if (name_length < 1 || name == nullptr) return kNoMacro;
  const MacroRow* row = FindMacro(std::string_view(name, static_cast<size_t>(name_length)));
  if (row == nullptr) return kNoMacro;
  MacroCall call(*data, *params);
  const std::string text = row->run(call, services);
  if (text.size() > kMaxTextBytes) return kNoMacro;
  data->WriteItem(row->result_id, text.data(), static_cast<int32_t>(text.size()));
  return row->result_id;
}

}  // namespace qvx
