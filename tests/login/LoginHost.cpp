// An outside host of the login library: loads jxlogin.dll, runs one export and
// answers its dialogs by their control ids as they come up; exits with the
// export's result. "relogin-cancel" cancels the relogin dialog and checks that
// both result buffers were left as they were; "login-cancel" cancels the login
// dialog.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kReloginCancel = 52002;
constexpr int kLoginCancel = 51002;

LRESULT CALLBACK Watch(int code, WPARAM w, LPARAM l) {
  auto* message = reinterpret_cast<CWPRETSTRUCT*>(l);
  if (code == HC_ACTION && message->message == WM_INITDIALOG) {
    for (int id : {kReloginCancel, kLoginCancel})
      if (HWND button = GetDlgItem(message->hwnd, id))
        PostMessageA(message->hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  return CallNextHookEx(nullptr, code, w, l);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return 2;
  HMODULE library = LoadLibraryA("jxlogin.dll");
  if (!library)
    return 3;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, Watch, nullptr, GetCurrentThreadId());
  int result = -1;
  if (strcmp(argv[1], "relogin-cancel") == 0) {
    using Relogin =
        int(__cdecl*)(const char*, const char*, const char*, const char*, const char*, int, int, char*, char*);
    auto relogin = reinterpret_cast<Relogin>(reinterpret_cast<void*>(GetProcAddress(library, "JXCadenzoRelogin")));
    char context[64], password[64];
    memset(context, 'c', sizeof context);
    memset(password, 'p', sizeof password);
    result = relogin("400", "1", "Test Server", "127.0.0.1", "2", 0, 636, context, password);
    for (char ch : context)
      if (ch != 'c')
        return 4;
    for (char ch : password)
      if (ch != 'p')
        return 5;
  } else if (strcmp(argv[1], "login-cancel") == 0) {
    using Login = int(__cdecl*)();
    auto login = reinterpret_cast<Login>(reinterpret_cast<void*>(GetProcAddress(library, "JXCadenzoLogin")));
    result = login();
  }
  UnhookWindowsHookEx(hook);
  printf("%d\n", result);
  return result;
}
