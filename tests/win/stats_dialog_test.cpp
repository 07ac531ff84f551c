// The setup dialog driven as a user would, from a second thread while TBP_Setup waits on the
// first: find it, read the statistics, reset them, read the zeros, close it. A picture of the
// dialog is left in the build folder as stats_dialog.png.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "qvxhost/plugin.hpp"

namespace qvx {
namespace {

using host::Plugin;

// Two calls: the first only measures, the second fills the buffer. The length is passed
// explicitly, so no terminating zero is counted. Empty input measures as 0, skips the second call
// and gives an empty string.
std::wstring Wide(std::string_view cp1251) {
  const int n =
      MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(1251, 0, cp1251.data(), static_cast<int>(cp1251.size()), &out[0], n);
  return out;
}

// The reverse of Wide, with the same measure-then-fill calls. A character that code page 1251
// lacks comes out as a replacement character, so a comparison with a QVX_TEXT literal would then
// fail.
std::string Narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(1251, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                        nullptr);
  return out;
}

// The text as the window holds it in Unicode, asked for across threads as any program could.
std::wstring TextOf(HWND window) {
  // SendMessageW waits until the window's own thread answers, so the dialog must be handling
  // messages by now. The length leaves out the terminating zero while WM_GETTEXT's size includes
  // it: hence one character more in the buffer, cut off again at the end.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
               reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<size_t>(length));
  return text;
}

// Carries the search into the enumeration callback and its result back out. The window stays null
// when no child matches.
struct Found {
  std::wstring starts_with;
  HWND window = nullptr;
};

// Returning FALSE ends the enumeration, so the first match wins. A text shorter than the wanted
// prefix compares unequal and is passed over.
BOOL CALLBACK FindByText(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  if (TextOf(window).compare(0, found->starts_with.size(), found->starts_with) == 0) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// EnumChildWindows goes down through nested children and doesn't skip hidden ones, so controls on
// a tab page that isn't showing are found too.
HWND ChildWithText(HWND parent, std::string_view starts_with) {
  Found found{Wide(starts_with)};
  EnumChildWindows(parent, &FindByText, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// --- a small PNG writer: stored deflate blocks need no compressor ---

uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0) {
  // Inverting on the way in and again on the way out lets a caller continue a checksum by passing
  // the previous result as crc.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

// PNG numbers are big-endian: 0x01020304 is appended as 1, 2, 3, 4.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum covers the four type letters as well, so the
// two are joined in one buffer first. The type must have at least four characters.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc(body.data(), body.size()));
}

// Expects width * height * 3 bytes in red, green, blue order with the top row first.
bool WritePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type; 0 means the bytes are stored unfiltered.
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
  }
  // The zlib header: deflate with a 32 KiB window and no dictionary. The two bytes read as one
  // big-endian number must divide by 31, and 0x7801 is 31 * 991.
  std::vector<uint8_t> z = {0x78, 0x01};
  // The Adler-32 sums over the uncompressed bytes, filter bytes included; a starts at 1, not 0.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes. An image of 100 by 300 pixels has 300 rows of 301
  // bytes, 90300 in all, and goes out as blocks of 65535 and 24765. The test for at == 0 lets
  // empty input still produce the one final block the format requires.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    // The low bit marks the final block and the two bits above it, both zero, mean stored. The
    // rest of the byte is padding, as the length must start on a byte boundary.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is followed by its complement, both low byte first: 24765 is 0x60BD, written as
    // BD 60 42 9F.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (last) break;
  }
  // The checksum is big-endian, unlike the block lengths before it.
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  // Eight bits per sample, colour type 2 (red, green, blue), then the standard compression and
  // filter methods and no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose comes first in the condition so that the file is closed even after a short write; an
  // error while flushing the last bytes also counts as failure.
  return std::fclose(f) == 0 && ok;
}

