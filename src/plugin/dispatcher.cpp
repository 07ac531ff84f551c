// Dispatching one macro call, holding a reference on both host interfaces only while it runs.
#include "plugin/dispatcher.hpp"

#include <exception>
#include <new>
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

// One line naming the macro and the reason, never its parameters' text. Reporting must not
// change how the call ends, so a failure to report is dropped.
void ReportFailure(const Services& services, std::string_view macro, const std::string& reason) {
  if (services.report_failure == nullptr) return;
  try {
    std::string line = "quorvel: %";
    line.append(macro);
    line += " failed: ";
    line.append(reason);
    services.report_failure(line);
  } catch (...) {
  }
}

std::string ReasonOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const HostReadFailed& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    // The plug-in's own failures carry fixed texts ("result too large", "integer overflow").
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

int32_t Dispatch(Services& services, const char* name, int32_t name_length, ITBPDataProvider* data,
                 ITBPDataProvider* params) {
  if (data == nullptr || params == nullptr) return kNoMacro;
  HostReferences references(*data, *params);
  if (name_length < 1 || name == nullptr) return kNoMacro;
  const MacroRow* row = FindMacro(std::string_view(name, static_cast<size_t>(name_length)));
  if (row == nullptr) return kNoMacro;
  MacroCall call(*data, *params);
  std::string text;
  try {
    text = row->run(call, services);
  } catch (...) {
    ReportFailure(services, row->name, ReasonOf(std::current_exception()));
    throw;
  }
  if (text.size() > kMaxTextBytes) {
    ReportFailure(services, row->name, "result too large");
    return kNoMacro;
  }
  data->WriteItem(row->result_id, text.data(), static_cast<int32_t>(text.size()));
  return row->result_id;
}

}  // namespace qvx
