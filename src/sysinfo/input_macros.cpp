// The mouse and keyboard macros: the buttons and the wheel, the pointer's position and the
// keyboard layout.
#include "common/cp1251_text.hpp"
#include "sysinfo/macros.hpp"

namespace qvx {
namespace sysinfo {
namespace {

// Turns what the system reports about the mouse and keyboard into macro text. Each macro function
// takes its values from the services and leaves its call unused, and a row ties it to a macro
// name. The registration at the end hands those rows over. A mouse or pointer that can't be read
// still gives a text: a fixed phrase for zero buttons, an empty string for an unknown position.
std::string MouseInfoMacro(MacroCall&, Services& s) {
  const int32_t buttons = s.system->MouseButtons();
  if (buttons == 0) return std::string(QVX_TEXT("мышь отсутствует"));
  std::string out = std::to_string(buttons) + std::string(QVX_TEXT("-кнопочная мышь"));
  // The wheel comes from the services and not from s.system; while its state is unset, the text
  // leaves the wheel out.
  if (s.wheel_present && *s.wheel_present) out += QVX_TEXT(" с колёсиком");
  return out;
}

constexpr MacroRow kMouseInfoRow = {
    "QVXMOUSEINFO",
    &MouseInfoMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("число кнопок мыши и наличие колёсика, например «3-кнопочная мышь с колёсиком», или "
             "«мышь отсутствует»."),
    Varies("%QVXMOUSEINFO")};

// Any failed reading ends the macro with empty text, so parentheses and comma never appear without
// numbers.
std::string MousePosMacro(MacroCall&, Services& s) {
  const std::optional<Point> first = s.system->CursorPosition();
  if (!first) return std::string();
  const std::optional<Point> second = s.system->CursorPosition();
  if (!second) return std::string();
  return "(" + std::to_string(first->x) + "," + std::to_string(second->y) + ")";
}

constexpr MacroRow kMousePosRow = {
    "QVXMOUSEPOS",
    &MousePosMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("положение указателя мыши на экране, например (512,384); пустой текст, если его не "
             "удалось узнать."),
    Varies("%QVXMOUSEPOS")};

std::string KeyboardMacro(MacroCall&, Services& s) { return s.system->KeyboardLayoutName(); }

constexpr MacroRow kKeyboardRow = {
    "QVXKBD",
    &KeyboardMacro,
    kResultId,
    InfoSection::kSystem,
    "",
    QVX_TEXT("идентификатор текущей раскладки клавиатуры, например 00000419."),
    Varies("%QVXKBD")};

}  // namespace

void RegisterInputMacros(MacroRows& rows) {
  // In the info document's order.
  const MacroRow family[] = {kMouseInfoRow, kMousePosRow, kKeyboardRow};
  // Appends after the rows already there, leaving their order alone.
  rows.insert(rows.end(), std::begin(family), std::end(family));
}

}  // namespace sysinfo
}  // namespace qvx
