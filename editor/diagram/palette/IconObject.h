#pragma once

#include "DisplayObject.h"

#include <string>

class Icon;

// A palette icon: its bitmap over a caption of one or two lines. It lays
// itself out on its first draw.
class IconObject : public DisplayObject {
public:
  // A caption this long or longer may be split in two lines.
  static constexpr int kSplitLength = 9;

  IconObject(ObjectChild* canvas, Icon* icon, const RECT& rect, int bitmapWidth, int bitmapHeight);

  classType ClassId() const override { return kViewIcon; }
  void Draw(HDC dc, const RECT& placement, const RECT* clip) override;
  bool ContainsPoint(int x, int y) const override;
  RECT AnchorRect() const override { return m_bitmapRect; }

  Icon* GetIcon() const;
  const RECT& BitmapRect() const { return m_bitmapRect; }
  const RECT& CaptionRect() const { return m_captionRect; }
  bool IsLaidOut() const { return m_laidOut; }
  const std::string& Caption() const { return m_caption; }
  int FirstLineLength() const { return m_firstLineLength; }

private:
  void Layout(HDC dc);

  RECT m_bitmapRect{};
  RECT m_captionRect{};
  bool m_laidOut = false;
  std::string m_caption;
  int m_firstLineLength = 0;
  int m_secondLineStart = 0;
  int m_firstIndent = 0;
  int m_secondIndent = 0;
  int m_bitmapWidth;
  int m_bitmapHeight;
};
