// The exports: each hands its work to the part of the plug-in that does it, inside the one guard
// at the edge, so that nothing unwinds into the host.
#include "plugin/exports.hpp"

#include "plugin/dispatcher.hpp"
#include "contract/hand_over.hpp"
#include "contract/identity.hpp"
#include "plugin/info_document.hpp"
#include "contract/macro_list.hpp"
#include "plugin/platform.hpp"
#include "plugin/plugin_state.hpp"
#include "stats/lifecycle.hpp"

using namespace qvx;

namespace {

// The one edge between the host and the plug-in: every export's work runs inside it, and any
// failure ends as that export's answer for "nothing done", so that nothing unwinds into the host.
template <typename Result, typename Work>
Result Guarded(Result on_failure, Work work) noexcept {
  try {
    return work();
  } catch (...) {
    return on_failure;
  }
}

template <typename Work>
void Guarded(Work work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

template <typename F>
int32_t HandOver(F make_text, char* buffer, int32_t length) {
  return Guarded(int32_t{0},
                 [&] { return HandOverText(make_text(), buffer, length, &platform::CanWrite); });
}

}  // namespace

QVX_EXPORT void QVX_STDCALL TBP_Initialize() {
  Guarded([] {
    PluginState& s = State();
    stats::Load(s.stats, *s.store, *s.clock);
  });
}

QVX_EXPORT void QVX_STDCALL TBP_Finalize() {
  Guarded([] {
    PluginState& s = State();
    stats::Save(s.stats, *s.store);
  });
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetName(char* buffer, int32_t length) {
  return HandOver([] { return std::string(kDisplayName); }, buffer, length);
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetVersion(char* buffer, int32_t length) {
  return HandOver([] { return VersionText(State().version); }, buffer, length);
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetInfo(char* buffer, int32_t length) {
  return HandOver([] { return InfoDocument(State().version); }, buffer, length);
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetMacroList(char* buffer, int32_t length) {
  return HandOver([]() -> const std::string& { return MacroListText(); }, buffer, length);
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetStatus() { return 0; }
QVX_EXPORT int32_t QVX_STDCALL TBP_NeedConfig() { return 1; }
QVX_EXPORT int32_t QVX_STDCALL TBP_NeedCOM() { return 0; }

QVX_EXPORT int32_t QVX_STDCALL TBP_Setup() {
  Guarded([] {
    Services services = State().MakeServices();
    stats::RunSetup(services);
  });
  return 0;
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetSpamScore(intptr_t message, MessageDataCallback callback) {
  Guarded([&] {
    PluginState& s = State();
    stats::CountMessage(s.stats, message, callback);
  });
  return -1;
}

QVX_EXPORT int32_t QVX_STDCALL TBP_FeedSpam(int32_t, int32_t, int32_t) { return 0; }

QVX_EXPORT int32_t QVX_STDCALL TBP_ExecMacro(const char* name, int32_t name_length,
                                             ITBPDataProvider* data, ITBPDataProvider* params) {
  return Guarded(kNoMacro, [&] {
    Services services = State().MakeServices();
    return Dispatch(services, name, name_length, data, params);
  });
}
