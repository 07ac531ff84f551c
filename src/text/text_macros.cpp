// The text family's macros: each reads its parameters, calls the operation that does the work
// and returns the text; the row below it names, documents and exemplifies it.
#include <algorithm>
#include <utility>

#include "common/cp1251_text.hpp"
#include "contract/host_contract.hpp"
#include "contract/macro_table.hpp"
#include "text/encoding.hpp"
#include "text/framing.hpp"
#include "text/scramble.hpp"
#include "text/string_editing.hpp"
#include "text/translit.hpp"

namespace qvx {
namespace text {
namespace {

// Runs Replace with its default limits, so growth stops at kMaxTextBytes. The scan sees text
// joined by a replacement: «aabb» with «ab» replaced by nothing becomes «ab», then an empty text.
std::string ReplaceMacro(MacroCall& call, Services&) {
  // The text is only read, so it is looked at where the host wrote it, not copied out.
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  // These two are read into strings of their own. Reading them through the same buffer could
  // overwrite the bytes that the view of the first parameter still points at.
  const std::string find = call.TextParam(1);
  const std::string with = call.TextParam(2);
  return Replace(text, find, with);
}

// Fixed pairs an example call with the exact result it gives. Here the empty third parameter
// deletes the «b» and leaves both hyphens side by side.
constexpr MacroRow kReplaceRow = {
    "QVXREPLACE",
    &ReplaceMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\", \"TextToFind\", \"TextToReplace\")",
    QVX_TEXT("текст, в котором каждое вхождение строки поиска заменено строкой замены; "
             "вхождения, которые образуются при замене, тоже заменяются. Поиск учитывает "
             "регистр. Если строка замены содержит строку поиска, макрос сообщает об ошибке и "
             "возвращает текст без изменений; так же он поступает, если замена растёт без конца "
             "или требует слишком много шагов."),
    Fixed("%QVXREPLACE(\"a-b-c\", \"b\", \"\")", "a--c")};

std::string ReplaceCharMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const char c = call.CharParam(1, '\0');
  const std::string with = call.TextParam(2);
  return ReplaceChar(text, c, with);
}

// Two dots each become two bytes, so the five bytes of the example grow to seven.
constexpr MacroRow kReplaceCharRow = {
    "QVXREPLACECHAR",
    &ReplaceCharMacro,
    kSecondResultId,
    InfoSection::kText,
    "(\"Text\", Char, \"Text2\")",
    QVX_TEXT("текст, в котором каждая буква Char заменена текстом Text2."),
    Fixed("%QVXREPLACECHAR(\"a.b.c\", \".\", \"--\")", "a--b--c")};

std::string CutOnMacro(MacroCall& call, Services&) {
  // An owned string, unlike the views elsewhere, because it is shortened in place and then
  // returned. Only the size of what CutOn returns is used, which is right only while the kept part
  // starts at byte 0: «abc#def» gives size 3. Without a delimiter the size is the full length and
  // nothing is cut.
  std::string text = call.TextParam(0);
  const std::string delimiter = call.TextParam(1);
  // The part kept is where it stands: the text is cut short instead of copied.
  text.resize(CutOn(text, delimiter).size());
  return text;
}

constexpr MacroRow kCutOnRow = {"QVXCUTON",
                                &CutOnMacro,
                                kResultId,
                                InfoSection::kText,
                                "(\"Text\", \"Delimiter\")",
                                QVX_TEXT("часть текста до первого вхождения разделителя; если "
                                         "разделителя в тексте нет, весь текст."),
                                Fixed("%QVXCUTON(\"abc#def\", \"#\")", "abc")};

std::string StringsMacro(MacroCall& call, Services&) {
  // The test for more than one parameter must come before the subtraction: with a count of 0 the
  // unsigned value would wrap to a huge number and an empty list would fail. Times returns a size
  // past the limit instead of overflowing, so one comparison covers both cases.
  const int32_t count = call.ParamCount();
  // Even empty parameters cost a line break each.
  if (count > 1 && Times(static_cast<uint64_t>(count) - 1, 2) > kMaxTextBytes)
    throw ResultTooLarge();
  // Each parameter is read when the list reaches it and appended at once: a reported length is
  // only the room for one read, so a call costs what the host writes, not what it claims.
  std::string out;
  // One buffer serves every read, so each item has to be appended before the next one is read.
  ReadBuffer buffer;
  for (int32_t i = 0; i < count; ++i) {
    // Counts only the coming CR LF, before the parameter is read, so a full list fails without
    // another read from the host. The sum is taken in 64 bits and cannot wrap.
    if (i > 0 && uint64_t{out.size()} + 2 > kMaxTextBytes) throw ResultTooLarge();
    // The first item is told by its index, not by an empty result: an empty first parameter
    // followed by «x» must still give a line break and then «x».
    AppendListItem(out, i == 0, call.TextParam(i, buffer));
  }
  // With no parameters the loop does not run and the result is empty.
  return out;
}

constexpr MacroRow kStringsRow = {
    "QVXSTRINGS",
    &StringsMacro,
    kResultId,
    InfoSection::kText,
    "(\"String1\", ...)",
    QVX_TEXT("параметры, каждый в своей строке; после последнего перевода строки нет."),
    Fixed("%QVXSTRINGS(\"one\", \"two\")", "one\r\ntwo")};

std::string PsMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const std::string prefix = call.TextParam(1);
  const std::string suffix = call.TextParam(2);
  return PrefixSuffix(text, prefix, suffix);
}

// The line break is written after the last line too, even when the text had none: «text» takes one
// byte on each side and a CR LF, eight bytes in all.
constexpr MacroRow kPsRow = {
    "QVXPS",
    &PsMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\", \"Prefix\", \"Suffix\")",
    QVX_TEXT("каждая строка текста, пустые тоже, между приставкой Prefix и окончанием Suffix."),
    Fixed("%QVXPS(\"text\", \"[\", \"]\")", "[text]\r\n")};

// The view lives only as long as the local buffer. Reverse returns a string of its own, so nothing
// points into the buffer once the macro returns.
std::string ReverseMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  return Reverse(call.TextParam(0, room));
}

