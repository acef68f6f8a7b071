// The launcher's command line as the editor reads it, written here as the
// launcher writes it.

#include <LaunchCommandLine.h>
#include <jx/JXLaunchLine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The launcher's side: 18 escaped pieces joined by " : ", the two secrets
// replaced by the marker and sent through the pipe.
struct LaunchLine {
  // The reader counts pieces from 1, so index n - 1 here is its piece n: the secrets at indices 12
  // and 14 come back as pieces 13 and 15.
  std::vector<std::string> pieces = std::vector<std::string>(18);
  std::string secrets;

  // Puts the marker in place of both secrets only while the line is built and restores them before
  // returning, so that a test can still compare pieces with what was read. The member secrets is
  // filled here, so it holds nothing before the first call.
  std::string Write() {
    std::string password = pieces[12], context = pieces[14];
    pieces[12] = pieces[14] = kJXSecretsOnStdin;
    secrets = JXFormatLaunchSecrets(password, context);
    std::string line;
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Separators go between pieces only: 18 pieces take 17 of them, and the line ends with the
      // last piece itself.
      if (i > 0)
        line += kJXLaunchSeparator;
      // Each piece is escaped before it is joined; escaping the finished line would treat the real
      // separators like those inside a piece.
      line += JXEscapeLaunchPiece(pieces[i]);
    }
    pieces[12] = password;
    pieces[14] = context;
    return line;
  }
};

// A valid line for the tests to alter piece by piece. The list replaces the whole vector, so it
// must keep 18 entries for the fixed indices to stay right.
LaunchLine ConnectedLine() {
  LaunchLine line;
  line.pieces = {"Cadenzo Editor",
                 "C:\\Systems\\North",
                 "North",
                 "0",
                 "10.0.0.7",
                 "0",
                 "0",
                 "",
                 "4711",
                 "0",
                 "1",
                 "0",
                 "ENC0DED",
                 "7",
                 "ctx-42",
                 "636",
                 "2",
                 "0"};
  return line;
}

// The callback stands in for the pipe and holds its own copy of the text. Without a second
// argument the pipe gives an empty text.
JXLaunchCommandLine Read(const std::string& line, const std::string& secrets = std::string()) {
  return ParseLaunchCommandLine(line.c_str(), [secrets] { return secrets; });
}

} // namespace

TEST(LaunchCommandLine, AnEmptyLineIsAStandaloneSessionOfEmptyPieces) {
  JXLaunchCommandLine line = Read("");
  EXPECT_TRUE(line.standalone);
  // No marker is on the line, so the empty text of the pipe does not count as a failed read.
  EXPECT_TRUE(line.secretsRead);
  for (int n = 1; n <= 18; ++n) {
    EXPECT_EQ(line.Text(n), "") << n;
    EXPECT_EQ(line.Number(n), 0) << n;
  }
}

// Standalone depends on the line being truly empty; a single blank already makes it a launcher's
// line.
TEST(LaunchCommandLine, ALineOfOneBlankIsNotStandalone) {
  JXLaunchCommandLine line = Read(" ");
  EXPECT_FALSE(line.standalone);
  EXPECT_EQ(line.Text(5), "");
}

TEST(LaunchCommandLine, TheLaunchersLineGivesEveryPieceAndTheSecretsComeThroughThePipe) {
  LaunchLine written = ConnectedLine();
  const std::string text = written.Write();
  // Neither secret is on the line any process can read.
  EXPECT_EQ(text.find("ENC0DED"), std::string::npos);
  EXPECT_EQ(text.find("ctx-42"), std::string::npos);

  JXLaunchCommandLine line = Read(text, written.secrets);
  EXPECT_FALSE(line.standalone);
  ASSERT_TRUE(line.secretsRead);
  // Piece 13 is compared with pieces[12], which holds "ENC0DED" again because Write restored it.
  for (int n = 1; n <= 17; ++n)
    EXPECT_EQ(line.Text(n), written.pieces[n - 1]) << n;
  EXPECT_EQ(line.Number(11), 1);
  EXPECT_EQ(line.Number(16), 636);
  // The last piece has no separator after it and is read as empty.
  EXPECT_EQ(line.Text(18), "");
}

