#pragma once

#include <classlib/Array.h>
#include <classlib/Object.h>
#include <windows.h>

struct BrushDescriptor {
  const char* name; // null ends a descriptor list
  COLORREF colour;
};

// The editor's 23 solid brushes by name ("selected_powerblock", ...).
extern const BrushDescriptor kBrushDescriptors[];

// A named solid brush; the name is the descriptor's.
class BrushObject : public Object {
public:
  BrushObject(const char* name, COLORREF colour);
  ~BrushObject() override;

  const char* GetName() const { return m_pName; }
  HBRUSH GetBrush() const { return m_hBrush; }
  COLORREF GetColour() const { return m_colour; }

private:
  HBRUSH m_hBrush;
  COLORREF m_colour;
  const char* m_pName;
};

// The table of named brushes; it owns them.
class Brushes : public Array {
public:
  explicit Brushes(const BrushDescriptor* descriptors);
};

BrushObject* FindBrush(const Brushes* table, const char* name);

// The program's table, made from kBrushDescriptors before the program starts.
Brushes* GetProgramBrushes();
