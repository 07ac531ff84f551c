// The text family's macros: each reads its parameters, calls the operation that does the work
// and returns the text. One table names them for the dispatcher; the info document describes
// them.
#include <algorithm>
#include <utility>

#include "common/cp1251_text.hpp"
#include "plugin/host_contract.hpp"
#include "plugin/info_sections.hpp"
#include "plugin/macro_table.hpp"
#include "text/encoding.hpp"
#include "text/framing.hpp"
#include "text/scramble.hpp"
#include "text/string_editing.hpp"
#include "text/translit.hpp"

namespace qvx {
namespace text {
namespace {

static_assert(kMaxResultBytes == kMaxTextBytes, "a result the family builds can be handed back");

std::string QvxReplace(MacroCall& call, Services&) {
  // The text is only read, so it is read into room that is never cleared.
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const std::string find = call.TextParam(1);
  const std::string with = call.TextParam(2);
  return Replace(text, find, with);
}

std::string QvxReplaceChar(MacroCall& call, Services&) {
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const char c = call.CharParam(1, '\0');
  const std::string with = call.TextParam(2);
  return ReplaceChar(text, c, with);
}

std::string QvxCutOn(MacroCall& call, Services&) {
  std::string text = call.TextParam(0);
  const std::string delimiter = call.TextParam(1);
  // The part kept is where it stands: the text is cut short instead of copied.
  text.resize(CutOn(text, delimiter).size());
  return text;
}

std::string QvxStrings(MacroCall& call, Services&) {
  const int32_t count = call.ParamCount();
  // Even empty parameters cost a line break each.
  if (count > 1 && Times(static_cast<uint64_t>(count) - 1, 2) > kMaxResultBytes)
    throw ResultTooLarge();
  // Each parameter is read when the list reaches it and appended at once: a reported length is
  // only the room for one read, so a call costs what the host writes, not what it claims.
  std::string out;
  ReadBuffer buffer;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0 && uint64_t{out.size()} + 2 > kMaxResultBytes) throw ResultTooLarge();
    AppendListItem(out, i == 0, call.TextParam(i, buffer));
  }
  return out;
}

std::string QvxPs(MacroCall& call, Services&) {
  ReadBuffer room;
  const std::string_view text = call.TextParam(0, room);
  const std::string prefix = call.TextParam(1);
  const std::string suffix = call.TextParam(2);
  return PrefixSuffix(text, prefix, suffix);
}

std::string QvxReverse(MacroCall& call, Services&) {
  ReadBuffer room;
  return Reverse(call.TextParam(0, room));
}

std::string QvxRcase(MacroCall& call, Services& services) {
  return RandomCase(call.TextParam(0), *services.generator);
}

std::string QvxMkPlain(MacroCall& call, Services&) {
  ReadBuffer room;
  return MakePlain(call.TextParam(0, room));
}

std::string QvxTranslit(MacroCall& call, Services&) {
  ReadBuffer room;
  return TranslitBySound(call.TextParam(0, room));
}

std::string QvxTranslit2(MacroCall& call, Services&) {
  ReadBuffer room;
  return TranslitByLook(call.TextParam(0, room));
}

std::string QvxIzvrat(MacroCall& call, Services& services) {
  if (call.ParamCount() < 2) return std::string(QVX_TEXT("задайте текст и параметр!"));
  const int32_t rate = call.NumberParam(1);
  std::string bytes = call.RawParam(0);
  Scramble(bytes, rate, *services.generator);
  return bytes;
}

std::string QvxFill(MacroCall& call, Services&) {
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
  return Fill({text, fill, width, lead_in, lead_out, above, below, justify, delimiter});
}

std::string QvxXor(MacroCall& call, Services&) {
  std::string text = call.TextParam(0);
  return XorBytes(std::move(text), call.NumberParam(1));
}

std::string QvxMkLink(MacroCall& call, Services&) {
  ReadBuffer room;
  return MakeLink(call.TextParam(0, room));
}

constexpr MacroRow kRows[] = {
    {"QVXREPLACE", &QvxReplace, kResultId},
    {"QVXREPLACECHAR", &QvxReplaceChar, kSecondResultId},
    {"QVXCUTON", &QvxCutOn, kResultId},
    {"QVXSTRINGS", &QvxStrings, kResultId},
    {"QVXPS", &QvxPs, kResultId},
    {"QVXREVERSE", &QvxReverse, kResultId},
    {"QVXRCASE", &QvxRcase, kResultId},
    {"QVXMKPLAIN", &QvxMkPlain, kResultId},
    {"QVXTRANSLIT", &QvxTranslit, kResultId},
    {"QVXTRANSLIT2", &QvxTranslit2, kResultId},
    {"QVXIZVRAT", &QvxIzvrat, kResultId},
    {"QVXFILL", &QvxFill, kResultId},
    {"QVXXOR", &QvxXor, kSecondResultId},
    {"QVXMKLINK", &QvxMkLink, kSecondResultId},
};

constexpr std::string_view kInfo = QVX_TEXT(
    "<p><b>%QVXREPLACE</b>(\"Text\", \"TextToFind\", \"TextToReplace\") — текст, в котором "
    "каждое вхождение строки поиска заменено строкой замены; вхождения, которые образуются "
    "при замене, тоже заменяются. Поиск учитывает регистр. Если строка замены содержит "
    "строку поиска, макрос сообщает об ошибке и возвращает текст без изменений; так же он "
    "поступает, если замена растёт без конца или требует слишком много шагов.</p>"
    "<p><b>%QVXREPLACECHAR</b>(\"Text\", Char, \"Text2\") — текст, в котором каждая буква "
    "Char заменена текстом Text2.</p>"
    "<p><b>%QVXCUTON</b>(\"Text\", \"Delimiter\") — часть текста до первого вхождения "
    "разделителя; если разделителя в тексте нет, весь текст.</p>"
    "<p><b>%QVXSTRINGS</b>(\"String1\", \"String2\", ...) — параметры, каждый в своей "
    "строке; после последнего перевода строки нет.</p>"
    "<p><b>%QVXPS</b>(\"Text\", \"Prefix\", \"Suffix\") — каждая строка текста, пустые "
    "тоже, между приставкой Prefix и окончанием Suffix.</p>"
    "<p><b>%QVXREVERSE</b>(\"Text\") — текст задом наперёд: строки в обратном порядке, "
    "буквы каждой строки тоже.</p>"
    "<p><b>%QVXRCASE</b>(\"Text\") — текст, в котором каждая буква случайно стала "
    "заглавной или строчной.</p>"
    "<p><b>%QVXMKPLAIN</b>(\"Text\") — непустые строки текста без пробелов по краям, "
    "собранные в одну строку через пробел.</p>"
    "<p><b>%QVXTRANSLIT</b>(\"Text\") — русский текст латиницей по звучанию: «Черенок» "
    "становится «Cherenok».</p>"
    "<p><b>%QVXTRANSLIT2</b>(\"Text\") — русские буквы заменены похожими на вид латинскими "
    "буквами, цифрами и знаками: «Черенок» становится «4epeHok».</p>"
    "<p><b>%QVXIZVRAT</b>(\"Text\", Value) — текст, в котором случайные буквы заменены: "
    "гласные гласными, согласные согласными, с сохранением регистра. Value — доля "
    "заменяемых букв в процентах, от 0 до 100. Оба параметра обязательны.</p>"
    "<p><b>%QVXFILL</b>(\"Text\", Char, Width, \"LeadIn\", \"LeadOut\", BegStr, EndStr, "
    "JustifyType, \"Delimiter\") — текст в блоке шириной Width: каждая непустая строка "
    "между LeadIn и LeadOut дополняется буквой Char до ширины по центру (JustifyType 0), "
    "в конце строки (1) или в её начале (2); пустая строка становится строкой из букв "
    "Char. BegStr и "
    "EndStr — сколько строк из букв Char поставить над блоком и под ним. Если задан "
    "Delimiter, в блок идёт только текст до него.</p>"
    "<p><b>%QVXXOR</b>(\"Text\", mask) — каждый байт текста, сложенный по модулю 2 с "
    "младшим байтом маски mask; повторное применение с той же маской возвращает "
    "текст, если в нём нет байта, равного младшему байту маски: такой байт становится "
    "нулевым, и на нём текст может оборваться.</p>"
    "<p><b>%QVXMKLINK</b>(\"Text\") — текст для ссылки: латинские буквы и цифры остаются, "
    "каждый другой байт записан как % и две шестнадцатеричные цифры: «Test Тест» "
    "становится «Test%20%D2%E5%F1%F2».</p>");

}  // namespace

void RegisterMacros(MacroRows& rows) {
  rows.insert(rows.end(), std::begin(kRows), std::end(kRows));
}

std::string_view InfoEntries() { return kInfo; }

}  // namespace text
}  // namespace qvx
