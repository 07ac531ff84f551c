// The mail date parser against GMime's: for many generated valid dates in many forms and
// zones, the difference of two parsed instants equals the difference GMime finds. Built only
// when GMime was found at configure time; otherwise the test reports itself skipped.
#include <gtest/gtest.h>

#if defined(QVX_HAVE_GMIME)
#include <gmime/gmime.h>

#include <random>
#include <string>

#include "common/date_time.hpp"
#include "message/mail_date.hpp"

namespace qvx {
namespace message {
namespace {

// Years whose offset between the two parsers is the same within a pair: ours adds 2000 to
// years below 2000, GMime reads two-digit years below 50 as 20xx and from 70 as 19xx.
enum class YearClass { kFromTwoThousand, kLateNineteenHundreds, kTwoDigitSeventies };

struct Generated {
  std::string ours;   // with the header field's text before the date, at times
  std::string gmime;  // the date alone
};

class DateGenerator {
 public:
  explicit DateGenerator(uint32_t seed) : rng_(seed) {}

  Generated Make(YearClass year_class) {
    std::string year_text;
    int64_t year;
    switch (year_class) {
      case YearClass::kFromTwoThousand:
        if (Pick(3) == 0) {
          year = Between(0, 49);
          year_text = Padded(year, 2);
          year += 2000;
        } else {
          year = Pick(4) == 0 ? Between(2000, 9998) : Between(2000, 2100);
          year_text = std::to_string(year);
        }
        break;
      case YearClass::kLateNineteenHundreds:
        year = Between(1970, 1999);  // GMime refuses earlier years
        year_text = std::to_string(year);
        break;
      case YearClass::kTwoDigitSeventies:
        year = Between(70, 99);
        year_text = Padded(year, 2);
        year += 1900;
        break;
    }
    const int month = static_cast<int>(Between(1, 12));
    const int64_t day = Between(1, DaysInMonth(year, month));
    std::string date;
    if (Pick(2) == 0) {
      static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
      const int64_t days = DaysFromCivil(year, month, day);
      date += kWeekdays[((days % 7) + 7 + 4) % 7];
      date += Pick(4) == 0 ? "," : ", ";
    }
    date += Pick(2) == 0 ? std::to_string(day) : Padded(day, 2);
    date += ' ';
    date += MonthText(month);
    date += ' ' + year_text + ' ';
    date += Padded(Between(0, 23), 2) + ':' + Padded(Between(0, 59), 2) + ':' +
            Padded(Between(0, 59), 2) + ' ';
    date += ZoneText();
    if (Pick(5) == 0) date += " (comment)";
    Generated g;
    g.gmime = date;
    static const char* const kPrefixes[] = {
        "", "Received: from a.example by b.example; ",
        "Received: from a (a [10.0.0.1]) by mx with SMTP id x;\t"};
    g.ours = kPrefixes[Pick(3)] + date;
    return g;
  }

 private:
  int64_t Between(int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng_);
  }
  int64_t Pick(int64_t n) { return Between(0, n - 1); }

  static std::string Padded(int64_t v, size_t width) {
    std::string s = std::to_string(v);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
  }

  std::string MonthText(int month) {
    static const char* const kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kLong[] = {"", "February",  "",        "",         "",        "", "",
                                        "", "September", "October", "November", "December"};
    std::string text = (Pick(3) == 0 && kLong[month - 1][0]) ? kLong[month - 1] : kShort[month - 1];
    if (Pick(4) == 0)
      for (char& c : text) c = static_cast<char>(c >= 'a' ? c - 32 : c);
    return text;
  }

  std::string ZoneText() {
    static const char* const kNamed[] = {"GMT", "UT",  "EST", "EDT", "CST",
                                         "CDT", "MST", "MDT", "PST", "PDT"};
    if (Pick(4) == 0) return kNamed[Pick(10)];
    static const int kMinutes[] = {0, 0, 15, 30, 45};
    return std::string(Pick(2) == 0 ? "+" : "-") + Padded(Between(0, 14), 2) +
           Padded(kMinutes[Pick(5)], 2);
  }

  std::mt19937 rng_;
};

bool GMimeSeconds(const std::string& text, int64_t& seconds) {
  GDateTime* date = g_mime_utils_header_decode_date(text.c_str());
  if (date == nullptr) return false;
  seconds = g_date_time_to_unix(date);
  g_date_time_unref(date);
  return true;
}

TEST(MailDateAgainstGMime, DifferencesAgree) {
  g_mime_init();
  DateGenerator generator(20031121);
  const YearClass kClasses[] = {YearClass::kFromTwoThousand, YearClass::kLateNineteenHundreds,
                                YearClass::kTwoDigitSeventies};
  int mismatches = 0;
  for (int i = 0; i < 30000 && mismatches < 10; ++i) {
    const YearClass year_class = kClasses[i % 3];
    const Generated a = generator.Make(year_class), b = generator.Make(year_class);
    int64_t ours_a, ours_b, theirs_a, theirs_b;
    ASSERT_TRUE(GMimeSeconds(a.gmime, theirs_a)) << a.gmime;
    ASSERT_TRUE(GMimeSeconds(b.gmime, theirs_b)) << b.gmime;
    EXPECT_TRUE(ParseMailSeconds(a.ours, ours_a)) << a.ours;
    EXPECT_TRUE(ParseMailSeconds(b.ours, ours_b)) << b.ours;
    DateTime instant_a = 0, instant_b = 0;
    EXPECT_TRUE(ParseMailDate(a.ours, instant_a) && ParseMailDate(b.ours, instant_b));
    const int64_t theirs = theirs_a - theirs_b;
    if (ours_a - ours_b != theirs) {
      ++mismatches;
      ADD_FAILURE() << a.ours << " | " << b.ours << ": " << (ours_a - ours_b) << " against "
                    << theirs;
    }
    // The day-fraction instants give the same difference to well under a second.
    EXPECT_NEAR((instant_a - instant_b) * 86400.0, static_cast<double>(theirs), 1e-3);
  }
  g_mime_shutdown();
}

}  // namespace
}  // namespace message
}  // namespace qvx

#else

TEST(MailDateAgainstGMime, DifferencesAgree) {
  GTEST_SKIP() << "GMime 3 was not found at configure time";
}

#endif
