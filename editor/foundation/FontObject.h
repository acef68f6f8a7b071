#pragma once

#include <classlib/Object.h>
#include <windows.h>

#include <string>

// A named font with the measures the drawing code lays text out by.
class FontObject : public Object {
public:
  // Heights of -7 and above (every positive height too) become -8. Measured
  // on hdc, or on the screen when hdc is null.
  FontObject(const char* name, const char* face, int height, int weight, int italic, HDC hdc);
  // The face, height, weight and italic of the other font under a new name.
  FontObject(const char* name, const FontObject* pOther);
  ~FontObject() override;

  const char* GetName() const { return m_name.c_str(); }
  HFONT GetFont() const { return m_hFont; }
  const char* GetFace() const { return m_face.c_str(); }
  // Text-metric height less internal leading, in pixels.
  int GetCharHeight() const { return m_nCharHeight; }
  // The width of the 52 letters divided by 52.
  int GetAveCharWidth() const { return m_nAveCharWidth; }
  int GetInternalLeading() const { return m_nInternalLeading; }
  int GetWeight() const { return m_nWeight; }
  int GetRequestedHeight() const { return m_nRequestedHeight; }
  BYTE IsItalic() const { return m_bItalic; }

private:
  void Make(const char* face, int height, int weight, int italic, HDC hdc);
  void Measure(HDC hdc);

  std::string m_name;
  HFONT m_hFont = nullptr;
  std::string m_face;
  int m_nCharHeight = 0;
  int m_nAveCharWidth = 0;
  int m_nInternalLeading = 0;
  int m_nWeight = 0;
  int m_nRequestedHeight = 0;
  BYTE m_bItalic = 0;
};