// The window with its frame. The client area is copied from the screen as it is shown. A
// virtual display without a window manager draws no frame, so the frame and the title bar are
// drawn by the system's own caption painting from the window's icon and text, with the close
// box its system menu gives it.
bool Screenshot(HWND window, const char* path) {
  RECT r;
  GetWindowRect(window, &r);
  // The client area's corner in screen coordinates. Less the window's own corner, it gives the
  // place of the client area within the picture.
  POINT client_origin = {0, 0};
  ClientToScreen(window, &client_origin);
  RECT client;
  GetClientRect(window, &client);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, the row order WritePng expects. At 32 bits per
  // pixel the rows need no padding, so the pixels can be read as one continuous run.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT whole = {0, 0, width, height};
  FillRect(memory, &whole, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(memory, &whole, EDGE_RAISED, BF_RECT);
  // The side frames are taken to be equally wide: a window 428 wide around a client area of 422
  // has a border of 3.
  const int border = (width - client.right) / 2;
  RECT caption = {border, border, width - border, client_origin.y - r.top - 1};
  DrawCaption(window, memory, &caption, DC_ACTIVE | DC_ICON | DC_TEXT | DC_GRADIENT);
  // The caption painting leaves out the buttons; the close box is the one the window has.
  if (GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU) {
    const int w = GetSystemMetrics(SM_CXSIZE) - 2, h = GetSystemMetrics(SM_CYSIZE) - 4;
    const int top = caption.top + (caption.bottom - caption.top - h) / 2;
    RECT close = {caption.right - 2 - w, top, caption.right - 2, top + h};
    // A button face with its cross drawn as lines: the glyph font the system would use is not
    // in every prefix.
    DrawFrameControl(memory, &close, DFC_BUTTON, DFCS_BUTTONPUSH);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old_pen = SelectObject(memory, pen);
    const int x0 = close.left + 4, y0 = close.top + 3, x1 = close.right - 5, y1 = close.bottom - 4;
    MoveToEx(memory, x0, y0, nullptr);
    LineTo(memory, x1, y1);
    MoveToEx(memory, x1, y0, nullptr);
    LineTo(memory, x0, y1);
    SelectObject(memory, old_pen);
    DeleteObject(pen);
  }
  // This copies what the screen shows at that place, so another window lying over the dialog would
  // end up in the picture.
  const bool copied =
      BitBlt(memory, client_origin.x - r.left, client_origin.y - r.top, client.right, client.bottom,
             screen, client_origin.x, client_origin.y, SRCCOPY);
  // GDI may still hold drawing calls in a batch; they must be carried out before the bitmap's
  // memory is read directly.
  GdiFlush();
  std::vector<uint8_t> rgb;
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    // The bitmap stores blue, green, red and an unused byte; the PNG wants red first.
    rgb.push_back(pixels[i * 4 + 2]);
    rgb.push_back(pixels[i * 4 + 1]);
    rgb.push_back(pixels[i * 4 + 0]);
  }
  // A bitmap can't be deleted while it is selected, so the old one goes back first. Deleting it
  // also frees the memory behind bits, which is why the pixels have been copied to rgb by now.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied && WritePng(path, width, height, rgb);
}

// What the user's thread saw, checked on the test's own thread afterwards.
struct Seen {
  // The flags start out false, so a step the thread never reaches shows up as a failed
  // expectation.
  bool found = false;
  std::string title, stat_before, stat_after, about, group, sheet1, sheet2;
  RECT client = {};
  bool screenshot = false;
  bool about_page_shown = false;
  bool closed = false;
};

