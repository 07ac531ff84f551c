// The sample mail texts: words drawn by a fixed-seed generator and wrapped at 70 characters,
// a sixth of the lines quoted.
#include "bench/mail_text.hpp"

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp1251_text.hpp"

namespace qvx {
namespace bench {
namespace {

// Draws words at random until the text reaches the asked size, tracking the width of the current
// line to decide where to break it. The generator's sequence is fixed by the C++ standard, and
// plain remainders are used on it, so a seed and word list give the same bytes with every library;
// changing the list, its order or the number of draws changes every text built from it. The list
// must not be empty, as its size is a divisor. A size of 0 gives an empty text.
std::string MailText(size_t bytes, const std::vector<std::string_view>& words) {
  std::string out;
  out.reserve(bytes);
  std::mt19937 rng(7);
  size_t line = 0;
  while (out.size() < bytes) {
    const std::string_view w = words[rng() % words.size()];
    // The check leaves out the joining space and the quote mark. With 65 counted, a five-byte word
    // still passes (70), and the line ends at 71 bytes, or 73 when quoted.
    if (line + w.size() > 70) {
      out += "\r\n";
      line = 0;
      // This draw happens only at a break, so the first line of a text is never quoted.
      if (rng() % 6 == 0) out += "> ";
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += w;
    line += w.size();
  }
  // The last word usually runs past the size, so the text is cut to it exactly, even in the middle
  // of a word or a line break.
  out.resize(bytes);
  return out;
}

}  // namespace

std::string RussianMailText(size_t bytes) {
  return MailText(bytes, {QVX_TEXT("Здравствуйте,"),
                          QVX_TEXT("письмо"),
                          QVX_TEXT("пришло"),
                          QVX_TEXT("вчера"),
                          QVX_TEXT("вечером,"),
                          QVX_TEXT("спасибо"),
                          QVX_TEXT("Щёголь"),
                          QVX_TEXT("Красный"),
                          QVX_TEXT("объявление"),
                          QVX_TEXT("ЁЖИК"),
                          QVX_TEXT("в"),
                          QVX_TEXT("и"),
                          QVX_TEXT("на"),
                          QVX_TEXT("съезд"),
                          QVX_TEXT("подъём"),
                          QVX_TEXT("http://example.org/путь"),
                          QVX_TEXT("Ответ:"),
                          QVX_TEXT("—"),
                          "2024",
                          QVX_TEXT("Юрий")});
}

std::string LatinMailText(size_t bytes) {
  return MailText(bytes, {"Hello,", "the", "message", "arrived", "yesterday", "evening,", "thanks",
                          "Quoted", "text", "https://example.org/path?q=1", "a", "of", "Re:", "--",
                          "2024", "John", "ftp://files.example.org/x", "and"});
}

std::string ReceivedHeaderBlock(size_t bytes) {
  std::string block;
  block.reserve(bytes + 256);
  int hop = 0;
  while (block.size() < bytes) {
    // Continuation lines start with a tab, which keeps them in the same field. The remainder holds
    // the last part of the address within 0 to 249, however many hops a large block needs.
    block += "Received: from relay" + std::to_string(hop) + ".example.org (relay" +
             std::to_string(hop) + ".example.org [192.0.2." + std::to_string(hop % 250) +
             "])\r\n\tby mx" + std::to_string(hop) + ".example.net (Postfix) with ESMTPS id " +
             std::to_string(1000000 + hop) + "\r\n";
    // These twelve lines make up most of the field, which comes to 1118 bytes for the first hop,
    // so a 1 KiB block holds a single "Received:" field.
    for (int k = 0; k < 12; ++k)
      block += "\t(TLS: protocol TLSv1.3, cipher TLS_AES_256_GCM_SHA384, bits 256/256 part " +
               std::to_string(k) + ")\r\n";
    block += "\tfor <user@example.net>; Fri, 21 Nov 2003 09:" + std::to_string(10 + hop % 50) +
             ":06 +0300\r\n";
    ++hop;
  }
  // Added after the loop, so that a search from the top passes every "Received:" field first. The
  // block is therefore longer than asked and is not cut, which would lose this field; its value is
  // folded too.
  block += "Subject: =?utf-8?B?0J/RgNC40LLQtdGC?=\r\n\tcontinued\r\n";
  return block;
}

std::string MessageHeaderBlock(size_t bytes) {
  std::string block;
  block.reserve(bytes + 512);
  // A third of the block is the trace of the relays, newest on top, as each one adds its field
  // above the others.
  for (int hop = 0; block.size() < bytes / 3; ++hop) {
    // Hours stay within 10 to 22 and minutes within 10 to 59, so both have two digits without
    // padding: hop 125 is stamped 12:35.
    block += "Received: from relay" + std::to_string(hop) + ".example.org (relay" +
             std::to_string(hop) + ".example.org [192.0.2." + std::to_string(hop % 250) +
             "])\r\n\tby mx" + std::to_string(hop) + ".example.net (Postfix) with ESMTPS id " +
             std::to_string(1000000 + hop) + "\r\n\tfor <user@example.net>; Fri, 21 Nov 2003 " +
             std::to_string(10 + (hop / 60) % 13) + ":" + std::to_string(10 + hop % 50) +
             ":06 +0300\r\n";
  }
  // Below them the fields of the message itself, the signatures and the filters' notes; past the
  // first round, notes numbered on, as a block this large holds only in a benchmark.
  block +=
      "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.org; s=mail;\r\n"
      "\th=From:To:Subject:Date:Message-ID; bh=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=;\r\n"
      "\tb=dGhpcyBpcyBub3QgYSByZWFsIHNpZ25hdHVyZSwganVzdCBieXRlcyBvZiBpdHMgc2l6ZQ==\r\n"
      "Authentication-Results: mx0.example.net; spf=pass smtp.mailfrom=example.org;\r\n"
      "\tdkim=pass header.d=example.org\r\n"
      "From: =?windows-1251?B?yOLg7SDP5fLw7uI=?= <ivan@example.org>\r\n"
      "To: user@example.net\r\n"
      "Subject: =?utf-8?B?0J/RgNC40LLQtdGC?=\r\n\tcontinued\r\n"
      "Date: Fri, 21 Nov 2003 09:10:06 +0300\r\n"
      "Message-ID: <20031121091006.GA1234@example.org>\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=windows-1251\r\n"
      "Content-Transfer-Encoding: 8bit\r\n";
  // Adds no round if the fields above already fill the size. Otherwise whole rounds are added, so
  // the block may end past the size but never in the middle of a field.
  for (int note = 0; block.size() < bytes; ++note) {
    block += "X-Filter-Note-" + std::to_string(note) +
             ": score=0.1 tests=BAYES_00,DKIM_SIGNED,DKIM_VALID,SPF_PASS\r\n"
             "\tautolearn=ham version=3.4.6\r\n"
             "List-Unsubscribe: <mailto:leave-" +
             std::to_string(note) + "@lists.example.org>\r\n";
  }
  return block;
}

std::string DenseText(size_t bytes) {
  std::string text = LatinMailText(bytes);
  // Overwrites bytes in place, line breaks included, so the size stays the same. No word of the
  // Latin list has a "#", so 256 KiB holds exactly 26214 of them.
  for (size_t i = 9; i < text.size(); i += 10) text[i] = '#';
  return text;
}

}  // namespace bench
}  // namespace qvx
