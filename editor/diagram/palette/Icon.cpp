/*
 * Keeps the text pointers without copying and looks the bitmap up once, at construction.
 */
#include "Icon.h"

#include <BitmapObject.h>

Icon::Icon(const char* name, const char* label, const char* bitmapName)
    : m_name(name), m_label(label), m_bitmap(IconBitmaps::Get(bitmapName)) {}