// Runs on the second thread and only records what it sees; the expectations are left to the test's
// thread.
DWORD WINAPI User(void* param) {
  auto* seen = static_cast<Seen*>(param);
  HWND form = nullptr;
  // Waits up to 30 seconds, 600 tries 50 ms apart. A window that exists but isn't visible yet is
  // dropped and looked up again.
  for (int i = 0; i < 600 && form == nullptr; ++i) {
    form = FindWindowW(L"TQVXsetupf", nullptr);
    if (form == nullptr || !IsWindowVisible(form)) {
      form = nullptr;
      Sleep(50);
    }
  }
  if (form == nullptr) return 0;
  seen->found = true;
  seen->title = Narrow(TextOf(form));
  GetClientRect(form, &seen->client);
  // Prefixes are enough here, since the date and the version that follow vary. The handles are
  // looked up once and used both before and after the reset.
  HWND stat = ChildWithText(form, QVX_TEXT("Дата начала: "));
  HWND reset = ChildWithText(form, QVX_TEXT("Обнулить статистику"));
  HWND close = ChildWithText(form, QVX_TEXT("Закрыть"));
  HWND about = ChildWithText(form, "Quorvel Macro Collection ");
  if (HWND group = ChildWithText(form, QVX_TEXT("Статистика"))) seen->group = Narrow(TextOf(group));
  if (about) seen->about = Narrow(TextOf(about));
  if (stat) seen->stat_before = Narrow(TextOf(stat));
  // Let the dialog finish painting before the picture is taken.
  SendMessageW(form, WM_NULL, 0, 0);
  // RDW_UPDATENOW paints before the call returns; the pause then gives the result time to reach
  // the screen, from which Screenshot copies.
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(500);
  seen->screenshot = Screenshot(form, "stats_dialog.png");
  // The second page, opened by a click on its tab, and back to the first.
  if (HWND tabs = FindWindowExW(form, nullptr, L"SysTabControl32", nullptr)) {
    // Ends on page 0, so that the statistics page is in front again when its reset button is
    // clicked.
    for (int page : {1, 0}) {
      RECT tab = {};
      // The message carries a plain pointer, which works because this thread and the dialog share
      // one process.
      SendMessageW(tabs, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&tab));
      const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
      SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(tabs, WM_LBUTTONUP, 0, at);
      if (page == 1) {
        // IsWindowVisible also looks at the parents, so a control on a hidden page counts as
        // hidden. Checking both texts shows that the pages were really swapped.
        seen->about_page_shown = about && IsWindowVisible(about) && stat && !IsWindowVisible(stat);
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Sleep(300);
        Screenshot(form, "stats_dialog_about.png");
      }
    }
  }
  // Sent, not posted: the click has been handled by the time the call returns, so the text read
  // next is the one after the reset.
  if (reset) SendMessageW(reset, BM_CLICK, 0, 0);
  if (stat) seen->stat_after = Narrow(TextOf(stat));
  if (close) SendMessageW(close, BM_CLICK, 0, 0);
  // Up to 10 seconds. A window that was destroyed and one that was only hidden both count as
  // closed.
  for (int i = 0; i < 200 && IsWindowVisible(form); ++i) Sleep(50);
  seen->closed = !IsWindowVisible(form);
  // A second way to end the dialog, as the test's thread is still waiting in Setup. closed stays
  // false, so the test fails all the same.
  if (!seen->closed) PostMessageW(form, WM_CLOSE, 0, 0);
  return 0;
}