constexpr MacroRow kReverseRow = {
    "QVXREVERSE",
    &ReverseMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT("текст задом наперёд: строки в обратном порядке, буквы каждой строки тоже."),
    Fixed(QVX_TEXT("%QVXREVERSE(\"Привет\")"), QVX_TEXT("тевирП\r\n"))};

// RandomCase takes its text by value, so the string just read is handed over and changed in place.
// The generator pointer is dereferenced unchecked and must be set before the call.
std::string RcaseMacro(MacroCall& call, Services& services) {
  return RandomCase(call.TextParam(0), *services.generator);
}

// Varies gives a call without a result, because the outcome depends on the generator.
constexpr MacroRow kRcaseRow = {
    "QVXRCASE",
    &RcaseMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT("текст, в котором каждая буква случайно стала заглавной или строчной."),
    Varies("%QVXRCASE(\"Text\")")};

std::string MkPlainMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  return MakePlain(call.TextParam(0, room));
}

// The blank middle line disappears instead of leaving a second space: «one» and «two» are trimmed
// first, then joined by one space.
constexpr MacroRow kMkPlainRow = {
    "QVXMKPLAIN",
    &MkPlainMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT("непустые строки текста без пробелов по краям, собранные в одну строку через пробел."),
    Fixed("%QVXMKPLAIN(\" one\r\n\r\n two \")", "one two")};

std::string TranslitMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  return TranslitBySound(call.TextParam(0, room));
}

// Seven letters give eight bytes, since only «Ч» takes two. A «y» from й or ы is dropped after
// another «y», so «ый» gives a single «y».
constexpr MacroRow kTranslitRow = {
    "QVXTRANSLIT",
    &TranslitMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT("русский текст латиницей по звучанию: «Черенок» становится «Cherenok»."),
    Fixed(QVX_TEXT("%QVXTRANSLIT(\"Черенок\")"), "Cherenok")};

std::string Translit2Macro(MacroCall& call, Services&) {
  ReadBuffer room;
  return TranslitByLook(call.TextParam(0, room));
}

// Every letter of this example maps to one byte, so its length stays seven; «Ж» would take three.
// No state is carried between letters here, unlike the version by sound.
constexpr MacroRow kTranslit2Row = {
    "QVXTRANSLIT2",
    &Translit2Macro,
    kResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT(
        "русские буквы заменены похожими на вид латинскими буквами, цифрами и знаками: «Черенок» "
        "становится «4epeHok»."),
    Fixed(QVX_TEXT("%QVXTRANSLIT2(\"Черенок\")"), "4epeHok")};

std::string IzvratMacro(MacroCall& call, Services& services) {
  // Too few parameters are answered with a message as the result, not an exception, and before any
  // parameter is read.
  if (call.ParamCount() < 2) return std::string(QVX_TEXT("задайте текст и параметр!"));
  const int32_t rate = call.NumberParam(1);
  // Scramble rewrites these bytes in place, so they must be an owned copy and not a view.
  std::string bytes = call.RawParam(0);
  Scramble(bytes, rate, *services.generator);
  return bytes;
}

