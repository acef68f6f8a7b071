#pragma once

// The editor started as the launcher starts it on a server: the session on
// its command line, the two secrets on its standard input; and the selection
// dialogs answered from the lists they show.

#include <JXWinApp.h>

#include <windows.h>

#include <string>
#include <vector>

struct EditorLogin {
  std::string user;
  std::string location;
  std::string context;
};

// The command line after the program's name, piece by piece as the launcher writes it.
std::string LaunchLine(const EditorLogin& login);
// What the launcher writes into the editor's standard input.
std::string LaunchSecrets(const EditorLogin& login);

// A pipe holding the secrets as this process's standard input while it lives.
class SecretsOnStdin {
public:
  explicit SecretsOnStdin(const std::string& secrets);
  ~SecretsOnStdin();
  SecretsOnStdin(const SecretsOnStdin&) = delete;
  SecretsOnStdin& operator=(const SecretsOnStdin&) = delete;

private:
  HANDLE m_read = nullptr;
  HANDLE m_previous = nullptr;
};

// What the list of a selection dialog showed (data source 2306), row by row.
struct ListedApplication {
  std::string name;
  int32_t id = 0;
  std::string lockingUser;
};

// Answers the dialog as the user would: picks the named application from the
// list it shows; the shown rows go into listed when it is given.
JXWinApp::SelectionRunner PickFromList(unsigned short dialog, const std::string& name,
                                       std::vector<ListedApplication>* listed = nullptr);
