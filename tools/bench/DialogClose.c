/* How long a window with a caption takes to go away on the X server it is
   shown on: a dialog box is created from a template, shown, given time to
   appear, and ended as OK ends it (hidden, then destroyed). Prints the
   median of the runs in milliseconds. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  (void)dialog;
  (void)wParam;
  (void)lParam;
  return msg == WM_INITDIALOG;
}

static void Pump(DWORD milliseconds) {
  DWORD end = GetTickCount() + milliseconds;
  MSG msg;
  while ((LONG)(end - GetTickCount()) > 0) {
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 5, i;
  double times[64];
  LARGE_INTEGER frequency;
  /* A template of a captioned modal dialog with no controls. */
  static WORD templ[64];
  DLGTEMPLATE* dlg = (DLGTEMPLATE*)templ;
  if (runs < 1 || runs > 64)
    runs = 5;
  dlg->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  dlg->cx = 160;
  dlg->cy = 80;
  QueryPerformanceFrequency(&frequency);
  for (i = 0; i < runs; ++i) {
    LARGE_INTEGER start, end;
    HWND window = CreateDialogIndirectParamA(NULL, dlg, NULL, DialogProc, 0);
    if (!window) {
      fprintf(stderr, "no dialog\n");
      return 1;
    }
    Pump(400);
    QueryPerformanceCounter(&start);
    ShowWindow(window, SW_HIDE);
    DestroyWindow(window);
    QueryPerformanceCounter(&end);
    times[i] = (double)(end.QuadPart - start.QuadPart) * 1000.0 / (double)frequency.QuadPart;
    Pump(100);
  }
  qsort(times, (size_t)runs, sizeof times[0], Compare);
  printf("%.1f\n", times[runs / 2]);
  return 0;
}
