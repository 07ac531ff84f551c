// The mail date parser: month rules, zones named and numeric with their minutes, the year
// rule, invalid and odd dates, and exact seconds.
#include <gtest/gtest.h>

#include <string>

#include "message/mail_date.hpp"

namespace qvx {
namespace message {
namespace {

// Seconds since 1970 UTC of a civil date and time.
int64_t Utc(int64_t y, int m, int d, int hh, int mm, int ss) {
  return DaysFromCivil(y, m, d) * 86400 + hh * 3600 + mm * 60 + ss;
}

struct Good {
  std::string text;
  int64_t utc;
};

TEST(MailDate, ReadsValidDates) {
  const Good kCases[] = {
      {"Fri, 21 Nov 2003 09:55:06 +0300", Utc(2003, 11, 21, 6, 55, 6)},
      {"Received: from x by y; Sat, 22 Nov 2003 01:10:00 +0300", Utc(2003, 11, 21, 22, 10, 0)},
      {"Received: from p (a; b) by q; Fri, 21 Nov 2003 22:05:30 GMT", Utc(2003, 11, 21, 22, 5, 30)},
      {"Received: by mx; 5 May 03 10:00:00 GMT", Utc(2003, 5, 5, 10, 0, 0)},
      // Zones keep their minutes, both ways.
      {"1 Jan 2020 12:00:00 +0530", Utc(2020, 1, 1, 6, 30, 0)},
      {"1 Jan 2020 12:00:00 -0930", Utc(2020, 1, 1, 21, 30, 0)},
      {"1 Jan 2020 12:00:00 -0600", Utc(2020, 1, 1, 18, 0, 0)},
      {"1 Jan 2020 12:00:00 0100", Utc(2020, 1, 1, 11, 0, 0)},
      {"1 Jan 2020 12:00:00 -0000", Utc(2020, 1, 1, 12, 0, 0)},
      // Named zones in any letter case, military letters as UTC.
      {"1 Jan 2020 12:00:00 ut", Utc(2020, 1, 1, 12, 0, 0)},
      {"1 Jan 2020 12:00:00 gmt", Utc(2020, 1, 1, 12, 0, 0)},
      {"1 Jan 2020 12:00:00 EST", Utc(2020, 1, 1, 17, 0, 0)},
      {"1 Jan 2020 12:00:00 Edt", Utc(2020, 1, 1, 16, 0, 0)},
      {"1 Jan 2020 12:00:00 CST", Utc(2020, 1, 1, 18, 0, 0)},
      {"1 Jan 2020 12:00:00 CDT", Utc(2020, 1, 1, 17, 0, 0)},
      {"1 Jan 2020 12:00:00 MST", Utc(2020, 1, 1, 19, 0, 0)},
      {"1 Jan 2020 12:00:00 MDT", Utc(2020, 1, 1, 18, 0, 0)},
      {"1 Jan 2020 12:00:00 pst", Utc(2020, 1, 1, 20, 0, 0)},
      {"1 Jan 2020 12:00:00 PDT", Utc(2020, 1, 1, 19, 0, 0)},
      {"1 Jan 2020 12:00:00 Z", Utc(2020, 1, 1, 12, 0, 0)},
      {"1 Jan 2020 12:00:00 a", Utc(2020, 1, 1, 12, 0, 0)},
      // Month rules: one letter decides for d, f, n, o, s; the rest by the whole name.
      {"1 Dec 2020 00:00:00 GMT", Utc(2020, 12, 1, 0, 0, 0)},
      {"1 DECEMBER 2020 00:00:00 GMT", Utc(2020, 12, 1, 0, 0, 0)},
      {"1 d 2020 00:00:00 GMT", Utc(2020, 12, 1, 0, 0, 0)},
      {"1 Fxyz 2020 00:00:00 GMT", Utc(2020, 2, 1, 0, 0, 0)},
      {"1 november 2020 00:00:00 GMT", Utc(2020, 11, 1, 0, 0, 0)},
      {"1 Oct 2020 00:00:00 GMT", Utc(2020, 10, 1, 0, 0, 0)},
      {"1 Sept 2020 00:00:00 GMT", Utc(2020, 9, 1, 0, 0, 0)},
      {"1 JAN 2020 00:00:00 GMT", Utc(2020, 1, 1, 0, 0, 0)},
      {"1 Mar 2020 00:00:00 GMT", Utc(2020, 3, 1, 0, 0, 0)},
      {"1 apr 2020 00:00:00 GMT", Utc(2020, 4, 1, 0, 0, 0)},
      {"1 May 2020 00:00:00 GMT", Utc(2020, 5, 1, 0, 0, 0)},
      {"1 Jun 2020 00:00:00 GMT", Utc(2020, 6, 1, 0, 0, 0)},
      {"1 Jul 2020 00:00:00 GMT", Utc(2020, 7, 1, 0, 0, 0)},
      {"1 Aug 2020 00:00:00 GMT", Utc(2020, 8, 1, 0, 0, 0)},
      // Years below 2000 gain 2000 years; leap days follow the year reached.
      {"29 Feb 2000 23:59:59 GMT", Utc(2000, 2, 29, 23, 59, 59)},
      {"29 Feb 04 00:00:00 GMT", Utc(2004, 2, 29, 0, 0, 0)},
      {"1 Jan 99 00:00:00 GMT", Utc(2099, 1, 1, 0, 0, 0)},
      {"31 Dec 1999 00:00:00 GMT", Utc(3999, 12, 31, 0, 0, 0)},
      {"1 Jan 0 00:00:00 GMT", Utc(2000, 1, 1, 0, 0, 0)},
      {"31 Dec 9999 23:59:59 GMT", Utc(9999, 12, 31, 23, 59, 59)},
      // Separators: slashes, colons, runs of blanks, line breaks; leading zeros and plus signs.
      {"21/Nov/2003/09/55/06/+0300", Utc(2003, 11, 21, 6, 55, 6)},
      {"  021  Nov\r\n2003 +9:+5:06   GMT  ", Utc(2003, 11, 21, 9, 5, 6)},
      {"Received: by mx;\t1\tApr 2003 00:00:00\tGMT", Utc(2003, 4, 1, 0, 0, 0)},
      // Tokens past the zone are ignored, a weekday goes with the last comma.
      {"Tue, 1 Jan 2019 00:00:00 +0000 (UTC)", Utc(2019, 1, 1, 0, 0, 0)},
      {"Mon,Tue, 1 Jan 2019 00:00:00 +0000", Utc(2019, 1, 1, 0, 0, 0)},
      // A date that the zone moves across midnight, the month's end and the year's end.
      {"31 Dec 2019 23:30:00 -0100", Utc(2020, 1, 1, 0, 30, 0)},
      {"1 Mar 2020 00:30:00 +0100", Utc(2020, 2, 29, 23, 30, 0)},
  };
  for (const auto& c : kCases) {
    int64_t seconds = -1;
    EXPECT_TRUE(ParseMailSeconds(c.text, seconds)) << c.text;
    EXPECT_EQ(seconds, c.utc) << c.text;
    DateTime instant = -1;
    ASSERT_TRUE(ParseMailDate(c.text, instant)) << c.text;
    const double expected = static_cast<double>(c.utc) / 86400.0 + kUnixEpochDay;
    EXPECT_NEAR(instant, expected, 1e-9) << c.text;
  }
}

TEST(MailDate, RefusesWhatIsNoDate) {
  const std::string kCases[] = {
      "",
      "no date at all",
      "21 Nov 2003 09:55 +0300",       // six tokens: no seconds
      "21 Nov 2003 09:55:06",          // no zone
      "21 January 2003 09:55:06 GMT",  // only "jan" is January
      "21 Ma 2003 09:55:06 GMT",
      "21 11 2003 09:55:06 GMT",
      "30 Feb 2004 00:00:00 GMT",
      "29 Feb 2003 00:00:00 GMT",
      "29 Feb 1900 00:00:00 GMT",  // becomes 3900, no leap year
      "31 Apr 2003 00:00:00 GMT",
      "0 Apr 2003 00:00:00 GMT",
      "1 Apr 2003 24:00:00 GMT",
      "1 Apr 2003 23:60:00 GMT",
      "1 Apr 2003 23:00:60 GMT",  // no leap seconds
      "1 Apr 10000 00:00:00 GMT",
      "1 Apr 65536 00:00:00 GMT",
      "1 Apr 99999999999999999999999 00:00:00 GMT",
      "-1 Apr 2003 00:00:00 GMT",
      "1 Apr -2003 00:00:00 GMT",
      "1 Apr 2003 -1:00:00 GMT",
      "1 Apr 2003 00:00:00 MSK",  // not a zone of the mail standard
      "1 Apr 2003 00:00:00 J",
      "1 Apr 2003 00:00:00 +99999",
      "1 Apr 2003 00:00:00 +",
      "1 Apr 2003 00:00:00 GMT+3",
      "x1 Apr 2003 00:00:00 GMT",
      "1 Apr 2003 00:00:00.5 GMT",
      "\"1 Apr\" 2003 00:00:00 GMT x",  // a quoted stretch is one token
      "'1' Apr 2003 00:00:00 GMT",
      "1 Apr 2003 00:00:00 'GMT",                 // an open quote runs to the end
      "1 Apr 2003 00:00:00 +0300 (MSK, Moscow)",  // the comment's comma hides the date
  };
  for (const auto& text : kCases) {
    DateTime instant = 12345.5;
    EXPECT_FALSE(ParseMailDate(text, instant)) << text;
    EXPECT_EQ(instant, 12345.5) << text;
    int64_t seconds = 777;
    EXPECT_FALSE(ParseMailSeconds(text, seconds)) << text;
    EXPECT_EQ(seconds, 777) << text;
  }
}

TEST(MailDate, QuotedStretchKeepsItsSeparators) {
  // The quoted stretch with its blank is the zone token, extra tokens after it are ignored.
  int64_t seconds;
  EXPECT_FALSE(ParseMailSeconds("1 Apr 2003 00:00:00 \"G T\"", seconds));
  EXPECT_TRUE(ParseMailSeconds("1 Apr 2003 00:00:00 GMT \"a b\" 'c", seconds));
  EXPECT_EQ(seconds, Utc(2003, 4, 1, 0, 0, 0));
}

}  // namespace
}  // namespace message
}  // namespace qvx
