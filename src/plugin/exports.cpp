// The exports: each hands its work to the part of the plug-in that does it and catches every
// failure at its edge, so that nothing unwinds into the host.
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

template <typename F>
int32_t HandOver(F make_text, char* buffer, int32_t length) {
  try {
    return HandOverText(make_text(), buffer, length, &platform::CanWrite);
  } catch (...) {
    return 0;
  }
}

}  // namespace

QVX_EXPORT void QVX_STDCALL TBP_Initialize() {
  try {
    PluginState& s = State();
    stats::Load(s.stats, *s.store, *s.clock);
  } catch (...) {
  }
}

QVX_EXPORT void QVX_STDCALL TBP_Finalize() {
  try {
    PluginState& s = State();
    stats::Save(s.stats, *s.store);
  } catch (...) {
  }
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
  try {
    Services services = State().MakeServices();
    stats::RunSetup(services);
  } catch (...) {
  }
  return 0;
}

QVX_EXPORT int32_t QVX_STDCALL TBP_GetSpamScore(intptr_t message, MessageDataCallback callback) {
  try {
    PluginState& s = State();
    stats::CountMessage(s.stats, message, callback);
  } catch (...) {
  }
  return -1;
}

QVX_EXPORT int32_t QVX_STDCALL TBP_FeedSpam(int32_t, int32_t, int32_t) { return 0; }

QVX_EXPORT int32_t QVX_STDCALL TBP_ExecMacro(const char* name, int32_t name_length,
                                             ITBPDataProvider* data, ITBPDataProvider* params) {
  try {
    Services services = State().MakeServices();
    return Dispatch(services, name, name_length, data, params);
  } catch (...) {
    return kNoMacro;
  }
}
