/*
 * Builds what a launcher hands to the editor, and answers its selection dialogs. A login becomes a
 * command line of escaped pieces, where markers stand in place of the two secrets, and the secrets
 * themselves travel through a pipe that serves as standard input. SecretsOnStdin must therefore be
 * alive while the editor starts. PickFromList returns a runner that reads the list behind the
 * dialog and puts the named application into the record.
 */
#include "ServerEditor.h"

#include <JXServerRec.h>
#include <JXUserApp.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXLaunchLine.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// getenv gives null for a variable that is not set, and a std::string must not be built from null.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
} // namespace

std::string LaunchLine(const EditorLogin& login) {
  // The position of a piece is its meaning, so the order must stay. Too many entries would not
  // compile, but too few would silently leave empty pieces at the end.
  const std::string pieces[kJXLaunchPieceCount] = {"Cadenzo",
                                                   "North Site",
                                                   "Stand-in server",
                                                   "0",
                                                   Env("JX_DIRECTORY_ADDRESS"),
                                                   "0",
                                                   "0",
                                                   "0",
                                                   login.user,
                                                   "0",
                                                   "1",
                                                   "1",
                                                   kJXSecretsOnStdin,
                                                   login.location,
                                                   kJXSecretsOnStdin,
                                                   "636",
                                                   "0",
                                                   "20011947"};
  std::string line;
  // The separator is left out only while the line is still empty, which works because the first
  // piece has text. Escaping each piece keeps a separator inside a value from splitting it.
  for (const std::string& piece : pieces)
    line += (line.empty() ? "" : kJXLaunchSeparator) + JXEscapeLaunchPiece(piece);
  return line;
}

std::string LaunchSecrets(const EditorLogin& login) { return JXFormatLaunchSecrets("3f9a0c", login.context); }

SecretsOnStdin::SecretsOnStdin(const std::string& secrets) {
  HANDLE write = nullptr;
  if (!CreatePipe(&m_read, &write, nullptr, 0)) {
    ADD_FAILURE() << "no pipe for the secrets";
    return;
  }
  DWORD written = 0;
  // Nobody reads yet, so the text has to fit into the pipe's buffer, or this call would wait.
  WriteFile(write, secrets.data(), static_cast<DWORD>(secrets.size()), &written, nullptr);
  // Closing the write end lets the reader meet the end of input after the last byte instead of
  // waiting for more.
  CloseHandle(write);
  m_previous = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, m_read);
}

SecretsOnStdin::~SecretsOnStdin() {
  // Without a pipe the standard input was never replaced, so there is nothing to put back.
  if (!m_read)
    return;
  // The former handle is restored before the pipe is closed, so standard input does not refer to a
  // closed handle.
  SetStdHandle(STD_INPUT_HANDLE, m_previous);
  CloseHandle(m_read);
}

JXWinApp::SelectionRunner PickFromList(unsigned short dialog, const std::string& name,
                                       std::vector<ListedApplication>* listed) {
  return [dialog, name, listed](unsigned short shownDialog, int, JXServerRec& record) {
    EXPECT_EQ(shownDialog, dialog);
    JXWinApp& session = *JXWinApp::Instance();
    session.RefreshDataSource(2306);
    JXFieldValue list;
    EXPECT_TRUE(session.GetDataSource(2306, list));
    JXObArray* shown = static_cast<JXServerRec*>(list.GetRecord())->Applications();
    JXUserApp* chosen = nullptr;
    // The loop runs on after a match because listed wants every row. The first row of that name is
    // the one chosen, and case counts.
    for (int i = 0; i < shown->GetSize(); ++i) {
      auto* row = static_cast<JXUserApp*>(shown->GetAt(i));
      if (listed)
        listed->push_back(
            {row->GetName().c_str(), row->GetAppID(), JXFieldValue(FLD_APP_LOCKING_USER, row).GetText().c_str()});
      if (!chosen && row->GetName() == CString(name.c_str()))
        chosen = row;
    }
    if (!chosen) {
      ADD_FAILURE() << name << " is not in the dialog's list";
      return 2;
    }
    auto* pick = new JXUserApp("");
    // ID and volume come from the listed row, so the caller needs to know only the name.
    pick->SetIdentity(name.c_str(), chosen->GetAppID(), chosen->GetVolumeID());
    record.Applications()->Add(pick);
    return 1;
  };
}
