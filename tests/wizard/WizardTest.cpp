// The system wizard: its pages' checks, each refusal shown on the page at
// fault, and what the sheet hands back.

#include "HelpViewer.h"
#include "LoginTestSupport.h"
#include "SystemWizard.h"
#include "WizardPages.h"
#include "wizard_ids.h"

#include <PictureReading.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <JXToolkit.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The sheet shows one page at a time, and each page is a window of its own, so the handle is asked
// for again after every move to another page.
HWND Page(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
// Pages count from 0: the connection is 0, the address 1, the system name 2 and SSL 3.
int PageIndex(HWND sheet) { return static_cast<int>(SendMessageA(sheet, PSM_HWNDTOINDEX, (WPARAM)Page(sheet), 0)); }
// Goes to a page without the Next button, so the checks in the pages' OnWizardNext do not run on
// the way.
void Show(HWND sheet, int index) { SendMessageA(sheet, PSM_SETCURSEL, index, 0); }
// Sends the click that the sheet's own button would send. The call returns only when the sheet has
// dealt with it, so a refusal's effects can be read on the next line.
void Press(HWND sheet, int id) {
  SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
}
// Ends the sheet in wizard mode as well as with tabs; Edit then returns 0.
void Cancel(HWND sheet) { SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }

// A stored system that is not empty, so Edit opens it with tabs and takes its name as the caption.
// Tests compare against a fresh copy to show that nothing has changed.
CSystemInfo Alpha() {
  CSystemInfo system;
  system.m_name = "Alpha";
  system.m_serverAddress = "10.0.0.7";
  system.m_contactName = "Ann";
  system.m_location = "North";
  system.m_comments = "first";
  system.m_sslLevel = 1;
  system.m_sslPort = 1636;
  return system;
}

// SetUp makes the wizard's resources reachable before a test opens a sheet. Steps are queued on
// the driver before Edit is called, because Edit does not return until the sheet has closed.
class WizardTest : public ::testing::Test {
protected:
  void SetUp() override { InitJXSWizard(); }
  FrameworkBoxes boxes;
  DialogDriver driver;
};

// Only the connection page is ever shown here. A page that was not visited passes its check and
// writes nothing in Save, so the address, contact and location must come back as they went in.
TEST_F(WizardTest, OkOnTheFirstTabKeepsTheOtherPagesValues) {
  driver.Then([](HWND sheet) { Press(sheet, IDOK); });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 1);
  EXPECT_TRUE(system == Alpha());
}

// Compared word for word with the message box, so a change of the wizard's text has to be made
// here too.
const char* const kLocationRule =
    "The location cannot hold \" : \" (a colon between blanks) or a double quote, nor start or end with a colon.";

