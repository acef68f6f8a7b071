#pragma once

#include "ChildWindow.h"
#include "DisplayList.h"
#include "DisplayObject.h"
#include "Grid.h"
#include "SelectedList.h"

#include <classlib/List.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class DisplayObject;
class FontObject;
class Icon;
class JXTextUI;
class PowerBlockIcon;
class ProgramObject;

// The interaction mode of a canvas.
enum ObjectChildMode : int {
  kModeIdle = 0,
  kModePressed = 1, // the left button is down on a draggable object
  kModeDragging = 2,
  kModeBandSelect = 3,
  kModePastePoint = 4,
  kModeNoteCorner = 5, // waiting for the first corner of a new text note
  kModeNoteRect = 6,   // dragging out the new note's rectangle
  kModeNoteEdit = 7,   // editing a text note in place
};

// Lengths of a block's drawing in logical pixels; the program canvas sets
// them from its layout entry, other canvases leave them 0.
struct CanvasMetrics {
  int blockWidth = 0;
  int nameHeight = 0;
  int iconSize = 0;
  int lineGap = 0;
  int outputOffset = 0;
  int textMargin = 0;
};

// The drawing surface of a pane: display objects in six layers and a grid
// index, painted where damaged, kept in step with the program objects through
// ObjectChanged, scrolled through its scroll-bar panes and zoomed through the
// mapping mode of its own device context. Logical coordinates are the display
// objects'; the window's own DC maps them to client pixels (window extents
// 100 by 100, viewport extents the zoom, window origin the scroll offset).
class ObjectChild : public ChildWindow {
public:
  static constexpr int kGridCellWidth = 240;
  static constexpr int kGridCellHeight = 120;
  static constexpr int kWindowExtent = 100;
  static constexpr int kInitialZoom = 100;
  static constexpr int kInitialZoomStep = 11;
  static constexpr int kMaxZoom = 100;
  static constexpr int kMinZoom = 35;
  // The scale of a layout unit: 1/8 of the font's character width and height.
  static constexpr int32_t kScaleFactor = 1024;
  static constexpr int32_t kUnitsPerCharacter = 8;
  // Paint draws through the grid below this many cells.
  static constexpr long kGridPaintSpan = 5;

  // Scroll steps of ScrollStep.
  static constexpr int kVerticalBar = 0;
  static constexpr int kHorizontalBar = 1;
  static constexpr int kStepBack = 2;    // up or left
  static constexpr int kStepForward = 3; // down or right
  static constexpr int kStepLine = 4;
  static constexpr int kStepPage = 5;
  static constexpr int kStepToStart = 6;
  static constexpr int kStepToEnd = 7;

  ObjectChild(TWindow* parent, const ChildLayout* entry);
  ~ObjectChild() override;

  // TWindow
  void SetupWindow() override;
  // The damaged rectangle is in logical coordinates.
  void Paint(TDC& dc, bool erase, TRect& damaged) override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  const char* GetClassName() override;

  // ChildWindow
  void SetScrollBar(ScrollBar* bar, bool horizontal) override;
  void ScrollTo(int position, bool horizontal) override;
  void Rebuild() override;
  void Refresh() override { Rebuild(); }
  void ObjectChanged(UIObject* object, int kind, int flags) override;
  void ScrollIntoView(UIObject* object, bool select) override;
  void UpdateScrollUnits() override;

  virtual ProgramObject* CreateTextNote() { return nullptr; }
  virtual void CreateViews(UIObject* object, bool again) {}
  // While held, the views that changes ask for are not built: the caller
  // rebuilds the whole canvas next, and would route every new line twice.
  void HoldViewCreation(bool hold) { m_viewsHeld = hold; }
  virtual void LButtonDown(unsigned modKeys, const TPoint& point);
  virtual void LButtonUp(unsigned modKeys, const TPoint& point);
  virtual void LButtonDblClk(unsigned modKeys, const TPoint& point);
  virtual void RButtonDown(unsigned modKeys, const TPoint& point);
  virtual void RButtonDblClk(unsigned modKeys, const TPoint& point);
  virtual void MouseMove(unsigned modKeys, const TPoint& point);
  // Only button 1 selects; answers whether the object is selected.
  virtual bool Select(UIObject* object, bool exclusive, int button);
  virtual void Deselect(UIObject* object, bool notify);
  virtual bool IsProgramCanvas() const { return false; }
  virtual bool PaneFlag() const { return true; }
  virtual DisplayObject* CreateIconView(Icon* icon, const RECT& rect) { return nullptr; }
  virtual const List* GetIconList() { return nullptr; }
  // What a palette drop does once WM_UI_DROPICON was accepted: icon is a
  // live palette icon, or null when a block of a page was dragged.
  virtual void DropIcon(PowerBlockIcon* icon, const TPoint& screenPoint);
  // Pastes the program clipboard at a logical point of the active page
  // window's canvas (kind kPaste) or ends the paste placement (kPasteCancel).
  int PasteAt(int32_t x, int32_t y, int kind);

