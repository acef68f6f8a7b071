/*
 * Turns a block type into its picture's index by a linear search over a constant table of pairs.
 */
#include "PaletteImageTable.h"

#include <vok/VokTypes.h>

// The rows use the images 0 to 24 once each, in no sorted order. The obsolete pair has to stay
// last, because the lookup falls back on the last row whatever its type is.
const PaletteImagePair kPaletteImageTable[kPaletteImagePairCount] = {
    {vok::kBlockAnnouncement, 0},
    {vok::kBlockCallTransfer, 1},
    {vok::kBlockDayControl, 4},
    {vok::kBlockEnd, 5},
    {vok::kBlockExpressVoiceMessaging, 6},
    {vok::kBlockFaxSend, 10},
    {vok::kBlockFaxItemMaintenance, 8},
    {vok::kBlockRemoteActivation, 15},
    {vok::kBlockContinue, 2},
    {vok::kBlockMenu, 13},
    {vok::kBlockLanguageSelect, 17},
    {vok::kBlockMultimediaMessaging, 12},
    {vok::kBlockThruDial, 20},
    {vok::kBlockTimeControl, 21},
    {vok::kBlockVoiceItemMaintenance, 22},
    {vok::kBlockRotaryDial, 16},
    {vok::kBlockBegin, 19},
    {vok::kBlockImportedApplication, 11},
    {vok::kBlockDateControl, 3},
    {vok::kBlockPasswordCheck, 14},
    {vok::kBlockExpressFaxMessaging, 7},
    {vok::kBlockFaxSelect, 9},
    {vok::kBlockSpeechActivatedMessaging, 18},
    {vok::kBlockCustomCommands, 23},
    {vok::kBlockObsolete, 24},
};

int PaletteImageIndex(int32_t blockType) {
  for (const PaletteImagePair& pair : kPaletteImageTable)
    if (pair.blockType == blockType)
      return pair.image;
  // Reached when no row matched, a negative type included, since the rows hold unsigned values.
  return kPaletteImageTable[kPaletteImagePairCount - 1].image;
}
