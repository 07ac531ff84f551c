// The datetime family's macro table and its entries in the info document. Each macro reads its
// numbers and the clock and leaves the text to the family's pure functions.
#include "common/cp1251_text.hpp"
#include "datetime/datetime.hpp"
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"

namespace qvx {
namespace datetime {
namespace {

std::string QvxTime(MacroCall&, Services& s) { return TimeText(s.clock->Now(), *s.locale); }

std::string QvxTickCount(MacroCall&, Services& s) { return TickCountText(s.clock->TickCount()); }

std::string QvxTimeLeft(MacroCall& call, Services& s) {
  return TimeLeftText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3));
}

std::string QvxDaysFrom(MacroCall& call, Services& s) {
  return DaysFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1),
                      call.NumberParam(2));
}

std::string QvxHoursFrom(MacroCall& call, Services& s) {
  return HoursFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1),
                       call.NumberParam(2), call.NumberParam(3));
}

std::string QvxMinsFrom(MacroCall& call, Services& s) {
  return MinsFromText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3), call.NumberParam(4));
}

std::string QvxDaysLeft(MacroCall& call, Services& s) {
  return DaysLeftText(s.clock->Now(), call.NumberParam(0), call.NumberParam(1), call.NumberParam(2),
                      call.NumberParam(3));
}

constexpr MacroRow kRows[] = {
    {"QVXTIME", &QvxTime, kResultId},           {"QVXTICKCOUNT", &QvxTickCount, kResultId},
    {"QVXTIMELEFT", &QvxTimeLeft, kResultId},   {"QVXDAYSFROM", &QvxDaysFrom, kResultId},
    {"QVXHOURSFROM", &QvxHoursFrom, kResultId}, {"QVXMINSFROM", &QvxMinsFrom, kResultId},
    {"QVXDAYSLEFT", &QvxDaysLeft, kResultId},
};

constexpr std::string_view kInfoEntries = QVX_TEXT(
    "<p><b>%QVXTIME</b> — текущие дата и время в форматах из региональных настроек Windows "
    "и через точку миллисекунды, например «21.11.2003 9:55:06.7». В первую секунду после "
    "полуночи время не пишется: «22.11.2003.7».</p>"
    "<p><b>%QVXTICKCOUNT</b> — сколько времени прошло с запуска Windows, в часах, минутах, "
    "секундах и миллисекундах, например «25:01:01,0007».</p>"
    "<p><b>%QVXTIMELEFT</b>(StartHour, StartMin, EndHour, EndMin) — сколько осталось до конца "
    "рабочего дня, который идёт с StartHour:StartMin до EndHour:EndMin, например «до конца "
    "рабочего дня осталось 0:52:00». До начала дня макрос пишет «рабочий день ещё не "
    "начался», после его конца — «рабочий день окончен!!!», в субботу и воскресенье — "
    "«сегодня выходной!».</p>"
    "<p><b>%QVXDAYSFROM</b>(Day, Month, Year) — сколько полных дней прошло с даты (или "
    "осталось до неё), например «8000 дней»; год пишется полностью. На несуществующую дату "
    "макрос отвечает «ошибка в дате 31.02.2003».</p>"
    "<p><b>%QVXHOURSFROM</b>(Day, Month, Year, Hour) — сколько полных часов прошло с часа Hour "
    "этой даты (или осталось до него), например «25 часов».</p>"
    "<p><b>%QVXMINSFROM</b>(Day, Month, Year, Hour, Min) — то же число полных часов, но от "
    "минуты Min часа Hour.</p>"
    "<p><b>%QVXDAYSLEFT</b>(ZarplataDay, [ZarplataHour], [AvansDay], [AvansHour]) — сколько "
    "дней осталось до ближайшей зарплаты (день месяца ZarplataDay) или аванса (день AvansDay; "
    "0 — аванса нет), например «до зарплаты осталось 15 дней». Если час задан от 1 до 23, "
    "добавляются и часы: «до аванса осталось 3 дня и 5 часов». В сам день — «зарплата "
    "сегодня» или «аванс сегодня».</p>");

}  // namespace

void RegisterMacros(MacroRows& rows) {
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

std::string_view InfoEntries() { return kInfoEntries; }

}  // namespace datetime
}  // namespace qvx
