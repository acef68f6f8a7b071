/*
 * Loads bitmaps by resource name once and hands them out at any requested size. IconBitmaps::Get
 * finds or makes the object for a name, whose constructor puts the loaded bitmap in cache entry 0;
 * GetBitmap then searches the cache and stretches from entry 0 on a miss. The handles stay the
 * object's own, and a stretched one is deleted when its slot is reused, so callers should ask
 * again instead of keeping it.
 */
#include "BitmapObject.h"

#include "GdiScopes.h"
#include "JXAppServices.h"
#include "NamedResources.h"
#include "foundation_ids.h"

#include <cstdint>
#include <new>

namespace {

constexpr int kUpperBound = 20;
constexpr int kGrowth = 5;
constexpr int kFirstStretchEntry = 1;

// 24-bit rows widened to 32 bits, in the same order.
void WidenRows(const DIBSECTION& from, uint32_t* to) {
  const auto* source = static_cast<const BYTE*>(from.dsBm.bmBits);
  const int width = from.dsBm.bmWidth;
  // Source rows are padded, so the step is bmWidthBytes, not three times the width: 5 pixels fill
  // 15 bytes of a 16-byte row. Rows of 32-bit pixels have no padding, so the target simply runs
  // on.
  for (int row = 0; row < from.dsBm.bmHeight; ++row, source += from.dsBm.bmWidthBytes)
    for (int x = 0; x < width; ++x)
      *to++ = source[3 * x] | source[3 * x + 1] << 8 | static_cast<uint32_t>(source[3 * x + 2]) << 16;
}

// A bitmap resource as a DIB section, 24-bit ones widened to the 32 bits the
// canvases draw in. The program loads every icon at start, and the screen
// bitmap that LoadBitmap makes took several times as long.
HBITMAP LoadIconBitmap(HINSTANCE module, const char* name) {
  if (!module)
    return nullptr;
  auto* stored = static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  DIBSECTION dib{};
  // A bitmap of another depth, or one whose details cannot be read, is returned as loaded.
  if (!stored || GetObjectA(stored, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 24 || !dib.dsBm.bmBits)
    return stored;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = dib.dsBm.bmWidth;
  // The header's height is used so that any sign, which sets the row order, carries over to the
  // copy.
  info.bmiHeader.biHeight = dib.dsBmih.biHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP wide = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // If the wide copy cannot be made, the 24-bit bitmap still serves.
  if (!wide || !bits) {
    if (wide)
      DeleteObject(wide);
    return stored;
  }
  WidenRows(dib, static_cast<uint32_t*>(bits));
  DeleteObject(stored);
  return wide;
}

} // namespace

BitmapObject::BitmapObject(const char* name) : m_name(name ? name : "") {
  if (m_name.empty())
    return;
  JXAppServices& services = JXGetAppServices();
  HBITMAP bitmap = LoadIconBitmap(services.GetProgramInstance(), m_name.c_str());
  if (!bitmap && services.GetBitmapModule())
    bitmap = LoadIconBitmap(services.GetBitmapModule(), m_name.c_str());
  // After a failure entry 0 stays empty, and GetBitmap answers null for every size.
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
  // Slots are reused in turn: 1, 2, 3, 4, then 1 again. Entry 0 is skipped because every copy is
  // stretched from it.
  if (++m_nCursor >= kCacheEntries)
    m_nCursor = kFirstStretchEntry;
  CacheEntry& entry = m_cache[m_nCursor];
  if (entry.bitmap)
    DeleteObject(entry.bitmap);
  // Emptied before the new copy is made, so a failure below cannot leave a deleted handle in the
  // cache.
  entry = {};

  MemoryDC source(loaded.bitmap);
  // Made compatible with the DC holding the loaded bitmap, so the copy takes its colour format; a
  // fresh memory DC would give a monochrome one.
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
  // Null and empty names share one entry, an object without a bitmap.
  const char* key = name ? name : "";
  IconBitmaps& table = Table();
  if (BitmapObject* found = FindByName<BitmapObject>(&table, key))
    return found;
  auto* bitmap = new (std::nothrow) BitmapObject(key);
  // When memory runs out, null is returned and nothing is kept, so a later request tries again.
  if (bitmap)
    table.add(*bitmap);
  return bitmap;
}