  // Text notes. Placement: the next left press anchors the note's rectangle,
  // the release makes the note and opens its editor.
  void BeginTextNotePlacement();
  // Opens the in-place editor of the one selected object when it is a text
  // note; false, changing nothing, otherwise.
  bool EditSelectedTextNote();
  // The placement rectangle follows the logical point, drawn as an outline.
  void TrackNoteRect(const TPoint& logicalPoint);
  // 1 when the note's view was made.
  int CreateNoteView(JXTextUI* note, bool invalidate);
  // The note being edited in place, or null.
  JXTextUI* GetEditedTextNote() const;
  // The selected text notes, in selection order.
  std::vector<JXTextUI*> SelectedTextNotes() const;
  // Each note takes an unnamed copy of the font and is redrawn; false when
  // a copy could not be made (the notes before it have theirs).
  bool SetNotesFont(const std::vector<JXTextUI*>& notes, const FontObject& font);
  // The client point lies on the editor of the note being edited.
  bool NoteEditorContains(const TPoint& clientPoint);
  void ForwardToNoteEditor(UINT message, unsigned modKeys, const TPoint& clientPoint);
  // Every note of the page whose editor is open takes the editor's rectangle.
  void CloseNoteEditors();
  void BeginNoteRect(const TPoint& logicalPoint);
  void UpdateNoteRect(const TPoint& logicalPoint) { TrackNoteRect(logicalPoint); }
  // Ends in-place editing of a text note: the note takes the editor's text
  // and rectangle and shows again.
  virtual void EndTextEdit();
  // The printer's DC of a view that draws for the printer; null otherwise.
  virtual HDC PrinterDC() { return nullptr; }

  // Paints the canvas into any DC as its window would show the client
  // rectangle: the DC gets the canvas's mapping for the duration.
  void PaintInto(HDC dc, const RECT& clientRect);
  void ApplyMapping(HDC dc) const;

  // The canvas's device context: the printer's for a printing view, else
  // the window's own DC, else (without a screen window) a memory DC with the
  // canvas's mapping.
  class CanvasDC {
  public:
    explicit CanvasDC(ObjectChild& canvas);
    ~CanvasDC();
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;
    operator HDC() const { return m_dc; }

  private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
    bool m_memory = false;
  };

  // While one lives, the canvas's DC is this one, with the canvas font
  // selected: building a page's views measures thousands of texts, and each
  // DC or font selection of its own costs more than the measuring.
  class HeldCanvasDC {
  public:
    explicit HeldCanvasDC(ObjectChild& canvas);
    ~HeldCanvasDC();
    HeldCanvasDC(const HeldCanvasDC&) = delete;
    HeldCanvasDC& operator=(const HeldCanvasDC&) = delete;

  private:
    ObjectChild& m_canvas;
    CanvasDC m_dc;
    bool m_holds = false;
    HGDIOBJ m_previousFont = nullptr;
  };

  // The canvas font in a DC of the canvas for as long as it lives; the held
  // DC has it already.
  class MeasuringFont {
  public:
    MeasuringFont(ObjectChild& canvas, HDC dc);
    ~MeasuringFont();
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;

  private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
  };

  // The width of a text in the canvas font in a DC of the canvas. On the held
  // DC at one-to-one mapping it is summed from a table of character widths,
  // as measuring would sum them, without a measuring call a text.
  int CanvasTextWidth(HDC dc, const char* text);

  // The width of a text that many views show alike (a block type's or an
  // output's name) in the canvas font, measured once for the font and zoom.
  int SharedTextWidth(const char* text);

  // Coordinates.
  void ClientToLogical(TPoint& point);
  void ClientToLogical(TRect& rect);
  void LogicalToClient(TPoint& point);
  void UnitsToPixels(int32_t& x, int32_t& y) const;
  void PixelsToUnits(int32_t& x, int32_t& y) const;
  void PixelsToUnits(RECT& rect) const;
  void SnapPixels(int32_t& x, int32_t& y) const;

