#pragma once

#include <CString.h>
#include <windows.h>

// One PowerBlock entry of the palette's list, made by a palette pane for one
// WM_UI_ADDPALETTEITEM and deleted after the send.
class JXPalettePBItem {
public:
  // data: the item's data, the PowerBlock icon object (pointer-sized).
  JXPalettePBItem(const char* name, int image, LPARAM data);
  virtual ~JXPalettePBItem() = default;

  const char* GetName() const { return m_strName.c_str(); }
  int GetNameLength() const { return m_strName.GetLength(); }
  // The icon's index in the palette's resized icon list.
  int GetImage() const { return m_nImage; }
  LPARAM GetData() const { return m_dwData; }

private:
  CString m_strName;
  int m_nImage;
  LPARAM m_dwData;
};
