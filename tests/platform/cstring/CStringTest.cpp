/*
 * Exercises CString through its observable text: sharing and separation of buffers, formatting,
 * resource strings, searching, editing, comparison and wide conversion. Most checks rely on the
 * implicit conversion to const char*, which EXPECT_STREQ compares by content. Several cases pass a
 * string its own buffer or an index beyond its end.
 */
#include <CString.h>
#include <gtest/gtest.h>
#include <foundation_ids.h>

#include <cstring>

TEST(CString, CopiesShareTextUntilOneIsWritten) {
  CString a("alpha");
  CString b(a);
  // The pointers are compared, not the texts, so this proves one shared buffer. SetAt must then
  // give b its own buffer before writing, or a would change too.
  EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));
  b.SetAt(0, 'A');
  EXPECT_STREQ(a, "alpha");
  EXPECT_STREQ(b, "Alpha");

  CString c(a);
  char* buffer = c.GetBuffer(10);
  std::strcpy(buffer, "changed");
  // Called without a length, ReleaseBuffer finds the new length at the terminator that strcpy
  // wrote: 7 for "changed", not the 10 asked for.
  c.ReleaseBuffer();
  EXPECT_STREQ(a, "alpha");
  EXPECT_STREQ(c, "changed");
  EXPECT_EQ(c.GetLength(), 7);
}

TEST(CString, SelfAppendAndAssignFromOwnText) {
  CString s("ab");
  s += s;
  EXPECT_STREQ(s, "abab");
  s = s.Mid(1);
  EXPECT_STREQ(s, "bab");
  // The source points into the buffer of s, one character into "bab", so the text must survive
  // until the assignment has copied it.
  s = static_cast<const char*>(s) + 1;
  EXPECT_STREQ(s, "ab");
}

TEST(CString, FormatsInTheSystemDialect) {
  CString s;
  s.Format("%d/%d", 12, 31);
  EXPECT_STREQ(s, "12/31");
  // In the Microsoft dialect, %S in a narrow format takes wide text; standard C would write %ls.
  s.Format("%s - %S", "narrow", L"wide");
  EXPECT_STREQ(s, "narrow - wide");
  s.Format("%x", 255);
  EXPECT_STREQ(s, "ff");
  CString big;
  big.Format("%s", std::string(5000, 'x').c_str());
  EXPECT_EQ(big.GetLength(), 5000);
}

TEST(CString, LoadsStringTableTexts) {
  CString s;
  EXPECT_TRUE(s.LoadString(IDS_CAPTION_PRODUCT));
  EXPECT_STREQ(s, "Cadenzo");
  EXPECT_FALSE(s.LoadString(65000));
  EXPECT_TRUE(s.IsEmpty());
  CString f;
  f.Format(IDS_CAPTION_PRODUCT);
  EXPECT_STREQ(f, "Cadenzo");
}

TEST(CString, TrimsFindsAndSlices) {
  struct {
    const char* input;
    const char* trimmed;
  } cases[] = {{"  a b  ", "a b"}, {"\t\n", ""}, {"", ""}, {"x", "x"}};
  for (const auto& c : cases) {
    CString s(c.input);
    s.TrimLeft();
    s.TrimRight();
    EXPECT_STREQ(s, c.trimmed) << c.input;
  }
  CString path("C:\\dir\\SALES.ed");
  EXPECT_EQ(path.ReverseFind('\\'), 6);
  EXPECT_STREQ(path.Mid(path.ReverseFind('\\') + 1), "SALES.ed");
  EXPECT_STREQ(path.Left(2), "C:");
  EXPECT_STREQ(path.Right(2), "ed");
  EXPECT_STREQ(path.Left(100), path);
  EXPECT_STREQ(path.Mid(100), "");
  EXPECT_EQ(path.Find("SALES"), 7);
  EXPECT_EQ(path.Find('x'), -1);
  // The search starts at index 8, just past the S at 7, and so finds the last letter of SALES at
  // 11.
  EXPECT_EQ(path.Find('S', 8), 11);
}

TEST(CString, ReplacesRemovesInsertsDeletes) {
  CString s("Velmora.cer");
  EXPECT_EQ(s.Replace(".cer", ".ts"), 1);
  EXPECT_STREQ(s, "Velmora.ts");
  CString t("a-b-c");
  EXPECT_EQ(t.Replace('-', '+'), 2);
  EXPECT_STREQ(t, "a+b+c");
  EXPECT_EQ(t.Remove('+'), 2);
  EXPECT_STREQ(t, "abc");
  t.Insert(1, "XY");
  EXPECT_STREQ(t, "aXYbc");
  t.Delete(1, 2);
  EXPECT_STREQ(t, "abc");
  // Index 5 lies beyond the three characters of "abc", so nothing is deleted.
  t.Delete(5, 1);
  EXPECT_STREQ(t, "abc");
}

TEST(CString, ComparesAndConcatenates) {
  CString a("Menu");
  EXPECT_TRUE(a == "Menu");
  EXPECT_TRUE(a != "menu");
  EXPECT_EQ(a.CompareNoCase("MENU"), 0);
  EXPECT_LT(a.Compare("Menv"), 0);
  EXPECT_STREQ(a + "1", "Menu1");
  EXPECT_STREQ("x" + a, "xMenu");
  EXPECT_STREQ(a + '!', "Menu!");
}

TEST(CString, ConvertsToAndFromWideText) {
  CString s(L"Gr\u00fc\u00dfe");
  // The literal is split because "\xdfe" would be read as a single hex escape.
  EXPECT_STREQ(s, "Gr\xfc\xdf"
                  "e");
  BSTR b = s.AllocSysString();
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(std::wstring(b), L"Gr\u00fc\u00dfe");
  SysFreeString(b);
  wchar_t* w = CString("abc").AllocWide();
  EXPECT_EQ(std::wstring(w), L"abc");
  // AllocWide hands over an array that the caller frees with delete[], whereas the BSTR above goes
  // back through SysFreeString.
  delete[] w;
}

TEST(CString, EmptyStringsAreSafeEverywhere) {
  CString e;
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_STREQ(e, "");
  EXPECT_EQ(e.GetAt(3), '\0');
  e.SetAt(0, 'x');
  EXPECT_TRUE(e.IsEmpty());
  e.MakeUpper();
  e.TrimLeft();
  char* buffer = e.GetBuffer(0);
  buffer[0] = '\0';
  e.ReleaseBuffer();
  EXPECT_TRUE(e.IsEmpty());
  CString n(static_cast<const char*>(nullptr));
  EXPECT_TRUE(n.IsEmpty());
}
