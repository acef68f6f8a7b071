/*
 * Implements a button window class with momentary and toggle behaviour. WM_CREATE allocates a
 * state block and hangs it on the window's user data; later messages work on that block until
 * WM_DESTROY frees it. Mouse messages change the up and down flags, repaint at once and then
 * notify the parent. A momentary press also takes the mouse capture and sets one flag shared by
 * all buttons, so both must be given up together when the press ends. Images come from a strip
 * shared by all buttons, except for the grey copy a toggle button may own.
 */
#include "BitButton.h"

#include "JXDC.h"
#include "JXImageList.h"

#include <memory>

namespace {

constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr int kImageGrowth = 10;
constexpr COLORREF kImageMask = RGB(192, 192, 192);
constexpr int kInset = 2;
constexpr int kDefaultSplit = 5;
constexpr int kTextLimit = 80;
constexpr BYTE kButtonFaceLow = 191;
constexpr BYTE kButtonFaceHigh = 192;
constexpr BYTE kDownFaceGrey = 128;

// Allocated zeroed, so downImage stays null unless one is made. The button deletes downImage
// itself, but never the font or the image it was given.
struct BitButtonState {
  UINT_PTR image;
  HBITMAP downImage;
  HFONT font;
  UINT flags;
  RECT imageRect;
  RECT textRect;
};

// Set while a momentary button holds the mouse; one press at a time.
bool g_pressing = false;

// Null before WM_CREATE and after WM_DESTROY, when the window procedure leaves messages to the
// default handling.
BitButtonState* StateOf(HWND hWnd) { return reinterpret_cast<BitButtonState*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }

bool IsToggle(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & BBS_TOGGLE) != 0; }

// One loaded strip serves every button.
JXImageListEx* ButtonImages() {
  // A failed load drops the list again, so the next paint retries and meanwhile draws no image.
  static std::unique_ptr<JXImageListEx> images;
  if (!images) {
    images = std::make_unique<JXImageListEx>();
    if (!images->LoadBitmap(kToolBarStripBitmap, kImageWidth, kImageGrowth, kImageMask))
      images.reset();
  }
  return images.get();
}

// The parent's handler runs before this returns and may destroy the button, so callers finish with
// their state block first.
void Notify(HWND hWnd, WORD code) {
  HWND parent = GetParent(hWnd);
  if (parent)
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), code), 0);
}

void Redraw(HWND hWnd) {
  InvalidateRect(hWnd, nullptr, TRUE);
  UpdateWindow(hWnd);
}

// Keeps exactly one of the two flags set and leaves BBF_DISABLED alone. A live button's flags are
// therefore never 0, which GetBitButtonState's callers rely on.
void SetDown(BitButtonState* state, bool down) {
  state->flags = (state->flags & ~(BBF_UP | BBF_DOWN)) | (down ? BBF_DOWN : BBF_UP);
}

