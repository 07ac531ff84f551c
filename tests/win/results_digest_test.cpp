// The built DLL's text and message macros on generated texts, each result held against the
// digest of what the plug-in gave before its fast paths: the sixteen-byte searches, the one-pass
// replacement, the work in the parameter's own buffer. Texts of mail, of rough bytes (lone CRs
// and LFs, NULs, every code page byte) and long enough for the wide loops and their ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/mail_text.hpp"
#include "common/cp1251_text.hpp"
#include "plugin/registry.hpp"
#include "qvxhost/plugin.hpp"

namespace qvx {
namespace {

// Each byte is xored in before the multiply, and the product wraps modulo 2^64, which unsigned
// arithmetic defines. An empty string skips the loop and gives the start value itself,
// 1469598103934665603, which is 0x14650fb0739d0383 in hex; a row with that number in Expected()
// therefore records an empty result. Changing either constant or the order of the two operations
// invalidates the whole table.
uint64_t Digest(const std::string& bytes) {
  uint64_t h = 1469598103934665603u;
  // The loop variable is unsigned char on purpose: with a signed char a byte such as 0xE0 would be
  // sign-extended and flip the upper 56 bits of h as well. NULs are hashed like other bytes, since
  // the loop goes by the string's length.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211u;
  return h;
}

// Bytes of every kind, line breaks and NULs among them, the NULs rare enough that most of a
// text comes before the first.
std::string RoughText(size_t bytes, uint32_t seed) {
  // The standard fixes the output sequence of mt19937 for a given seed, so the same size and seed
  // give the same text with any library. The standard distributions carry no such promise, which
  // is a reason to keep the plain remainders below.
  std::mt19937 rng(seed);
  std::string text(bytes, ' ');
  for (char& c : text) {
    // One draw chooses the kind of byte: 0 to 7 gives CR, 8 to 15 LF, 16 to 29 a space, and the
    // other 70 values in a hundred an arbitrary byte.
    const uint32_t r = rng() % 100;
    // The last branch makes a second draw, the others do not, so moving a threshold shifts the
    // random sequence for all bytes after it and changes the text. 1 + rng() % 255 lies in 1 to
    // 255, so the loop itself writes no NUL; it may still hit CR, LF or space by chance, and CR
    // and LF may fall side by side as a pair.
    c = r < 8 ? '\r' : r < 16 ? '\n' : r < 30 ? ' ' : static_cast<char>(1 + rng() % 255);
  }
  // Places the text's one NUL about an eighth before the end: index 32 of 37 bytes, 874 of 1000,
  // 61249 of 70000. Bytes follow it at these sizes, so code that stops at a NUL and code that goes
  // by length see different texts. The test for zero is needed because 0 - 0 - 1 wraps to the
  // largest size_t and would index far outside the empty string.
  if (bytes > 0) text[bytes - bytes / 8 - 1] = '\0';
  return text;
}

// The workloads: every row whose example is fixed has at least one (a row added later gets its
// case at the end, so that the calls before it, and the random macros' results, stay as they
// were).
struct Case {
  // Goes to Exec unchanged and also opens the key in Expected(), so renaming a case means renaming
  // its rows. Several cases may share a name; their index tells them apart.
  const char* name;
  // Appended in this order after the text. When the text travels in the message instead, these are
  // the first parameters: QVXCITE then gets "", "[...]" and "20" as its whole list.
  std::vector<std::string> more;  // the parameters after the text
  bool body = false;              // the text is the message's body, not the first parameter
};

// A case's position is part of its key: the second entry is QVXREPLACE/1. Inserting or removing
// one in the middle renumbers those after it, and their rows are no longer found. A case needs
// twelve rows, three texts at four sizes. Note that the last case at one size still runs before
// case 0 at the next size, so a new case at the end does come before later calls.
std::vector<Case> Cases() {
  // The QVXREPLACE pairs differ in how the two lengths compare: "a" and "bb" is one byte against
  // two, a space and "" one against none, "ab" and "b" two against one with the second string
  // contained in the first. Keep this spread when changing them, since replacement that grows,
  // shrinks or deletes places different demands on a buffer.
  return {
      {"QVXREPLACE", {std::string(QVX_TEXT("письмо")), std::string(QVX_TEXT("сообщение"))}},
      {"QVXREPLACE", {"a", "bb"}},
      {"QVXREPLACE", {" ", ""}},
      {"QVXREPLACE", {"ab", "b"}},
      {"QVXREPLACE", {"\r\n", "\n"}},
      {"QVXREPLACECHAR", {" ", "  "}},
      {"QVXREPLACECHAR", {"e", "0123456789"}},
      {"QVXCUTON", {"\r\n-- \r\n"}},
      {"QVXCUTON", {"the"}},
      {"QVXPS", {"> ", " <"}},
      {"QVXREVERSE", {}},
      {"QVXRCASE", {}},
      {"QVXMKPLAIN", {}},
      {"QVXTRANSLIT", {}},
      {"QVXTRANSLIT2", {}},
      {"QVXIZVRAT", {"50"}},
      {"QVXFILL", {".", "80", "| ", " |", "1", "1", "0", ""}},
      {"QVXFILL", {"*", "30", "", "", "0", "2", "2", "e"}},
      {"QVXXOR", {"32"}},
      {"QVXMKLINK", {}},
      {"QVXCITE", {"", "[...]", "20"}, true},
      {"QVXKILLCITE", {"1"}},
      {"QVXGETLINKS", {}, true},
      {"QVXSTRINGS", {"", "two"}},
      {"QVXCUTHERE", {}},
  };
}

// Recorded from the plug-in before the fast paths, in the order the test makes the calls (the
// random macros' results depend on it): "NAME/case SIZE TEXT" and the result's digest.
const std::map<std::string, uint64_t>& Expected() {
  // Holds 300 rows: 25 cases, three texts, four sizes. The map sorts by key, so the order of the
  // rows does not matter to the lookup; those of cases 23 and 24 stand together at the end
  // although the test reaches them within each size. If a key appears twice, the map keeps one
  // entry and drops the other without a word. Equal digests in different rows point to equal
  // results: QVXCUTHERE has one digest in all its twelve rows, so its result does not vary with
  // these texts.
  static const std::map<std::string, uint64_t> kExpected = {
      {"QVXREPLACE/0 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACE/0 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACE/0 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/1 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACE/1 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACE/1 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/2 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACE/2 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACE/2 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/3 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACE/3 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACE/3 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/4 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACE/4 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACE/4 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/5 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/5 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/5 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/6 0 Russian", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/6 0 Latin", 0x14650fb0739d0383u},
      {"QVXREPLACECHAR/6 0 rough", 0x14650fb0739d0383u},
      {"QVXCUTON/7 0 Russian", 0x14650fb0739d0383u},
      {"QVXCUTON/7 0 Latin", 0x14650fb0739d0383u},
      {"QVXCUTON/7 0 rough", 0x14650fb0739d0383u},
      {"QVXCUTON/8 0 Russian", 0x14650fb0739d0383u},
      {"QVXCUTON/8 0 Latin", 0x14650fb0739d0383u},
      {"QVXCUTON/8 0 rough", 0x14650fb0739d0383u},
      {"QVXPS/9 0 Russian", 0x14650fb0739d0383u},
      {"QVXPS/9 0 Latin", 0x14650fb0739d0383u},
      {"QVXPS/9 0 rough", 0x14650fb0739d0383u},
      {"QVXREVERSE/10 0 Russian", 0x14650fb0739d0383u},
      {"QVXREVERSE/10 0 Latin", 0x14650fb0739d0383u},
      {"QVXREVERSE/10 0 rough", 0x14650fb0739d0383u},
      {"QVXRCASE/11 0 Russian", 0x14650fb0739d0383u},
      {"QVXRCASE/11 0 Latin", 0x14650fb0739d0383u},
      {"QVXRCASE/11 0 rough", 0x14650fb0739d0383u},
      {"QVXMKPLAIN/12 0 Russian", 0x14650fb0739d0383u},
      {"QVXMKPLAIN/12 0 Latin", 0x14650fb0739d0383u},
      {"QVXMKPLAIN/12 0 rough", 0x14650fb0739d0383u},
      {"QVXTRANSLIT/13 0 Russian", 0x14650fb0739d0383u},
      {"QVXTRANSLIT/13 0 Latin", 0x14650fb0739d0383u},
      {"QVXTRANSLIT/13 0 rough", 0x14650fb0739d0383u},
      {"QVXTRANSLIT2/14 0 Russian", 0x14650fb0739d0383u},
      {"QVXTRANSLIT2/14 0 Latin", 0x14650fb0739d0383u},
      {"QVXTRANSLIT2/14 0 rough", 0x14650fb0739d0383u},
      {"QVXIZVRAT/15 0 Russian", 0x14650fb0739d0383u},
      {"QVXIZVRAT/15 0 Latin", 0x14650fb0739d0383u},
      {"QVXIZVRAT/15 0 rough", 0x14650fb0739d0383u},
      {"QVXFILL/16 0 Russian", 0x5ffdebfe987a8027u},
      {"QVXFILL/16 0 Latin", 0x5ffdebfe987a8027u},
      {"QVXFILL/16 0 rough", 0x5ffdebfe987a8027u},
      {"QVXFILL/17 0 Russian", 0x745fd3a5ed62d743u},
      {"QVXFILL/17 0 Latin", 0x745fd3a5ed62d743u},
      {"QVXFILL/17 0 rough", 0x745fd3a5ed62d743u},
      {"QVXXOR/18 0 Russian", 0x14650fb0739d0383u},
      {"QVXXOR/18 0 Latin", 0x14650fb0739d0383u},
      {"QVXXOR/18 0 rough", 0x14650fb0739d0383u},
      {"QVXMKLINK/19 0 Russian", 0x14650fb0739d0383u},
      {"QVXMKLINK/19 0 Latin", 0x14650fb0739d0383u},
      {"QVXMKLINK/19 0 rough", 0x14650fb0739d0383u},
      {"QVXCITE/20 0 Russian", 0x14650fb0739d0383u},
      {"QVXCITE/20 0 Latin", 0x14650fb0739d0383u},
      {"QVXCITE/20 0 rough", 0x14650fb0739d0383u},
      {"QVXKILLCITE/21 0 Russian", 0x14650fb0739d0383u},
      {"QVXKILLCITE/21 0 Latin", 0x14650fb0739d0383u},
      {"QVXKILLCITE/21 0 rough", 0x14650fb0739d0383u},
      {"QVXGETLINKS/22 0 Russian", 0x14650fb0739d0383u},
      {"QVXGETLINKS/22 0 Latin", 0x14650fb0739d0383u},
      {"QVXGETLINKS/22 0 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/0 37 Russian", 0x6f370f768a521b91u},
      {"QVXREPLACE/0 37 Latin", 0x7c075524638a1d47u},
      {"QVXREPLACE/0 37 rough", 0xe708be4eedde28dfu},
      {"QVXREPLACE/1 37 Russian", 0x9135fae27b3dd61au},
      {"QVXREPLACE/1 37 Latin", 0x3286e2ff65f6d338u},
      {"QVXREPLACE/1 37 rough", 0xe708be4eedde28dfu},
      {"QVXREPLACE/2 37 Russian", 0xd86ddffd825f471bu},
      {"QVXREPLACE/2 37 Latin", 0x06a15bab5dd2bf1bu},
      {"QVXREPLACE/2 37 rough", 0xd586592831874b1fu},
      {"QVXREPLACE/3 37 Russian", 0x76adc99ccfa9e99fu},
      {"QVXREPLACE/3 37 Latin", 0x7c075524638a1d47u},
      {"QVXREPLACE/3 37 rough", 0xe708be4eedde28dfu},
      {"QVXREPLACE/4 37 Russian", 0x76adc99ccfa9e99fu},
      {"QVXREPLACE/4 37 Latin", 0x7c075524638a1d47u},
      {"QVXREPLACE/4 37 rough", 0xe708be4eedde28dfu},
      {"QVXREPLACECHAR/5 37 Russian", 0xce71e8a2167464abu},
      {"QVXREPLACECHAR/5 37 Latin", 0xf3edf8af90c1c84bu},
      {"QVXREPLACECHAR/5 37 rough", 0xb7d633144016e1afu},
      {"QVXREPLACECHAR/6 37 Russian", 0x8cdb3e42a5dad4e5u},
      {"QVXREPLACECHAR/6 37 Latin", 0x7b8a67bd0d32a275u},
      {"QVXREPLACECHAR/6 37 rough", 0xe708be4eedde28dfu},
      {"QVXCUTON/7 37 Russian", 0x76adc99ccfa9e99fu},
      {"QVXCUTON/7 37 Latin", 0x7c075524638a1d47u},
      {"QVXCUTON/7 37 rough", 0xe708be4eedde28dfu},
      {"QVXCUTON/8 37 Russian", 0x76adc99ccfa9e99fu},
      {"QVXCUTON/8 37 Latin", 0x7c075524638a1d47u},
      {"QVXCUTON/8 37 rough", 0xe708be4eedde28dfu},
      {"QVXPS/9 37 Russian", 0xa09c1cfe68eb354au},
      {"QVXPS/9 37 Latin", 0xb68af066fb64244au},
      {"QVXPS/9 37 rough", 0x9cd28d76a4788646u},
      {"QVXREVERSE/10 37 Russian", 0x3510da385062b288u},
      {"QVXREVERSE/10 37 Latin", 0xdf11690b4c609458u},
      {"QVXREVERSE/10 37 rough", 0xfc856acf6c70ffd8u},
      {"QVXRCASE/11 37 Russian", 0x15c98d993a586f0fu},
      {"QVXRCASE/11 37 Latin", 0xa3eed58787479347u},
      {"QVXRCASE/11 37 rough", 0x1763bef113bde161u},
      {"QVXMKPLAIN/12 37 Russian", 0xd418f61bd4e6b5d1u},
      {"QVXMKPLAIN/12 37 Latin", 0xef68f72b389dc011u},
      {"QVXMKPLAIN/12 37 rough", 0x2fc80a48cc35e28fu},
      {"QVXTRANSLIT/13 37 Russian", 0x89421985f53cf0edu},
      {"QVXTRANSLIT/13 37 Latin", 0x7c075524638a1d47u},
      {"QVXTRANSLIT/13 37 rough", 0x0d0c7d684c5e1b76u},
      {"QVXTRANSLIT2/14 37 Russian", 0x6c6e37202413abe9u},
      {"QVXTRANSLIT2/14 37 Latin", 0x7c075524638a1d47u},
      {"QVXTRANSLIT2/14 37 rough", 0x633be86147bdd2beu},
      {"QVXIZVRAT/15 37 Russian", 0x34fb5b2c5dd31050u},
      {"QVXIZVRAT/15 37 Latin", 0x7c075524638a1d47u},
      {"QVXIZVRAT/15 37 rough", 0xdbf5d2ec1809448au},
      {"QVXFILL/16 37 Russian", 0x8ed1f2e45e2aa52cu},
      {"QVXFILL/16 37 Latin", 0xfcb92c5953b99894u},
      {"QVXFILL/16 37 rough", 0x9fe85ee1ab874ae0u},
      {"QVXFILL/17 37 Russian", 0x7df195aea1504d6au},
      {"QVXFILL/17 37 Latin", 0xc08658b706d9f433u},
      {"QVXFILL/17 37 rough", 0x745fd3a5ed62d743u},
      {"QVXXOR/18 37 Russian", 0x73265746053522ffu},
      {"QVXXOR/18 37 Latin", 0xed8dddbb07edaae7u},
      {"QVXXOR/18 37 rough", 0xc16555835ea5a8dfu},
      {"QVXMKLINK/19 37 Russian", 0x38c4f300844e02c9u},
      {"QVXMKLINK/19 37 Latin", 0xd50f05bac25384fbu},
      {"QVXMKLINK/19 37 rough", 0xa100387229d34a2bu},
      {"QVXCITE/20 37 Russian", 0x76adc99ccfa9e99fu},
      {"QVXCITE/20 37 Latin", 0x7c075524638a1d47u},
      {"QVXCITE/20 37 rough", 0xe708be4eedde28dfu},
      {"QVXKILLCITE/21 37 Russian", 0x1e9b2794bf76e894u},
      {"QVXKILLCITE/21 37 Latin", 0x677e202ba3ab3ddcu},
      {"QVXKILLCITE/21 37 rough", 0x6e697c6b5e4c26acu},
      {"QVXGETLINKS/22 37 Russian", 0x57dc4cfd6c2cdb6eu},
      {"QVXGETLINKS/22 37 Latin", 0xf218a89af9216e00u},
      {"QVXGETLINKS/22 37 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/0 1000 Russian", 0xdaffca1660215bf3u},
      {"QVXREPLACE/0 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXREPLACE/0 1000 rough", 0xc530d3c749f4b48du},
      {"QVXREPLACE/1 1000 Russian", 0xe8d7e4b038950b34u},
      {"QVXREPLACE/1 1000 Latin", 0xa25849c668ba8cf2u},
      {"QVXREPLACE/1 1000 rough", 0xbef543055f448713u},
      {"QVXREPLACE/2 1000 Russian", 0x44c3ea04a713bce1u},
      {"QVXREPLACE/2 1000 Latin", 0xbdd43e555f9b7b98u},
      {"QVXREPLACE/2 1000 rough", 0x9bcf474733efa91bu},
      {"QVXREPLACE/3 1000 Russian", 0x436b55c8cdc72415u},
      {"QVXREPLACE/3 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXREPLACE/3 1000 rough", 0xc530d3c749f4b48du},
      {"QVXREPLACE/4 1000 Russian", 0xaeff7c4619596b41u},
      {"QVXREPLACE/4 1000 Latin", 0xb80b5ae8e5b854dfu},
      {"QVXREPLACE/4 1000 rough", 0xd3d36626b6787d2cu},
      {"QVXREPLACECHAR/5 1000 Russian", 0x4a5f791930185841u},
      {"QVXREPLACECHAR/5 1000 Latin", 0xe348d721aa296e30u},
      {"QVXREPLACECHAR/5 1000 rough", 0xdbc3002a75ed7c13u},
      {"QVXREPLACECHAR/6 1000 Russian", 0x68d2b35b57afcc5bu},
      {"QVXREPLACECHAR/6 1000 Latin", 0x3905f003962e5a2eu},
      {"QVXREPLACECHAR/6 1000 rough", 0x6cb71726b34028c1u},
      {"QVXCUTON/7 1000 Russian", 0x436b55c8cdc72415u},
      {"QVXCUTON/7 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXCUTON/7 1000 rough", 0xc530d3c749f4b48du},
      {"QVXCUTON/8 1000 Russian", 0x436b55c8cdc72415u},
      {"QVXCUTON/8 1000 Latin", 0xc25fca5fdf45a6a5u},
      {"QVXCUTON/8 1000 rough", 0xc530d3c749f4b48du},
      {"QVXPS/9 1000 Russian", 0x40904d8c6fad8418u},
      {"QVXPS/9 1000 Latin", 0xe618e426ed436885u},
      {"QVXPS/9 1000 rough", 0xc7737b52f8efdff1u},
      {"QVXREVERSE/10 1000 Russian", 0xef413ed7f0348b22u},
      {"QVXREVERSE/10 1000 Latin", 0x26f4132ae55630b9u},
      {"QVXREVERSE/10 1000 rough", 0x720937e73f0eba41u},
      {"QVXRCASE/11 1000 Russian", 0x0a363c4c7edbbc25u},
      {"QVXRCASE/11 1000 Latin", 0x9c22b71ddcf63a32u},
      {"QVXRCASE/11 1000 rough", 0x0be288aafcdec556u},
      {"QVXMKPLAIN/12 1000 Russian", 0x544a135745e89dabu},
      {"QVXMKPLAIN/12 1000 Latin", 0x2b65f532a85a3bf5u},
      {"QVXMKPLAIN/12 1000 rough", 0xe43a663507ead325u},
      {"QVXTRANSLIT/13 1000 Russian", 0xd4eefbf3b5fb793au},
      {"QVXTRANSLIT/13 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXTRANSLIT/13 1000 rough", 0x81ebb65764373145u},
      {"QVXTRANSLIT2/14 1000 Russian", 0xc456395d846091ddu},
      {"QVXTRANSLIT2/14 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXTRANSLIT2/14 1000 rough", 0x3eaa54a95691ff84u},
      {"QVXIZVRAT/15 1000 Russian", 0xc6e951c275c18aaau},
      {"QVXIZVRAT/15 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXIZVRAT/15 1000 rough", 0x98cf149ec7e16c8au},
      {"QVXFILL/16 1000 Russian", 0x6dbcf8685cccd89eu},
      {"QVXFILL/16 1000 Latin", 0x57fd877ce7bf0e0du},
      {"QVXFILL/16 1000 rough", 0xc0cb7f053bb4c369u},
      {"QVXFILL/17 1000 Russian", 0x7df195aea1504d6au},
      {"QVXFILL/17 1000 Latin", 0xc08658b706d9f433u},
      {"QVXFILL/17 1000 rough", 0x91e27dc655fd2910u},
      {"QVXXOR/18 1000 Russian", 0x91a17d8846a3ca15u},
      {"QVXXOR/18 1000 Latin", 0x0a2a806c1e4c31f2u},
      {"QVXXOR/18 1000 rough", 0xeec726672da44e0du},
      {"QVXMKLINK/19 1000 Russian", 0x6370cb52e50ce103u},
      {"QVXMKLINK/19 1000 Latin", 0x956badd11881fb32u},
      {"QVXMKLINK/19 1000 rough", 0x500c4284daa77ceeu},
      {"QVXCITE/20 1000 Russian", 0x436b55c8cdc72415u},
      {"QVXCITE/20 1000 Latin", 0xf38fcd350567baf2u},
      {"QVXCITE/20 1000 rough", 0x6649566cba1040a8u},
      {"QVXKILLCITE/21 1000 Russian", 0x780a99864707aadfu},
      {"QVXKILLCITE/21 1000 Latin", 0xa4e680184e6b05a5u},
      {"QVXKILLCITE/21 1000 rough", 0xb162d389babd0010u},
      {"QVXGETLINKS/22 1000 Russian", 0x879e066f4c584c62u},
      {"QVXGETLINKS/22 1000 Latin", 0x76dd1c538e31d309u},
      {"QVXGETLINKS/22 1000 rough", 0x14650fb0739d0383u},
      {"QVXREPLACE/0 70000 Russian", 0x03e1b11146a0838eu},
      {"QVXREPLACE/0 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXREPLACE/0 70000 rough", 0x5a99760faf563302u},
      {"QVXREPLACE/1 70000 Russian", 0x6faa95ac6c28471du},
      {"QVXREPLACE/1 70000 Latin", 0xe1302cb8ddf5e84eu},
      {"QVXREPLACE/1 70000 rough", 0x8c42e4e8dcab24c9u},
      {"QVXREPLACE/2 70000 Russian", 0xf60326f5aeea0e82u},
      {"QVXREPLACE/2 70000 Latin", 0xc14a10d8a8173cfau},
      {"QVXREPLACE/2 70000 rough", 0x9d31a46794504cb2u},
      {"QVXREPLACE/3 70000 Russian", 0x507c79c9fffe531cu},
      {"QVXREPLACE/3 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXREPLACE/3 70000 rough", 0xd9dbf6c251f9fe1fu},
      {"QVXREPLACE/4 70000 Russian", 0x752ccffb36e509f1u},
      {"QVXREPLACE/4 70000 Latin", 0xe41ef327555f7812u},
      {"QVXREPLACE/4 70000 rough", 0xc689e80c812ddb76u},
      {"QVXREPLACECHAR/5 70000 Russian", 0xa427cb692366a81au},
      {"QVXREPLACECHAR/5 70000 Latin", 0xd7403c313af9d212u},
      {"QVXREPLACECHAR/5 70000 rough", 0x5e90be12e9835842u},
      {"QVXREPLACECHAR/6 70000 Russian", 0x338b5764e3b88bceu},
      {"QVXREPLACECHAR/6 70000 Latin", 0x50abc2975744b39au},
      {"QVXREPLACECHAR/6 70000 rough", 0x670c72a9ce5c1a80u},
      {"QVXCUTON/7 70000 Russian", 0x507c79c9fffe531cu},
      {"QVXCUTON/7 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXCUTON/7 70000 rough", 0x5a99760faf563302u},
      {"QVXCUTON/8 70000 Russian", 0x507c79c9fffe531cu},
      {"QVXCUTON/8 70000 Latin", 0xc25fca5fdf45a6a5u},
      {"QVXCUTON/8 70000 rough", 0x5a99760faf563302u},
      {"QVXPS/9 70000 Russian", 0x3217b69840975af3u},
      {"QVXPS/9 70000 Latin", 0xc7743fe55aeabbbdu},
      {"QVXPS/9 70000 rough", 0x89d4c68592a96034u},
      {"QVXREVERSE/10 70000 Russian", 0xa56be827e7e8eab3u},
      {"QVXREVERSE/10 70000 Latin", 0xe035dfcd5fdd3ad5u},
      {"QVXREVERSE/10 70000 rough", 0x3f2536eeabc28f3eu},
      {"QVXRCASE/11 70000 Russian", 0xeb1ecff4e4808fecu},
      {"QVXRCASE/11 70000 Latin", 0x8d76e86d1ef8622cu},
      {"QVXRCASE/11 70000 rough", 0xc406bcfb330ba7bfu},
      {"QVXMKPLAIN/12 70000 Russian", 0x0b7f800179c1cb6du},
      {"QVXMKPLAIN/12 70000 Latin", 0xaa597277418ec2beu},
      {"QVXMKPLAIN/12 70000 rough", 0x44608563b5127517u},
      {"QVXTRANSLIT/13 70000 Russian", 0x6516a1813dec8bc8u},
      {"QVXTRANSLIT/13 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXTRANSLIT/13 70000 rough", 0xc433dcfce341cc02u},
      {"QVXTRANSLIT2/14 70000 Russian", 0x72030407fc01deb1u},
      {"QVXTRANSLIT2/14 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXTRANSLIT2/14 70000 rough", 0x1ee8537879e6aa65u},
      {"QVXIZVRAT/15 70000 Russian", 0x6cd3027823b99bc4u},
      {"QVXIZVRAT/15 70000 Latin", 0x2677a3b453a77f4cu},
      {"QVXIZVRAT/15 70000 rough", 0x188787f3a424ecfeu},
      {"QVXFILL/16 70000 Russian", 0x5d1be2ffeaf134adu},
      {"QVXFILL/16 70000 Latin", 0xa7aa50ff379e0b91u},
      {"QVXFILL/16 70000 rough", 0x81cfc462361e9d6cu},
      {"QVXFILL/17 70000 Russian", 0x7df195aea1504d6au},
      {"QVXFILL/17 70000 Latin", 0xc08658b706d9f433u},
      {"QVXFILL/17 70000 rough", 0x5a46b83d9d68e8b3u},
      {"QVXXOR/18 70000 Russian", 0x54d9495522639c9cu},
      {"QVXXOR/18 70000 Latin", 0x665607a58f0eb6ccu},
      {"QVXXOR/18 70000 rough", 0x1571e4d22d046aa2u},
      {"QVXMKLINK/19 70000 Russian", 0xa4f2c48d23d0b11fu},
      {"QVXMKLINK/19 70000 Latin", 0x07acb171f754b2fcu},
      {"QVXMKLINK/19 70000 rough", 0xae09d8ff12dca65cu},
      {"QVXCITE/20 70000 Russian", 0xb306be3aa2ca0b36u},
      {"QVXCITE/20 70000 Latin", 0x17299d282bec7d14u},
      {"QVXCITE/20 70000 rough", 0x6dc83c2673f74f58u},
      {"QVXKILLCITE/21 70000 Russian", 0x497096d7de38ca48u},
      {"QVXKILLCITE/21 70000 Latin", 0xc375092e48cb9c10u},
      {"QVXKILLCITE/21 70000 rough", 0x1c4288fa00b2405cu},
      {"QVXGETLINKS/22 70000 Russian", 0xa2ce1debd1c11a3eu},
      {"QVXGETLINKS/22 70000 Latin", 0x87ac62dd3037e78eu},
      {"QVXGETLINKS/22 70000 rough", 0x14650fb0739d0383u},
      {"QVXSTRINGS/23 0 Russian", 0xb68e8c3eb825d22fu},
      {"QVXSTRINGS/23 0 Latin", 0xb68e8c3eb825d22fu},
      {"QVXSTRINGS/23 0 rough", 0xb68e8c3eb825d22fu},
      {"QVXCUTHERE/24 0 Russian", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 0 Latin", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 0 rough", 0xb16b4767eaabb15du},
      {"QVXSTRINGS/23 37 Russian", 0xb7b533da9eae198bu},
      {"QVXSTRINGS/23 37 Latin", 0x7ea41e2956c311f3u},
      {"QVXSTRINGS/23 37 rough", 0x0b38ea923d90f1cbu},
      {"QVXCUTHERE/24 37 Russian", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 37 Latin", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 37 rough", 0xb16b4767eaabb15du},
      {"QVXSTRINGS/23 1000 Russian", 0x5c19b6088552c505u},
      {"QVXSTRINGS/23 1000 Latin", 0xc05efb06a0acb224u},
      {"QVXSTRINGS/23 1000 rough", 0x1ac854ec8b2db7fdu},
      {"QVXCUTHERE/24 1000 Russian", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 1000 Latin", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 1000 rough", 0xb16b4767eaabb15du},
      {"QVXSTRINGS/23 70000 Russian", 0xbc4fd16ed66277c2u},
      {"QVXSTRINGS/23 70000 Latin", 0xbcd662cdf3486352u},
      {"QVXSTRINGS/23 70000 rough", 0x0a3199a5048cb8d4u},
      {"QVXCUTHERE/24 70000 Russian", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 70000 Latin", 0xb16b4767eaabb15du},
      {"QVXCUTHERE/24 70000 rough", 0xb16b4767eaabb15du},
  };
  // The static map is built on the first call and lives until the program ends, so callers may
  // keep references and iterators into it, and iterators from separate calls belong to the same
  // map.
  return kExpected;
}

// Works in one direction: a registry row with a fixed example but no case fails here, while a case
// whose name has no such row passes unnoticed. It does not load the plug-in, so it can report a
// forgotten case even where the DLL is absent.
TEST(ResultsDigest, EveryFixedRowHasACase) {
  // A set folds repeated names together, so the five QVXREPLACE cases count once and the count
  // below can be just 0 or 1.
  std::set<std::string> cased;
  for (const Case& c : Cases()) cased.insert(c.name);
  for (const MacroRow& row : AllMacros()) {
    // Rows whose example is not marked fixed are let through without a case.
    if (!row.example.fixed) continue;
    // EXPECT rather than ASSERT lets the loop go on, so one run names all the rows that lack a
    // case.
    EXPECT_EQ(cased.count(std::string(row.name)), 1u) << row.name;
  }
}

// Calls run by size, then case, then text, in one loaded plug-in. That order is part of what was
// recorded: filtering, reordering or reloading between calls can change the results that depend on
// earlier calls. For a new case, run the test, take the lines it prints for the unknown keys and
// add them to Expected().
TEST(ResultsDigest, EveryResultIsTheOneThePluginGaveBefore) {
  std::string error;
  // Loaded once and kept for all the calls, so whatever state the plug-in holds carries over from
  // one to the next.
  auto plugin = host::Plugin::Load(L"quorvel.tbp", error);
  // ASSERT leaves the test here; going on would call Exec through an empty plugin. The loader's
  // own message is shown as the reason.
  ASSERT_TRUE(plugin) << error;
  // Shared empty message for the cases that pass their text as a parameter.
  const std::map<int32_t, std::string> no_message;
  // Counts the calls whose key was found, whether or not the digest matched, for the check at the
  // end.
  int compared = 0;
  // For the rough text, whose length is exactly this number, 37 is two sixteen-byte blocks and 5
  // bytes over, 1000 is 62 blocks and 8 over, and 70000 is 4375 blocks with nothing over. 70000
  // also exceeds 65535, the most a 16-bit length can hold. The size_t{} forms give the list one
  // element type, which the loop needs to deduce it.
  for (size_t bytes : {size_t{0}, size_t{37}, size_t{1000}, size_t{70000}}) {
    // The labels are the last part of the key, so they must match the table's spelling. The rough
    // text takes its size as its seed: each size has its own bytes, the same on each run.
    const std::pair<const char*, std::string> texts[] = {
        {"Russian", bench::RussianMailText(bytes)},
        {"Latin", bench::LatinMailText(bytes)},
        {"rough", RoughText(bytes, static_cast<uint32_t>(bytes))}};
    // Held in a named vector because the loop below needs the index as well as the case, and c
    // refers into it.
    const std::vector<Case> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      // Binds by reference, so a text is not copied until it is put into args or message.
      for (const auto& [label, text] : texts) {
        std::vector<std::string> args;
        // Made anew for each call, so no text from an earlier call remains in it.
        std::map<int32_t, std::string> message;
        // The text goes to one place, never both. For QVXREPLACE/1 args becomes the text, "a",
        // "bb" and message stays empty; for QVXGETLINKS args stays empty and the text is stored
        // under key 241.
        if (c.body)
          message[241] = text;
        else
          args.push_back(text);
        // Must come after the text has been pushed, because the macro receives its parameters by
        // position.
        args.insert(args.end(), c.more.begin(), c.more.end());
        // The call is made before the key is looked up, so a missing row does not remove a call
        // from the sequence and disturb the results after it. Both arms of the conditional are
        // lvalues of the same map type, apart from const, so neither map is copied here.
        const host::MacroAnswer answer = plugin->Exec(c.name, args, c.body ? message : no_message);
        // Gives for example "QVXREPLACE/1 37 Latin". The number is the size asked of the text
        // generators, not the length of the result.
        const std::string key = std::string(c.name) + "/" + std::to_string(i) + " " +
                                std::to_string(bytes) + " " + label;
        // find keeps an absent row apart from a wrong digest; the map is const, so operator[] is
        // not available in any case.
        auto expected = Expected().find(key);
        if (expected == Expected().end()) {
          // An unknown key fails the test, so a new case cannot pass before its rows are in the
          // table.
          ADD_FAILURE() << key;
          // Prints a line in the table's own form, indentation included, ready to paste. %016 pads
          // with zeros, as in 0x06a15bab5dd2bf1b, so that the column stays even. The digest is
          // that of the build being tested, so the line is a true record just when that build's
          // result is known to be right.
          std::printf("      {\"%s\", 0x%016llxu},\n", key.c_str(),
                      static_cast<unsigned long long>(Digest(answer.text)));
          // Skips the comparison and the count, since expected points at no row.
          continue;
        }
        // Checked apart from the digest because an unanswered call with an empty text would hash
        // to 0x14650fb0739d0383 and match the many rows that expect an empty result.
        EXPECT_TRUE(answer.answered) << key;
        // A mismatch shows two digests, not the bytes; to see what changed, print answer.text for
        // the key in the message.
        EXPECT_EQ(Digest(answer.text), expected->second) << key;
        ++compared;
      }
    }
  }
  // Catches rows that no call reaches. Dropping the last case, for example, would leave 288
  // comparisons against 300 rows. New cases without rows do not upset this count, as they are
  // reported above and not counted. The cast avoids comparing signed with unsigned.
  EXPECT_EQ(compared, static_cast<int>(Expected().size()));
}

}  // namespace
}  // namespace qvx
