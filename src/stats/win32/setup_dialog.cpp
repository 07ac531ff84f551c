// The setup dialog TQVXsetupf: the plug-in's name and version, the mail statistics with their
// reset button, and the about text, in a fixed pixel layout. Every text is cp1251 in the plug-in
// and is shown through the W functions, so that it reads right whatever the system's code page.
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/cp1251_text.hpp"
#include "common/lines.hpp"
#include "common/win32/cp1251_wide.hpp"
#include "contract/identity.hpp"
#include "stats/lifecycle.hpp"
#include "stats/statistics.hpp"

namespace qvx {
namespace stats {
namespace {

constexpr wchar_t kFormClass[] = L"TQVXsetupf";
// The tab sheets and the panel: plain containers that pass their controls' messages on to the
// form.
constexpr wchar_t kContainerClass[] = L"TQVXsetupfContainer";

enum ControlId : int {
  kPageControl1 = 100,
  kTabSheet1,
  kTabSheet2,
  kGroupBox1,
  kStat,
  kButton3,
  kCp,
  kPanel1,
  kButton1,
};

constexpr int kClientWidth = 422;
constexpr int kClientHeight = 370;
constexpr int kPanelHeight = 41;
constexpr int kSheetLeft = 4;
constexpr int kSheetWidth = 414;

// After its first line, which names the plug-in and its version.
constexpr std::string_view kAboutText = QVX_TEXT(
    "Последнюю версию модуля, его исходный код и описание вы найдёте в репозитории проекта.\r\n"
    "\r\n"
    "Об обновлениях сообщают новые версии в репозитории; отдельной рассылки и группы "
    "поддержки нет.\r\n"
    "\r\n"
    "Сообщения об ошибках, вопросы и идеи оставляйте в трекере задач проекта.\r\n"
    "\r\n"
    "Особая благодарность авторам свободных инструментов, которыми модуль собран и "
    "проверен:\r\n"
    "  GCC и MinGW-w64,\r\n"
    "  CMake и Ninja,\r\n"
    "  GoogleTest,\r\n"
    "  Wine и Xvfb,\r\n"
    "  Debian.\r\n");

void SetText(HWND window, std::string_view cp1251) {
  SetWindowTextW(window, WideFromCp1251(cp1251).c_str());
}

HINSTANCE OwnModule() {
  HMODULE self = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&OwnModule), &self);
  return self;
}

// The dialog's icon: a letter with a small bar chart on it, drawn pixel by pixel.
HICON MakeIcon(int size) {
  BITMAPV5HEADER header = {};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (color == nullptr) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  const double s = size / 32.0;
  auto in = [&](int x, int y, double x0, double y0, double x1, double y1) {
    return x >= x0 * s && x < x1 * s && y >= y0 * s && y < y1 * s;
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint32_t p = 0;  // transparent
      if (in(x, y, 1, 6, 31, 27)) {
        const bool edge = !in(x, y, 2, 7, 30, 26);
        // The flap: two lines from the upper corners to the middle.
        const double fx = x / s, fy = y / s;
        const double flap = 7 + (fx < 16 ? fx - 1 : 31 - fx) * 0.6;
        const bool fold = fy >= flap - 0.8 && fy <= flap + 0.8 && fy < 17;
        p = edge || fold ? 0xFF1F3F7Fu : 0xFFFFF3C8u;
      }
      // Three bars of the statistics, rising to the right.
      if (in(x, y, 18, 20, 21, 26) || in(x, y, 22, 16, 25, 26) || in(x, y, 26, 12, 29, 26))
        p = 0xFF2E8B3Au;
      pixels[y * size + x] = p;
    }
  }
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = color;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class TQVXsetupf {
 public:
  explicit TQVXsetupf(Services& services) : services_(services) {}
  ~TQVXsetupf();
  TQVXsetupf(const TQVXsetupf&) = delete;
  TQVXsetupf& operator=(const TQVXsetupf&) = delete;

  // Creates the window and its controls, hidden; false when Windows refuses.
  bool Create();
  void FormCreate();
  void refr();
  void Button3Click();
  void Button1Click();
  // Shows the dialog and waits until it is closed, the other windows of the thread disabled.
  void ShowModal();

  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  HWND Child(const wchar_t* window_class, DWORD style, DWORD ex_style, int x, int y, int width,
             int height, HWND parent, int id);
  void ShowPage(int index);
  void Close();

  Services& services_;
  HINSTANCE module_ = OwnModule();
  HFONT font_ = nullptr;
  HICON icon_ = nullptr;
  HICON small_icon_ = nullptr;
  bool closed_ = false;

  HWND form_ = nullptr;
  HWND PageControl1 = nullptr;
  HWND TabSheet1 = nullptr;
  HWND GroupBox1 = nullptr;
  HWND stat = nullptr;
  HWND Button3 = nullptr;
  HWND TabSheet2 = nullptr;
  HWND cp = nullptr;
  HWND Panel1 = nullptr;
  HWND Button1 = nullptr;
};

TQVXsetupf* FormOf(HWND window) {
  return reinterpret_cast<TQVXsetupf*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TQVXsetupf* form = FormOf(window);
  if (form == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  // Nothing may unwind through Windows' own frames.
  try {
    return form->Handle(window, message, wparam, lparam);
  } catch (...) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
}

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetAncestor(window, GA_ROOT), message, wparam, lparam);
    case WM_PAINT:
      if (GetDlgCtrlID(window) == kPanel1) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT r;
        GetClientRect(window, &r);
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        EndPaint(window, &ps);
        return 0;
      }
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

