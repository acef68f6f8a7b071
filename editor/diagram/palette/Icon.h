#pragma once

#include "UIObject.h"

class BitmapObject;

// A palette icon. Its name and label point at the catalogue's texts, which
// live for the run; the bitmap is the program's shared one of that name.
class Icon : public UIObject {
public:
  Icon(const char* name, const char* label, const char* bitmapName);

  const char* GetName() const { return m_name; }
  const char* GetLabel() const { return m_label; }
  BitmapObject* GetBitmap() const { return m_bitmap; }

private:
  const char* m_name;
  const char* m_label;
  BitmapObject* m_bitmap;
};
