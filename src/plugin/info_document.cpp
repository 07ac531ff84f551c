// The info document the host shows for the plug-in: one line of cp1251 HTML, a contents list
// linking to every section and macro, then section by section each macro's entry and example
// made from its row, and the paragraphs that describe no single macro written here as the
// sections' own text.
#include "plugin/info_document.hpp"

#include <optional>
#include <string>

#include "common/cp1251_text.hpp"
#include "plugin/registry.hpp"

namespace qvx {
namespace {

// Builds the document in two stages. The first call of StoredInfoDocument joins the fixed
// paragraphs here with entries made from the AllMacros rows, walking kSections once for the
// contents list and once for the bodies, and keeps the result. InfoDocument then makes a fresh
// copy on each call with the version spliced in. The fixed paragraphs are appended unescaped, so
// they must already be valid markup, and each link target in the contents needs an element with
// the same id further down.
constexpr std::string_view kHead = QVX_TEXT(
    "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1251\"><title>Quorvel Macro Collection</title></head><body><h1 "
    "align=\"center\">Quorvel Macro Collection</h1><p align=\"center\">Версия 0.0<br>Исходный "
    "код, описание и список замечаний — в репозитории проекта и в его трекере "
    "задач.</p><p>Quorvel Macro Collection — модуль макросов для почтового клиента. Он добавляет "
    "в шаблоны писем макросы, которые преобразуют текст, разбирают заголовки и текст письма, на "
    "которое вы отвечаете, сообщают время, дату и сведения о компьютере и ведут статистику "
    "входящей почты.</p><p>Ниже перечислены все макросы модуля. Параметры в квадратных скобках "
    "можно опустить; числовые параметры равны 0, если не сказано иное; параметры в кавычках — "
    "это тексты; параметры «Text» могут занимать несколько строк; параметры «Char» — это одна "
    "буква.</p><p>Все тексты модуля — в кодировке windows-1251, какая бы кодовая страница ни "
    "была у Windows. От региональных настроек Windows зависят только десятичный разделитель и "
    "форматы даты и времени, у тех макросов, где это сказано.</p>");

constexpr std::string_view kInstallation = QVX_TEXT(
    "<p>Скопируйте файл quorvel.tbp в папку модулей почтового клиента и добавьте его в "
    "настройках модулей клиента. После перезапуска клиента макросы модуля доступны во всех "
    "шаблонах. Модуль не пишет файлов; статистику он хранит в реестре текущего пользователя, в "
    "разделе QVX.</p>");

constexpr std::string_view kStatisticsLetters = QVX_TEXT(
    "<p>Статистика считает все входящие письма с момента начала периода: первого запуска модуля "
    "или последнего обнуления. Буква части письма: H — заголовки, B — текст, A — вложения, T — "
    "письмо целиком (другая буква даёт 0). Буква единицы: B — байты, K — килобайты, M — "
    "мегабайты, G — гигабайты (другая буква — байты). Буква периода: S — секунда, M — минута, H "
    "— час, D — сутки, W — неделя, Y — год (другая буква — секунда). Буквы пишутся заглавными; "
    "без параметра берётся буква X.</p><p>Статистика хранится в реестре. Если при запуске "
    "прочитать её не удалось, модуль считает письма этого сеанса в памяти и при выходе не "
    "записывает их поверх сохранённой статистики; заменить её может только обнуление.</p>");

constexpr std::string_view kStatisticsReset = QVX_TEXT(
    "<p>Статистику можно обнулить в окне настройки модуля: кнопка «Обнулить статистику» начинает "
    "новый период подсчёта с текущего момента.</p>");

constexpr std::string_view kFolders =
    QVX_TEXT("<p>Макросы папок дают пустой текст, если папки нет.</p>");

constexpr std::string_view kAbout = QVX_TEXT(
    "<p>Модуль написан на C++17 и собирается свободными инструментами: MinGW-w64, CMake, "
    "GoogleTest, Wine. Спасибо их авторам. Сообщения об ошибках и пожелания оставляйте в трекере "
    "задач проекта.</p>");

constexpr std::string_view kVersions = QVX_TEXT(
    "<p>Номер версии состоит из четырёх частей: старший номер, младший номер, число макросов "
    "модуля и номер сборки. Например, 1.0.112.1 — версия 1.0 со 112 макросами, сборка 1.</p>");

// The macro calls in this sample are plain text for the reader and are not run. Line ends are
// written as <br> even inside <pre>, since the document must stay one line.
constexpr std::string_view kOther = QVX_TEXT(
    "<p>Пример шаблона ответа, в котором работают многие макросы:</p><pre>Здравствуйте!<br>Ваше "
    "письмо шло ко мне %QVXDELIVERYTIME.<br>Сейчас %QVXTIME, компьютер работает уже "
    "%QVXTICKCOUNT.<br>%QVXCITE(\"\", \"[...]\", 20)<br>%QVXCUTHERE<br>%QVXVER, %STATCOUNT писем "
    "с %STATTIME</pre><p>Если макрос не может получить значение, он пишет об этом в тексте "
    "результата или возвращает пустой текст; модуль никогда не прерывает работу почтового "
    "клиента.</p>");

// Written by hand because no row exists to make it from. The id must stay equal to the anchor that
// AppendContents links to.
constexpr std::string_view kSysPath = QVX_TEXT(
    "<p id=\"QVXSYSPATH\"><b>%QVXSYSPATH</b> — есть в списке макросов, который модуль сообщает "
    "почтовому клиенту, но модуль на него не отвечает: в шаблоне он остаётся как написан.</p>");

// One heading of the document with what stands under it, written in the order lead, entries,
// trail. An empty lead or trail adds nothing.
struct Section {
  std::string_view anchor;
  std::string_view heading;
  std::string_view lead;               // before the entries
  // Without a value the section holds only its own text, and both the contents list and the body
  // skip the search for rows.
  std::optional<InfoSection> entries;  // the rows whose entries it holds, in their order
  std::string_view trail;              // after the entries
};

// The order here is the order of the contents list and of the bodies alike. A row whose section is
// named by no element would appear in neither.
const Section kSections[] = {
    {"install", QVX_TEXT("Установка"), kInstallation, std::nullopt, {}},
    {"general", QVX_TEXT("Общие макросы"), {}, InfoSection::kGeneral, {}},
    {"system", QVX_TEXT("Информация о системе"), {}, InfoSection::kSystem, {}},
    {"storage", QVX_TEXT("Файлы, папки и файловые системы"), {}, InfoSection::kStorage, kFolders},
    {"message", QVX_TEXT("Анализ заголовков и текста письма"), {}, InfoSection::kMessage, {}},
    {"text", QVX_TEXT("Преобразование текста"), {}, InfoSection::kText, {}},
    {"statistics", QVX_TEXT("Статистика"), kStatisticsLetters, InfoSection::kStatistics,
     kStatisticsReset},
    {"about", QVX_TEXT("Общая информация и благодарности"), kAbout, std::nullopt, {}},
    {"versions", QVX_TEXT("Нумерация версий"), kVersions, std::nullopt, {}},
    {"other", QVX_TEXT("Разное"), kOther, std::nullopt, {}},
};

// The section's own text after its entries; the storage section also names the listed macro
// that nothing answers.
std::string Trail(const Section& section) {
  std::string trail;
  // An optional without a value compares unequal to kStorage, so sections without entries pass
  // this test without a separate check. The hand-written entry goes before the trail so that it
  // follows the storage rows directly.
  if (section.entries == InfoSection::kStorage) trail.append(kSysPath);
  trail.append(section.trail);
  return trail;
}

// A template text or a result shown as it is: markup characters escaped, each line break a
// <br> (the document holds none), blanks that HTML would fold kept as no-break spaces.
void AppendShown(std::string& doc, std::string_view text) {
  // An empty text would leave an empty code element, so a visible note stands in for it.
  if (text.empty()) {
    doc += QVX_TEXT("(пустой текст)");
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // True for the first and last character of the text and for those next to a line break. The
    // order of the tests matters: the bounds are checked before a neighbour is read.
    const bool line_edge = i == 0 || text[i - 1] == '\n' || i + 1 == text.size() ||
                           text[i + 1] == '\r' || text[i + 1] == '\n';
    if (c == '<') {
      doc += "&lt;";
    } else if (c == '>') {
      doc += "&gt;";
    } else if (c == '&') {
      doc += "&amp;";
    } else if (c == '"') {
      doc += "&quot;";
    } else if (c == '\r') {
      // A CR LF pair gives one <br>: the CR writes nothing when an LF follows, and the LF writes
      // the break. A CR standing alone writes its own.
      if (i + 1 == text.size() || text[i + 1] != '\n') doc += "<br>";
    } else if (c == '\n') {
      // Reading both neighbours is within bounds, because line_edge is already true for the first
      // and last character. In "a b" the blank stays as it is, while in "a  b" each blank sees the
      // other and both become no-break spaces.
      doc += "<br>";
    } else if (c == ' ' && (line_edge || text[i + 1] == ' ' || text[i - 1] == ' ')) {
      doc += "&nbsp;";
    } else {
      doc += c;
    }
  }
}

// A fixed row's example with its result; a varying one's call alone, where it shows how its
// parameters are written.
void AppendExample(std::string& doc, const MacroExample& example) {
  const bool has_parameters = example.call.find('(') != std::string_view::npos;
  // A varying call without parentheses would only repeat the name already shown in the entry, so
  // it gets no example.
  if (!example.fixed && !has_parameters) return;
  doc += QVX_TEXT("<p>Пример: <code>");
  AppendShown(doc, example.call);
  doc += "</code>";
  // The result is shown only for a fixed example, as a varying one has no single result to print.
  if (example.fixed) {
    doc += QVX_TEXT(" даёт <code>");
    AppendShown(doc, example.result);
    doc += "</code>";
  }
  doc += "</p>";
}

// The name serves as the id that the contents list links to. Signature and sentence go in
// unescaped, so rows must supply them as finished markup in the document's encoding; only the
// example is escaped, by AppendExample.
void AppendEntry(std::string& doc, const MacroRow& row) {
  doc += "<p id=\"";
  doc.append(row.name);
  doc += "\"><b>%";
  doc.append(row.name);
  doc += "</b>";
  doc.append(row.signature);
  doc += QVX_TEXT(" — ");
  doc.append(row.sentence);
  doc += "</p>";
  AppendExample(doc, row.example);
}

// Neither argument is escaped, so both must be free of characters that HTML treats as markup.
void AppendLink(std::string& doc, std::string_view anchor, std::string_view text) {
  doc += "<a href=\"#";
  doc.append(anchor);
  doc += "\">";
  doc.append(text);
  doc += "</a>";
}

// Every section, and under each the macros it describes, linked to their places.
void AppendContents(std::string& doc) {
  doc += QVX_TEXT("<h3 id=\"contents\">Содержание</h3><ul>");
  for (const Section& section : kSections) {
    doc += "<li>";
    AppendLink(doc, section.anchor, section.heading);
    // Becomes ", " after the first link, giving "Heading: %A, %B". A section without links ends
    // after its heading, with no colon.
    const char* separator = ": ";
    if (section.entries) {
      for (const MacroRow& row : AllMacros()) {
        if (row.section != *section.entries) continue;
        doc += separator;
        separator = ", ";
        AppendLink(doc, row.name, "%" + std::string(row.name));
      }
    }
    // The row loop cannot produce this link, as the macro has no row. Sharing the separator keeps
    // the punctuation right whether or not rows came before it.
    if (section.entries == InfoSection::kStorage) {
      doc += separator;
      AppendLink(doc, "QVXSYSPATH", "%QVXSYSPATH");
    }
    doc += "</li>";
  }
  doc += "</ul>";
}

// Head, contents, then each section's heading, lead, entries and trail. The head must come first,
// because SpliceVersion changes the first version marker it meets and the later paragraphs may
// hold the same word.
std::string MakeStoredDocument() {
  std::string doc(kHead);
  AppendContents(doc);
  for (const Section& section : kSections) {
    doc += "<h3 id=\"";
    doc.append(section.anchor);
    doc += "\"><u>";
    doc.append(section.heading);
    doc += "</u></h3>";
    doc.append(section.lead);
    if (section.entries) {
      // Filters the full list again for each section, so entries keep the registry's order and
      // match the order of the links in the contents.
      for (const MacroRow& row : AllMacros())
        if (row.section == *section.entries) AppendEntry(doc, row);
    }
    doc += Trail(section);
  }
  doc += "</body></html>";
  return doc;
}

}  // namespace

const std::string& StoredInfoDocument() {
  // Built on the first call and kept until the module's statics are destroyed, so the returned
  // reference stays good between calls. If building throws, nothing is stored and the next call
  // tries again.
  static const std::string kDocument = MakeStoredDocument();
  return kDocument;
}

std::string SpliceVersion(std::string_view document, std::string_view version_text) {
  // Goes through the same macro as the head, so that the bytes searched for are the bytes stored.
  const std::string_view kMarker = QVX_TEXT("Версия");
  const size_t p = document.find(kMarker);
  // A document without the marker comes back unchanged, without the version.
  if (p == std::string_view::npos) return std::string(document);
  const size_t after = p + kMarker.size();
  size_t q = document.find('<', after);
  // With no tag after the marker, everything up to the end is replaced.
  if (q == std::string_view::npos) q = document.size();
  std::string out;
  // The two extra bytes are for the blanks. This is an upper bound, since the replaced stretch is
  // dropped.
  out.reserve(document.size() + version_text.size() + 2);
  out.append(document.substr(0, after));
  out += ' ';
  out.append(version_text);
  out += ' ';
  out.append(document.substr(q));
  return out;
}

std::string InfoDocument(const VersionRecord& version) {
  return SpliceVersion(StoredInfoDocument(), VersionText(version));
}

}  // namespace qvx
