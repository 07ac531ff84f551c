// The clock and calendar macros, each with its row. Each reads its numbers and the clock and
// leaves the text to the family's pure functions.
#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"
#include "contract/macro_table.hpp"

namespace qvx {
namespace datetime {
namespace {

// The clock is read once, so the date, the time and the milliseconds all belong to the same
// moment. The call goes unnamed because the macro has no parameters.
std::string TimeMacro(MacroCall&, Services& s) { return TimeText(s.clock->Now(), *s.locale); }

// The fields are matched by position: name, function, result id, section, parameter list,
// description, example. Varies takes only the sample call, since the result changes with the
// clock; Fixed, used elsewhere, also takes the result.
constexpr MacroRow kTimeRow = {
    "QVXTIME",
    &TimeMacro,
    kResultId,
    InfoSection::kGeneral,
    "",
    QVX_TEXT(
        "текущие дата и время в кратком формате даты и в формате времени из региональных "
        "настроек Windows и через точку миллисекунды, например «21.11.2003 9:55:06.7». В первую "
        "секунду после полуночи время не пишется: «22.11.2003.7»."),
    Varies("%QVXTIME")};

// Takes the clock's tick count, not its calendar moment, so neither the date nor the locale enters
// the text. A count of 90061007 gives 25 hours, 1 minute, 1 second and 7 milliseconds; the hours
// run on past 24.
std::string TickCountMacro(MacroCall&, Services& s) { return TickCountText(s.clock->TickCount()); }

constexpr MacroRow kTickCountRow = {
    "QVXTICKCOUNT",
    &TickCountMacro,
    kResultId,
    InfoSection::kGeneral,
    "",
    QVX_TEXT(
        "сколько времени прошло с запуска Windows, в часах, минутах, секундах и миллисекундах, "
        "например «25:01:01,0007»."),
    Varies("%QVXTICKCOUNT")};

// The indexes follow the parameter list in the row below: start hour, start minute, end hour, end
// minute. All four are plain numbers, so the compiler would not notice two of them swapped.
// Nothing is range-checked here; the values go on as they come.
std::string TimeLeftMacro(MacroCall& call, Services& s) {
  return TimeLeftText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3));
}

// With the sample's end of 18:00, the quoted 0:52:00 is what remains at 17:08:00.
constexpr MacroRow kTimeLeftRow = {
    "QVXTIMELEFT",
    &TimeLeftMacro,
    kResultId,
    InfoSection::kGeneral,
    "(StartHour, StartMin, EndHour, EndMin)",
    QVX_TEXT(
        "сколько осталось до конца рабочего дня, который идёт с StartHour:StartMin до "
        "EndHour:EndMin, например «до конца рабочего дня осталось 0:52:00». До начала дня макрос "
        "пишет «рабочий день ещё не начался», после его конца — «рабочий день окончен!!!», в "
        "субботу и воскресенье — «сегодня выходной!»."),
    Varies("%QVXTIMELEFT(9, 0, 18, 0)")};

// The date is not checked here: a day that does not exist comes back from DaysFromText as an error
// text, which the macro returns like any other result. C++ leaves the order in which these
// arguments are evaluated open, so none of the reads may come to depend on another.
std::string DaysFromMacro(MacroCall& call, Services& s) {
  return DaysFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1),
                      call.NumberParam(2));
}

constexpr MacroRow kDaysFromRow = {
    "QVXDAYSFROM",
    &DaysFromMacro,
    kResultId,
    InfoSection::kGeneral,
    "(Day, Month, Year)",
    QVX_TEXT("сколько полных дней прошло с даты (или осталось до неё), например «8000 дней»; год "
             "пишется полностью. На несуществующую дату макрос отвечает «ошибка в дате "
             "31.02.2003»."),
    Varies("%QVXDAYSFROM(1, 1, 2000)")};

// The first three indexes are the same as in DaysFromMacro; the hour is added as the fourth.
std::string HoursFromMacro(MacroCall& call, Services& s) {
  return HoursFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1),
                       call.NumberParam(2), call.NumberParam(3));
}

constexpr MacroRow kHoursFromRow = {
    "QVXHOURSFROM",
    &HoursFromMacro,
    kResultId,
    InfoSection::kGeneral,
    "(Day, Month, Year, Hour)",
    QVX_TEXT(
        "сколько полных часов прошло с часа Hour этой даты (или осталось до него), например «25 "
        "часов»."),
    Varies("%QVXHOURSFROM(1, 1, 2000, 12)")};

// The result is still counted in whole hours, whatever the name suggests; the fifth number only
// moves the start moment to a minute within the hour.
std::string MinsFromMacro(MacroCall& call, Services& s) {
  return MinsFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3), call.NumberParam(4));
}

// The description says "the same number of full hours", which refers to the row before it, so this
// row has to stay directly after kHoursFromRow in the family array.
constexpr MacroRow kMinsFromRow = {
    "QVXMINSFROM",
    &MinsFromMacro,
    kResultId,
    InfoSection::kGeneral,
    "(Day, Month, Year, Hour, Min)",
    QVX_TEXT("то же число полных часов, но от минуты Min часа Hour."),
    Varies("%QVXMINSFROM(1, 1, 2000, 12, 30)")};

// Pay day and hour come first, then advance day and hour. The row's sample (5, 0, 20) sets pay day
// 5 without an hour and advance day 20, and leaves the fourth parameter out.
std::string DaysLeftMacro(MacroCall& call, Services& s) {
  return DaysLeftText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3));
}

// Square brackets in the parameter list mark what the user may omit.
constexpr MacroRow kDaysLeftRow = {
    "QVXDAYSLEFT",
    &DaysLeftMacro,
    kResultId,
    InfoSection::kGeneral,
    "(ZarplataDay, [ZarplataHour], [AvansDay], [AvansHour])",
    QVX_TEXT(
        "сколько дней осталось до ближайшей зарплаты (день месяца ZarplataDay) или аванса (день "
        "AvansDay; 0 — аванса нет), например «до зарплаты осталось 15 дней». Если час задан от 1 "
        "до 23, добавляются и часы: «до аванса осталось 3 дня и 5 часов». В сам день — «зарплата "
        "сегодня» или «аванс сегодня»."),
    Varies("%QVXDAYSLEFT(5, 0, 20)")};

}  // namespace

// The rows have internal linkage and reach the table only through this array, so a new macro must
// be added here as well as given a row. Rows already in the table keep their places, and a second
// call would append the family again.
void RegisterMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kTimeRow,      kTickCountRow, kTimeLeftRow, kDaysFromRow,
                             kHoursFromRow, kMinsFromRow,  kDaysLeftRow};
  // The rows are copied into the table, so the local array may end with the function.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace datetime
}  // namespace qvx
