#pragma once

// The private print server of the printing tests (tools/printer-rig, started
// and stopped by ctest around them): where its PDF queue puts the printed
// files, and what poppler's tools read from them.

#include <string>
#include <vector>

namespace printer_rig {

// The rig's folder as a Windows path, or empty when the tests run without a
// rig (CUPS_SERVER unset).
std::string Folder();
// The printed PDF files, oldest first.
std::vector<std::string> PrintedFiles();
// Waits until a PDF not in `before` is complete (pdfinfo reads it); answers
// its path, or empty when none came within the rig's time limit.
std::string WaitForNewFile(const std::vector<std::string>& before);
// pdfinfo's page count; -1 when it cannot read the file.
int PageCount(const std::string& pdf);
// pdftotext's text of the file in its layout, pages ended by form feeds.
std::string Text(const std::string& pdf);
// The text with each run of blanks made one space and the soft hyphens that
// the extraction gives for '-' made '-' again; form feeds stay.
std::string PlainText(const std::string& pdf);
// A word of the printed text with its box on the page, in points.
struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};
// pdftotext's words of the file with their boxes, in the order it reads them.
std::vector<Word> Words(const std::string& pdf);
// Runs a program of the host (a Unix path) with arguments, its output into
// a file; answers its exit code, or -1 when it could not start.
int RunHostTool(const std::string& unixPath, const std::vector<std::string>& args, std::string* output);

} // namespace printer_rig