TEST(LaunchCommandLine, PiecesThatHoldTheSeparatorArriveWhole) {
  LaunchLine written = ConnectedLine();
  written.pieces[2] = "North : South";
  // The closing backslash lands directly before the real separator, where it must not be taken for
  // an escape of it.
  written.pieces[1] = "\\\\server\\share : x\\";
  written.pieces[8] = " 4711 : ";
  // Read takes the secrets by reference, so it sees what Write has just stored, whichever argument
  // is evaluated first.
  JXLaunchCommandLine line = Read(written.Write(), written.secrets);
  EXPECT_EQ(line.Text(3), "North : South");
  EXPECT_EQ(line.Text(2), "\\\\server\\share : x\\");
  EXPECT_EQ(line.Text(9), " 4711 : ");
  EXPECT_EQ(line.Text(5), "10.0.0.7");
}

TEST(LaunchCommandLine, SecretsThatHoldTheSeparatorOrDigitsArriveWhole) {
  LaunchLine written = ConnectedLine();
  // Digits and a colon at the start have the shape of the pipe text "9:short" in the damaged
  // cases, yet here they belong to the secret.
  written.pieces[12] = "12:ab : cd";
  // An empty secret is a valid one: secretsRead stays true and the piece reads as empty.
  written.pieces[14] = "";
  JXLaunchCommandLine line = Read(written.Write(), written.secrets);
  ASSERT_TRUE(line.secretsRead);
  EXPECT_EQ(line.Text(13), "12:ab : cd");
  EXPECT_EQ(line.Text(15), "");
}

TEST(LaunchCommandLine, DamagedLinesAndPipesGiveEmptyOrRefusedPieces) {
  struct {
    const char* line;
    const char* secrets;
    bool secretsRead;
    const char* piece3;
    // In the second case the 7 ends the line without a separator and reads as 0; the third adds "
    // : x" behind it and gives 7.
    int number6;
  } cases[] = {
      // No separator at all: every piece is empty.
      {"garbage", "", true, "", 0},
      // Fewer pieces than 18: the missing ones are empty.
      {"a : b : North : 0 : host : 7", "", true, "North", 0},
      {"a : b : North : 0 : host : 7 : x", "", true, "North", 7},
      // The marker without a pipe, or a pipe that does not hold two texts.
      {"a : b : N : 0 : h : 0 : 0 :  : 1 : 0 : 1 : 0 : <stdin> : 2 : <stdin> : 636 : 0 : 0", "", false, "N", 0},
      {"a : b : N : 0 : h : 0 : 0 :  : 1 : 0 : 1 : 0 : <stdin> : 2 : <stdin> : 636 : 0 : 0", "9:short", false, "N", 0},
      {"a : b : N : 0 : h : 0 : 0 :  : 1 : 0 : 1 : 0 : <stdin> : 2 : <stdin> : 636 : 0 : 0", "x:1", false, "N", 0},
  };
  for (const auto& c : cases) {
    JXLaunchCommandLine line = Read(c.line, c.secrets);
    EXPECT_FALSE(line.standalone) << c.line;
    EXPECT_EQ(line.secretsRead, c.secretsRead) << c.line << " / " << c.secrets;
    EXPECT_EQ(line.Text(3), c.piece3) << c.line;
    EXPECT_EQ(line.Number(6), c.number6) << c.line;
    // Refused secrets read as empty, so the marker never passes for a password.
    if (!c.secretsRead) {
      EXPECT_EQ(line.Text(13), "");
      EXPECT_EQ(line.Text(15), "");
    }
  }
}

TEST(LaunchCommandLine, NumbersAreTrimmedAndTextsKeepTheirBlanks) {
  LaunchLine written = ConnectedLine();
  written.pieces[10] = " 12 ";
  // Reading a number stops at the first character that does not belong to it, so "-3x" gives -3.
  written.pieces[15] = "-3x";
  written.pieces[8] = "  42  ";
  JXLaunchCommandLine line = Read(written.Write(), written.secrets);
  EXPECT_EQ(line.Number(11), 12);
  EXPECT_EQ(line.Number(16), -3);
  EXPECT_EQ(line.Text(9), "  42  ");
}

TEST(LaunchCommandLine, AnUnescapedOldStyleLineReadsAsBefore) {
  // A backslash that escapes nothing stays.
  JXLaunchCommandLine line = Read("P : C:\\Data\\North : North : 0 : host : 0");
  EXPECT_EQ(line.Text(2), "C:\\Data\\North");
}
