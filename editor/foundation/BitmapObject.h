#pragma once

#include <classlib/Array.h>
#include <classlib/Object.h>
#include <windows.h>

#include <string>

// A palette icon's bitmap by resource name, loaded from the program's own
// module or else from the bitmap module, with stretched copies of the four
// sizes asked for last.
class BitmapObject : public Object {
public:
  static constexpr int kCacheEntries = 5;
  struct CacheEntry {
    HBITMAP bitmap;
    int width;
    int height;
  };

  // A null or empty name gives an empty object that loads nothing.
  explicit BitmapObject(const char* name);
  ~BitmapObject() override;

  const char* GetName() const { return m_name.c_str(); }
  // The bitmap at that size: a cached one, else a new stretched copy; null
  // when nothing was loaded.
  HBITMAP GetBitmap(int width, int height);
  // Entry 0 is the bitmap as loaded, entries 1 to 4 the stretched copies.
  const CacheEntry& GetEntry(int index) const;

private:
  HBITMAP Stretch(int width, int height);

  std::string m_name;
  CacheEntry m_cache[kCacheEntries] = {};
  int m_nCursor = 0;
};

// The program's bitmaps of palette icons by name; it owns them.
class IconBitmaps : public Array {
public:
  IconBitmaps();

  // The bitmap of that name, made (and loaded) on first request; a bitmap
  // that failed to load is kept too, so its failure shows once.
  static BitmapObject* Get(const char* name);
  static IconBitmaps& Table();
};