bool CanShowWindows() {
  // A popup of one pixel, created without WS_VISIBLE and so never shown. If even that can't be
  // created, there is no display to run the dialog on.
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

// A line break at the very end adds no empty line, while one in the middle does: "a\r\n\r\nb"
// gives three lines. Empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(StatsDialog, ShowsResetsAndClosesAsTheUserDrivesIt) {
  if (!CanShowWindows()) GTEST_SKIP() << "no display for windows (run under xvfb-run)";
  // Starts without the key, so nothing left by an earlier run mixes in. The result is ignored
  // because the key may well be absent.
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "QVX", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  // The total needs more than 32 bits, and the parts add up to it: 4096 + 70000 + 4999925904 =
  // 5000000000.
  const std::pair<const char*, const char*> kStored[] = {
      {"stYear", "2025"},       {"stMonth", "1"},        {"stDay", "9"},
      {"stHour", "7"},          {"stMin", "5"},          {"stSec", "3"},
      {"stMsec", "0"},          {"stLetterCount", "12"}, {"stTotalSize", "5000000000"},
      {"stHeaderSize", "4096"}, {"stTextSize", "70000"}, {"stAttSize", "4999925904"},
  };
  for (const auto& [name, text] : kStored)
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(strlen(text) + 1));
  RegCloseKey(key);

  std::string error;
  auto plugin = Plugin::Load(L"quorvel.tbp", error);
  ASSERT_TRUE(plugin) << error;
  plugin->exports().Initialize();
  const std::string version = plugin->Version();

  Seen seen;
  // The thread must be running before Setup is called, since Setup doesn't return until the dialog
  // is closed.
  HANDLE user = CreateThread(nullptr, 0, &User, &seen, 0, nullptr);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(plugin->exports().Setup(), 0);
  // seen lives on this stack and is written by the other thread, so it may be read, or go out of
  // scope, only after this wait.
  WaitForSingleObject(user, INFINITE);
  CloseHandle(user);

  ASSERT_TRUE(seen.found) << "the dialog did not appear";
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.title, "Quorvel Macro Collection " + version);
  EXPECT_EQ(seen.client.right, 422);
  EXPECT_EQ(seen.client.bottom, 370);
  EXPECT_EQ(seen.group, QVX_TEXT("Статистика"));
  EXPECT_EQ(seen.about.substr(0, seen.about.find("\r\n")), "Quorvel Macro Collection " + version);
  EXPECT_TRUE(seen.screenshot);
  EXPECT_TRUE(seen.about_page_shown);

  const auto before = Lines(seen.stat_before);
  ASSERT_EQ(before.size(), 6u) << seen.stat_before;
  // Day before month: stDay 9 and stMonth 1 show as 09/01. The elapsed time in the brackets
  // depends on today's date, so only the start of the line is compared.
  EXPECT_EQ(before[0].rfind(QVX_TEXT("Дата начала: 09/01/2025 07:05:03 ("), 0), 0u) << before[0];
  EXPECT_EQ(before[1], QVX_TEXT("Всего писем получено: 12"));
  EXPECT_EQ(before[2], QVX_TEXT("Общий размер: 5000000000"));
  EXPECT_EQ(before[3], QVX_TEXT("Размер заголовков: 4096"));
  EXPECT_EQ(before[4], QVX_TEXT("Размер текста: 70000"));
  EXPECT_EQ(before[5], QVX_TEXT("Размер аттачей: 4999925904"));

  const auto after = Lines(seen.stat_after);
  ASSERT_EQ(after.size(), 6u) << seen.stat_after;
  EXPECT_EQ(after[0].rfind(QVX_TEXT("Дата начала: "), 0), 0u) << after[0];
  // The period has just restarted, so it is zero seconds long. In code page 1251 the four
  // characters are four bytes.
  EXPECT_EQ(after[0].substr(after[0].size() - 4), QVX_TEXT("(0с)"));
  const std::string_view kZeros[] = {QVX_TEXT("Всего писем получено: 0"),
                                     QVX_TEXT("Общий размер: 0"), QVX_TEXT("Размер заголовков: 0"),
                                     QVX_TEXT("Размер текста: 0"), QVX_TEXT("Размер аттачей: 0")};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i + 1], kZeros[i]);

  // The reset lives in memory until the host ends the run.
  EXPECT_EQ(plugin->Exec("STATCOUNT", {}, {}).text, "0");
  char stored[32] = {};
  DWORD size = sizeof stored;
  RegGetValueA(HKEY_CURRENT_USER, "QVX", "stLetterCount", RRF_RT_REG_SZ, nullptr, stored, &size);
  EXPECT_STREQ(stored, "12");
  plugin->exports().Finalize();
  // The previous call replaced size with the length it read, 3 for "12" and its zero, so the full
  // buffer size is set again.
  size = sizeof stored;
  RegGetValueA(HKEY_CURRENT_USER, "QVX", "stLetterCount", RRF_RT_REG_SZ, nullptr, stored, &size);
  EXPECT_STREQ(stored, "0");
  RegDeleteKeyW(HKEY_CURRENT_USER, L"QVX");
}

}  // namespace
}  // namespace qvx
