// Text notes in the program file: a note's record carries its page, its
// rectangle, its font and its text, and older files read without italics.
#include "ProgramFile.h"
#include "ProgramFileTestKit.h"

#include <FontObject.h>
#include <JXTextUI.h>
#include <ListWalk.h>

#include <algorithm>

namespace {

// Notes are put on the pages of the fixture's program, saved with SaveProgramFile and loaded into
// a second program while the first still exists. One test compares both programs through their
// description lines and then looks at the raw record. The other rewrites the saved file as an
// older version before loading, and finds the note's line by the page's ID and the fixed rectangle
// that AddNote uses, so those numbers must change together.
class TextNoteRecords : public ProgramFileTest {
protected:
  JXTextUI* AddNote(Page& page, const char* text, int weight, int italic) {
    auto* note = new JXTextUI(&page, 10, 200, 20, 90, new FontObject("", "Arial", -15, weight, italic, nullptr));
    page.AddTextNote(*note);
    note->SetText(text);
    return note;
  }
  static std::vector<std::string> Section(const std::string& path) {
    // A file without the section gives an empty list, as the map's operator[] adds the missing
    // entry.
    return ReadFileParts(path).sections["{TextNotes}"];
  }
  std::vector<std::string> NotesOf(const Program& loaded) {
    std::vector<std::string> notes;
    // Describe sorts its lines, so two programs compare equal whatever order their notes are in.
    for (const std::string& line : Describe(loaded))
      if (line.rfind("note ", 0) == 0)
        notes.push_back(line);
    return notes;
  }
};

TEST_F(TextNoteRecords, NotesComeBackWithTheirPageRectangleFontAndText) {
  Page* orders = AddPage("Orders", Page::kSuperBlockPage);
  ASSERT_NE(orders, nullptr);
  AddNote(*mainPage, "Ask, then wait\r\n\tand hang up", 700, 0);
  AddNote(*orders, "italic", 400, 1);
  const std::string path = PathOf("Notes.ed");
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  const std::vector<std::string> before = NotesOf(*program);
  ASSERT_EQ(before.size(), 2u);

  std::unique_ptr<Program> loaded = Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(questions.Questions().empty());
  EXPECT_EQ(NotesOf(*loaded), before);
  // Adding the notes while loading must not leave the program marked as changed.
  EXPECT_FALSE(loaded->IsModified());

  // Bold and not italic: FontItalic holds the weight above its low byte.
  const std::vector<std::string> records = Section(path);
  const std::string id = std::to_string(mainPage->GetID());
  const auto bold = std::find_if(records.begin(), records.end(),
                                 [&](const std::string& r) { return r.find("Ask") != std::string::npos; });
  ASSERT_NE(bold, records.end());
  // The two characters added to the ID's length are the opening bracket and the first separator.
  EXPECT_EQ(bold->substr(0, id.size() + 2), "[" + id + ",");
  EXPECT_NE(bold->find(",700,"), std::string::npos) << *bold;
  // 700 * 256 + 0 for not italic is 179200. The nine characters compared reach to the closing
  // bracket, so this is the record's last field.
  EXPECT_EQ(bold->substr(bold->size() - 9), ",179200,]") << *bold;
}

TEST_F(TextNoteRecords, AFileOfVersionEightHasNoItalicsAndAnOverlongTextIsCut) {
  const std::string path = PathOf("Notes.ed");
  AddNote(*mainPage, "x", 400, 0);
  ASSERT_EQ(SaveProgramFile(path.c_str(), *program, nullptr), 1);
  std::vector<std::string> lines = FileLines(path);
  for (std::string& line : lines) {
    if (line.find("Graphical Editor File,V") != std::string::npos)
      line = line.substr(0, line.find(",V")) + ",V8.00,]";
    // The note of version 8: nine fields, a bold weight, a long text.
    if (line.rfind("[" + std::to_string(mainPage->GetID()) + ",10,200,", 0) == 0)
      line = "[" + std::to_string(mainPage->GetID()) + ",10,200,20,90,Arial,-15,700," + std::string(3000, 'a') + ",]";
  }
  WriteFileLines(path, lines);
  std::unique_ptr<Program> loaded = Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(questions.Questions().empty());
  Page* main = loaded->FindPage("Main");
  ASSERT_EQ(main->TextNotes().getItemsInContainer(), 1);
  JXTextUI* note = ElementsOf<JXTextUI>(main->TextNotes()).front();
  ASSERT_NE(note->GetFont(), nullptr);
  EXPECT_EQ(note->GetFont()->GetWeight(), 700);
  // The old record has no field for italics, so the font must come out upright and not take
  // anything from the weight.
  EXPECT_EQ(note->GetFont()->IsItalic(), 0);
  // Of the 3000 characters 2047 stay, which with the terminating null make 2048 bytes; the cut
  // raises no question and does not stop the load.
  EXPECT_EQ(std::string(note->GetText()), std::string(2047, 'a'));
}

} // namespace
