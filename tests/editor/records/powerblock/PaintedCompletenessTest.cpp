// A page window painted with the real settings records: each block's frame
// shows what was decided when its settings or gotos changed, and the paint
// itself asks neither the server's lists nor the password length.
#include "PowerBlockRecordsTestKit.h"

#include <CanvasTestKit.h>

#include <BlockSettings.h>
#include <DisplayObject.h>
#include <FoundationDoubles.h>
#include <JXFieldValue.h>
#include <JXSoftObj.h>
#include <ListWalk.h>
#include <Page.h>
#include <Pens.h>
#include <PowerBlock.h>
#include <PowerBlockObject.h>
#include <PowerBlockSettingsRecords.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

namespace {

constexpr FieldId kTransferOption = 28052;
constexpr FieldId kPasswordUsed = 28132;
constexpr FieldId kPassword = 28130;
constexpr FieldId kConfirmation = 28131;
constexpr FieldId kLanguage = 28121;
constexpr FieldId kResPermList = 28026;

// Reads the colour from the program's own pen, so the tests name a frame by its pen and hold no
// colour values of their own.
COLORREF PenColour(const char* name) {
  LOGPEN pen{};
  GetObjectA(FindPen(GetProgramPens(), name)->GetPen(), sizeof pen, &pen);
  return pen.lopnColor;
}

// Replaces the application, the fault handler and the block settings records for the length of a
// test. Members are built in the order they are declared: the item services double is in place and
// the End block exists before the settings records are switched and the constructor's body
// installs the other two.
class PaintedCompleteness : public CanvasTest {
protected:
  PaintedCompleteness()
      : m_previousApp(JXSoftObj::GetApplication()), m_previousHandler(GetFaultHandler()),
        m_previousRecords(SetBlockSettingsRecords(&ThePowerBlockSettingsRecords())) {
    JXSoftObj::SetApplication(&app);
    SetFaultHandler(&faults);
    // "secret" has exactly six letters, so the password used below just meets this length.
    app.minPasswordLength = 6;
  }
  // The globals are put back here, while app and faults still exist; the members are destroyed
  // after this body.
  ~PaintedCompleteness() override {
    SetBlockSettingsRecords(m_previousRecords);
    SetFaultHandler(m_previousHandler);
    JXSoftObj::SetApplication(m_previousApp);
  }
  // A block of the type with its outputs led to the end and the settings
  // given, committed as its accepted sheet would.
  PowerBlock* Block(int32_t type, const char* name, int32_t x, int32_t y,
                    const std::function<void(JXSoftRec&)>& settings) {
    PowerBlock* block = AddBlock(type, name, x, y);
    const PowerBlockInfo* info = block->GetInfo();
    // A type without block info has no outputs to connect, so the loop ends at once.
    for (int i = 0; info && i < info->numOutputs; ++i) {
      // Outputs flagged optional for this block's present state stay open; the others must lead
      // somewhere for the block to count as complete.
      if (!(vokSDOIsOutputOptionalApplicable(type, block->GetHandle(), info->outputs[i].name) & vok::kOutputOptional)) {
        EXPECT_NE(block->ConnectOutput(end, info->outputs[i].name, false), nullptr) << name;
      }
    }
    JXSoftRecPBV record(block->GetRecordTypeId(), block, block->GetHandle(), block->GetBlockType());
    record.MarkTouched();
    settings(record);
    EXPECT_EQ(record.Commit(), 1) << name;
    // Decided last, when outputs and settings are both in place, because the frame shows the
    // outcome of this call and a paint does not repeat it.
    block->DecideComplete();
    return block;
  }
  COLORREF FrameColour(PixelCanvas& pixels, PowerBlock* block) {
    // A block can have several views, so the one on the canvas under test is picked. The class ID
    // is compared first, which makes the cast below valid.
    for (DisplayObject* view : ElementsOf<DisplayObject>(block->DisplayObjects()))
      if (view->GetCanvas() == canvas && view->ClassId() == kViewPowerBlock) {
        // The sample lies on the icon's left edge, three pixels below its top.
        const RECT icon = static_cast<PowerBlockObject*>(view)->IconRect();
        return pixels.At(icon.left, icon.top + 3);
      }
    ADD_FAILURE() << "no view of " << block->GetName();
    return COLORREF{};
  }

