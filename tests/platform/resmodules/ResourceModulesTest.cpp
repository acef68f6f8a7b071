/*
 * Confirms that the two resource DLLs can be loaded and hold the dialog template and the bitmap
 * looked up in them by name.
 */
#include <gmock/gmock.h>
#include <windows.h>

namespace {

struct Module {
  // Loaded as data: no code in the DLL runs, and the handle serves for reading resources.
  explicit Module(const char* name) : handle(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~Module() {
    if (handle)
      FreeLibrary(handle);
  }
  HMODULE handle;
};

TEST(ResourceModules, TheDialogModuleHoldsItsFallbackTemplate) {
  Module dialogs("jxdlg.dll");
  ASSERT_NE(dialogs.handle, nullptr);
  EXPECT_NE(FindResourceA(dialogs.handle, "JXDLG_NOTICE", MAKEINTRESOURCEA(5)), nullptr);
  // The program itself must lack the template, so finding it above proves that it came from the
  // DLL.
  EXPECT_EQ(FindResourceA(GetModuleHandleA(nullptr), "JXDLG_NOTICE", MAKEINTRESOURCEA(5)), nullptr);
}

TEST(ResourceModules, TheBitmapModuleHoldsItsFallbackBitmap) {
  Module bitmaps("jxbmp.dll");
  ASSERT_NE(bitmaps.handle, nullptr);
  // With zero sizes and no LR_DEFAULTSIZE the bitmap keeps its stored size, which is checked
  // below.
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(bitmaps.handle, "JXBMP_BLANK", IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 16);
  DeleteObject(bitmap);
}

TEST(ResourceModules, BothLoadAsLibrariesBesideTheProgram) {
  for (const char* name : {"jxdlg.dll", "jxbmp.dll"}) {
    // Unlike the data-file loads above, this goes through the normal loader, including any entry
    // point and imports.
    HMODULE module = LoadLibraryA(name);
    EXPECT_NE(module, nullptr) << name;
    if (module)
      FreeLibrary(module);
  }
}

} // namespace