// Each case puts one bad value on its page, goes back to page 0 and presses OK there. The sheet
// must show one message, return to the page at fault with the focus in the field, and leave the
// system as it was after Cancel. The port 65536, for instance, is one above the highest allowed.
TEST_F(WizardTest, EachRefusalShowsItsPageAndField) {
  struct Case {
    int page;
    int field;
    const char* text;
    int click; // a radio button to press first, or 0
    // Null for names that cannot serve as a folder name; of that message only the beginning is
    // compared.
    const char* message;
  } cases[] = {
      {1, IDC_ADDRESS, "", 0, "Please enter a valid name or IP address of the server."},
      {1, IDC_LOCATION_FIELD, "North : South", 0, kLocationRule},
      {1, IDC_LOCATION_FIELD, "North \"A\"", 0, kLocationRule},
      {1, IDC_LOCATION_FIELD, ":North", 0, kLocationRule},
      {1, IDC_LOCATION_FIELD, "North:", 0, kLocationRule},
      {2, IDC_SYSTEM_NAME, "", 0, "Please enter a valid system name."},
      {2, IDC_SYSTEM_NAME, "a/b", 0,
       "The system name contains invalid characters. Please enter a valid system name. The following characters are "
       "not allowed in the system name: \\ / : * ? \" < > |"},
      {2, IDC_SYSTEM_NAME, "..", 0, nullptr},
      {2, IDC_SYSTEM_NAME, "CON", 0, nullptr},
      {2, IDC_SYSTEM_NAME, "name.", 0, nullptr},
      {3, IDC_SSL_PORT, "65536", IDC_SSL_SESSION, "The SSL port must be between 0 and 65535"},
      {3, IDC_SSL_PORT, "", IDC_SSL_LOGIN, "The SSL port cannot be left blank."},
      {3, IDC_SSL_PORT, "abc", IDC_SSL_SESSION, "The SSL port must be a number between 1 and 65535."},
      {3, IDC_SSL_PORT, "0", IDC_SSL_SESSION, "The SSL port must be a number between 1 and 65535."},
  };
  for (const Case& c : cases) {
    // A new recorder for every case, so that the count of one below covers this case's refusal
    // alone.
    FrameworkBoxes caseBoxes;
    caseBoxes.Then(IDOK);
    DialogDriver caseDriver;
    // Neither start value fits a case: no page has the index -1, and no field in the table has the
    // id 0.
    int activeAfter = -1, focus = 0;
    caseDriver.Then([&](HWND sheet) {
      Show(sheet, c.page);
      HWND page = Page(sheet);
      // The level is chosen before the port is typed, because it decides whether the port matters:
      // with IDC_SSL_NEVER an empty port is accepted.
      if (c.click)
        ClickRadio(page, c.click);
      SetField(page, c.field, c.text);
      // OK is pressed from another page; otherwise the page at fault would be showing anyway and
      // its return would prove nothing.
      Show(sheet, 0);
      Press(sheet, IDOK);
      // Page and focus are read before Cancel, since the sheet's windows are gone once Edit
      // returns.
      activeAfter = PageIndex(sheet);
      focus = FocusedId();
      Cancel(sheet);
    });
    CSystemInfo system = Alpha();
    CSystemWizard wizard;
    EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0) << c.text;
    EXPECT_TRUE(system == Alpha()) << c.text;
    // An ASSERT, because the checks below read the last box and need one to be there.
    ASSERT_EQ(caseBoxes.Boxes().size(), 1u) << c.text;
    if (c.message)
      EXPECT_EQ(caseBoxes.Last().text, c.message);
    else
      EXPECT_EQ(caseBoxes.Last().text.find("The system name cannot be used as a folder name"), 0u) << c.text;
    EXPECT_EQ(caseBoxes.Last().caption, "Cadenzo");
    EXPECT_EQ(activeAfter, c.page) << c.text;
    EXPECT_EQ(focus, c.field) << c.text;
  }
}

// With level 0 the port is not used, so an empty one must not stop OK, unlike the same empty field
// under IDC_SSL_LOGIN in the table above.
TEST_F(WizardTest, NeverWithoutAPortIsAccepted) {
  driver.Then([](HWND sheet) {
    Show(sheet, 3);
    HWND page = Page(sheet);
    ClickRadio(page, IDC_SSL_NEVER);
    EXPECT_FALSE(Enabled(page, IDC_SSL_PORT));
    // Disabling keeps a person out of the field, but the test can still empty it.
    SetField(page, IDC_SSL_PORT, "");
    Press(sheet, IDOK);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 1);
  EXPECT_EQ(system.m_sslLevel, 0);
}

// Pages 2 and 3 are changed while page 1 is never shown, so the new name and port arrive together
// with the old server address.
TEST_F(WizardTest, ARenamedSystemComesBackWithItsNewValues) {
  driver.Then([](HWND sheet) {
    Show(sheet, 2);
    SetField(Page(sheet), IDC_SYSTEM_NAME, "Alpha Two");
    Show(sheet, 3);
    SetField(Page(sheet), IDC_SSL_PORT, "2636");
    Press(sheet, IDOK);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 1);
  EXPECT_STREQ(system.m_name, "Alpha Two");
  EXPECT_EQ(system.m_sslPort, 2636);
  EXPECT_STREQ(system.m_serverAddress, "10.0.0.7");
}

TEST_F(WizardTest, ANewSystemByNameIsStoredWithItsResolvedAddress) {
  driver.Then([](HWND sheet) {
    Show(sheet, 1);
    SetField(Page(sheet), IDC_ADDRESS, "localhost");
    Show(sheet, 2);
    EXPECT_EQ(Field(Page(sheet), IDC_SYSTEM_NAME), "localhost") << "the address is proposed as the name";
    Show(sheet, 3);
    Press(sheet, ID_WIZFINISH);
  });
  CSystemInfo system;
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 1);
  EXPECT_STREQ(system.m_name, "localhost");
  EXPECT_STREQ(system.m_serverAddress, "127.0.0.1");
}

// Types text into a field key by key, as a person does.
void Type(HWND dialog, int id, const char* text) {
  HWND field = GetDlgItem(dialog, id);
  // The field gets the focus as it would from a click, before the first key arrives.
  SetFocus(field);
  // Each character is handled, with its change notice, before the next is sent. The cast to
  // unsigned char keeps a character above 127 from being widened to a negative value.
  for (const char* c = text; *c; ++c)
    SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 1);
}