TQVXsetupf::~TQVXsetupf() {
  if (form_) DestroyWindow(form_);
  if (font_) DeleteObject(font_);
  if (icon_) DestroyIcon(icon_);
  if (small_icon_) DestroyIcon(small_icon_);
}

HWND TQVXsetupf::Child(const wchar_t* window_class, DWORD style, DWORD ex_style, int x, int y,
                       int width, int height, HWND parent, int id) {
  HWND child = CreateWindowExW(ex_style, window_class, L"", WS_CHILD | WS_VISIBLE | style, x, y,
                               width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module_, nullptr);
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return child;
}

bool TQVXsetupf::Create() {
  // A font of 11 pixels, with the Cyrillic glyphs every text here needs.
  font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  icon_ = MakeIcon(GetSystemMetrics(SM_CXICON));
  small_icon_ = MakeIcon(GetSystemMetrics(SM_CXSMICON));

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_CONTROLPARENT;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;
  // No owner: the host gives the plug-in no window of its own to hang the dialog on.
  form_ = CreateWindowExW(ex_style, kFormClass, L"", style, x, y, width, height, nullptr, nullptr,
                          module_, this);
  if (form_ == nullptr) return false;
  SendMessageW(form_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageW(form_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  // The icon stays in the system menu's place; the menu keeps only moving and closing.
  HMENU menu = GetSystemMenu(form_, FALSE);
  if (menu) {
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
  }

  const int page_height = kClientHeight - kPanelHeight;
  PageControl1 = Child(WC_TABCONTROLW, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                       WS_EX_CONTROLPARENT, 0, 0, kClientWidth, page_height, form_, kPageControl1);
  if (PageControl1 == nullptr) return false;
  const std::string_view kSheetCaptions[] = {QVX_TEXT("Основные настройки"), QVX_TEXT("Копирайты")};
  for (int i = 0; i < 2; ++i) {
    std::wstring caption = WideFromCp1251(kSheetCaptions[i]);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = &caption[0];
    SendMessageW(PageControl1, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  // The sheets take the tab control's display area below its tabs.
  RECT display = {0, 0, kClientWidth, page_height};
  SendMessageW(PageControl1, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  const int sheet_top = display.top;
  const int sheet_height = page_height - 4 - sheet_top;

  TabSheet1 = Child(kContainerClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, kSheetLeft, sheet_top,
                    kSheetWidth, sheet_height, PageControl1, kTabSheet1);
  TabSheet2 = Child(kContainerClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, kSheetLeft, sheet_top,
                    kSheetWidth, sheet_height, PageControl1, kTabSheet2);
  if (!TabSheet1 || !TabSheet2) return false;

  GroupBox1 = Child(L"BUTTON", BS_GROUPBOX, 0, 0, 0, 414, 261, TabSheet1, kGroupBox1);
  SetText(GroupBox1, QVX_TEXT("Статистика"));
  // The text box fills the group box inside its frame and below its caption.
  HDC dc = GetDC(form_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(form_, dc);
  const int caption_height = metrics.tmHeight > 0 ? metrics.tmHeight : 13;
  stat = Child(
      L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_CLIPSIBLINGS,
      WS_EX_CLIENTEDGE, 2, caption_height + 2, 414 - 4, 261 - caption_height - 4, TabSheet1, kStat);
  SetWindowPos(stat, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Button3 = Child(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 116, 264, 193, 25, TabSheet1, kButton3);
  SetText(Button3, QVX_TEXT("Обнулить статистику"));

  cp = Child(L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, 0,
             0, kSheetWidth, sheet_height, TabSheet2, kCp);

  Panel1 = Child(kContainerClass, 0, WS_EX_CONTROLPARENT, 0, page_height, kClientWidth,
                 kPanelHeight, form_, kPanel1);
  Button1 = Child(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 172, 8, 75, 25, Panel1, kButton1);
  SetText(Button1, QVX_TEXT("Закрыть"));
  if (!GroupBox1 || !stat || !Button3 || !cp || !Panel1 || !Button1) return false;
  ShowPage(0);
  return true;
}

void TQVXsetupf::ShowPage(int index) {
  SendMessageW(PageControl1, TCM_SETCURSEL, index, 0);
  ShowWindow(TabSheet1, index == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(TabSheet2, index == 1 ? SW_SHOW : SW_HIDE);
}

void TQVXsetupf::FormCreate() {
  const std::string title = std::string(kNamePrefix) + VersionText(*services_.version);
  SetText(form_, title);
  SetText(cp, title + "\r\n" + std::string(kAboutText));
  refr();
}

void TQVXsetupf::refr() {
  const Record record = services_.stats->Read();
  const std::vector<std::string> lines =
      RefrLines(record, ElapsedSeconds(record, *services_.clock));
  std::string text;
  for (const std::string& line : lines) AppendLine(text, line);
  SetText(stat, text);
}

void TQVXsetupf::Button3Click() {
  const LocalTime now = services_.clock->Now();
  services_.stats->Change([&](Record& r) { Reset(r, now); });
  refr();
}

void TQVXsetupf::Button1Click() { Close(); }

void TQVXsetupf::Close() {
  closed_ = true;
  // A click may arrive as a sent message, which does not wake the modal loop's wait by itself.
  PostMessageW(form_, WM_NULL, 0, 0);
}

LRESULT TQVXsetupf::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        if (LOWORD(wparam) == kButton3) Button3Click();
        if (LOWORD(wparam) == kButton1) Button1Click();
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->hwndFrom == PageControl1 && header->code == TCN_SELCHANGE)
        ShowPage(static_cast<int>(SendMessageW(PageControl1, TCM_GETCURSEL, 0, 0)));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only about text keeps the look of a text box, not of the dialog's face.
      if (reinterpret_cast<HWND>(lparam) == cp) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_MOUSEWHEEL:
      if (services_.wheel_present) *services_.wheel_present = true;
      break;
    case WM_CLOSE:
      Close();
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

struct DisabledWindows {
  HWND keep;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM param) {
  auto* disabled = reinterpret_cast<DisabledWindows*>(param);
  if (window != disabled->keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
  return TRUE;
}

void TQVXsetupf::ShowModal() {
  DisabledWindows disabled{form_, {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(&disabled));
  ShowWindow(form_, SW_SHOWNORMAL);
  SetForegroundWindow(form_);
  SetFocus(Button3);
  MSG msg;
  while (!closed_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // The host is quitting: end the dialog and leave the quit for the host's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEWHEEL && services_.wheel_present) *services_.wheel_present = true;
    if (!IsDialogMessageW(form_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The host's windows come back before the dialog goes, so that one of them takes the focus.
  for (HWND window : disabled.windows) EnableWindow(window, TRUE);
  ShowWindow(form_, SW_HIDE);
}

class WindowClasses {
 public:
  explicit WindowClasses(HINSTANCE module) : module_(module) {
    WNDCLASSEXW form = {};
    form.cbSize = sizeof form;
    form.lpfnWndProc = &FormProc;
    form.hInstance = module;
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    form.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    form.lpszClassName = kFormClass;
    RegisterClassExW(&form);
    WNDCLASSEXW container = form;
    container.lpfnWndProc = &ContainerProc;
    container.lpszClassName = kContainerClass;
    RegisterClassExW(&container);
  }
  // Classes a library registers outlive it; unregistered here, a reloaded plug-in starts clean.
  ~WindowClasses() {
    UnregisterClassW(kFormClass, module_);
    UnregisterClassW(kContainerClass, module_);
  }

 private:
  HINSTANCE module_;
};

}  // namespace

void RunSetup(Services& services) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WindowClasses classes(OwnModule());
  TQVXsetupf form(services);
  if (!form.Create()) return;
  form.FormCreate();
  form.ShowModal();
}

}  // namespace stats
}  // namespace qvx
