// The message macros on large inputs: quoting and links over message bodies read from the
// message being answered, header values and delivery time over header blocks of many
// "Received:" fields.
#include <string>

#include "bench/bench_support.hpp"
#include "contract/host_contract.hpp"

namespace {

using qvx::bench::RunMacro;

void Cite(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXCITE", {"", "[...]"},
           {{qvx::kBodyTextId, qvx::bench::RussianMailText(bytes)}}, bytes, {{2, 20}});
}
QVX_BENCH_SIZES("QVXCITE", Cite);

// This macro has no fallback on the message text, so the body comes as its parameter.
void KillCite(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXKILLCITE", {qvx::bench::RussianMailText(bytes)}, {}, bytes, {{1, 1}});
}
QVX_BENCH_SIZES("QVXKILLCITE", KillCite);

void GetLinks(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXGETLINKS", {}, {{qvx::kBodyTextId, qvx::bench::LatinMailText(bytes)}}, bytes);
}
QVX_BENCH_SIZES("QVXGETLINKS", GetLinks);

void GetHeader(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXGETHEADER", {"Subject"},
           {{qvx::kHeaderBlockId, qvx::bench::ReceivedHeaderBlock(bytes)}}, bytes);
}
QVX_BENCH_SIZES("QVXGETHEADER", GetHeader);

void DeliveryTime(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXDELIVERYTIME", {},
           {{qvx::kHeaderBlockId, qvx::bench::ReceivedHeaderBlock(bytes)}}, bytes);
}
QVX_BENCH_SIZES("QVXDELIVERYTIME", DeliveryTime);

}  // namespace
