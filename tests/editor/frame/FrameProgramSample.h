#pragma once

#include <string>

class Page;
class PowerBlock;
class Program;

// A program "<folder>\<name>.ed" with a main page of a few PowerBlocks joined
// by gotos, built over the running application's block catalogue.
Program* BuildSampleProgram(const std::string& path);
// The same program written to its file; true when the file was written.
bool WriteSampleProgram(const std::string& path);
// A block of the type on the page; null when the model refused it.
PowerBlock* PlaceBlock(Page& page, int type, const char* name, int x, int y);
// The program that File New copies: "<folder>\default\default.ed" with its
// main page and the Begin block; true when it was written.
bool WriteDefaultProgram(const std::string& programFolder);