  TestApplication app;
  JXFaultHandlerObj faults;
  ItemServicesDouble items;
  PowerBlock* end = AddBlock(vok::kBlockEnd, "End", 500, 380);
  // Null until the test opens its page window; FrameColour compares views with it, so it must be
  // set before a frame is looked up.
  EditChild* canvas = nullptr;

private:
  JXWinAppServices* m_previousApp;
  JXFaultHandlerObj* m_previousHandler;
  BlockSettingsRecords* m_previousRecords;
};

TEST_F(PaintedCompleteness, APaintAsksNoServerAndShowsWhatWasDecided) {
  PowerBlock* password = Block(vok::kBlockPasswordCheck, "Password", 40, 40, [](JXSoftRec& r) {
    JXFieldValue(kPasswordUsed, &r).SetInt32(1);
    JXFieldValue(kPassword, &r).SetText("secret");
    JXFieldValue(kConfirmation, &r).SetText("secret");
  });
  PowerBlock* dial =
      Block(vok::kBlockThruDial, "Dial", 240, 40, [](JXSoftRec& r) { JXFieldValue(kResPermList, &r).SetInt32(2); });
  PowerBlock* language = Block(vok::kBlockLanguageSelect, "Language", 40, 220,
                               [](JXSoftRec& r) { JXFieldValue(kLanguage, &r).SetInt16(1); });
  PowerBlock* transfer = Block(vok::kBlockCallTransfer, "Transfer", 240, 220,
                               [](JXSoftRec& r) { JXFieldValue(kTransferOption, &r).SetInt16(1); });
  // Counts above zero show that the doubles do notice questions, which gives the zeros after
  // painting their meaning.
  EXPECT_GT(app.minPasswordLengthAsked, 0) << "the decisions compared the passwords with the length";
  EXPECT_GT(items.serverAsked, 0);

  EditMDI* window = OpenPageWindow();
  SizeClient(*window, 800, 500);
  canvas = window->GetCanvas();
  canvas->Rebuild();
  // Reset after the window is open and the canvas rebuilt, so that only the paints are counted.
  app.minPasswordLengthAsked = 0;
  items.serverAsked = 0;
  // This is a running total, so the paints are judged by whether it has grown.
  const long recordsMade = JXSoftRec::RecordsMade();
  // Repeated on a fresh pixel canvas each time, so a result left over from an earlier paint cannot
  // pass.
  for (int paint = 0; paint < 3; ++paint) {
    PixelCanvas pixels(800, 500);
    canvas->PaintInto(pixels.DC(), RECT{0, 0, pixels.Width(), pixels.Height()});
    EXPECT_EQ(FrameColour(pixels, password), PenColour("gray_frame"));
    EXPECT_EQ(FrameColour(pixels, dial), PenColour("gray_frame"));
    EXPECT_EQ(FrameColour(pixels, language), PenColour("gray_frame"));
    EXPECT_EQ(FrameColour(pixels, transfer), PenColour("gray_frame"));
  }
  EXPECT_EQ(app.minPasswordLengthAsked, 0);
  EXPECT_EQ(items.serverAsked, 0);
  EXPECT_EQ(JXSoftRec::RecordsMade(), recordsMade) << "no settings record, no output row";

  // A list the server no longer has shows once the block decides again, not by a paint.
  items.knownLists.erase(2);
  {
    PixelCanvas pixels(800, 500);
    canvas->PaintInto(pixels.DC(), RECT{0, 0, pixels.Width(), pixels.Height()});
    EXPECT_EQ(FrameColour(pixels, dial), PenColour("gray_frame"));
  }
  // The dial block uses list 2, erased above. Deciding again asks for that list and does not find
  // it, and the next paint turns the frame pink.
  dial->DecideComplete();
  PixelCanvas pixels(800, 500);
  canvas->PaintInto(pixels.DC(), RECT{0, 0, pixels.Width(), pixels.Height()});
  EXPECT_EQ(FrameColour(pixels, dial), PenColour("pink_frame"));
}

} // namespace
