// Delivery time from the first and the last "Received:" field, counted in 64-bit whole
// seconds so that no span of the calendar's range can overflow.
#include "message/delivery_time.hpp"

#include "common/cp1251_text.hpp"
#include "message/header_fields.hpp"
#include "message/mail_date.hpp"

namespace qvx {
namespace message {

std::string DurationText(int64_t s) {
  // The largest unit first, all of it written into one text.
  std::string text;
  text.reserve(64);
  auto put = [&text](int64_t count, std::string_view unit) {
    text += std::to_string(count);
    text.append(unit.data(), unit.size());
  };
  if (s >= 86400) put(s / 86400, QVX_TEXT(" дн "));
  if (s >= 3600) put(s / 3600 % 24, QVX_TEXT(" ч "));
  if (s >= 60) put(s / 60 % 60, QVX_TEXT(" мин "));
  put(s % 60, QVX_TEXT(" сек"));
  return text;
}

std::string DeliveryTime(std::string_view header_block) {
  constexpr std::string_view kName = "Received:";
  const std::string first = FirstHeaderField(header_block, kName);
  if (first.empty()) return {};
  int64_t t1, t2;
  if (!ParseMailSeconds(first, t1) || !ParseMailSeconds(LastHeaderField(header_block, kName), t2))
    return {};
  return DurationText(t1 > t2 ? t1 - t2 : t2 - t1);
}

}  // namespace message
}  // namespace qvx
