/*
 * Holds one palette entry, with a null name stored as empty.
 */
#include "JXPalettePBItem.h"

JXPalettePBItem::JXPalettePBItem(const char* name, int image, LPARAM data)
    : m_strName(name ? name : ""), m_nImage(image), m_dwData(data) {}
