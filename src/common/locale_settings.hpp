// The user's locale settings that number and date texts use, taken once when the plug-in starts.
#pragma once

#include <string>

namespace qvx {

struct LocaleSettings {
  char decimal_separator = '.';
  std::string short_date = "dd.MM.yyyy";  // Windows date picture
  std::string long_time = "H:mm:ss";      // Windows time picture
};

}  // namespace qvx
