// The info document the host shows for the plug-in: one line of cp1251 HTML, section by
// section, each macro's entry made from its row and the paragraphs that describe no single
// macro written here as the sections' own text.
#include <optional>
#include <string>

#include "common/cp1251_text.hpp"
#include "plugin/identity.hpp"
#include "plugin/registry.hpp"

namespace qvx {
namespace {

const std::string_view kHead = QVX_TEXT(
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
    "буква.</p>");

const std::string_view kInstallation = QVX_TEXT(
    "<p>Скопируйте файл quorvel.tbp в папку модулей почтового клиента и добавьте его в "
    "настройках модулей клиента. После перезапуска клиента макросы модуля доступны во всех "
    "шаблонах. Модуль не пишет файлов; статистику он хранит в реестре текущего пользователя, в "
    "разделе QVX.</p>");

const std::string_view kStatisticsLetters = QVX_TEXT(
    "<p>Статистика считает все входящие письма с момента начала периода: первого запуска модуля "
    "или последнего обнуления. Буква части письма: H — заголовки, B — текст, A — вложения, T — "
    "письмо целиком (другая буква даёт 0). Буква единицы: B — байты, K — килобайты, M — "
    "мегабайты, G — гигабайты (другая буква — байты). Буква периода: S — секунда, M — минута, H "
    "— час, D — сутки, W — неделя, Y — год (другая буква — секунда). Буквы пишутся заглавными; "
    "без параметра берётся буква X.</p>");

const std::string_view kStatisticsReset = QVX_TEXT(
    "<p>Статистику можно обнулить в окне настройки модуля: кнопка «Обнулить статистику» начинает "
    "новый период подсчёта с текущего момента.</p>");

const std::string_view kFolders =
    QVX_TEXT("<p>Макросы папок дают пустой текст, если папки нет.</p>");

const std::string_view kAbout = QVX_TEXT(
    "<p>Модуль написан на C++17 и собирается свободными инструментами: MinGW-w64, CMake, "
    "GoogleTest, Wine. Спасибо их авторам. Сообщения об ошибках и пожелания оставляйте в трекере "
    "задач проекта.</p>");

const std::string_view kVersions = QVX_TEXT(
    "<p>Номер версии состоит из четырёх частей: старший номер, младший номер, число макросов "
    "модуля и номер сборки. Например, 1.0.112.1 — версия 1.0 со 112 макросами, сборка 1.</p>");

const std::string_view kOther = QVX_TEXT(
    "<p>Пример шаблона ответа, в котором работают многие макросы:</p><pre>Здравствуйте!<br>Ваше "
    "письмо шло ко мне %QVXDELIVERYTIME.<br>Сейчас %QVXTIME, компьютер работает уже "
    "%QVXTICKCOUNT.<br>%QVXCITE(\"\")<br>%QVXCUTHERE<br>%QVXVER, %STATCOUNT писем с "
    "%STATTIME</pre><p>Если макрос не может получить значение, он пишет об этом в тексте "
    "результата или возвращает пустой текст; модуль никогда не прерывает работу почтового "
    "клиента.</p>");

struct Section {
  std::string_view heading;
  std::string_view lead;               // before the entries
  std::optional<InfoSection> entries;  // the rows whose entries it holds, in their order
  std::string_view trail;              // after the entries
};

const Section kSections[] = {
    {QVX_TEXT("Установка"), kInstallation, std::nullopt, {}},
    {QVX_TEXT("Общие макросы"), {}, InfoSection::kGeneral, {}},
    {QVX_TEXT("Информация о системе"), {}, InfoSection::kSystem, {}},
    {QVX_TEXT("Файлы, папки и файловые системы"), {}, InfoSection::kStorage, kFolders},
    {QVX_TEXT("Анализ заголовков и текста письма"), {}, InfoSection::kMessage, {}},
    {QVX_TEXT("Преобразование текста"), {}, InfoSection::kText, {}},
    {QVX_TEXT("Статистика"), kStatisticsLetters, InfoSection::kStatistics, kStatisticsReset},
    {QVX_TEXT("Общая информация и благодарности"), kAbout, std::nullopt, {}},
    {QVX_TEXT("Нумерация версий"), kVersions, std::nullopt, {}},
    {QVX_TEXT("Разное"), kOther, std::nullopt, {}},
};

void AppendEntry(std::string& doc, const MacroRow& row) {
  doc += "<p><b>%";
  doc.append(row.name);
  doc += "</b>";
  doc.append(row.signature);
  doc += QVX_TEXT(" — ");
  doc.append(row.sentence);
  doc += "</p>";
}

std::string MakeStoredDocument() {
  std::string doc(kHead);
  for (const Section& section : kSections) {
    doc += "<h3><u>";
    doc.append(section.heading);
    doc += "</u></h3>";
    doc.append(section.lead);
    if (section.entries) {
      for (const MacroRow& row : AllMacros())
        if (row.section == *section.entries) AppendEntry(doc, row);
    }
    doc.append(section.trail);
  }
  doc += "</body></html>";
  return doc;
}

}  // namespace

const std::string& StoredInfoDocument() {
  static const std::string kDocument = MakeStoredDocument();
  return kDocument;
}

}  // namespace qvx
