// Text notes on the program canvas: placing one by dragging its corners,
// the in-place editor over it at the canvas's zoom, ending the edit, the
// one-line hover hint and the frame of a selected note.
#include "CanvasTestKit.h"

#include <JXTextDObj.h>
#include <JXTextUI.h>
#include <ListWalk.h>

#include <DrawingScopes.h>

namespace {

// The client size given to the page window leaves the largest point that the tests click, (400,
// 301), well inside it.
constexpr int kWidth = 700;
constexpr int kHeight = 500;

// Each test gets a fresh page window and works its canvas as a user would, with mouse messages to
// the canvas window, then reads the note, its editor and the mode back through the canvas.
class TextNotes : public CanvasTest {
protected:
  TextNotes() {
    window = OpenPageWindow();
    SizeClient(*window, kWidth, kHeight);
    canvas = window->GetCanvas();
  }
  // SendMessageA returns only after the canvas has handled the message, so the caller can check
  // the result at once. The point is in client coordinates and travels as two 16-bit halves of
  // lParam.
  void Send(UINT message, POINT at, WPARAM keys = 0) {
    SendMessageA(canvas->HWindow, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
  // Places a note from one client point to another and ends its edit.
  JXTextUI* Place(POINT from, POINT to, bool endEdit = true) {
    // Placement has to be started before the press, since press, move and release are read as the
    // two corners of the new note only in that state.
    canvas->BeginTextNotePlacement();
    Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Send(WM_MOUSEMOVE, to, MK_LBUTTON);
    Send(WM_LBUTTONUP, to);
    // The note is fetched while its edit is still open. A null result means that the drag opened
    // no editor, so there is no edit to end and the caller gets the null to assert on.
    JXTextUI* note = canvas->GetEditedTextNote();
    if (note && endEdit)
      canvas->EndTextEdit();
    return note;
  }
  // Needs an open editor. GetWindowRect reports screen coordinates with the frame included;
  // mapping the rectangle as two points from the null window turns them into client coordinates of
  // the canvas.
  RECT EditorRect(JXTextUI& note) {
    RECT r{};
    HWND editor = note.TextPart().GetEditorWindow();
    GetWindowRect(editor, &r);
    MapWindowPoints(nullptr, canvas->HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  EditMDI* window = nullptr;
  EditChild* canvas = nullptr;
};

TEST_F(TextNotes, AReversedDragMakesTheSameNoteAndOpensItsEditor) {
  JXTextUI* forward = Place(POINT{100, 60}, POINT{300, 200}, false);
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(canvas->GetMode(), kModeNoteEdit);
  EXPECT_NE(forward->TextPart().GetEditorWindow(), nullptr);
  // The editor covers the note, which shows no view meanwhile.
  EXPECT_EQ(ViewOf(*canvas, forward, kViewTextNote), nullptr);
  canvas->EndTextEdit();
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  EXPECT_EQ(forward->TextPart().GetEditorWindow(), nullptr);
  EXPECT_NE(ViewOf(*canvas, forward, kViewTextNote), nullptr);

  // This drag starts at the bottom right corner and ends at the top left one, so left and right,
  // and top and bottom, must be swapped into order to match the first note.
  JXTextUI* reversed = Place(POINT{300, 200}, POINT{100, 60});
  ASSERT_NE(reversed, nullptr);
  ASSERT_NE(reversed, forward);
  const RECT a = forward->GetRect(), b = reversed->GetRect();
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_LT(a.left, a.right);
  EXPECT_LT(a.top, a.bottom);
  EXPECT_EQ(mainPage->TextNotes().getItemsInContainer(), 2);
  EXPECT_TRUE(TheProgram()->IsModified());
}

TEST_F(TextNotes, OnlyTheOneSelectedNoteIsOpenedForEditing) {
  JXTextUI* note = Place(POINT{100, 60}, POINT{300, 200});
  ASSERT_NE(note, nullptr);
  canvas->ClearSelection();
  EXPECT_FALSE(canvas->EditSelectedTextNote());
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
  canvas->Select(note, true, 1);
  EXPECT_TRUE(canvas->EditSelectedTextNote());
  EXPECT_EQ(canvas->GetMode(), kModeNoteEdit);
  EXPECT_EQ(canvas->GetEditedTextNote(), note);
  EXPECT_NE(note->TextPart().GetEditorWindow(), nullptr);
  canvas->EndTextEdit();
  EXPECT_EQ(canvas->GetMode(), kModeIdle);
}

TEST_F(TextNotes, TheEditorTakesTheTypedTextAndRefusesMoreThanTheLimit) {
  JXTextUI* note = Place(POINT{50, 50}, POINT{250, 150}, false);
  ASSERT_NE(note, nullptr);
  HWND editor = note->TextPart().GetEditorWindow();
  ASSERT_NE(editor, nullptr);
  // Setting the text directly fills the editor exactly to the limit. The caret then goes to the
  // end with an empty selection, so the typed character would lengthen the text and not replace
  // part of it.
  SetWindowTextA(editor, std::string(JXTextBase::kMaxText, 'a').c_str());
  SendMessageA(editor, EM_SETSEL, JXTextBase::kMaxText, JXTextBase::kMaxText);
  SendMessageA(editor, WM_CHAR, 'b', 0);
  EXPECT_EQ(GetWindowTextLengthA(editor), JXTextBase::kMaxText);
  // The line break is a carriage return and a line feed, as a Windows edit control keeps it, and
  // the note takes over both characters when the edit ends.
  SetWindowTextA(editor, "first\r\nsecond");
  canvas->EndTextEdit();
  EXPECT_STREQ(note->GetText(), "first\r\nsecond");
}

TEST_F(TextNotes, TheEditRectangleAndTheFontFollowTheZoom) {
  // The thickness of a sizing frame. The editor window is expected to reach this far beyond the
  // note on each side, and the frame does not grow or shrink with the zoom.
  const int cx = GetSystemMetrics(SM_CXFRAME), cy = GetSystemMetrics(SM_CYFRAME);
  for (int zoom : {100, 50}) {
    canvas->SetZoom(zoom, 0);
    JXTextUI* note = Place(POINT{40, 40}, POINT{240, 140}, false);
    ASSERT_NE(note, nullptr) << zoom;
    int32_t left, right, top, bottom;
    // This overload hands the edges back as left, right, top, bottom, which is not the order of a
    // RECT. The corners then go from units to pixels and from logical to client coordinates, the
    // system EditorRect answers in.
    note->GetRect(left, right, top, bottom);
    canvas->UnitsToPixels(left, top);
    canvas->UnitsToPixels(right, bottom);
    TPoint topLeft(left, top), bottomRight(right, bottom);
    canvas->LogicalToClient(topLeft);
    canvas->LogicalToClient(bottomRight);
    const RECT editor = EditorRect(*note);
    EXPECT_EQ(editor.left, topLeft.x - cx) << zoom;
    EXPECT_EQ(editor.top, topLeft.y - cy) << zoom;
    EXPECT_EQ(editor.right, bottomRight.x + cx) << zoom;
    EXPECT_EQ(editor.bottom, bottomRight.y + cy) << zoom;

    LOGFONTA noteFont{}, editorFont{};
    GetObjectA(note->GetFont()->GetFont(), sizeof noteFont, &noteFont);
    auto font = reinterpret_cast<HFONT>(SendMessageA(note->TextPart().GetEditorWindow(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    GetObjectA(font, sizeof editorFont, &editorFont);
    // The division is done on integers and drops the fraction: a note font of height -15 gives -15
    // * 50 / 100 = -7 at zoom 50, and stays -15 at zoom 100.
    EXPECT_EQ(editorFont.lfHeight, noteFont.lfHeight * zoom / 100) << zoom;
    // The edit is closed before the next pass sets another zoom, so each zoom is tested with a
    // newly placed note and a newly opened editor.
    canvas->EndTextEdit();
  }
}

TEST_F(TextNotes, AnEditorShrunkToNothingLeavesANoteOfFourFramesEachWay) {
  const int cx = GetSystemMetrics(SM_CXFRAME), cy = GetSystemMetrics(SM_CYFRAME);
  JXTextUI* note = Place(POINT{80, 80}, POINT{280, 180}, false);
  ASSERT_NE(note, nullptr);
  HWND editor = note->TextPart().GetEditorWindow();
  MoveWindow(editor, 80, 80, 1, 1, FALSE);
  canvas->EndTextEdit();
  // The note's corner lies one frame inside the editor's corner, and the minimum size of four
  // frames is added from there. With frames of 4 pixels the editor at (80, 80) leaves 84 to 100
  // both ways.
  TRect expected(80 + cx, 80 + cy, 80 + cx + 4 * cx, 80 + cy + 4 * cy);
  // The expected rectangle takes the way back from client to logical coordinates and then to
  // units, because GetRect answers in units.
  canvas->ClientToLogical(expected);
  int32_t left = expected.left, top = expected.top, right = expected.right, bottom = expected.bottom;
  canvas->PixelsToUnits(left, top);
  canvas->PixelsToUnits(right, bottom);
  const RECT r = note->GetRect();
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

TEST_F(TextNotes, APlacementLeftOfTheOriginIsClampedToIt) {
  canvas->BeginTextNotePlacement();
  Send(WM_LBUTTONDOWN, POINT{200, 120}, MK_LBUTTON);
  // Moving past the left and top edges keeps the note on the page.
  canvas->TrackNoteRect(TPoint(-40, -30));
  // The release comes at the point of the press, so the zero left and top checked below can come
  // only from the rectangle tracked before it.
  Send(WM_LBUTTONUP, POINT{200, 120});
  JXTextUI* note = canvas->GetEditedTextNote();
  ASSERT_NE(note, nullptr);
  canvas->EndTextEdit();
  EXPECT_EQ(note->GetRect().left, 0);
  EXPECT_EQ(note->GetRect().top, 0);
}

// A click without a drag still makes a note the person can see and type
// into; a placement that was dragged keeps its own size.
TEST_F(TextNotes, AClickedNoteGetsRoomForItsText) {
  // Both corners are the same point, so the drag has no extent and the size of the editor must
  // come from the canvas.
  JXTextUI* note = Place(POINT{120, 90}, POINT{120, 90}, false);
  ASSERT_NE(note, nullptr);
  HWND editor = note->TextPart().GetEditorWindow();
  ASSERT_NE(editor, nullptr);
  RECT client{};
  GetClientRect(editor, &client);
  EXPECT_GE(client.right, 100) << "room for a few words";
  EXPECT_GE(client.bottom, 30) << "and a few lines";
  SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Opening hours"));
  canvas->EndTextEdit();
  EXPECT_STREQ(note->GetText(), "Opening hours");
  const RECT r = note->GetRect();
  // Four frames is what an editor shrunk to nothing leaves, so a clicked note must end up larger
  // than that minimum.
  EXPECT_GT(r.right - r.left, 4 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_GT(r.bottom - r.top, 4 * GetSystemMetrics(SM_CYFRAME));
  DisplayObject* view = ViewOf(*canvas, note, kViewTextNote);
  ASSERT_NE(view, nullptr);
  EXPECT_GE(view->GetRect().right - view->GetRect().left, 100);

  // A thin drag keeps its width and gets the height of a few lines.
  JXTextUI* thin = Place(POINT{100, 300}, POINT{400, 301});
  ASSERT_NE(thin, nullptr);
  // Only the left and right edges of this rectangle are compared, so one y value serves for both
  // corners. The drag itself is one pixel high.
  TRect from(100, 300, 400, 300);
  canvas->ClientToLogical(from);
  int32_t left = from.left, top = from.top, right = from.right, bottom = from.bottom;
  canvas->PixelsToUnits(left, top);
  canvas->PixelsToUnits(right, bottom);
  EXPECT_EQ(thin->GetRect().left, left);
  EXPECT_EQ(thin->GetRect().right, right);
  EXPECT_GT(thin->GetRect().bottom - thin->GetRect().top, 4 * GetSystemMetrics(SM_CYFRAME));
}

// Line feeds, tabs and carriage returns inside the text each become one space, which is why a
// Windows line break gives two. A carriage return that ends the text stays as it is.
TEST(TextNoteHint, TheHintIsOneLine) {
  struct Case {
    const char* text;
    const char* hint;
  } cases[] = {
      {"a\nb", "a b"}, {"a\r\nb", "a  b"}, {"\nb", " b"}, {"x\ty", "x y"}, {"ab\r", "ab\r"}, {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OneLineHint(c.text), c.hint) << c.text;
  // A text of 3000 characters is cut to the hint buffer, less one place for the terminating null.
  EXPECT_EQ(OneLineHint(std::string(3000, 'z').c_str()).size(), JXTextDObj::kHintBufferSize - 1);
}

TEST_F(TextNotes, OnlyASelectedNoteIsFramed) {
  // The edges are passed as left, right, top, bottom, so the note is 80 wide and 40 high. It has
  // no text that could colour the corner pixels read below.
  auto* note = new JXTextUI(mainPage, 0, 80, 0, 40, new FontObject("", "Arial", -15, 400, 0, nullptr));
  mainPage->AddTextNote(*note);
  canvas->RebuildDisplay();
  DisplayObject* view = ViewOf(*canvas, note, kViewTextNote);
  ASSERT_NE(view, nullptr);
  const RECT r = view->GetRect();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's context because a new memory context holds a monochrome
  // bitmap. The 4 extra pixels keep the frame's right and bottom edges inside it.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right + 4, r.bottom + 4);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (bool selected : {false, true}) {
    if (selected)
      canvas->Select(note, true, 1);
    RECT all{0, 0, r.right + 4, r.bottom + 4};
    // Clearing to white before each drawing makes a white corner mean that no frame was drawn in
    // this pass.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    view->Draw(dc, RECT{}, nullptr);
    const COLORREF expected = selected ? RGB(0, 0, 0) : RGB(255, 255, 255);
    // The right and bottom edges of a RECT are exclusive, so the last pixels of the frame lie one
    // before them.
    EXPECT_EQ(GetPixel(dc, r.right - 1, r.bottom - 1), expected) << selected;
    EXPECT_EQ(GetPixel(dc, r.left, r.bottom - 1), expected) << selected;
  }
  // The old bitmap is selected back first, since GDI does not delete a bitmap that is still
  // selected into a context.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

} // namespace
