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
};

// owner is the main window.
void PrintSuperBlockReport(HWND owner, Program* program);
// Without an application both return at once.
void PrintItemScript(HWND owner, const ReportApplication* application);
void PrintBlockDetails(HWND owner, Program* program, const ReportApplication* application);

// The model name of a block on a page: "<page>$<block>" on a page of a type
// other than 0. False when it does not fit the model's 48 characters.
bool ReportModelName(const char* pageName, unsigned pageType, const char* blockName, std::string& modelName);
