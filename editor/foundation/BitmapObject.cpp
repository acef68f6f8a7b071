#include "BitmapObject.h"

#include "GdiScopes.h"
#include "JXAppServices.h"
#include "NamedResources.h"
#include "foundation_ids.h"

#include <new>

namespace {

constexpr int kUpperBound = 20;
constexpr int kGrowth = 5;
constexpr int kFirstStretchEntry = 1;

} // namespace

BitmapObject::BitmapObject(const char* name) : m_name(name ? name : "") {
  if (m_name.empty())
    return;
  JXAppServices& services = JXGetAppServices();
  HBITMAP bitmap = LoadBitmapA(services.GetProgramInstance(), m_name.c_str());
  if (!bitmap && services.GetBitmapModule())
    bitmap = LoadBitmapA(services.GetBitmapModule(), m_name.c_str());
  if (!bitmap) {
    ReportNamedResourceFailure(IDS_CANNOT_LOAD_BITMAP, m_name.c_str(), MB_OK);
    return;
  }
  BITMAP bm{};
  if (!GetObjectA(bitmap, sizeof bm, &bm)) {
    ReportNamedResourceFailure(IDS_CANNOT_ACCESS_ICON_BITMAP, m_name.c_str(), MB_ICONWARNING);
    DeleteObject(bitmap);
    return;
  }
  m_cache[0] = {bitmap, bm.bmWidth, bm.bmHeight};
}

BitmapObject::~BitmapObject() {
  for (CacheEntry& entry : m_cache)
    if (entry.bitmap)
      DeleteObject(entry.bitmap);
}

const BitmapObject::CacheEntry& BitmapObject::GetEntry(int index) const {
  static const CacheEntry none{};
  return index >= 0 && index < kCacheEntries ? m_cache[index] : none;
}

HBITMAP BitmapObject::GetBitmap(int width, int height) {
  for (const CacheEntry& entry : m_cache)
    if (entry.bitmap && entry.width == width && entry.height == height)
      return entry.bitmap;
  return Stretch(width, height);
}

HBITMAP BitmapObject::Stretch(int width, int height) {
  const CacheEntry& loaded = m_cache[0];
  if (!loaded.bitmap || width <= 0 || height <= 0)
    return nullptr;
  if (++m_nCursor >= kCacheEntries)
    m_nCursor = kFirstStretchEntry;
  CacheEntry& entry = m_cache[m_nCursor];
  if (entry.bitmap)
    DeleteObject(entry.bitmap);
  entry = {};

  MemoryDC source(loaded.bitmap);
  HBITMAP stretched = CreateCompatibleBitmap(source, width, height);
  if (!stretched)
    return nullptr;
  {
    MemoryDC dest(stretched);
    StretchBlt(dest, 0, 0, width, height, source, 0, 0, loaded.width, loaded.height, SRCCOPY);
  }
  entry = {stretched, width, height};
  return stretched;
}

IconBitmaps::IconBitmaps() : Array(kUpperBound, 0, kGrowth) {}

IconBitmaps& IconBitmaps::Table() {
  static IconBitmaps table;
  return table;
}

BitmapObject* IconBitmaps::Get(const char* name) {
  const char* key = name ? name : "";
  IconBitmaps& table = Table();
  if (BitmapObject* found = FindByName<BitmapObject>(&table, key))
    return found;
  auto* bitmap = new (std::nothrow) BitmapObject(key);
  if (bitmap)
    table.add(*bitmap);
  return bitmap;
}
