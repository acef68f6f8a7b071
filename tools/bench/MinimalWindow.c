/* The measure of comparison for the editor's start-up: a plain Win32 window
   that writes the milliseconds from its process's creation to its first paint
   into the file JX_STARTUP_PROBE names, then ends. Built with
   WITH_COMMON_CONTROLS it also loads the common controls, as the editor's
   block palette needs them, so that their share of the editor's time shows. */
#include <stdio.h>
#include <windows.h>
#ifdef WITH_COMMON_CONTROLS
#include <commctrl.h>
#endif

static char g_probe[MAX_PATH];

static void WriteElapsed(void) {
  FILETIME created, exited, kernel, user, now;
  ULARGE_INTEGER a, b;
  FILE* file;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  a.LowPart = created.dwLowDateTime;
  a.HighPart = created.dwHighDateTime;
  b.LowPart = now.dwLowDateTime;
  b.HighPart = now.dwHighDateTime;
  file = fopen(g_probe, "w");
  if (file) {
    fprintf(file, "%.1f\n", (double)(b.QuadPart - a.QuadPart) / 10000.0);
    fclose(file);
  }
}

static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static int painted = 0;
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    if (!painted) {
      painted = 1;
      WriteElapsed();
      PostMessageA(hWnd, WM_CLOSE, 0, 0);
    }
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE prev, LPSTR cmdLine, int show) {
  WNDCLASSA wc = {0};
  MSG msg;
  HWND hWnd;
  (void)prev;
  (void)cmdLine;
  GetEnvironmentVariableA("JX_STARTUP_PROBE", g_probe, sizeof g_probe);
#ifdef WITH_COMMON_CONTROLS
  {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
  }
#endif
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "MinimalWindow";
  RegisterClassA(&wc);
  hWnd = CreateWindowA("MinimalWindow", "Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, NULL,
                       NULL, instance, NULL);
  ShowWindow(hWnd, show ? show : SW_SHOW);
  UpdateWindow(hWnd);
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