// Divides the inset client area between image on the left and text on the right. With split 2 and
// an inner width of 100, the image gets 20 pixels and the text 80.
void Layout(HWND hWnd, BitButtonState* state, int split) {
  RECT r;
  GetClientRect(hWnd, &r);
  InflateRect(&r, -kInset, -kInset);
  double share = split == 0 ? 0.5 : split / 10.0;
  int width = r.right - r.left;
  state->imageRect = r;
  state->imageRect.right = r.right - static_cast<int>((1.0 - share) * width);
  state->textRect = r;
  state->textRect.left = r.left + static_cast<int>(share * width);
  char text[kTextLimit + 1] = "";
  GetWindowTextA(hWnd, text, sizeof text);
  RECT measured = state->textRect;
  HDC dc = GetDC(hWnd);
  if (dc) {
    HGDIOBJ old = SelectObject(dc, state->font);
    // DT_CALCRECT draws nothing and only sizes the rectangle. The height found centres the text:
    // 16 pixels of text in a 40-pixel area start 12 pixels down.
    DrawTextA(dc, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(hWnd, dc);
  }
  int textHeight = measured.bottom - measured.top;
  state->textRect.top += ((state->textRect.bottom - state->textRect.top) - textHeight) / 2;
}

// The down image of a toggle button over a bitmap: its button face turned grey.
HBITMAP MakeDownImage(UINT_PTR image) {
  HBITMAP source = reinterpret_cast<HBITMAP>(image);
  BITMAP info{};
  // The value may be a strip index instead of a handle, so its object type is checked first. A
  // null result makes DrawImage use the strip.
  if (image == 0 || GetObjectType(reinterpret_cast<HGDIOBJ>(source)) != OBJ_BITMAP ||
      !GetObjectA(source, sizeof info, &info))
    return nullptr;
  // GetDIBits writes the colour table right behind the header, so the two must stay adjacent. At 4
  // bits a pixel the table has 16 entries, and changing one recolours every pixel that uses it
  // without touching the bits.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
  } bmi{};
  bmi.header.biSize = sizeof bmi.header;
  bmi.header.biWidth = info.bmWidth;
  bmi.header.biHeight = info.bmHeight;
  bmi.header.biPlanes = 1;
  bmi.header.biBitCount = 4;
  // DIB rows are padded to whole 32-bit units: 16 pixels take 8 bytes, 17 pixels take 12.
  int stride = ((info.bmWidth * 4 + 31) / 32) * 4;
  auto bits = std::make_unique<BYTE[]>(static_cast<size_t>(stride) * info.bmHeight);
  HDC screen = GetDC(nullptr);
  int lines =
      GetDIBits(screen, source, 0, info.bmHeight, bits.get(), reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS);
  HBITMAP made = nullptr;
  if (lines > 0) {
    // Accepts both 191 and 192 for each channel; only the first matching table entry is changed.
    auto isFace = [](BYTE v) { return v == kButtonFaceLow || v == kButtonFaceHigh; };
    for (RGBQUAD& colour : bmi.colours) {
      if (isFace(colour.rgbRed) && isFace(colour.rgbGreen) && isFace(colour.rgbBlue)) {
        colour.rgbRed = colour.rgbGreen = colour.rgbBlue = kDownFaceGrey;
        break;
      }
    }
    made =
        CreateDIBitmap(screen, &bmi.header, CBM_INIT, bits.get(), reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, screen);
  return made;
}

void Line(HDC dc, HGDIOBJ brush, int left, int top, int right, int bottom) {
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, static_cast<HBRUSH>(brush));
}

void DrawImage(HDC dc, BitButtonState* state, const RECT& rect, bool down, bool toggle) {
  // Centres the image in its area: an area 24 wide leaves 4 pixels on each side.
  int x = rect.left + ((rect.right - rect.left) - kImageWidth) / 2;
  int y = rect.top + ((rect.bottom - rect.top) - kImageHeight) / 2;
  if (toggle && down && state->downImage) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, state->downImage);
    BitBlt(dc, x, y, kImageWidth, kImageHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return;
  }
  JXImageListEx* images = ButtonImages();
  if (!images)
    return;
  JXDC target(dc);
  int index = static_cast<int>(state->image);
  if (state->flags & BBF_DISABLED)
    images->DrawEx(&target, index, x, y, ILD_TRANSPARENT, JXILX_DISABLED | JXILX_EDGE_DOWN | JXILX_EDGE_RIGHT, nullptr,
                   CLR_NONE, CLR_NONE, 0);
  else
    images->Draw(&target, index, x, y, ILD_TRANSPARENT);
}

