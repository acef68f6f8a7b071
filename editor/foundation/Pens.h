#pragma once

#include <classlib/Array.h>
#include <classlib/Object.h>
#include <windows.h>

#include <cstdint>

struct PenDescriptor {
  const char* name; // null ends a descriptor list
  uint16_t style;
  uint16_t width;
  COLORREF colour;
};

// The editor's 8 pens by name ("page_grid", ...).
extern const PenDescriptor kPenDescriptors[];

// A named pen; the name is the descriptor's.
class PenObject : public Object {
public:
  PenObject(const char* name, int style, int width, COLORREF colour);
  ~PenObject() override;

  const char* GetName() const { return m_pName; }
  HPEN GetPen() const { return m_hPen; }

private:
  HPEN m_hPen;
  const char* m_pName;
};

// The table of named pens; it owns them.
class Pens : public Array {
public:
  explicit Pens(const PenDescriptor* descriptors);
};

PenObject* FindPen(const Pens* table, const char* name);

// The program's table, made from kPenDescriptors before the program starts.
Pens* GetProgramPens();
