/*
 * Wraps the common-control image list and builds the two program-wide icon lists of the palette. A
 * wrapper owns one handle, which is destroyed when a new list is created or loaded and when the
 * wrapper goes. The extended list also remembers its image size and mask colour, which its effects
 * use to make matching bitmaps. SetImageListModule must run before a bitmap is loaded from a
 * module other than the program's own.
 */
#include "JXImageList.h"

#include "GdiScopes.h"
#include "JXAssert.h"
#include "JXBitmapBW.h"
#include "JXBitmapColor.h"
#include "JXDC.h"
#include "foundation_ids.h"

namespace {

HINSTANCE g_imageListModule = nullptr;

constexpr int kPaletteIconWidth = 40;
constexpr int kPaletteIconGrowth = 50;
constexpr COLORREF kPaletteIconMask = 0xFF00FF;

} // namespace

void SetImageListModule(HINSTANCE module) { g_imageListModule = module; }

HINSTANCE GetImageListModule() { return g_imageListModule ? g_imageListModule : GetModuleHandleA(nullptr); }

JXImageList::~JXImageList() {
  if (m_hImageList)
    ImageList_Destroy(m_hImageList);
}

// The old handle is destroyed before the new list is made, so a failure leaves the wrapper with a
// null handle and not with its former images.
BOOL JXImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (m_hImageList)
    ImageList_Destroy(m_hImageList);
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL JXImageList::LoadBitmap(UINT nBitmapID, int cx, int grow, COLORREF crMask) {
  // A resource id must fit in 16 bits to pass through MAKEINTRESOURCE; 0x10005 would trip this.
  JX_ASSERT(((WORD)(((DWORD)(nBitmapID) >> 16) & 0xFFFF)) == 0);
  if (m_hImageList)
    ImageList_Destroy(m_hImageList);
  m_hImageList = ImageList_LoadImageA(GetImageListModule(), MAKEINTRESOURCEA(nBitmapID), cx, grow, crMask, IMAGE_BITMAP,
                                      LR_DEFAULTCOLOR);
  JX_ASSERT(m_hImageList != 0);
  return m_hImageList != nullptr;
}

// Answers the index of the first image added, or -1 on failure. Either bitmap may be absent, in
// which case a null handle is passed on.
int JXImageList::Add(JXBitmapColor* pImage, JXBitmapBW* pMask) {
  return ImageList_Add(m_hImageList, pImage ? pImage->m_hObject : nullptr, pMask ? pMask->m_hObject : nullptr);
}

BOOL JXImageList::Draw(JXDC* pDC, int i, int x, int y, UINT style) {
  return ImageList_Draw(m_hImageList, i, pDC->m_hDC, x, y, style);
}

// An index of -1 removes every image, so a failed Add must be caught before its result comes here.
BOOL JXImageList::Remove(int i) { return ImageList_Remove(m_hImageList, i); }

COLORREF JXImageList::SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }

COLORREF JXImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

BOOL JXImageList::GetImageInfo(int i, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, i, info); }

int JXImageList::GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }

JXImageListEx* JXImageListEx::m_pBaseIconIL = nullptr;
JXImageListEx* JXImageListEx::m_pResizedIconIL = nullptr;

BOOL JXImageListEx::Create(int cx, int cy, UINT flags, int initial, int grow) {
  m_cxImage = cx;
  m_cyImage = cy;
  // The one extra in the growth leaves room for the temporary image that DrawFrame adds and
  // removes.
  return JXImageList::Create(cx, cy, flags, initial, grow + 1);
}

BOOL JXImageListEx::LoadBitmap(UINT nBitmapID, int cx, int grow, COLORREF crMask) {
  m_crMask = crMask;
  if (!JXImageList::LoadBitmap(nBitmapID, cx, grow + 1, crMask))
    return FALSE;
  // With the mask colour as background, a normal draw paints the transparent parts in that colour,
  // and CreateFrom reads it back as its own mask colour.
  SetBkColor(crMask);
  m_cxImage = cx;
  IMAGEINFO info{};
  if (GetImageInfo(0, &info)) {
    m_cyImage = info.rcImage.bottom - info.rcImage.top;
  } else {
    int width = 0, height = 0;
    ImageList_GetIconSize(m_hImageList, &width, &height);
    m_cyImage = height;
  }
  return TRUE;
}

BOOL JXImageListEx::GetImageBitmap(int i, JXBitmapColor* pBitmap, UINT style) {
  MemoryDC dc(pBitmap->m_hObject);
  return ImageList_Draw(m_hImageList, i, dc, 0, 0, style);
}

BOOL JXImageListEx::GetImageMask(int i, JXBitmapBW* pBitmap) {
  MemoryDC dc(pBitmap->m_hObject);
  return ImageList_Draw(m_hImageList, i, dc, 0, 0, ILD_MASK);
}

// Deleting the former lists destroys their handles, so this must not run while a list view still
// uses them. The base list comes first because the resized one is rendered from it.
void CreatePaletteImageLists() {
  delete JXImageListEx::m_pResizedIconIL;
  delete JXImageListEx::m_pBaseIconIL;
  JXImageListEx::m_pBaseIconIL = new JXImageListEx;
  JXImageListEx::m_pBaseIconIL->LoadBitmap(IDB_POWERBLOCK_ICONS, kPaletteIconWidth, kPaletteIconGrowth,
                                           kPaletteIconMask);
  JXImageListEx::m_pResizedIconIL = new JXImageListEx;
  SIZE size{kPaletteIconWidth, kPaletteIconWidth};
  JXImageListEx::m_pResizedIconIL->CreateFrom(JXImageListEx::m_pBaseIconIL, JXILX_STRETCH_HALFTONE, &size,
                                              JXBitmapColor::kNoColour, JXBitmapColor::kNoColour);
}

void JXEndImageDrag() {
  POINT position{}, hotspot{};
  // The drag image is taken off the desktop window only when a drag is running; ImageList_EndDrag
  // is called either way, as callers also come here with no drag.
  if (ImageList_GetDragImage(&position, &hotspot))
    ImageList_DragLeave(GetDesktopWindow());
  ImageList_EndDrag();
}