  // Display layers.
  bool AddDisplayObject(DisplayObject* object);
  // Room for that many more views in the layer, before a build adds them.
  void ReserveViews(int layer, int more) { m_layers.Reserve(layer, more); }
  // The object leaves its layer and the grid and is deleted.
  void RemoveDisplayObject(DisplayObject* object, bool redraw);
  void RemoveDisplayObjectAt(int layer, int index, bool redraw);
  void ClearDisplay();
  // The object takes a new rectangle: it leaves the grid's cells of the old
  // one and enters those of the new one.
  void RelocateDisplayObject(DisplayObject* object, const RECT& rect);
  void InvalidateObject(DisplayObject* object);
  DisplayObject* ObjectAt(int x, int y) const { return m_grid.ObjectAt(x, y); }
  // The first view in the object's display-object list that shows that very
  // object and is of the class; null when none. It does not look at the canvas.
  static DisplayObject* FindView(UIObject* object, classType viewClass);
  RECT Extent() const;
  const DisplayList& Layers() const { return m_layers; }
  Grid& GetGrid() { return m_grid; }
  // What its views keep to find it.
  uint16_t CanvasNumber() const { return m_canvasNumber; }

  // Selection.
  bool IsSelected(const UIObject* object) const { return m_selection.Holds(object); }
  void ClearSelection();
  // While one lives, the commands' states follow the selection once, when it
  // ends: a rubber band or a paste selects thousands of objects one by one,
  // and each update of the menus and tool bar takes a while.
  class SelectionBatch {
  public:
    explicit SelectionBatch(ObjectChild& canvas) : m_canvas(canvas) { ++canvas.m_selectionBatches; }
    ~SelectionBatch();
    SelectionBatch(const SelectionBatch&) = delete;
    SelectionBatch& operator=(const SelectionBatch&) = delete;

  private:
    ObjectChild& m_canvas;
  };
  // The commands follow the selection now, or when the open batch ends.
  void SelectionChanged();
  UIObject* FirstSelected() const;
  int SelectedCount() const { return m_selection.getItemsInContainer(); }
  int GetSecondClickState() const { return m_selection.GetSecondClickState(); }
  SelectedList& Selection() { return m_selection; }
  // An object that is being destroyed leaves the selection without a redraw.
  void ForgetObject(UIObject* object);

  // Interaction.
  static constexpr int kPressThreshold = 4; // client pixels before a press drags
  static constexpr int kPaste = 1;
  static constexpr int kPasteCancel = 2;
  void BeginPastePlacement();
  void CancelDrag();
  // Scrolls a line towards a client point outside the window.
  void DragAutoScroll(const TPoint& clientPoint);
  // Asks the pane under the client point to take the drag: 1 when it did.
  int DragOver(bool drop, int x, int y);
  const RECT& GetBandRect() const { return m_bandRect; }
  bool IsBandDrawn() const { return !m_bandUndrawn; }
  DisplayObject* GetPressedObject() const { return m_pressed; }

  ObjectChildMode GetMode() const { return m_mode; }
  void SetMode(ObjectChildMode mode) { m_mode = mode; }
  bool IsPrinting();
  const CanvasMetrics& Metrics() const { return m_metrics; }

  // Scrolling and zoom.
  void SetScrollRange(ScrollBar* bar, int unit, int count);
  void ScrollStep(int bar, int direction, int amount);
  int VScrollPos() const;
  int HScrollPos() const;
  void SetZoom(int percent, int step);
  int SnapZoom();
  int GetZoom() const { return m_zoom; }
  int GetZoomStep() const { return m_zoomStep; }
  TPoint GetOrigin() const { return TPoint(m_originX, m_originY); }
  ScrollBar* GetVerticalBar() const { return m_vBar; }
  ScrollBar* GetHorizontalBar() const { return m_hBar; }
  int GetVerticalUnit() const { return m_vUnit; }
  int GetHorizontalUnit() const { return m_hUnit; }
  int GetPageWidth() const { return m_pageWidth; }
  int GetPageHeight() const { return m_pageHeight; }

  // Sends WM_UI_SNAPPOINT with the point to a canvas window: the canvas
  // accepts the pointer only while such a request is running.
  static LRESULT RequestSnapPoint(HWND canvas, POINT& point);

protected:
  void SetMetrics(const CanvasMetrics& metrics) { m_metrics = metrics; }
  void SetPageExtent(int width, int height) {
    m_pageWidth = width;
    m_pageHeight = height;
  }
  void SetOrigin(int x, int y);
  // The plain canvas's rebuild: the icons of GetIconList in cells.
  void ArrangeIcons();
  // Removes every view that shows the object; answers how many went.
  int RemoveViews(UIObject* object, bool deselect);
  // Width and height of the client area, or the recorded size without a window.
  TSize ClientSize() const;

