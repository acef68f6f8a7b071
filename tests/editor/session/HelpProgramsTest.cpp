// The tutorial's path and the online documentation's address.

#include <HelpPrograms.h>

#include <gtest/gtest.h>

TEST(HelpPrograms, TheDocumentationAddressTakesOnlyAPlainHostName) {
  // The second argument, DESK, is the fallback host: it is used when the server is empty or holds
  // a character such as a slash, blank, @ or colon.
  struct {
    const char* server;
    const char* address;
  } cases[] = {
      {"10.0.0.7", "http://10.0.0.7/vlmgr/vlaa/en-us/default.asp"},
      {"north-1.example", "http://north-1.example/vlmgr/vlaa/en-us/default.asp"},
      {"", "http://DESK/vlmgr/vlaa/en-us/default.asp"},
      {"evil.com/x?y", "http://DESK/vlmgr/vlaa/en-us/default.asp"},
      {"a b", "http://DESK/vlmgr/vlaa/en-us/default.asp"},
      {"user@host", "http://DESK/vlmgr/vlaa/en-us/default.asp"},
      {"javascript:alert(1)", "http://DESK/vlmgr/vlaa/en-us/default.asp"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnlineDocumentationAddress(c.server, "DESK"), c.address) << c.server;
  // When the fallback is no plain host name either, localhost takes its place.
  EXPECT_EQ(OnlineDocumentationAddress("", "bad name"), "http://localhost/vlmgr/vlaa/en-us/default.asp");
}

TEST(HelpPrograms, TheTutorialLiesBesideTheHelpFolderByItsAbsolutePath) {
  EXPECT_EQ(TutorialProgramPath("C:\\Cadenzo\\Help\\"), "C:\\Cadenzo\\Help\\cztutor.EXE");
  // The last path part is cut at the final backslash: without a trailing one, "Help" itself is
  // replaced by the program's name.
  EXPECT_EQ(TutorialProgramPath("C:\\Cadenzo\\Help"), "C:\\Cadenzo\\cztutor.EXE");
  EXPECT_EQ(TutorialProgramPath(""), "");
  // A relative folder gives an empty path, and StartProgram answers false to that.
  EXPECT_EQ(TutorialProgramPath("Help\\"), "");
  EXPECT_FALSE(StartProgram(""));
  EXPECT_FALSE(StartProgram("C:\\no such folder\\cztutor.EXE"));
}