void Paint(HWND hWnd, BitButtonState* state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hWnd, &ps);
  RECT r;
  GetClientRect(hWnd, &r);
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  HGDIOBJ grey = GetStockObject(GRAY_BRUSH);
  bool down = (state->flags & BBF_DOWN) != 0;
  bool toggle = IsToggle(hWnd);
  // How far text and image shift right and down to look pushed in: 0 when raised, 1 when latched,
  // 2 when pressed.
  int offset = 0;
  if (!down) {
    Line(dc, black, r.right - 1, r.top, r.right, r.bottom);
    Line(dc, black, r.left, r.bottom - 1, r.right, r.bottom);
    Line(dc, grey, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1);
    Line(dc, grey, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1);
    // The white edges stop one pixel short so that the black corners drawn before them survive.
    Line(dc, white, r.left, r.top, r.left + 1, r.bottom - 1);
    Line(dc, white, r.left, r.top, r.right - 1, r.top + 1);
  } else if (toggle) {
    // The grey face must be filled before the edges, or it would cover them.
    FillRect(dc, &r, static_cast<HBRUSH>(grey));
    Line(dc, black, r.left, r.top, r.left + 2, r.bottom);
    Line(dc, black, r.left, r.top, r.right, r.top + 2);
    Line(dc, white, r.right - 1, r.top + 2, r.right, r.bottom);
    Line(dc, white, r.left + 2, r.bottom - 1, r.right, r.bottom);
    offset = 1;
  } else {
    Line(dc, white, r.right - 2, r.top, r.right, r.bottom);
    Line(dc, white, r.left, r.bottom - 2, r.right, r.bottom);
    Line(dc, grey, r.left, r.top, r.left + 1, r.bottom - 1);
    Line(dc, grey, r.left, r.top, r.right - 1, r.top + 1);
    offset = 2;
  }
  if (state->font) {
    char text[kTextLimit + 1] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    if (text[0]) {
      RECT t = state->textRect;
      OffsetRect(&t, offset, offset);
      HGDIOBJ old = SelectObject(dc, state->font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      DrawTextA(dc, text, -1, &t, DT_NOCLIP);
      SelectObject(dc, old);
    }
  }
  RECT imageRect = state->imageRect;
  OffsetRect(&imageRect, offset, offset);
  DrawImage(dc, state, imageRect, down, toggle);
  EndPaint(hWnd, &ps);
}

bool Inside(HWND hWnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hWnd, &r);
  // Coordinates are signed: during capture the pointer may be left of or above the button, and -3
  // read as unsigned would become 65533.
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&r, p) != 0;
}

void OnPress(HWND hWnd, BitButtonState* state) {
  if (IsToggle(hWnd)) {
    // A toggle button switches and reports as soon as it is pressed and takes no capture. A
    // momentary one reports only on release, in OnRelease.
    bool nowDown = (state->flags & BBF_DOWN) == 0;
    SetDown(state, nowDown);
    Redraw(hWnd);
    Notify(hWnd, nowDown ? BBN_TOGGLED_DOWN : BBN_TOGGLED_UP);
    return;
  }
  SetDown(state, true);
  Redraw(hWnd);
  g_pressing = true;
  SetCapture(hWnd);
}

void OnMove(HWND hWnd, BitButtonState* state, LPARAM lParam) {
  // With no press under way, each mouse move is reported as a hover; while another button is
  // pressed, the capture test below keeps this one silent.
  if (!g_pressing) {
    Notify(hWnd, BBN_HOVER);
    return;
  }
  if (GetCapture() != hWnd)
    return;
  bool inside = Inside(hWnd, lParam);
  bool down = (state->flags & BBF_DOWN) != 0;
  // Repaints only when the pointer crosses the edge. Dragging off raises the button, and dragging
  // back presses it again.
  if (inside != down) {
    SetDown(state, inside);
    Redraw(hWnd);
  }
}

void OnRelease(HWND hWnd, BitButtonState* state, LPARAM lParam) {
  if (!g_pressing || GetCapture() != hWnd)
    return;
  if (state->flags & BBF_DOWN) {
    SetDown(state, false);
    Redraw(hWnd);
  }
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag still set,
  // that handler would treat this release as a cancelled press.
  g_pressing = false;
  ReleaseCapture();
  // Letting go outside the button ends the press without a click.
  if (Inside(hWnd, lParam))
    Notify(hWnd, BBN_CLICKED);
}

// The press ends without a click: the button was disabled, or the mouse taken away.
void CancelPress(HWND hWnd, BitButtonState* state) {
  // Cleared first so that the WM_CAPTURECHANGED sent by ReleaseCapture does not enter this
  // function again.
  g_pressing = false;
  if (GetCapture() == hWnd)
    ReleaseCapture();
  if (state->flags & BBF_DOWN) {
    SetDown(state, false);
    Redraw(hWnd);
  }
}

LRESULT OnCreate(HWND hWnd, CREATESTRUCTA* create) {
  auto* state = static_cast<BitButtonState*>(LocalAlloc(LPTR, sizeof(BitButtonState)));
  // Answering -1 to WM_CREATE makes the window's creation fail.
  if (!state)
    return -1;
  SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const auto* params = static_cast<const BitButtonCreateParams*>(create->lpCreateParams);
  int split = 0;
  // Without creation data the button has image 0, the system font and an even split.
  if (params) {
    state->image = params->image;
    state->font = params->font;
    split = params->split;
  }
  if (!state->font)
    state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  state->flags = BBF_UP;
  Layout(hWnd, state, split);
  if (create->style & BBS_TOGGLE)
    state->downImage = MakeDownImage(state->image);
  return 0;
}

} // namespace

