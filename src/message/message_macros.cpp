// The message family's macro table: the macros that read the message being answered (its
// header block and body text) or quote it, and their entries in the info document.
#include "common/cp1251_text.hpp"
#include "common/trim.hpp"
#include "message/delivery_time.hpp"
#include "message/header_fields.hpp"
#include "message/links.hpp"
#include "message/quoting.hpp"
#include "plugin/host_contract.hpp"
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"

namespace qvx {
namespace message {
namespace {

// The first parameter, or the body of the message being answered when that is empty.
std::string TextOrMessage(MacroCall& call) {
  std::string text = call.TextParam(0);
  if (text.empty()) text = call.MessageDatum(kBodyTextId);
  return text;
}

std::string DeliveryTimeMacro(MacroCall& call, Services&) {
  return DeliveryTime(call.MessageDatum(kHeaderBlockId));
}

std::string CiteMacro(MacroCall& call, Services&) {
  const std::string text = TextOrMessage(call);
  const std::string slogan = call.TextParam(1);
  return CiteText(text, slogan, call.NumberParam(2));
}

std::string KillCiteMacro(MacroCall& call, Services&) {
  const std::string text = call.TextParam(0);
  return KillCiteText(text, call.NumberParam(1));
}

std::string CutHereMacro(MacroCall&, Services&) { return "\r\n-- \r\n"; }

std::string GetLinksMacro(MacroCall& call, Services&) { return LinksText(TextOrMessage(call)); }

std::string GetHeaderMacro(MacroCall& call, Services&) {
  const std::string block = call.MessageDatum(kHeaderBlockId);
  const std::string name = call.TextParam(0);
  const std::string field = FirstHeaderField(block, name);
  // The name and the one character after it (the colon, or the blank after a name that holds
  // the colon) are not part of the value.
  const size_t skip = name.size() + 1;
  if (field.size() <= skip) return {};
  return std::string(Trim(std::string_view(field).substr(skip)));
}

constexpr MacroRow kRows[] = {
    {"QVXDELIVERYTIME", &DeliveryTimeMacro, kResultId},
    {"QVXCITE", &CiteMacro, kResultId},
    {"QVXKILLCITE", &KillCiteMacro, kResultId},
    {"QVXCUTHERE", &CutHereMacro, kResultId},
    {"QVXGETLINKS", &GetLinksMacro, kResultId},
    {"QVXGETHEADER", &GetHeaderMacro, kResultId},
};

}  // namespace

void RegisterMacros(MacroRows& rows) {
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

std::string_view InfoEntries() {
  static const std::string_view kEntries = QVX_TEXT(
      "<p><b>%QVXDELIVERYTIME</b> — время доставки письма, на которое вы отвечаете: сколько "
      "прошло от даты в самом нижнем заголовке «Received:» (его добавил первый почтовый "
      "сервер) до даты в самом верхнем (его добавил последний), например «1 ч 5 мин 12 сек». "
      "Учитываются часовые пояса вида +0300 и -0930 и названия поясов (GMT, UT, EST, PDT и "
      "другие). Если заголовка «Received:» нет или дату в нём не удаётся прочесть, макрос даёт "
      "пустой текст.</p>"
      "<p><b>%QVXCITE</b>(\"Text\", \"Slogan\", nStrings) — укорачивает цитату до nStrings "
      "строк: оставляет первую половину строк (nStrings/2) из начала и остальные из конца, а "
      "между ними ставит строку Slogan (если она не пуста). Текст, в котором не больше "
      "nStrings строк, остаётся как есть. Если Text пуст, берётся текст письма, на которое вы "
      "отвечаете.</p>"
      "<p><b>%QVXKILLCITE</b>(\"Text\", level) — убирает из текста строки, процитированные "
      "level раз и глубже, то есть строки, в которых подряд стоят level знаков «>» (в любом "
      "месте строки). Без level или при 0 убираются строки с «>>»; при отрицательном level "
      "текст не меняется.</p>"
      "<p><b>%QVXCUTHERE</b> — разделитель подписи: строка «-- » между двумя переводами "
      "строки.</p>"
      "<p><b>%QVXGETLINKS</b>(\"Text\") — все ссылки из текста, начинающиеся с http:, https: "
      "или ftp: (в любом регистре), по одной в строке. Ссылка кончается на первом пробеле, "
      "русской букве или знаке ; &lt; = &gt; ? [ \\ ] ^ ` { | }. Если Text пуст, берётся текст "
      "письма, на которое вы отвечаете.</p>"
      "<p><b>%QVXGETHEADER</b>(\"Name\") — значение первого поля заголовка письма, на которое "
      "вы отвечаете, с именем Name (регистр букв важен), например %QVXGETHEADER(\"Subject\"); "
      "пустой текст, если такого поля нет. Поле, занимающее несколько строк, даётся одной "
      "строкой.</p>");
  return kEntries;
}

}  // namespace message
}  // namespace qvx
