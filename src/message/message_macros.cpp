// The message family's macros, each with its row: the macros that read the message being
// answered (its header block and body text) or quote it.
#include "common/cp1251_text.hpp"
#include "common/trim.hpp"
#include "message/delivery_time.hpp"
#include "message/header_fields.hpp"
#include "message/links.hpp"
#include "message/quoting.hpp"
#include "contract/host_contract.hpp"
#include "contract/macro_table.hpp"

namespace qvx {
namespace message {
namespace {

// The first parameter, or the body of the message being answered when that is empty.
std::string TextOrMessage(MacroCall& call) {
  // CiteMacro and GetLinksMacro share this fallback, so for both %QVX...("") means the message
  // itself. The body is requested only when the parameter is empty.
  std::string text = call.TextParam(0);
  if (text.empty()) text = call.MessageDatum(kBodyTextId);
  return text;
}

// Hands over the whole header block, because DeliveryTime looks up both the first and the last
// "Received:" field itself. The two dates may come in either order, as the larger is reduced by
// the smaller. A difference of 3912 seconds gives 3912 / 3600 = 1 hour, 3912 / 60 % 60 = 5 minutes
// and 3912 % 60 = 12 seconds, the text quoted in the row.
std::string DeliveryTimeMacro(MacroCall& call, Services&) {
  return DeliveryTime(call.MessageDatum(kHeaderBlockId));
}

constexpr MacroRow kDeliveryTimeRow = {
    "QVXDELIVERYTIME",
    &DeliveryTimeMacro,
    kResultId,
    InfoSection::kMessage,
    "",
    QVX_TEXT(
        "время доставки письма, на которое вы отвечаете: сколько прошло от даты в самом нижнем "
        "заголовке «Received:» (его добавил первый почтовый сервер) до даты в самом верхнем (его "
        "добавил последний), например «1 ч 5 мин 12 сек». Учитываются часовые пояса вида +0300 и "
        "-0930 и названия поясов (GMT, UT, EST, PDT и другие). Если заголовка «Received:» нет "
        "или дату в нём не удаётся прочесть, макрос даёт пустой текст."),
    Varies("%QVXDELIVERYTIME")};

// Only the text has a fallback: an empty slogan stays empty and then adds no line.
std::string CiteMacro(MacroCall& call, Services&) {
  const std::string text = TextOrMessage(call);
  const std::string slogan = call.TextParam(1);
  return CiteText(text, slogan, call.NumberParam(2));
}

// Fixed pairs the call with its exact result. For five lines and nStrings = 2, the first 2 / 2 = 1
// line and the last 1 remain, with the slogan between them. The result ends in CR LF although the
// input does not.
constexpr MacroRow kCiteRow = {
    "QVXCITE",
    &CiteMacro,
    kResultId,
    InfoSection::kMessage,
    "(\"Text\", \"Slogan\", nStrings)",
    QVX_TEXT(
        "укорачивает цитату до nStrings строк: оставляет первую половину строк (nStrings/2) из "
        "начала и остальные из конца, а между ними ставит строку Slogan (если она не пуста). "
        "Текст, в котором не больше nStrings строк, остаётся как есть. Если Text пуст, берётся "
        "текст письма, на которое вы отвечаете. nStrings — число оставленных строк текста, "
        "строка Slogan не в счёт; без него (или при 0) не остаётся ни одной: %QVXCITE(\"\") даёт "
        "пустой текст, а чтобы процитировать письмо целиком, задайте nStrings не меньше числа "
        "его строк, например %QVXCITE(\"\", \"\", 10000)."),
    Fixed("%QVXCITE(\"1\r\n2\r\n3\r\n4\r\n5\", \"[...]\", 2)", "1\r\n[...]\r\n5\r\n")};

// Reads the parameter directly, not through TextOrMessage, so an empty text is not replaced by the
// message body.
std::string KillCiteMacro(MacroCall& call, Services&) {
  const std::string text = call.TextParam(0);
  return KillCiteText(text, call.NumberParam(1));
}

// The sample omits level, so lines holding ">>" go: ">> b" is dropped and "> c", with a single
// sign, stays.
constexpr MacroRow kKillCiteRow = {
    "QVXKILLCITE",
    &KillCiteMacro,
    kResultId,
    InfoSection::kMessage,
    "(\"Text\", [level])",
    QVX_TEXT(
        "убирает из текста строки, процитированные level раз и глубже, то есть строки, в которых "
        "подряд стоят level знаков «>» (в любом месте строки). Без level или при 0 убираются "
        "строки с «>>»; при отрицательном level текст не меняется."),
    Fixed("%QVXKILLCITE(\"a\r\n>> b\r\n> c\")", "a\r\n> c\r\n")};

// The leading CR LF puts the marker on a line of its own even when the text before it has no break
// at its end. The blank after the two dashes belongs to the customary signature delimiter and must
// not be trimmed. The row's expected result repeats this literal, so both change together.
std::string CutHereMacro(MacroCall&, Services&) { return "\r\n-- \r\n"; }

constexpr MacroRow kCutHereRow = {
    "QVXCUTHERE",
    &CutHereMacro,
    kResultId,
    InfoSection::kMessage,
    "",
    QVX_TEXT("разделитель подписи: строка «-- » между двумя переводами строки."),
    Fixed("%QVXCUTHERE", "\r\n-- \r\n")};

// LinksText puts CR LF between links and none after the last, so a text without links gives an
// empty result.
std::string GetLinksMacro(MacroCall& call, Services&) { return LinksText(TextOrMessage(call)); }

// Full stops, commas and closing brackets ")" count as link characters, so one that directly
// follows an address stays in the link.
constexpr MacroRow kGetLinksRow = {
    "QVXGETLINKS",
    &GetLinksMacro,
    kResultId,
    InfoSection::kMessage,
    "(\"Text\")",
    QVX_TEXT("все ссылки из текста, начинающиеся с http:, https: или ftp: (в любом регистре), по "
             "одной в строке. Ссылка кончается на первом пробеле, русской букве или знаке ; &lt; "
             "= &gt; ? [ \\ ] ^ ` { | }. Если Text пуст, берётся текст письма, на которое вы "
             "отвечаете."),
    Fixed("%QVXGETLINKS(\"see http://example.com/a and ftp://example.org/b\")",
          "http://example.com/a\r\nftp://example.org/b")};

// Takes the field as one joined line and cuts the name off in place. For "Subject" and the field
// "Subject: Hi", skip is 8, the trimmed value "Hi" begins at 9, the field keeps its 11 characters,
// and erasing the first 9 leaves "Hi".
std::string GetHeaderMacro(MacroCall& call, Services&) {
  const std::string block = call.MessageDatum(kHeaderBlockId);
  const std::string name = call.TextParam(0);
  std::string field = FirstHeaderField(block, name);
  // The name and the one character after it (the colon, or the blank after a name that holds
  // the colon) are not part of the value.
  const size_t skip = name.size() + 1;
  // Covers a field that was not found as well as one that ends right after its colon. It also
  // keeps substr within range, as a start past the end would throw.
  if (field.size() <= skip) return {};
  // The value is moved to the front of the field's own room rather than copied into new room.
  const std::string_view value = Trim(std::string_view(field).substr(skip));
  // This offset is meaningful only because value is a view into field's own characters, so it has
  // to be taken before field is changed.
  const size_t begin = static_cast<size_t>(value.data() - field.data());
  // The tail is cut first, while begin still counts from the front of the field; after the erase
  // that offset would no longer fit.
  field.resize(begin + value.size());
  field.erase(0, begin);
  return field;
}

constexpr MacroRow kGetHeaderRow = {
    "QVXGETHEADER",
    &GetHeaderMacro,
    kResultId,
    InfoSection::kMessage,
    "(\"Name\")",
    QVX_TEXT(
        "значение первого поля заголовка письма, на которое вы отвечаете, с именем Name (регистр "
        "букв важен), например %QVXGETHEADER(\"Subject\"); пустой текст, если такого поля нет. "
        "Поле, занимающее несколько строк, даётся одной строкой. Значение даётся таким, каким "
        "его передаёт почтовый клиент: закодированные слова вида =?koi8-r?B?...?= не "
        "раскодируются."),
    Varies("%QVXGETHEADER(\"Subject\")")};

}  // namespace

// Copies the family to the end of the table in array order; a row missing from the array would
// leave its macro unregistered.
void RegisterMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kDeliveryTimeRow, kCiteRow,     kKillCiteRow,
                             kCutHereRow,      kGetLinksRow, kGetHeaderRow};
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace message
}  // namespace qvx