constexpr MacroRow kIzvratRow = {
    "QVXIZVRAT",
    &IzvratMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\", Value)",
    QVX_TEXT("текст, в котором случайные буквы заменены: гласные гласными, согласные согласными, "
             "с сохранением регистра. Value — доля заменяемых букв в процентах, от 0 до 100. Оба "
             "параметра обязательны."),
    Varies(QVX_TEXT("%QVXIZVRAT(\"Черенок\", 50)"))};

std::string FillMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const char fill = call.CharParam(1, '\0');
  const int32_t width = call.NumberParam(2);
  const std::string lead_in = call.TextParam(3);
  const std::string lead_out = call.TextParam(4);
  const int32_t above = call.NumberParam(5);
  const int32_t below = call.NumberParam(6);
  const int32_t justify = call.NumberParam(7);
  const std::string delimiter = call.TextParam(8);
  // The values are matched to fields by position. Width, above, below and justify are all int32_t,
  // so swapping two would still compile and silently change the block. The local strings and the
  // buffer outlive the call, so views of them stay valid during it.
  return Fill({text, fill, width, lead_in, lead_out, above, below, justify, delimiter});
}

// In the example «abc» with its lead-in and lead-out takes 7 of 11 bytes. The 4 left are split two
// and two, as centring asks, and the line ends in CR LF.
constexpr MacroRow kFillRow = {
    "QVXFILL",
    &FillMacro,
    kResultId,
    InfoSection::kText,
    "(\"Text\", Char, Width, \"LeadIn\", \"LeadOut\", [BegStr], [EndStr], [JustifyType], "
    "[\"Delimiter\"])",
    QVX_TEXT(
        "текст в блоке шириной Width: каждая непустая строка между LeadIn и LeadOut дополняется "
        "буквой Char до ширины по центру (JustifyType 0), в конце строки (1) или в её начале "
        "(2); пустая строка становится строкой из букв Char. BegStr и EndStr — сколько строк из "
        "букв Char поставить над блоком и под ним. Если задан Delimiter, в блок идёт только "
        "текст до него."),
    Fixed("%QVXFILL(\"abc\", \"-\", 11, \"< \", \" >\")", "--< abc >--\r\n")};

std::string XorMacro(MacroCall& call, Services&) {
  std::string text = call.TextParam(0);
  // The string is moved into the call, so it must not be read afterwards.
  return XorBytes(std::move(text), call.NumberParam(1));
}

// With mask 32, «Т» (210) becomes «т» (242) and «е» (229) becomes «Е» (197), because the cases of
// these letters differ in that bit. A space is itself 32 and would become zero.
constexpr MacroRow kXorRow = {
    "QVXXOR",
    &XorMacro,
    kSecondResultId,
    InfoSection::kText,
    "(\"Text\", mask)",
    QVX_TEXT("каждый байт текста, сложенный по модулю 2 с младшим байтом маски mask; повторное "
             "применение с той же маской возвращает текст, если в нём нет байта, равного "
             "младшему байту маски: такой байт становится нулевым, и на нём текст может "
             "оборваться."),
    Fixed(QVX_TEXT("%QVXXOR(\"Тест\", 32)"), QVX_TEXT("тЕСТ"))};

std::string MkLinkMacro(MacroCall& call, Services&) {
  ReadBuffer room;
  return MakeLink(call.TextParam(0, room));
}

// The result can be three times as long as the text: here four letters stay, and the space and
// four Cyrillic letters take three bytes each, 19 in all.
constexpr MacroRow kMkLinkRow = {
    "QVXMKLINK",
    &MkLinkMacro,
    kSecondResultId,
    InfoSection::kText,
    "(\"Text\")",
    QVX_TEXT("текст для ссылки: латинские буквы и цифры остаются, каждый другой байт записан как "
             "% и две шестнадцатеричные цифры: «Test Тест» становится «Test%20%D2%E5%F1%F2»."),
    Fixed(QVX_TEXT("%QVXMKLINK(\"Test Тест\")"), "Test%20%D2%E5%F1%F2")};

}  // namespace

// A row takes effect only when it is listed here; defining it above is not enough.
void RegisterMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kReplaceRow, kReplaceCharRow, kCutOnRow,   kStringsRow,  kPsRow,
                             kReverseRow, kRcaseRow,       kMkPlainRow, kTranslitRow, kTranslit2Row,
                             kIzvratRow,  kFillRow,        kXorRow,     kMkLinkRow};
  // Appending leaves rows already in the table in place, and the rows are copied, so the local
  // array may go out of scope.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace text
}  // namespace qvx
