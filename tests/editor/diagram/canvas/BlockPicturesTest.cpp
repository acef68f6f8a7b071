// The pictures of the block types: a block on the page has the colour of its
// type's image in the palette's icon strip, and every type has a picture of
// its own, not a flat square.
#include "CanvasTestKit.h"

#include <DrawDib.h>
#include <GroupIcon.h>
#include <JXImageList.h>
#include <ListWalk.h>
#include <PaletteIconTable.h>
#include <PaletteImageTable.h>
#include <PictureReading.h>
#include <PowerBlockIcon.h>
#include <PowerBlockObject.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGround = RGB(1, 2, 3); // in no picture
constexpr int kTile = 40;
// The output boxes lie right of a block: three blocks a row, twelve a page,
// placed in the page's units (on the client 3/4 of one across, 11/8 down).
constexpr int kColumns = 3;
constexpr int kBlocksPerPage = 12;
constexpr int kClientWidth = 870;
constexpr int kClientHeight = 480;
const RECT kTileRect{0, 0, kTile, kTile};

// The palette's image of the type, drawn as the palette's list draws it.
void DrawPaletteImage(int32_t type, PixelCanvas& into) {
  ImageList_Draw(JXImageListEx::m_pBaseIconIL->m_hImageList, PaletteImageIndex(type), into.DC(), 0, 0, ILD_TRANSPARENT);
}

// The inside of a block's icon on the page, clear of the completeness frame.
RECT Inside(const RECT& icon) { return RECT{icon.left + 3, icon.top + 3, icon.right - 3, icon.bottom - 3}; }

class PicturedPage : public CanvasTest {
protected:
  PicturedPage() {
    CreatePaletteImageLists();
    Page* page = mainPage;
    int n = 0;
    for (const PaletteImagePair& pair : kPaletteImageTable) {
      if (pair.blockType == vok::kBlockObsolete)
        continue; // only a file of an older release holds one
      if (n == kBlocksPerPage) {
        page = AddPage("Second", Page::kMainPage);
        n = 0;
      }
      const std::string name = "B" + std::to_string(pair.blockType);
      blocks.push_back(
          AddBlock(*page, pair.blockType, name.c_str(), 30 + (n % kColumns) * 387, 20 + (n / kColumns) * 87));
      ++n;
    }
  }

  std::vector<PowerBlock*> blocks;
};

TEST_F(PicturedPage, EachBlockOnThePageHasTheColourOfItsTypesImageInThePalette) {
  ASSERT_EQ(blocks.size(), static_cast<size_t>(kPaletteImagePairCount - 1));
  for (Page* page : {mainPage, TheProgram()->FindPage("Second")}) {
    ASSERT_NE(page, nullptr);
    EditMDI* window = OpenPageWindow(page);
    SizeClient(*window, kClientWidth + 14, kClientHeight + 14);
    EditChild* canvas = window->GetCanvas();
    canvas->Rebuild();
    PixelCanvas pixels(kClientWidth, kClientHeight);
    canvas->PaintInto(pixels.DC(), RECT{0, 0, kClientWidth, kClientHeight});

    for (PowerBlock* block : blocks) {
      if (block->GetPage() != page)
        continue;
      PowerBlockObject* view = BlockViewOf(*canvas, block);
      ASSERT_NE(view, nullptr) << block->GetName();
      const RECT icon = view->IconRect();
      ASSERT_LE(icon.right, kClientWidth) << block->GetName();
      ASSERT_LE(icon.bottom, kClientHeight) << block->GetName();
      const COLORREF onPage = MainColour(pixels, Inside(icon), kWhite);

      PixelCanvas palette(kTile, kTile, kWhite);
      DrawPaletteImage(block->GetBlockType(), palette);
      const COLORREF inPalette = MainColour(palette, kTileRect, kWhite);

      EXPECT_EQ(onPage, inPalette) << block->GetName() << ": page " << std::hex << onPage << ", palette " << inPalette;
      EXPECT_NE(inPalette, kMagenta) << block->GetName() << ": the strip's ground shows";
    }
  }
}

TEST(BlockPictures, EachImageOfThePalettesStripIsAPictureOfItsOwn) {
  CreatePaletteImageLists();
  std::vector<std::unique_ptr<PixelCanvas>> images;
  for (int i = 0; i < kPaletteImagePairCount; ++i) {
    images.push_back(std::make_unique<PixelCanvas>(kTile, kTile, kGround));
    ImageList_Draw(JXImageListEx::m_pBaseIconIL->m_hImageList, i, images.back()->DC(), 0, 0, ILD_TRANSPARENT);
  }
  for (int i = 0; i < kPaletteImagePairCount; ++i) {
    const PixelCanvas& image = *images[i];
    const COLORREF plate = MainColour(image, kTileRect, kGround);
    // A pictogram, not a plate with a few dots: a good part of the plate is ink.
    const double plateShare = ShareOf(image, kTileRect, plate) / (1.0 - ShareOf(image, kTileRect, kGround));
    EXPECT_LT(plateShare, 0.8) << "image " << i;
    for (int j = i + 1; j < kPaletteImagePairCount; ++j)
      EXPECT_GT(DifferingPixels(image, kTileRect, *images[j], kTileRect), 60) << "images " << i << " and " << j;
  }
}

// Every block and group picture of the catalogue as the page and the palette
// windows draw it: each differs from every other.
using CataloguePictures = DiagramTest;

TEST_F(CataloguePictures, EachTypeAndGroupOfTheCatalogueHasAPictureOfItsOwn) {
  std::vector<std::pair<std::string, std::unique_ptr<PixelCanvas>>> pictures;
  auto draw = [&pictures](Icon& icon) {
    pictures.emplace_back(icon.GetName(), std::make_unique<PixelCanvas>(kTile, kTile, kMagenta));
    DrawDib(pictures.back().second->DC(), &icon, &kTileRect);
  };
  ForEachOf<GroupIcon>(catalogue.Table().Groups(), [&draw](GroupIcon& group) {
    draw(group);
    ForEachOf<PowerBlockIcon>(group.Icons(), [&draw](PowerBlockIcon& icon) { draw(icon); });
  });
  ASSERT_GT(pictures.size(), 25u);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const PixelCanvas& picture = *pictures[i].second;
    EXPECT_EQ(ShareOf(picture, kTileRect, kMagenta), 0.0) << pictures[i].first << " fills its tile";
    EXPECT_LT(ShareOf(picture, kTileRect, MainColour(picture, kTileRect)), 0.8) << pictures[i].first;
    for (size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_GT(DifferingPixels(picture, kTileRect, *pictures[j].second, kTileRect), 60)
          << pictures[i].first << " and " << pictures[j].first;
  }
}

} // namespace