// Guards the change handler in the address page. If it wrote the address back after each key, the
// caret would jump to the start and "abc.1" would come out as "1.cba".
TEST_F(WizardTest, TheAddressFieldKeepsTheTypedOrder) {
  std::string typed, result;
  DWORD caret = 0;
  driver.Then([&](HWND sheet) {
    Show(sheet, 1);
    HWND page = Page(sheet);
    SetField(page, IDC_ADDRESS, "");
    Type(page, IDC_ADDRESS, "abc.1");
    typed = Field(page, IDC_ADDRESS);
    // EM_GETSEL stores the start of the selection; with nothing selected that is the caret's
    // position, here 5 after five characters.
    SendDlgItemMessageA(page, IDC_ADDRESS, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    Cancel(sheet);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
  EXPECT_EQ(typed, "abc.1");
  EXPECT_EQ(caret, 5u) << "the caret stays behind the last key";
}

// The stored systems name a server on its own port as "host:port"; the
// wizard verifies the host and keeps the port.
TEST_F(WizardTest, AnAddressWithItsPortIsVerifiedAndKeepsThePort) {
  struct Case {
    const char* typed;
    const char* shown; // in the result field after Verify
    const char* stored;
  } cases[] = {
      {"localhost:38911", "127.0.0.1", "127.0.0.1:38911"},
      {"127.0.0.1:389", nullptr, "127.0.0.1:389"},
  };
  for (const Case& c : cases) {
    FrameworkBoxes caseBoxes;
    DialogDriver caseDriver;
    std::string shown;
    caseDriver.Then([&](HWND sheet) {
      Show(sheet, 1);
      HWND page = Page(sheet);
      SetField(page, IDC_ADDRESS, "");
      Type(page, IDC_ADDRESS, c.typed);
      Click(page, IDC_VERIFY);
      // Read before OK closes the sheet and takes the field with it.
      shown = Field(page, IDC_VERIFY_RESULT);
      Press(sheet, IDOK);
    });
    CSystemInfo system = Alpha();
    CSystemWizard wizard;
    EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 1) << c.typed;
    // A lookup that fails reports itself in a box, so no box means that the host was found without
    // its port getting in the way.
    EXPECT_TRUE(caseBoxes.Boxes().empty())
        << c.typed << ": " << (caseBoxes.Boxes().empty() ? std::string() : caseBoxes.Last().text);
    if (c.shown)
      EXPECT_EQ(shown, c.shown) << c.typed;
    else
      EXPECT_FALSE(shown.empty()) << c.typed << ": the address's host name is shown";
    EXPECT_STREQ(system.m_serverAddress, c.stored) << c.typed;
  }
}

// Relies on an empty list of entries: if there were one, the page would select the first by itself
// and Check would go past this refusal.
TEST_F(WizardTest, ADialUpSystemNeedsAnEntry) {
  boxes.Then(IDOK);
  driver.Then([](HWND sheet) {
    ClickRadio(Page(sheet), IDC_DIALUP);
    Press(sheet, IDOK);
    EXPECT_EQ(PageIndex(sheet), 0);
    Cancel(sheet);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Invalid Dial-Up connection. Please select a valid Dial-Up connection.");
  // The style also holds the kind of buttons; the mask leaves the icon alone.
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

// The pages accept their values, but the caller's test returns 0, so the sheet stays open until
// Cancel. The count of 1 shows that OK asked once and Cancel did not ask.
TEST_F(WizardTest, TheAcceptTestKeepsTheSheetOpen) {
  int asked = 0;
  // It captures nothing, as only such a lambda converts to the plain function pointer
  // JXAcceptTest; the counter travels through the context instead.
  auto refuse = [](void* context, const CSystemInfo&) {
    ++*static_cast<int*>(context);
    return 0;
  };
  driver.Then([](HWND sheet) {
    Press(sheet, IDOK);
    Cancel(sheet);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, refuse, &asked), 0);
  EXPECT_EQ(asked, 1);
}

// The sheet's Next button (the wizard's button ids lack it).
constexpr int kWizardNext = 0x3024;

// The dial-up stand-in's phone book for the test's run.
class Phonebook {
public:
  Phonebook() {
    // The entries are written out of alphabetical order, so the test can see that the page's list
    // is sorted.
    WriteTextFile(m_folder.File("phonebook.ini"), "[Office line]\r\nResult=0\r\n[Branch]\r\nResult=0\r\n");
    SetEnvironmentVariableA("JX_PHONEBOOK", m_folder.File("phonebook.ini").c_str());
  }
  // Takes the variable away before m_folder is destroyed, so it does not go on naming a file in a
  // folder that has ended, nor reach later tests.
  ~Phonebook() { SetEnvironmentVariableA("JX_PHONEBOOK", nullptr); }

private:
  TempFolder m_folder;
};

// Reads the combo box's items in the order shown. CB_GETLBTEXT takes no buffer size, so 260 bytes
// must hold the longest item with its terminator. An error from CB_GETCOUNT is negative and gives
// an empty list.
std::vector<std::string> ListItems(HWND page, int id) {
  std::vector<std::string> items;
  HWND list = GetDlgItem(page, id);
  int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[260] = {};
    SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Walks the whole wizard with the Next button, so each page's OnWizardNext runs, which Show would
// pass by. The server's name is refused once, then replaced by an address, and Finish hands back
// the dial-up values.
TEST_F(WizardTest, ADialUpSystemIsMadeFromThePhonebooksEntriesWithAnIpAddress) {
  // Must exist before Edit, because the connection page reads the entries when it is created.
  Phonebook phonebook;
  boxes.Then(IDOK);
  std::vector<std::string> entries;
  int pageAfterRefusal = -1, focusAfterRefusal = 0;
  driver.Then([&](HWND sheet) {
    HWND page = Page(sheet);
    ClickRadio(page, IDC_DIALUP);
    EXPECT_TRUE(Enabled(page, IDC_ENTRIES));
    EXPECT_TRUE(Enabled(page, IDC_DIAL_USER));
    entries = ListItems(page, IDC_ENTRIES);
    // The search starts at the top with -1 and takes the first item that begins with the text.
    SendDlgItemMessageA(page, IDC_ENTRIES, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("Office line"));
    SetField(page, IDC_DIAL_USER, "ppp-user");
    SetField(page, IDC_DIAL_PASSWORD, "ppp-secret");
    Press(sheet, kWizardNext);
    // A dial-up system takes only a dotted address; a name is refused without being looked up.
    SetField(Page(sheet), IDC_ADDRESS, "server.example");
    Press(sheet, kWizardNext);
    // OnWizardNext answered -1, so the sheet must still be on the address page, with the focus in
    // the field to mend.
    pageAfterRefusal = PageIndex(sheet);
    focusAfterRefusal = FocusedId();
    SetField(Page(sheet), IDC_ADDRESS, "10.0.0.9");
    Press(sheet, kWizardNext);
    SetField(Page(sheet), IDC_SYSTEM_NAME, "Remote");
    Press(sheet, kWizardNext);
    Press(sheet, ID_WIZFINISH);
  });
  CSystemInfo system;
  CSystemWizard wizard;
  ASSERT_EQ(wizard.Edit(system, nullptr, nullptr), 1);
  EXPECT_EQ(entries, (std::vector<std::string>{"Branch", "Office line"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text,
            "Invalid IP address. Please enter IP address of the server when using Dial-Up connection. ");
  EXPECT_EQ(pageAfterRefusal, 1);
  EXPECT_EQ(focusAfterRefusal, IDC_ADDRESS);
  EXPECT_EQ(system.m_connectionType, CSystemInfo::kDialUp);
  EXPECT_STREQ(system.m_dialUpEntry, "Office line");
  EXPECT_STREQ(system.m_dialUpUser, "ppp-user");
  EXPECT_STREQ(system.m_dialUpPassword, "ppp-secret");
  EXPECT_STREQ(system.m_serverAddress, "10.0.0.9");
  EXPECT_STREQ(system.m_name, "Remote");
}

// A dial-up object given through the wizard's seam, whose entries all vanish.
class VanishingEntries : public CRAS {
public:
  // Static, because the page makes and deletes an object for each task and the test never holds
  // one of them.
  static int made;
  VanishingEntries() { ++made; }
  int Initialize() override { return 1; }
  int EnumEntries(void*& buffer, DWORD& size, DWORD& count) override {
    // Allocated with calloc because the page releases the buffer with free. The zeroed bytes also
    // end the name copied below.
    buffer = calloc(1, kEntryNameRecordSize);
    // The page reads the name four bytes into each record, behind the record's size field.
    lstrcpyA(static_cast<char*>(buffer) + 4, "Seam line");
    size = kEntryNameRecordSize;
    count = 1;
    return 1;
  }
  int GetEntryProperties(const char*, void*) override {
    // The text the page fetches after the failure and shows in its box.
    m_errorText = "The entry was withdrawn.";
    return 0;
  }
};
int VanishingEntries::made = 0;

// The entry is listed when the page opens but refused when OK has Check ask for its properties, so
// the object's own error text must reach the person.
TEST_F(WizardTest, TheConnectionPageTakesItsDialUpObjectThroughTheSeam) {
  // Set before Edit, since the page fills its list while it is being created.
  CSystemWizard::SetDialUpFactory([]() -> CRAS* { return new VanishingEntries; });
  VanishingEntries::made = 0;
  boxes.Then(IDOK);
  std::vector<std::string> entries;
  driver.Then([&](HWND sheet) {
    ClickRadio(Page(sheet), IDC_DIALUP);
    entries = ListItems(Page(sheet), IDC_ENTRIES);
    Press(sheet, IDOK);
    Cancel(sheet);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
  // The factory is shared by all wizards in the process, so it is put back to the toolkit's
  // objects for the tests that follow.
  CSystemWizard::SetDialUpFactory(nullptr);
  EXPECT_EQ(entries, std::vector<std::string>{"Seam line"});
  // At least one object for listing the entries and another for Check.
  EXPECT_GE(VanishingEntries::made, 2);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Last().text, "The entry was withdrawn.");
}

// Presses the sheet's Help button on each page in turn.
void PressHelpOnEveryPage(const CSystemInfo& start) {
  // Its own driver on every call, because one test opens two sheets in a row, first with tabs and
  // then as a wizard.
  DialogDriver driver;
  driver.Then([](HWND sheet) {
    HWND help = GetDlgItem(sheet, IDHELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_TRUE(IsWindowEnabled(help));
    for (int page = 0; page < 4; ++page) {
      Show(sheet, page);
      Press(sheet, IDHELP);
    }
    Cancel(sheet);
  });
  CSystemInfo system = start;
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
}

// Two sheets of four pages make 8 requests. Index i % 4 is the page, so request 5 is the second
// sheet's address page and expects 20002.
TEST_F(WizardTest, EachPagesHelpOpensItsOwnTopic) {
  ProductValues values;
  // Ends with a backslash, because the wizard joins folder and file name without adding one.
  values.Set("HelpDir", "C:\\Cadenzo\\Help\\");
  HelpViewerWindow viewer;
  PressHelpOnEveryPage(Alpha());       // tabs
  PressHelpOnEveryPage(CSystemInfo()); // wizard
  ASSERT_EQ(viewer.Requests().size(), 8u);
  // In page order; the SSL page shares the connection page's topic.
  const ULONG_PTR contexts[] = {20001, 20002, 20003, 20001};
  for (size_t i = 0; i < viewer.Requests().size(); ++i) {
    const HelpViewerWindow::Request& request = viewer.Requests()[i];
    // The part after ">" names the help window in which WinHelp shows the topic.
    EXPECT_EQ(request.file, "C:\\Cadenzo\\Help\\jxqplui.hlp>proc4") << i;
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT)) << i;
    EXPECT_EQ(request.data, contexts[i % 4]) << i;
  }
}

// The mean of red, green and blue added, over the area (0 to 765).
int Brightness(const PixelCanvas& pixels, const RECT& area) {
  long sum = 0;
  long count = 0;
  // The right and bottom edges lie outside the area, as usual for a RECT.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x, ++count) {
      const COLORREF c = pixels.At(x, y);
      sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
    }
  // An empty area gives 0 instead of a division by zero. Pure white gives 765, and a grey of 128
  // in each colour 384.
  return count ? static_cast<int>(sum / count) : 0;
}

// Each page draws its banner into its frame as it does on every paint: the
// picture covers the whole frame and is a picture, not a plain ground.
TEST_F(WizardTest, EachPagesBannerFillsItsFrameWithAPicture) {
  // An unlikely colour for a picture, so a pixel that still has it afterwards was not drawn on.
  constexpr COLORREF kUnpainted = RGB(1, 2, 3);
  // By page index; the SSL page uses the same frame id as the connection page.
  const int frames[] = {IDC_BANNER_1, IDC_BANNER_2, IDC_BANNER_3, IDC_BANNER_1};
  driver.Then([&](HWND sheet) {
    for (int index = 0; index < 4; ++index) {
      Show(sheet, index);
      HWND page = Page(sheet);
      HWND frame = GetDlgItem(page, frames[index]);
      ASSERT_NE(frame, nullptr) << index;
      RECT area{};
      GetWindowRect(frame, &area);
      // The RECT is passed as two points, from screen coordinates to the page's, in which the
      // banner is drawn.
      MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
      ASSERT_GT(area.right - area.left, 100) << index;

      RECT client{};
      GetClientRect(page, &client);
      PixelCanvas pixels(client.right, client.bottom, kUnpainted);
      // Lends the page's handle to a CWnd, as DrawBanner takes the window to draw for as an
      // argument.
      CWnd window(page);
      // One page object that was never shown can draw for all four, since window, picture and
      // frame are handed in.
      CPage1 painter;
      painter.DrawBanner(&window, pixels.DC(), IDB_WIZARD_BANNER, frames[index]);

      EXPECT_EQ(ShareOf(pixels, area, kUnpainted), 0.0) << "page " << index << ": the banner covers its frame";
      // A plain ground would give one colour nearly the whole area; a picture must stay below half
      // and show more than 100 colours.
      EXPECT_LT(ShareOf(pixels, area, MainColour(pixels, area)), 0.5) << "page " << index;
      EXPECT_GT(ColourCount(pixels, area), 100) << "page " << index;
      // The outer thirds of the frame: with a width of 300, the columns 0 to 99 and 200 to 299.
      const RECT left{area.left, area.top, area.left + (area.right - area.left) / 3, area.bottom};
      const RECT right{area.right - (area.right - area.left) / 3, area.top, area.right, area.bottom};
      // The right third must be brighter by more than 250 of the possible 765, so a faint slope
      // does not pass.
      EXPECT_LT(Brightness(pixels, left) + 250, Brightness(pixels, right))
          << "page " << index << ": a deep band that fades into the page";
    }
    Cancel(sheet);
  });
  CSystemInfo system = Alpha();
  CSystemWizard wizard;
  EXPECT_EQ(wizard.Edit(system, nullptr, nullptr), 0);
}

// A help file named without its folder would be looked for in the current
// folder and along the search path.
TEST_F(WizardTest, WithoutTheHelpFolderHelpOpensNothing) {
  ProductValues values;
  // The viewer's window is still there to receive requests, so an empty list shows that none was
  // sent.
  values.Remove("HelpDir");
  HelpViewerWindow viewer;
  PressHelpOnEveryPage(CSystemInfo());
  EXPECT_TRUE(viewer.Requests().empty());
}

} // namespace