  void EvPaint();
  void EvLButtonDown(unsigned modKeys, TPoint& point) { LButtonDown(modKeys, point); }
  void EvLButtonUp(unsigned modKeys, TPoint& point) { LButtonUp(modKeys, point); }
  void EvLButtonDblClk(unsigned modKeys, TPoint& point) { LButtonDblClk(modKeys, point); }
  void EvRButtonDown(unsigned modKeys, TPoint& point) { RButtonDown(modKeys, point); }
  void EvRButtonDblClk(unsigned modKeys, TPoint& point) { RButtonDblClk(modKeys, point); }
  void EvMouseMove(unsigned modKeys, TPoint& point) { MouseMove(modKeys, point); }
  TResult EvKind(TParam1, TParam2);
  TResult EvDropIcon(TParam1 param1, TParam2 param2);
  TResult EvSnapPoint(TParam1 param1, TParam2 param2);
  bool EvSetCursor(HWND hWndCursor, unsigned hitTest, unsigned mouseMsg);

private:
  void ApplyMappingToOwnDC();
  // True for the plain page canvas, not the views that derive from it.
  bool IsPageCanvas() const;
  void CaptureMouse();
  void ReleaseMouse();
  void ShowHint(const DisplayObject::Hint& hint, bool clearWhenNone);
  // The hover hint of what lies under the logical point; nothing clears the line.
  void ShowHoverHint(const TPoint& logicalPoint);
  void StartDrag(const TPoint& clientPoint, const TPoint& logicalPoint);
  void BeginImageDrag(const TPoint& logicalPoint);
  void PastePlacementClick(const TPoint& clientPoint);
  // Takes the editor's rectangle and text into the note; false without an editor.
  bool TakeNoteEditor(JXTextUI& note);
  void DrawBand(const RECT& rect);
  void UpdateBand(const TPoint& logicalPoint);
  void SelectInBand();
  // A view that leaves the canvas is no longer pressed or dragged.
  void ForgetView(DisplayObject* view);
  // The recent widths point into the map: both go together.
  void ForgetSharedWidths();
  TPoint ScreenPointOf(const TPoint& clientPoint) const;

  uint16_t m_canvasNumber;
  DisplayList m_layers;
  SelectedList m_selection;
  HDC m_heldDC = nullptr;
  HFONT m_heldFont = nullptr;
  // The printable ASCII widths of the held font, read at the first ask.
  static constexpr unsigned char kFirstTableChar = 0x20;
  static constexpr unsigned char kLastTableChar = 0x7E;
  enum class HeldWidths : uint8_t { kUnread, kRead, kNone };
  HeldWidths m_heldWidthsState = HeldWidths::kUnread;
  int m_heldWidths[kLastTableChar - kFirstTableChar + 1] = {};
  HFONT m_sharedWidthsFont = nullptr;
  int m_sharedWidthsZoom = 0;
  std::unordered_map<std::string, int> m_sharedWidths;
  // The widths asked for last, by the text the map holds: most asks are for
  // the few names of one block type, found without making a key.
  static constexpr int kRecentWidths = 4;
  std::pair<const std::string*, int> m_recentWidths[kRecentWidths] = {};
  int m_nextRecentWidth = 0;
  int m_zoom = kInitialZoom;
  int m_zoomStep = kInitialZoomStep;
  int32_t m_scaleY = 0;
  int32_t m_scaleX = 0;
  int m_originX = 0;
  int m_originY = 0;
  ScrollBar* m_vBar = nullptr;
  ScrollBar* m_hBar = nullptr;
  int m_vUnit = 0;
  int m_hUnit = 0;
  ObjectChildMode m_mode = kModeIdle;
  int m_pageHeight = 0;
  int m_pageWidth = 0;
  Grid m_grid;
  CanvasMetrics m_metrics;

  DisplayObject* m_pressed = nullptr;
  TPoint m_pressPoint;
  TPoint m_bandAnchor;
  RECT m_bandRect{};
  bool m_bandUndrawn = true;
  POINT m_lastDragPoint{};
  bool m_imageDrag = false; // the drag moves the palette's drag image
  bool m_viewsHeld = false;
  int m_selectionBatches = 0;
  bool m_selectionChangedInBatch = false;

  DECLARE_RESPONSE_TABLE(ObjectChild);
};
