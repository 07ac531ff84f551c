// The message macros on large inputs: quoting and links over message bodies read from the
// message being answered, header values and delivery time over header blocks of many
// "Received:" fields.
#include <string>

#include "bench/bench_support.hpp"
#include "plugin/host_contract.hpp"

namespace {

using qvx::bench::RunMacro;

// A header block of about `bytes` bytes: "Received:" fields folded over several lines, with
// the asked-for "Subject:" field at the very end.
std::string HeaderBlock(size_t bytes) {
  std::string block;
  block.reserve(bytes + 256);
  int hop = 0;
  while (block.size() < bytes) {
    block += "Received: from relay" + std::to_string(hop) + ".example.org (relay" +
             std::to_string(hop) + ".example.org [192.0.2." + std::to_string(hop % 250) +
             "])\r\n\tby mx" + std::to_string(hop) + ".example.net (Postfix) with ESMTPS id " +
             std::to_string(1000000 + hop) + "\r\n";
    for (int k = 0; k < 12; ++k)
      block += "\t(TLS: protocol TLSv1.3, cipher TLS_AES_256_GCM_SHA384, bits 256/256 part " +
               std::to_string(k) + ")\r\n";
    block += "\tfor <user@example.net>; Fri, 21 Nov 2003 09:" + std::to_string(10 + hop % 50) +
             ":06 +0300\r\n";
    ++hop;
  }
  block += "Subject: =?utf-8?B?0J/RgNC40LLQtdGC?=\r\n\tcontinued\r\n";
  return block;
}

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
  RunMacro(state, "QVXGETHEADER", {"Subject"}, {{qvx::kHeaderBlockId, HeaderBlock(bytes)}}, bytes);
}
QVX_BENCH_SIZES("QVXGETHEADER", GetHeader);

void DeliveryTime(benchmark::State& state, size_t bytes) {
  RunMacro(state, "QVXDELIVERYTIME", {}, {{qvx::kHeaderBlockId, HeaderBlock(bytes)}}, bytes);
}
QVX_BENCH_SIZES("QVXDELIVERYTIME", DeliveryTime);

}  // namespace