void RegisterBitButtonClass() {
  WNDCLASSA existing{};
  // Makes repeated calls harmless: a class already registered is left as it is.
  if (GetClassInfoA(GetModuleHandleA(nullptr), kBitButtonClass, &existing))
    return;
  WNDCLASSA wc{};
  // With CS_DBLCLKS the second of two quick presses arrives as WM_LBUTTONDBLCLK, which the window
  // procedure treats as an ordinary press, so fast clicking loses none.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = BitButtonWndProc;
  wc.cbWndExtra = 2;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Windows takes a system colour as a class background in the form of its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kBitButtonClass;
  RegisterClassA(&wc);
}

LRESULT CALLBACK BitButtonWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled before the state lookup, since this message is what creates the state.
  if (msg == WM_CREATE) {
    if (OnCreate(hWnd, reinterpret_cast<CREATESTRUCTA*>(lParam)) < 0)
      return -1;
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }
  BitButtonState* state = StateOf(hWnd);
  if (!state)
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  bool disabled = (state->flags & BBF_DISABLED) != 0;
  switch (msg) {
  case WM_DESTROY:
    if (state->downImage)
      DeleteObject(state->downImage);
    if (GetCapture() == hWnd) {
      // Cleared before the release, so that losing the capture does not start a cancel and repaint
      // in a window being destroyed.
      g_pressing = false;
      ReleaseCapture();
    }
    // Detached before it is freed: messages that follow, such as WM_NCDESTROY, then find no state
    // and take the default path.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    LocalFree(state);
    break;
  case WM_PAINT:
    Paint(hWnd, state);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (!disabled)
      OnPress(hWnd, state);
    break;
  case WM_MOUSEMOVE:
    // A disabled button still says what it is for: only its press is frozen.
    if (!disabled || !g_pressing)
      OnMove(hWnd, state, lParam);
    break;
  case WM_LBUTTONUP:
    if (!disabled)
      OnRelease(hWnd, state, lParam);
    break;
  case WM_CANCELMODE:
    if (g_pressing && GetCapture() == hWnd)
      CancelPress(hWnd, state);
    break;
  case WM_CAPTURECHANGED:
    // Only a pressed button holds the mouse; losing it ends the press.
    if (g_pressing && reinterpret_cast<HWND>(lParam) != hWnd)
      CancelPress(hWnd, state);
    break;
  case BM_GETSTATE:
    return (state->flags & BBF_DOWN) ? 1 : 0;
  // Changes the look only; the parent is not notified.
  case BM_SETSTATE: {
    bool down = wParam != 0;
    if (((state->flags & BBF_DOWN) != 0) != down) {
      SetDown(state, down);
      Redraw(hWnd);
    }
    return 1;
  }
  default:
    break;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

UINT GetBitButtonState(HWND hWnd) {
  char name[16] = "";
  // User data is read as a button's state only after the class name matches, because another class
  // may keep something else there.
  if (!IsWindow(hWnd) || !GetClassNameA(hWnd, name, sizeof name) || lstrcmpiA(name, kBitButtonClass) != 0)
    return 0;
  BitButtonState* state = StateOf(hWnd);
  return state ? state->flags : 0;
}

bool SetBitButtonDisabled(HWND hWnd, bool disabled) {
  // Zero means there is no live button, so the state fetched next cannot be null.
  if (GetBitButtonState(hWnd) == 0)
    return false;
  BitButtonState* state = StateOf(hWnd);
  if (((state->flags & BBF_DISABLED) != 0) == disabled)
    return false;
  state->flags ^= BBF_DISABLED;
  // A disabled button ignores WM_LBUTTONUP, so a press left running would keep the mouse captured.
  // Apart from this cancel nothing is repainted here; the new look appears with the next paint.
  if (disabled && g_pressing && GetCapture() == hWnd)
    CancelPress(hWnd, state);
  return true;
}
