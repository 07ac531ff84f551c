// The info document the host shows for the plug-in: one line of cp1251 HTML whose sections
// frame the entries each family writes for its macros.
#include <string>

#include "common/cp1251_text.hpp"
#include "plugin/identity.hpp"
#include "plugin/info_sections.hpp"

namespace qvx {
namespace {

std::string Section(std::string_view heading, std::string_view body) {
  std::string out = "<h3><u>";
  out.append(heading);
  out += "</u></h3>";
  out.append(body);
  return out;
}

constexpr std::string_view kHead = QVX_TEXT(
    "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1251\"><title>Quorvel Macro Collection</title></head><body>"
    "<h1 align=\"center\">Quorvel Macro Collection</h1>"
    "<p align=\"center\">Версия 0.0<br>"
    "Исходный код, описание и список замечаний — в репозитории проекта и в его трекере "
    "задач.</p>"
    "<p>Quorvel Macro Collection — модуль макросов для почтового клиента. Он добавляет в "
    "шаблоны писем макросы, которые преобразуют текст, разбирают заголовки и текст письма, на "
    "которое вы отвечаете, сообщают время, дату и сведения о компьютере и ведут статистику "
    "входящей почты.</p>"
    "<p>Ниже перечислены все макросы модуля. Параметры в квадратных скобках можно опустить; "
    "числовые параметры равны 0, если не сказано иное; параметры в кавычках — это тексты; "
    "параметры «Text» могут занимать несколько строк; параметры «Char» — это одна буква.</p>");

constexpr std::string_view kInstallation = QVX_TEXT(
    "<p>Скопируйте файл quorvel.tbp в папку модулей почтового клиента и добавьте его в "
    "настройках модулей клиента. После перезапуска клиента макросы модуля доступны во всех "
    "шаблонах. Модуль не пишет файлов; статистику он хранит в реестре текущего "
    "пользователя, в разделе QVX.</p>");

constexpr std::string_view kGeneral = QVX_TEXT(
    "<p><b>%QVX</b> — название и версия модуля и список всех его макросов, по одному в "
    "строке.</p>"
    "<p><b>%QVXVER</b> — название и версия модуля.</p>"
    "<p><b>%QVXSVER</b> — только номер версии.</p>");

constexpr std::string_view kStatisticsReset = QVX_TEXT(
    "<p>Статистику можно обнулить в окне настройки модуля: кнопка «Обнулить статистику» "
    "начинает новый период подсчёта с текущего момента.</p>");

constexpr std::string_view kAbout = QVX_TEXT(
    "<p>Модуль написан на C++17 и собирается свободными инструментами: MinGW-w64, CMake, "
    "GoogleTest, Wine. Спасибо их авторам. Сообщения об ошибках и пожелания оставляйте в "
    "трекере задач проекта.</p>");

constexpr std::string_view kVersions = QVX_TEXT(
    "<p>Номер версии состоит из четырёх частей: старший номер, младший номер, число "
    "макросов модуля и номер сборки. Например, 1.0.112.1 — версия 1.0 со 112 макросами, "
    "сборка 1.</p>");

constexpr std::string_view kOther = QVX_TEXT(
    "<p>Пример шаблона ответа, в котором работают многие макросы:</p>"
    "<pre>Здравствуйте!<br>Ваше письмо шло ко мне %QVXDELIVERYTIME.<br>"
    "Сейчас %QVXTIME, компьютер работает уже %QVXTICKCOUNT.<br>"
    "%QVXCITE(\"\")<br>%QVXCUTHERE<br>%QVXVER, %STATCOUNT писем с %STATTIME</pre>"
    "<p>Если макрос не может получить значение, он пишет об этом в тексте результата или "
    "возвращает пустой текст; модуль никогда не прерывает работу почтового клиента.</p>");

std::string MakeStoredDocument() {
  std::string doc(kHead);
  doc += Section(QVX_TEXT("Установка"), kInstallation);
  std::string general(kGeneral);
  general.append(datetime::InfoEntries());
  doc += Section(QVX_TEXT("Общие макросы"), general);
  doc += Section(QVX_TEXT("Информация о системе"), sysinfo::SystemInfoEntries());
  doc += Section(QVX_TEXT("Файлы, папки и файловые системы"), sysinfo::StorageInfoEntries());
  doc += Section(QVX_TEXT("Анализ заголовков и текста письма"), message::InfoEntries());
  doc += Section(QVX_TEXT("Преобразование текста"), text::InfoEntries());
  std::string statistics(stats::InfoEntries());
  statistics.append(kStatisticsReset);
  doc += Section(QVX_TEXT("Статистика"), statistics);
  doc += Section(QVX_TEXT("Общая информация и благодарности"), kAbout);
  doc += Section(QVX_TEXT("Нумерация версий"), kVersions);
  doc += Section(QVX_TEXT("Разное"), kOther);
  doc += "</body></html>";
  return doc;
}

}  // namespace

const std::string& StoredInfoDocument() {
  static const std::string kDocument = MakeStoredDocument();
  return kDocument;
}

}  // namespace qvx
