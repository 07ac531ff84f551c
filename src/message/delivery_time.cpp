// Delivery time from the first and the last "Received:" field, counted in 64-bit whole
// seconds so that no span of the calendar's range can overflow.
#include "message/delivery_time.hpp"

#include "common/cp1251_text.hpp"
#include "message/header_fields.hpp"
#include "message/mail_date.hpp"

namespace qvx {
namespace message {

std::string DurationText(int64_t s) {
  std::string text = std::to_string(s % 60) + std::string(QVX_TEXT(" сек"));
  if (s >= 60) text = std::to_string(s / 60 % 60) + std::string(QVX_TEXT(" мин ")) + text;
  if (s >= 3600) text = std::to_string(s / 3600 % 24) + std::string(QVX_TEXT(" ч ")) + text;
  if (s >= 86400) text = std::to_string(s / 86400) + std::string(QVX_TEXT(" дн ")) + text;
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
