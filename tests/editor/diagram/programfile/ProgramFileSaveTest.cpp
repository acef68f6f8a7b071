// Saving and loading a whole program: the file's layout, every object back as
// it was, the ".BAK" copy, the header's version, and saves that fail without
// losing the previous file.
#include "ProgramFile.h"
#include "ProgramFileTestKit.h"

#include <Goto.h>
#include <GotoBlock.h>
#include <ListWalk.h>

namespace {

using ProgramFileSave = ProgramFileTest;

TEST_F(ProgramFileSave, ASavedProgramLoadsWithEveryObjectAsItWas) {
  BuildSample();
  const std::string path = PathOf("Sample.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_FALSE(program->IsModified());
  // The description is taken after the save because a save writes back into the objects: it brings
  // each block's visible bits in line with its boxes. Taken earlier, it could differ from the
  // loaded program for that reason alone.
  const std::vector<std::string> before = Describe(*program);

  std::unique_ptr<Program> loaded = Load(path);
  ASSERT_NE(loaded, nullptr);
  // Describe sorts its lines, so the order in which the lists were rebuilt does not matter here,
  // only the content of each object.
  EXPECT_EQ(Describe(*loaded), before);
  EXPECT_FALSE(loaded->IsModified());
  EXPECT_STREQ(loaded->GetFileName(), path.c_str());

  // The blocks are bound to their twins and icons, the gotos to the model's connections.
  Page* main = loaded->FindPage("Main");
  ASSERT_NE(main, nullptr);
  PowerBlock* begin = main->FindPowerBlock("Begin");
  PowerBlock* menu = main->FindPowerBlock("Menu1");
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(menu, nullptr);
  // Icons are compared by address: the loaded block must point into the same icon table that the
  // test's services hold, not at an equal icon elsewhere. OldMenu is found in the obsolete table,
  // so both tables take part.
  EXPECT_EQ(begin->GetIcon(), doubles.current->FindIconByType(vok::kBlockBegin));
  EXPECT_EQ(main->FindPowerBlock("OldMenu")->GetIcon(), doubles.obsolete->FindIconByType(vok::kBlockOldMenu));
  // The link is checked twice, once in the model by handle and once in the editor's goto by block
  // pointer, since either side could be restored without the other.
  EXPECT_EQ(vokGetGotoConnection(begin->GetHandle(), 0), menu->GetHandle());
  EXPECT_EQ(begin->FindGoto("Start")->GetTarget(), menu);
  PowerBlock* sales = main->FindPowerBlock("Sales");
  ASSERT_NE(sales, nullptr);
  EXPECT_STREQ(sales->GetInfo()->typeName, "SALES.12");
  // BuildSample puts 255 in the last of the eight password bytes, after a 0 in the fourth. Reading
  // it back shows that the 0 did not end the field and that the byte kept its full unsigned range.
  EXPECT_EQ(loaded->Properties().telsetMaintPsswd[7], 255);
}

TEST_F(ProgramFileSave, SavingALoadedProgramAgainGivesTheSameRecords) {
  BuildSample();
  const std::string first = PathOf("First.ed");
  const std::string second = PathOf("Second.ed");
  ASSERT_EQ(SaveProgramFile(first.c_str(), *program, nullptr), 1);
  std::unique_ptr<Program> loaded = Load(first);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(SaveProgramFile(second.c_str(), *loaded, nullptr), 1);

  const FileParts a = ReadFileParts(first);
  const FileParts b = ReadFileParts(second);
  // Header, model and section order must match line for line; only the records within a section
  // may change places.
  EXPECT_EQ(a.header, b.header);
  EXPECT_EQ(a.model, b.model);
  EXPECT_EQ(a.sectionOrder, b.sectionOrder);
  // Lists add at their front: a load turns each list round, the records stay.
  for (const auto& section : a.sections)
    EXPECT_EQ(Sorted(section.second), Sorted(b.sections.at(section.first))) << section.first;
  EXPECT_EQ(a.last, b.last);
  // Two empty sections would also compare equal, so these checks make sure the sample really put
  // gotos and segments through both saves.
  EXPECT_FALSE(a.sections.at("{Gotos}").empty());
  EXPECT_FALSE(a.sections.at("{Segments}").empty());
}

TEST_F(ProgramFileSave, AProgramWithOneEmptyPageGivesTheLayoutsLines) {
  const std::string path = PathOf("Empty.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  // The fixture has already made the program and its page "Main", which take the IDs 1 and 2 seen
  // in the records below. The test adds nothing to them.
  const std::vector<std::string> lines = FileLines(path);
  // Three header lines and the seventeen lines from {Program} on make twenty, before the model
  // part is counted. The check also guards the indexing of lines[0] to lines[2].
  ASSERT_GE(lines.size(), 20u);
  // FileLines strips the CR, so the line ending has to be looked for in the raw text. The first CR
  // LF stands at an offset equal to the first line's length only if nothing else ends or follows
  // that line.
  EXPECT_EQ(ReadTextFile(path).find("\r\n"), lines[0].size()) << "text lines end with CR LF";
  EXPECT_EQ(lines[0], "{FileHeader}");
  EXPECT_EQ(lines[1], "[Kestrane Cadenzo Graphical Editor File,V9.01,]");
  EXPECT_EQ(lines[2], "{EndofFileHeader}");
  // The model part lies between the header and {Program} and its length is not fixed here, so the
  // start of the editor's own sections is searched for.
  const auto programAt = std::find(lines.begin(), lines.end(), "{Program}");
  ASSERT_NE(programAt, lines.end());
  EXPECT_EQ(*(programAt - 1), "{EndofModelProgram}");
  const std::vector<std::string> rest(programAt, lines.end());
  // A section without records still has both its markers. The marker {EndOfTextNotes} is written
  // with a capital O, unlike the others, and the last line stands outside every section.
  const std::vector<std::string> expected = {
      "{Program}",
      "[1,0,0,0,,,0,,,0,,0,0,0,0,0,0,0,0,0,0,,0,0,0,0,,,0,0,0,0,0,,,,,100,]",
      "{EndofProgram}",
      "{Pages}",
      "[2,Main,0,]",
      "{EndofPages}",
      "{PowerBlocks}",
      "{EndofPowerBlocks}",
      "{GotoBlocks}",
      "{EndofGotoBlocks}",
      "{Gotos}",
      "{EndofGotos}",
      "{Segments}",
      "{EndofSegments}",
      "{TextNotes}",
      "{EndOfTextNotes}",
      "2",
  };
  EXPECT_EQ(rest, expected);
}

TEST_F(ProgramFileSave, TheHeadersVersionFollowsTheServersRelease) {
  // The expected versions agree with comparing releases as text: "1.07.00" sorts after "01.07.00"
  // because '1' is greater than '0', and so gets V9.01 although its numbers are the same. An empty
  // release gets V9.01 too.
  struct Case {
    const char* release;
    const char* version;
  } cases[] = {{"", "V9.01"},         {"01.07.00", "V9.00"}, {"02.00.01", "V9.01"}, {"1.07.00", "V9.01"},
               {"01.06.04", "V9.00"}, {"01.05", "V9.00"},    {"03.00", "V9.01"}};
  for (const Case& c : cases) {
    doubles.release = c.release;
    EXPECT_EQ(FileVersionForServer(), c.version) << c.release;
    const std::string path = PathOf("Versioned.ed");
    ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
    EXPECT_EQ(FileLines(path)[1], std::string("[Kestrane Cadenzo Graphical Editor File,") + c.version + ",]");
  }
}

TEST_F(ProgramFileSave, TheFileOfAV900HeaderLoadsWithAllItsProgramFields) {
  // The release stays at this value for the load as well as the save. Each test has its own
  // fixture object, so the setting does not reach other tests.
  doubles.release = "01.07.00";
  program->SetZoomLevel(60);
  program->Properties().VolumeID = 4;
  const std::string path = PathOf("Older.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  std::unique_ptr<Program> loaded = Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Properties().VolumeID, 4);
  EXPECT_EQ(loaded->GetZoomLevel(), 60);
}

TEST_F(ProgramFileSave, ThePreviousFileBecomesTheBackupAndNothingElseStays) {
  const std::string path = PathOf("Kept.ed");
  WriteTextFile(path, "previous");
  // An older backup is put there first, so the test also shows that a save replaces an existing
  // .BAK and does not keep the old one.
  WriteTextFile(PathOf("Kept.BAK"), "older");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_EQ(ReadTextFile(PathOf("Kept.BAK")), "previous");
  EXPECT_EQ(FileLines(path)[0], "{FileHeader}");
  WIN32_FIND_DATAA found;
  std::vector<std::string> names;
  // The whole folder is listed, so a leftover such as the temporary .~ed file would show up as a
  // third name. FindFirstFileA already delivers the first entry, hence the do-while loop.
  HANDLE search = FindFirstFileA(PathOf("*").c_str(), &found);
  do {
    // The "." and ".." entries are directories and drop out here. The file voklslog.txt is left
    // out by name because it is not one of the files the save is checked for.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && std::string(found.cFileName) != "voklslog.txt")
      names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Kept.BAK", "Kept.ed"}));
}

// An editor ended while it saves must leave a program file at the path: the
// backup is made beside it, not out of it.
TEST_F(ProgramFileSave, MakingTheBackupLeavesTheProgramFileInPlace) {
  const std::string path = PathOf("Stays.ed");
  WriteTextFile(path, "previous");
  WriteTextFile(PathOf("Stays.BAK"), "older");
  EXPECT_TRUE(MakeBackup(path));
  EXPECT_EQ(ReadTextFile(path), "previous");
  EXPECT_EQ(ReadTextFile(PathOf("Stays.BAK")), "previous");
  // Without a file to copy, the call reports failure and must not leave an empty backup behind.
  EXPECT_FALSE(MakeBackup(PathOf("Missing.ed")));
  EXPECT_FALSE(FileExists(PathOf("Missing.BAK")));
}

// The backup may share the previous file's content on disk: what is written
// into the program file after a save, or into the backup, leaves the other
// as it was.
TEST_F(ProgramFileSave, TheBackupAndTheProgramFileStayApartAfterSaves) {
  const std::string path = PathOf("Apart.ed");
  WriteTextFile(path, "previous");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  const std::string first = ReadTextFile(path);
  // The second save turns the result of the first one into the backup, which is why its text was
  // read before this line.
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_EQ(ReadTextFile(PathOf("Apart.BAK")), first);
  // If both names still led to one file on disk, text written in place through one name would
  // appear under the other. The writes go in both directions to cover either case.
  WriteTextFile(path, "written into the program file");
  EXPECT_EQ(ReadTextFile(PathOf("Apart.BAK")), first);
  WriteTextFile(PathOf("Apart.BAK"), "written into the backup");
  EXPECT_EQ(ReadTextFile(path), "written into the program file");

  // A save whose new file cannot take the path: the file in place keeps a
  // backup of its own.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  boxes.Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 0);
  CloseHandle(held);
  EXPECT_EQ(ReadTextFile(PathOf("Apart.BAK")), "written into the program file");
  // After the failed save the path still holds the old file, whose content the backup has just
  // taken over. This write shows that the two were separated again on the failure path too.
  WriteTextFile(path, "after the failed save");
  EXPECT_EQ(ReadTextFile(PathOf("Apart.BAK")), "written into the program file");
  DeleteFileA(PathOf("Apart.~ed").c_str());
}

TEST_F(ProgramFileSave, OnlyTheBackupOfThatExactPathIsDeleted) {
  WriteTextFile(PathOf("Kept.BAK"), "mine");
  WriteTextFile(PathOf("Keep.BAK"), "another program's");
  WriteTextFile(PathOf("K?pt.BAK"), "");
  // Kept.BAK fits the pattern K?pt.BAK, so a delete that expanded wildcards would remove it. The
  // name must be taken literally, and Windows allows no file name with a question mark.
  DeleteOldBackups(PathOf("K?pt.BAK"));
  EXPECT_TRUE(FileExists(PathOf("Kept.BAK")));
  EXPECT_TRUE(FileExists(PathOf("Keep.BAK")));
  // The dot in Folder.x must not be taken for the start of an extension: in the second case the
  // name has none, so .BAK is appended to the name and the folder stays as it is.
  EXPECT_EQ(BackupPathFor("C:\\Folder.x\\Name.ed"), "C:\\Folder.x\\Name.BAK");
  EXPECT_EQ(BackupPathFor("C:\\Folder.x\\Name"), "C:\\Folder.x\\Name.BAK");
}

TEST_F(ProgramFileSave, AWriteProtectedBackupIsReportedAndTheSaveGoesOn) {
  const std::string path = PathOf("Guarded.ed");
  WriteTextFile(path, "previous");
  WriteTextFile(PathOf("Guarded.BAK"), "protected");
  ASSERT_TRUE(SetFileAttributesA(PathOf("Guarded.BAK").c_str(), FILE_ATTRIBUTE_READONLY));
  // One answer is queued for the one box expected. The warning does not stop the save, which still
  // returns 1.
  boxes.Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text,
            "A backup copy of the current program cannot be made because the existing backup is write protected.");
  EXPECT_NE(boxes.Last().style & MB_ICONWARNING, 0u);
  EXPECT_EQ(ReadTextFile(PathOf("Guarded.BAK")), "protected");
  EXPECT_EQ(FileLines(path)[0], "{FileHeader}");
  // Windows refuses to delete a read-only file, so the attribute is taken off again before the
  // folder is cleaned up.
  SetFileAttributesA(PathOf("Guarded.BAK").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The backup cannot be made and what stands at the program's path cannot be
// replaced: the complete new file is kept beside it and the message says
// where both are.
TEST_F(ProgramFileSave, ANewFileThatCannotTakeThePathIsKeptAndTheMessageSaysWhere) {
  const std::string path = PathOf("Taken.ed");
  // A folder with a file in it stands at the program's path, so a move onto that path cannot
  // replace it.
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  WriteTextFile(path + "\\inside.txt", "kept");
  WriteTextFile(PathOf("Taken.BAK"), "older");
  SetFileAttributesA(PathOf("Taken.BAK").c_str(), FILE_ATTRIBUTE_READONLY);
  program->SetModified();
  // Two boxes are expected in this order: the warning about the write-protected backup, then the
  // error about the final move. Last() therefore gives the second one.
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 0);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Last().text, "The program could not be saved as " + path + ".\nThe saved program is kept as " +
                                   PathOf("Taken.~ed") + ".\nThe previous file is " + path + ".");
  EXPECT_NE(boxes.Last().style & MB_ICONERROR, 0u);
  // The program's changes have not reached its own path, so it must still count as modified
  // although a complete file exists under the .~ed name.
  EXPECT_TRUE(program->IsModified());
  EXPECT_EQ(ReadTextFile(path + "\\inside.txt"), "kept");
  EXPECT_EQ(ReadTextFile(PathOf("Taken.BAK")), "older");
  EXPECT_EQ(FileLines(PathOf("Taken.~ed")).at(0), "{FileHeader}");
  SetFileAttributesA(PathOf("Taken.BAK").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The backup is made, then the new file cannot be renamed (another handle
// holds it without leave to delete): the previous file is still in place, the
// new one stays, complete, and a log names both.
TEST_F(ProgramFileSave, AFinalMoveThatFailsLeavesThePreviousFileAndKeepsTheNewOne) {
  BuildSample();
  const std::string path = PathOf("Held.ed");
  const std::string written = PathOf("Held.~ed");
  WriteTextFile(path, "previous");
  // The new file's name is created in advance so that a handle can be opened on it before the save
  // starts.
  WriteTextFile(written, "");
  // Read and write sharing let the save fill the file. FILE_SHARE_DELETE is missing, and Windows
  // needs it for a rename, so every step up to the final move works.
  HANDLE holder = CreateFileA(written.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  program->SetModified();
  boxes.Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "The program could not be saved as " + path + ".\nThe saved program is kept as " +
                                   written + ".\nThe previous file is " + path + ".");
  EXPECT_TRUE(program->IsModified());

  LogLines log;
  // The holder is still open, so the same failure happens again. This time the text must go to the
  // log as a single entry, line breaks included, and the number of boxes stays at one.
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, log.Stream()), 0);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"The program could not be saved as " + path + ".\nThe saved program is kept as " +
                                     written + ".\nThe previous file is " + path + "."});
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "with a log there is no box";
  CloseHandle(holder);

  EXPECT_EQ(ReadTextFile(path), "previous");
  // The kept file is the whole program, as a good save writes it.
  const std::vector<std::string> kept = FileLines(written);
  // The comparison file is saved under another name, so equal lines also mean that the path saved
  // to does not appear in the content.
  ASSERT_EQ(SaveProgramFile(PathOf("Good.ed").c_str(), *program, nullptr), 1);
  EXPECT_EQ(kept, FileLines(PathOf("Good.ed")));
}

TEST_F(ProgramFileSave, APlaceThatCannotBeWrittenFailsTheSaveBeforeAnythingChanges) {
  const std::string path = PathOf("Blocked.ed");
  WriteTextFile(path, "previous");
  // Where the new file would be written there is a folder.
  ASSERT_TRUE(CreateDirectoryA(PathOf("Blocked.~ed").c_str(), nullptr));
  program->SetModified();
  boxes.Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 0);
  EXPECT_EQ(boxes.Last().text, "Error opening selected file.");
  EXPECT_NE(boxes.Last().style & MB_ICONWARNING, 0u);
  EXPECT_EQ(ReadTextFile(path), "previous");
  EXPECT_FALSE(FileExists(PathOf("Blocked.BAK")));
  EXPECT_TRUE(program->IsModified());

  LogLines log;
  const std::string missing = PathOf("no such folder\\X.ed");
  EXPECT_EQ(SaveProgramFile(missing.c_str(), *program, log.Stream()), 0);
  // The log's text differs from the box's: it names the path that was asked for, not the temporary
  // file.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error opening " + missing});
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "with a log there is no box";
}

// Abort in a record's question: whatever was written, the previous file
// stays, the half-written one goes and the program stays modified.
TEST_F(ProgramFileSave, AnAbortedSaveLeavesThePreviousFileAndTheModifiedFlag) {
  BuildSample();
  const std::string path = PathOf("Half.ed");
  WriteTextFile(path, "previous");
  Page* sub = program->FindPage("Sub");
  // The page is renamed in the model only. The editor's page still calls itself "Sub", so its
  // record can no longer be matched by name and the save asks about it.
  ASSERT_EQ(vokRenamePage(sub->GetHandle(), "Moved", 1, 0), vok::kOk);
  questions.Then(LSQuestionScript::Abort);
  boxes.Then(IDOK);
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 0);
  // A single question shows that Abort ends the save at once, without asking about further
  // records.
  ASSERT_EQ(questions.Questions().size(), 1u);
  EXPECT_EQ(questions.Questions()[0], "SubSave Error.\nContinue?");
  EXPECT_EQ(boxes.Last().text, "Error writing to file.  Program save is not complete.");
  EXPECT_TRUE(program->IsModified());
  EXPECT_EQ(ReadTextFile(path), "previous");
  // No backup exists because it is made only after the new file has been written completely.
  EXPECT_FALSE(FileExists(PathOf("Half.BAK")));
  EXPECT_FALSE(FileExists(PathOf("Half.~ed")));
}

TEST_F(ProgramFileSave, ABlockWithoutItsTwinIsAskedAboutAndContinueSavesTheRest) {
  PowerBlock* menu = AddBlock(*mainPage, vok::kBlockMenu, "Menu1", 10, 10);
  ASSERT_EQ(vokRenamePowerBlock(menu->GetHandle(), "Elsewhere", nullptr), vok::kOk);
  questions.Then(LSQuestionScript::Continue);
  const std::string path = PathOf("Asked.ed");
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_EQ(questions.Questions(), std::vector<std::string>{"Menu1. This PowerBlock was found to be invalid.\n "
                                                            "Continue Saving?"});
  // Menu1 is the only block in the program, so the one record is its own: Continue still writes
  // the block that was asked about. This differs from a goto or box without its output, which is
  // left out.
  EXPECT_EQ(ReadFileParts(path).sections.at("{PowerBlocks}").size(), 1u);
}

TEST_F(ProgramFileSave, AGotoWhoseOutputIsGoneIsAskedAboutAndLeftOut) {
  PowerBlock* begin = AddBlock(*mainPage, vok::kBlockBegin, "Begin", 10, 10);
  PowerBlock* end = AddBlock(*mainPage, vok::kBlockEnd, "End", 10, 100);
  Goto* start = Connect(*begin, "Start", *end);
  start->SetName("Vanished");
  // The box and the goto are separate records with separate names, so both are renamed to names
  // the model does not know. Each one raises a question, which is why two answers are queued.
  begin->FindGotoBlock("Start")->SetName("Vanished too");
  questions.Then(LSQuestionScript::Continue).Then(LSQuestionScript::Continue);
  const std::string path = PathOf("Gone.ed");
  EXPECT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_EQ(questions.Questions(),
            (std::vector<std::string>{"Begin\nInvalid connection found between two blocks.\n Continue Saving?",
                                      "Begin\nInvalid connection found between two blocks.\n Continue Saving?"}));
  const FileParts parts = ReadFileParts(path);
  EXPECT_TRUE(parts.sections.at("{GotoBlocks}").empty());
  EXPECT_TRUE(parts.sections.at("{Gotos}").empty());
  // The goto gets back the name it was connected under before the fixture destroys the program.
  start->SetName("Start");
}

TEST_F(ProgramFileSave, AShownBoxOfGotoBitNineSetsTheFirstBitOfTheSecondByte) {
  PowerBlock* menu = AddBlock(*mainPage, vok::kBlockMenu, "Menu1", 10, 10);
  const PowerBlockInfo* info = menu->GetInfo();
  // The search gives the output's position, which is also the position of its box in GotoBlocks().
  // The bit number is a separate value and must not be used as that index.
  int index = -1;
  for (int i = 0; i < info->numOutputs; ++i)
    if (info->outputs[i].bitNumber == 9)
      index = i;
  ASSERT_GE(index, 0);
  // The bits are cleared so that bit 9 can only come from the shown box, which the save carries
  // over into the set.
  menu->VisibleOutputs().ClearAll();
  menu->GotoBlocks()[static_cast<std::size_t>(index)]->SetShown(1);
  const std::string path = PathOf("Bits.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  EXPECT_TRUE(menu->VisibleOutputs().Test(9));
  // Bits count from 1 and eight go into a byte: bit 9 is (9 - 1) / 8 = byte 1, and (9 - 1) % 8 =
  // bit 0 of that byte. In the four-byte number that is 1 << 8 = 256.
  EXPECT_EQ(menu->VisibleOutputs().bytes[1] & 1, 1);
  const std::string line = ReadFileParts(path).sections.at("{PowerBlocks}").at(0);
  int32_t visible4 = 0;
  // ID, Name, Description, X, Y, Flags, then VisibleFlags4.
  std::size_t at = 0;
  // Each round moves just past the next comma, so after six rounds the position is at the seventh
  // field, where atoi reads up to the following comma. This relies on a name and description
  // without commas.
  for (int field = 0; field < 6; ++field)
    at = line.find(',', at) + 1;
  visible4 = std::atoi(line.c_str() + at);
  EXPECT_NE(visible4 & 256, 0) << line;
}

} // namespace
