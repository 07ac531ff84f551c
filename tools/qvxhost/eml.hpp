// A reader for message files (.eml): the header block and the body text a mail client hands
// to the plug-in for the message being answered, and the sizes its statistics count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {
namespace host {

struct EmlMessage {
  // The header's lines with their line breaks, up to the first empty line, as in the file.
  std::string header_block;
  // The first text/plain part that is not an attachment, in code page 1251: its transfer
  // encoding undone, its charset converted by the system (charset.hpp; characters cp1251
  // lacks become "?"), its line breaks CR LF. A part that names no charset is read as UTF-8
  // when its bytes are well-formed UTF-8, else as US-ASCII.
  std::string body_text;
  // Bytes of the header block, of the whole file, of the text parts' bodies and of the other
  // parts' bodies; body sizes count the bytes once the transfer encoding is undone.
  int64_t header_size = 0;
  int64_t total_size = 0;
  int64_t text_size = 0;
  int64_t attachment_size = 0;
};

// Any bytes give a message: a file without an empty line is all header; a multipart body
// without its closing delimiter ends at the file's end. A file that begins with an mbox
// envelope line ("From " and the sender) is read without that line, which no mail program
// hands over as a header: the message, its header block and its sizes begin after it. The
// header block is otherwise as in the file, encoded words ("=?utf-8?B?...?=") included, as
// the mail client hands it to the plug-in.
EmlMessage ParseEml(std::string_view file_bytes);

// The messages of a file: an mbox file (one that begins with an envelope line, "From " and the
// sender) holds one message for each envelope line that follows an empty line, and the empty
// line before the next envelope belongs to neither; any other file is one message. Each piece
// still begins with its envelope line, which ParseEml drops.
std::vector<std::string_view> MboxMessages(std::string_view file_bytes);

// The transfer encodings the reader understands, for its tests.
std::string DecodeQuotedPrintable(std::string_view text);
std::string DecodeBase64(std::string_view text);

}  // namespace host
}  // namespace qvx
