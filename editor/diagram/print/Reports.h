#pragma once

// The printed reports of a program: its SuperBlocks with their return
// vectors, the voice and fax items of its application, and every block
// with its settings.

#include <windows.h>

#include <string>
#include <vector>

class Program;

// What the reports need of the open application on the server.
struct ReportApplication {
  struct Item {
    int id = 0;
    std::string name;
    std::string description;
    std::string confirmationDescription; // fax items only
  };
  std::string name;
  std::string id;
  std::vector<Item> voiceItems;
  std::vector<Item> faxItems;
  // The server's lists whose names the model prints in a block's settings.
  std::vector<Item> languages;
  std::vector<Item> systemPrompts;
  std::vector<Item> resPermLists;
};

// The open application of the active program, read from the session's data
// sources; false when the active program has no open application.
bool ActiveReportApplication(ReportApplication& application);
// The server's languages, system prompts and restriction/permission lists.
void LoadReportServerLists(ReportApplication& application);

// owner is the main window.
void PrintSuperBlockReport(HWND owner, Program* program);
// The reports of the active program's open application; without one both
// return at once.
void PrintItemScript(HWND owner, Program* program);
void PrintBlockDetails(HWND owner, Program* program);
// The same for a given application; without one both return at once.
void PrintApplicationItemScript(HWND owner, const ReportApplication* application);
void PrintApplicationBlockDetails(HWND owner, Program* program, const ReportApplication* application);

// The model name of a block on a page: "<page>$<block>" on a page of a type
// other than 0. False when it does not fit the model's 48 characters.
bool ReportModelName(const char* pageName, unsigned pageType, const char* blockName, std::string& modelName);
