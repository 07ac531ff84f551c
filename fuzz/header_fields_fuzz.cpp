// The header-field extractors, the macros built on them and the stand-in host's message-file
// reader on any bytes. A field text is one line: no break survives the joining, and it never
// outgrows the block.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "message/delivery_time.hpp"
#include "message/header_fields.hpp"
#include "qvxhost/eml.hpp"

namespace {

bool OneLine(const std::string& field, size_t limit) {
  return field.size() <= limit && field.find('\r') == std::string::npos &&
         field.find('\n') == std::string::npos && field.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qvx;
  if (size == 0) return 0;
  // The first byte tells how long the field name is; the rest is the block.
  const size_t name_length = std::min<size_t>(data[0] % 16, size - 1);
  const std::string name(reinterpret_cast<const char*>(data) + 1, name_length);
  const std::string block(reinterpret_cast<const char*>(data) + 1 + name_length,
                          size - 1 - name_length);
  const std::string first = message::FirstHeaderField(block, name);
  const std::string last = message::LastHeaderField(block, name);
  if (!OneLine(first, block.size()) || !OneLine(last, block.size())) std::abort();
  const std::string delivery = message::DeliveryTime(block);
  if (!delivery.empty() && delivery.size() < 5) std::abort();

  const host::EmlMessage m = host::ParseEml(block);
  // An mbox envelope line is no part of the message; the rest is.
  std::string_view message = block;
  if (message.substr(0, 5) == "From ") {
    const size_t end = message.find('\n');
    message = end == std::string_view::npos ? std::string_view() : message.substr(end + 1);
  }
  if (m.total_size != static_cast<int64_t>(message.size()) ||
      m.header_size != static_cast<int64_t>(m.header_block.size()) ||
      message.compare(0, m.header_block.size(), m.header_block) != 0 || m.text_size < 0 ||
      m.attachment_size < 0)
    std::abort();
  // Every break of the body text is CR LF.
  for (size_t i = 0; i < m.body_text.size(); ++i) {
    const char c = m.body_text[i];
    if (c == '\r' && (i + 1 == m.body_text.size() || m.body_text[i + 1] != '\n')) std::abort();
    if (c == '\n' && (i == 0 || m.body_text[i - 1] != '\r')) std::abort();
  }
  return 0;
}
