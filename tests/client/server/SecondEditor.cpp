// A second editor's library in a process of its own: starts a session as the
// given user and opens the given application; the exit code is the open's
// result. Arguments: user, location, context, application ID, name.

#include "ServerRig.h"

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 6)
    return 200;
  CoInitialize(nullptr);
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder(exe);
  folder.resize(folder.find_last_of('\\') + 1);
  if (!LoadLibraryA((folder + "doubles\\jxlogin.dll").c_str()))
    return 201;
  if (StartSession(argv[1], argv[2], argv[3]) != JX_RC_OK)
    return 202;
  JXAppProperties properties = {};
  JXAppListEntry request = Request(atoi(argv[4]), argv[5]);
  int rc = JXFileOpen(&request, &properties);
  if (rc == JX_RC_OK)
    JXFileClose(1, request.AppID);
  JXTermCadenzo();
  CoUninitialize();
  return rc;
}
