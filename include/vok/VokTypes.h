#pragma once

// Basic types and numbers of the model library jxqplapp, shared by the editor
// and the library itself.

#include <cstdint>

// Exports are plain C functions with the C calling convention on both 32- and
// 64-bit Windows, so the names in the export table are the undecorated names.
#define VOKAPI __cdecl
#ifdef JXQPLAPP_BUILD
#define VOK_EXPORT extern "C" __declspec(dllexport)
#else
#define VOK_EXPORT extern "C" __declspec(dllimport)
#endif

// Opaque handle of a model object (program, page, PowerBlock, variable,
// sentence); null means none. Handles are never reused: a handle whose object
// is gone is refused by every operation.
typedef struct vokModelObject_* vokHandleType;

namespace vok {

// BlockType codes.
constexpr int16_t kBlockBegin = 142;
constexpr int16_t kBlockVerificationEnd = 181; // "Success" / "Failure" of a verification page
constexpr int16_t kBlockObsolete = 289;
constexpr int16_t kBlockFirstStandard = 393;
constexpr int16_t kBlockAnnouncement = 393;
constexpr int16_t kBlockCallTransfer = 394;
constexpr int16_t kBlockDayControl = 395;
constexpr int16_t kBlockEnd = 396;
constexpr int16_t kBlockExpressVoiceMessaging = 397;
constexpr int16_t kBlockFaxSend = 398;
constexpr int16_t kBlockFaxItemMaintenance = 399;
constexpr int16_t kBlockRemoteActivation = 400;
constexpr int16_t kBlockContinue = 401;
constexpr int16_t kBlockMenu = 402;
constexpr int16_t kBlockLanguageSelect = 403;
constexpr int16_t kBlockMultimediaMessaging = 404;
constexpr int16_t kBlockThruDial = 405;
constexpr int16_t kBlockTimeControl = 406;
constexpr int16_t kBlockVoiceItemMaintenance = 407;
constexpr int16_t kBlockRotaryDial = 408;
constexpr int16_t kBlockImportedApplication = 409;
constexpr int16_t kBlockDateControl = 410;
constexpr int16_t kBlockPasswordCheck = 411;
constexpr int16_t kBlockExpressFaxMessaging = 412;
constexpr int16_t kBlockFaxSelect = 413;
constexpr int16_t kBlockSpeechActivatedMessaging = 414;
constexpr int16_t kBlockCustomCommands = 415;
constexpr int16_t kBlockLastStandard = 415;
constexpr int16_t kBlockCustom = -100;
constexpr int16_t kBlockSuperBlockReference = -101;

// Old block types, offered by the obsolete block list (kind 1).
constexpr int16_t kBlockOldTimeControl = 11;
constexpr int16_t kBlockOldMenu = 178;
constexpr int16_t kBlockOldAnnouncement = 229;
constexpr int16_t kBlockOldThruDial = 309;

// vokMaxPowerBlockType: every type code of the catalogue is below it.
constexpr int32_t kMaxPowerBlockType = 416;

// vokGetPBType's answer for a refused handle.
constexpr int32_t kNoBlockType = -32768;

// Kinds of vokAddProgram.
constexpr int32_t kProgramForEditing = 0;
constexpr int32_t kProgramClipboard = 1;

// Model kinds of vokCreatePage: 1 main and SuperBlock pages, 2 verification pages.
constexpr int32_t kPageKindMainOrSuper = 1;
constexpr int32_t kPageKindVerification = 2;

// Block lists of vokGetPowerBlockList.
constexpr int32_t kBlockListCurrent = 0;
constexpr int32_t kBlockListObsolete = 1;

// Symbol types.
constexpr int16_t kSymbolResPermList = 21;
constexpr int16_t kSymbolVoiceFaxItem = 35;
// The program's variables and voice sentences; a block uses one when a
// setting it holds as text names it.
constexpr int16_t kSymbolVariable = 30;
constexpr int16_t kSymbolVoiceSentence = 31;

// Output flag word of vokSDOIsOutputOptionalApplicable.
constexpr uint32_t kOutputApplies = 0x1000; // the output applies to the block's settings
constexpr uint32_t kOutputOptional = 0x1;   // the flow may leave the output open
constexpr uint32_t kOutputConnected = 0x10; // connected, so no connection is required any more

// Output entry flags of PowerBlockInfo.
constexpr uint8_t kOutputGroupHeader = 0x01;
constexpr uint8_t kOutputHidden = 0x02;

// Window message codes of the notifications (wParam of the registered message).
constexpr int32_t kNotifyBlockOutputs = 1;    // lParam: vokBlockNotifyData
constexpr int32_t kNotifyBusy = 3;            // lParam: 0
constexpr int32_t kNotifyIdle = 4;            // lParam: 0
constexpr int32_t kNotifyStatusText = 5;      // lParam: zero-ended text
constexpr int32_t kNotifyPaletteGroups = 6;   // lParam: vokPaletteNotifyData
constexpr int32_t kNotifyRepaint = 7;         // lParam: the program handle
constexpr int32_t kNotifyBlockDefinition = 8; // lParam: vokBlockNotifyData
constexpr int32_t kNotifyShowMainPage = 9;    // lParam: the program handle
constexpr int32_t kNotifyShowPage = 10;       // lParam: vokPageNotifyData
constexpr int32_t kNotifyLibraries = 11;      // lParam: vokProgramNotifyData

// Limits.
constexpr int kMaxOutputs = 40;
constexpr int kOutputSetBytes = 5;
constexpr int kIconTableEntries = 30; // 29 groups and the closing null
constexpr int kMaxBlockName = 30;
constexpr int kMaxPageName = 15;
constexpr int kMaxSymbolName = 41;
constexpr int kMaxLibraryName = 31;
constexpr int kNameBufferSize = 128; // room vokWhatIsNewName writes into
constexpr int kMaxProductName = 79;
// Characters (terminating NUL included) of every buffer vokSDOAllocateMem gives.
constexpr int kSymbolTextCapacity = 512;

// Results of the operations that answer 0 for success.
constexpr int32_t kOk = 0;
constexpr int32_t kErrInvalidHandle = 1;
constexpr int32_t kErrInvalidArgument = 2;
constexpr int32_t kErrNameInUse = 3;
constexpr int32_t kErrInvalidName = 4;
constexpr int32_t kErrNoActiveProgram = 5;
constexpr int32_t kErrNoActivePage = 6;
constexpr int32_t kErrNotConnected = 7;
constexpr int32_t kErrAlreadyConnected = 8;
constexpr int32_t kErrOtherPage = 9;
constexpr int32_t kErrFile = 10;
constexpr int32_t kErrInternal = 11;
// An operation whose calling part of the editor is not built yet.
constexpr int32_t kErrNotImplemented = 12;

} // namespace vok
