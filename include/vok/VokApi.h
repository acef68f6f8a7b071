#pragma once

// The operations of the model library jxqplapp.dll.
//
// Conventions:
// - Every operation catches everything; none lets an exception out. A null or
//   stale handle, a null text or a value out of range is refused with the
//   failure value that each declaration names; an operation whose calling
//   part of the editor is not built yet answers its failure value too and sets
//   the thread's last error to ERROR_CALL_NOT_IMPLEMENTED.
// - Operations without a handle work on the active program (the one last
//   added or activated) and, for blocks, its active page (the one last
//   created or activated).
// - Names of pages and blocks are compared case-sensitively (lstrcmpA). The
//   model names a block of a SuperBlock or verification page by the page name,
//   "$" and the block name; a block of the main page (the first page created
//   in a program) by its name. Pages, blocks and symbols of one program share
//   one set of names. Library names are file names and compare without case.
//
// Notifications: the library sends the message registered with
// vokSetNotificationMessage synchronously (SendMessage) to the window given to
// vokAddProgram, once its own state is consistent and before the operation
// returns, so the receiver may call back into the library. Which calls notify:
// - vokCreatePowerBlock: code 1 for each other block of the page whose hidden
//   "Rotary" output the model connects to a new Rotary Dial block; code 8 for
//   each SuperBlock reference whose outputs change (a new type-181 block on
//   the page it refers to).
// - vokDeletePowerBlock: code 1 for each block that had a goto into the
//   deleted block; code 8 as above when a type-181 block goes.
// - vokRenamePowerBlock: code 8 when a type-181 block is renamed.
// - vokRemovePage: code 8 for the SuperBlock references to the page.
// - vokImportRLL, vokRemoveRLL, vokImportAllRLLs: code 11 when the program's
//   library list changed (or, for vokImportAllRLLs, is not empty).
// - vokBuildProgram: code 3, code 5 with the progress text, code 5 with the
//   outcome, code 4.
// The library never shows a message box; it reports through code 5 and the
// log stream a caller passes.

#include <vok/VokRecords.h>

#include <cstdio>

struct PrintState; // the print job of the buffer and print-job library

// Session and block catalogue -----------------------------------------------

// The product name, never null.
VOK_EXPORT const char* VOKAPI vokGetProductName();
// Reads the user-defined multimedia sentence types from "MERANDOL.INI";
// answers how many there are, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokLoadUserDefINI();
// Frees them; answers 0.
VOK_EXPORT int32_t VOKAPI vokFreeUserDefINI();
// Switches between the current and the obsolete data types; answers 1 when the
// obsolete ones are now offered, 0 when the current ones are.
VOK_EXPORT int32_t VOKAPI vokToggleBackTypes();
// Takes the server's version text; vok::kOk, or vok::kErrInvalidArgument for null.
VOK_EXPORT int32_t VOKAPI vokUpdatePowerblockDefinitions(const char* serverVersion);
// Fills list (vok::kIconTableEntries entries) with the groups of block list kind
// (vok::kBlockListCurrent or vok::kBlockListObsolete), ended by null, leaving out
// the types that need a missing feature or a newer server; answers the number of
// groups, -1 for a null list or an unknown kind. The records live for the process.
VOK_EXPORT int32_t VOKAPI vokGetPowerBlockList(IconGroupInfo** list, int32_t kind, int32_t advancedApps,
                                               int32_t faxMessaging, int32_t speechRecognition,
                                               int32_t meetsServerVersion);
// Registers the window message of the notifications (0 stops them); answers vok::kOk.
VOK_EXPORT int32_t VOKAPI vokSetNotificationMessage(UINT message);
// Every type code of the catalogue is below the answer.
VOK_EXPORT int32_t VOKAPI vokMaxPowerBlockType();
// The type name of a type code, null for a code the catalogue does not know.
VOK_EXPORT const char* VOKAPI vokGetPowerBlockName(int32_t type);

// Programs -------------------------------------------------------------------

// A new program (kind vok::kProgramForEditing or vok::kProgramClipboard) that
// becomes the active one; notifications about it go to window. Null when refused.
VOK_EXPORT vokHandleType VOKAPI vokAddProgram(HWND window, int32_t kind);
// Makes the program active; vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokActivateProgram(vokHandleType program);
// Removes the program with its pages, blocks, gotos, symbols and libraries;
// vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokRemoveProgram(vokHandleType program);

// Pages ----------------------------------------------------------------------

// A new page of the active program (model kind vok::kPageKindMainOrSuper or
// vok::kPageKindVerification) that becomes its active page; flag is kept. Null
// without an active program, for another kind, or for a name that is empty,
// longer than vok::kMaxPageName, holds "$" or blanks, or is in use.
VOK_EXPORT vokHandleType VOKAPI vokCreatePage(const char* name, int32_t modelKind, int32_t flag);
// Makes the page and its program active; vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokActivatePage(vokHandleType page);
// Removes the page with its blocks; vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokRemovePage(vokHandleType page, int32_t flag);
// Renames the page (its blocks' model names and the SuperBlock references to
// it follow); vok::kOk, vok::kErrInvalidHandle, vok::kErrInvalidName or vok::kErrNameInUse.
VOK_EXPORT int32_t VOKAPI vokRenamePage(vokHandleType page, const char* name, int32_t pageType, int32_t flag);
// The page of that name in the active program, or null.
VOK_EXPORT vokHandleType VOKAPI vokFindPage(const char* name);
// Export flag of a SuperBlock page: 1 exported, 0 internal; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetPageType(vokHandleType program, const char* pageName);
// Sets it; vok::kOk, or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokSetPageType(vokHandleType program, const char* pageName, int32_t exported);
// 1 when blocks refer to the page, 0 when none do; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokPageInUse(vokHandleType page);
// The names of the active program's pages; answers how many there are (at
// most capacity are written), -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetAllPageNames(vokHandleType program, const char** names, int32_t capacity);

// PowerBlocks ----------------------------------------------------------------

// A new block on the active page. typeName names the referenced page for
// vok::kBlockSuperBlockReference, the custom type for vok::kBlockCustom and the
// library for vok::kBlockImportedApplication (ignored for other types). Null
// when refused; *refused (when given) becomes nonzero exactly when the name was
// refused (empty, longer than vok::kMaxBlockName, holding "$" or blanks, or in use).
VOK_EXPORT vokHandleType VOKAPI vokCreatePowerBlock(int32_t type, const char* name, int32_t* refused,
                                                    const char* typeName);
// Deletes the block and every goto into it; vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokDeletePowerBlock(vokHandleType block, int32_t flag);
// Renames the block; vok::kOk, or the refusal (also written to *error when
// given): vok::kErrInvalidHandle, vok::kErrInvalidName or vok::kErrNameInUse.
VOK_EXPORT int32_t VOKAPI vokRenamePowerBlock(vokHandleType block, const char* name, int32_t* error);
// The block of that name, or null. fullName 1: a model name; 0: a block name of
// the active page. inClipboard 1: in the clipboard program; 0: in the active program.
VOK_EXPORT vokHandleType VOKAPI vokFindPowerBlock(const char* name, int32_t fullName, int32_t inClipboard);
// Fills info whole with the block's description; vok::kOk or vok::kErrInvalidHandle
// (info untouched).
VOK_EXPORT int32_t VOKAPI vokGetPowerBlockInfo(vokHandleType block, PowerBlockInfo* info);
// The next block of a program read from a model-only file, null after the last.
VOK_EXPORT const PowerBlockEntry* VOKAPI vokGetPowerBlockEntry(vokHandleType program);
// 1 when the block was last reported finished (vokSDOSetIconFinished), else 0.
VOK_EXPORT int32_t VOKAPI vokIsPowerBlockFinished(vokHandleType block);
// 1 when the block was left in its default description after a load, 0 when
// the model made it one of its own (a custom block, a SuperBlock reference, an
// imported application with its library); -1 on failure.
VOK_EXPORT int32_t VOKAPI vokUsesDefaultPowerBlockInfo(vokHandleType block);
// Marks an obsolete block; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokTurnObsoletePBPink(vokHandleType block);
// Checks a SuperBlock reference against its page; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokVerifyPBEntries(vokHandleType block);
// Re-reads a pasted block's description; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokUpdatePBInfo(vokHandleType block);
// Opens the definition of a custom block type; nonzero when shown, 0 on failure.
VOK_EXPORT int32_t VOKAPI vokOpenCustomPB(const char* typeName);

// Gotos ----------------------------------------------------------------------

// Connects the source's output number outputIndex (counting only outputs that
// are not group headers) to target on the same page; vok::kOk, or
// vok::kErrInvalidHandle, vok::kErrInvalidArgument, vok::kErrOtherPage or
// vok::kErrAlreadyConnected (to another block).
VOK_EXPORT int32_t VOKAPI vokCreateGoto(vokHandleType source, vokHandleType target, int32_t outputIndex);
// Dissolves the goto of the named output; vok::kOk, or vok::kErrInvalidHandle,
// vok::kErrInvalidArgument or vok::kErrNotConnected.
VOK_EXPORT int32_t VOKAPI vokDeleteGoto(vokHandleType source, const char* outputName);
// The block that output number outputIndex leads to, or null.
VOK_EXPORT vokHandleType VOKAPI vokGetGotoConnection(vokHandleType block, int32_t outputIndex);

// Settings of a block ------------------------------------------------------

// Not an operation of its own: the common part of the names of the settings
// operations below. Answers -1.
VOK_EXPORT int32_t VOKAPI vokSDO(int32_t type);
// Output flag word (vok::kOutputApplies, vok::kOutputOptional,
// vok::kOutputConnected) of the named output of the block, or of the type when
// block is null; 0 for an unknown output, type or a stale block.
VOK_EXPORT uint32_t VOKAPI vokSDOIsOutputOptionalApplicable(int32_t type, vokHandleType block, const char* outputName);
// Records whether the block is finished; vok::kOk or vok::kErrInvalidHandle.
VOK_EXPORT int32_t VOKAPI vokSDOSetIconFinished(vokHandleType block, int32_t finished);
// Offset of the named symbol in a block's storage, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolOffset(int32_t type, const char* symbolName);
// The storage cell of the symbol, null when it has none or on failure.
VOK_EXPORT void* VOKAPI vokSDOGetSymbolPtr(int32_t type, const char* symbolName, vokHandleType block, int32_t offset);
// A new text buffer for a CHAR symbol, pointed to by its cell; null on failure.
VOK_EXPORT char* VOKAPI vokSDOAllocateMem(int32_t type, const char* symbolName, vokHandleType block, int32_t offset);
// Symbol type of the named symbol (vok::kSymbolVoiceFaxItem, vok::kSymbolResPermList
// or another); -1 on failure.
VOK_EXPORT int32_t VOKAPI vokSDOGetSymbolType(int32_t type, const char* symbolName);
// Name of output index of the block, null when there is none or on failure.
VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataName(int32_t type, int32_t index, vokHandleType block);
// Connection text of output index, null on failure.
VOK_EXPORT const char* VOKAPI vokSDOGetOutputDataConnection(int32_t type, int32_t index, vokHandleType block);

// Symbols --------------------------------------------------------------------

// Adds a symbol to the active program and writes it to *symbol; the symbol
// keeps variable, the editor's data record. hidden goes to Symbol::ModelFlags.
// Answers 1, or 0 (with *symbol null) without an active program or for a name
// that is empty, longer than vok::kMaxSymbolName or in use.
VOK_EXPORT int32_t VOKAPI vokAddSymbol(Symbol** symbol, const char* name, int32_t type, int32_t userDefined, int32_t id,
                                       int32_t global, int32_t hidden, void* variable);
// Deletes the symbol of that name and type (its data record is the editor's to
// free first); vok::kOk, vok::kErrNoActiveProgram or vok::kErrInvalidArgument.
VOK_EXPORT int32_t VOKAPI vokDeleteSymbol(const char* name, int32_t type);
// The symbol of that name in the active program, or null.
VOK_EXPORT Symbol* VOKAPI vokFindSymbol(const char* name);
// 1 when a page, block or symbol of the active program has the name, 0 when
// none has; -1 without an active program.
VOK_EXPORT int32_t VOKAPI vokIsNameInUse(const char* name);
// Number of symbols of the type in the active program, -1 without one.
VOK_EXPORT int32_t VOKAPI vokGetTreeSize(int32_t type);
// Writes those symbols, in the order they were added, into symbols (room for
// vokGetTreeSize entries); answers their number, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetATypeOfSymbols(int32_t type, Symbol** symbols);
// Renames an item symbol; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokRenameVoiceFaxItem(Symbol* symbol, const char* newName);
// Carries a symbol with the copied blocks; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokAddSymToClipboard(const char* name);
// Counts a reference of a variable up or down; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokReferenceVariable(const char* name, int32_t delta);
// The variable picker; the chosen variable, null when cancelled or on failure.
VOK_EXPORT vokHandleType VOKAPI vokSelectVariable(int32_t typeFilter, HWND owner);
// The variable's name into name; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokGetVariableInfo(vokHandleType variable, char* name, int32_t capacity);
// The voice-sentence picker; the chosen sentence, null when cancelled or on failure.
VOK_EXPORT vokHandleType VOKAPI vokPickVoiceSentence(const char* initialName, HWND owner);
// Symbol name of a block (page name, "$", block name) or sentence; null on failure.
VOK_EXPORT const char* VOKAPI vokGetSymbolName(vokHandleType object);

// Queries of the find dialog -------------------------------------------------

// Number of blocks of the program, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetNumPBs(vokHandleType program);
// Writes the handles of the program's blocks; answers their number, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetAllPBSymbols(vokHandleType program, vokHandleType* blocks, int32_t capacity);
// 1 complete, 0 not; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokIsPBComplete(vokHandleType block);
// The block's type code; vok::kNoBlockType on failure.
VOK_EXPORT int32_t VOKAPI vokGetPBType(vokHandleType block);
// The SuperBlock page a block refers to, null when none or on failure.
VOK_EXPORT const char* VOKAPI vokGetSBName(vokHandleType block);
// 1 uses, 0 does not; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokIsPBUseVariable(vokHandleType block, const char* variableName);
VOK_EXPORT int32_t VOKAPI vokIsPBUseVSentence(vokHandleType block, const char* sentenceName);
// 1 when the block lies on the named page, 0 when not; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokIsPBInPage(vokHandleType block, const char* pageName);
// 1 when the name is reserved for blocks, 0 when not; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokItsAReservedPB(const char* name);

// Model clipboard --------------------------------------------------------------

// Each answers vok::kOk, or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokEmptyClipboard();
VOK_EXPORT int32_t VOKAPI vokSetClipType(int32_t clipType);
VOK_EXPORT int32_t VOKAPI vokCopyPowerblocks(const char* modelName);
VOK_EXPORT int32_t VOKAPI vokPageToCopy(const char* pageName, int32_t mode);
VOK_EXPORT int32_t VOKAPI vokSetupPasteSuperVerBlock(int32_t on);
VOK_EXPORT int32_t VOKAPI vokPastePowerblocks(int32_t pageMode, int32_t applicationId);
// The page that must be copied before the block, null when none or on failure.
VOK_EXPORT const char* VOKAPI vokCheckForSuperVerInCopy(const char* blockName, const char* pageName);
// Nonzero when the clipboard holds what kind asks for (0 blocks, 1 a page); 0 otherwise or on failure.
VOK_EXPORT int32_t VOKAPI vokCanIPaste(int32_t kind);
// Nonzero when the page is being pasted; 0 otherwise or on failure.
VOK_EXPORT int32_t VOKAPI vokIsSuperBeingPasted(const char* pageName);
// Writes the name the model chose for oldName into newName (vok::kNameBufferSize
// characters; empty: unchanged); vok::kOk, or a vok::kErr... code with newName empty.
VOK_EXPORT int32_t VOKAPI vokWhatIsNewName(const char* oldName, char* newName);
// Write the conflicts of a paste, or the clipboard's items, into list (the
// library owns the records); answer how many there are, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetAllNameConflicts(TClipInfo** list, int32_t capacity);
VOK_EXPORT int32_t VOKAPI vokGetClipboardList(TClipInfo** list, int32_t capacity);

// Libraries, build and program file --------------------------------------------

// Attaches a library to the program. name is an imported application
// ("NAME.ID"), or a SuperBlock library "NAME" or "NAME.RLL" read from the
// program folder's "Export\" or the current folder. Answers the library's name
// as the library list holds it (upper case, "NAME.ID"), also when it was
// attached already; null when refused.
VOK_EXPORT const char* VOKAPI vokImportRLL(vokHandleType program, const char* name, vokLineStream* log);
// Detaches it; vok::kOk, vok::kErrInvalidHandle or vok::kErrInvalidArgument.
VOK_EXPORT int32_t VOKAPI vokRemoveRLL(vokHandleType program, const char* name);
// 1 when a block of the program refers to the library, 0 when none does; -1 on failure.
VOK_EXPORT int32_t VOKAPI vokRLLInUse(vokHandleType program, const char* name);
// Writes the names of the program's libraries, in the order attached, into
// names; answers how many there are (at most capacity are written), -1 on failure.
VOK_EXPORT int32_t VOKAPI vokGetRLList(vokHandleType program, const char** names, int32_t capacity);
// Attaches the libraries of a loaded program; answers how many it has, -1 on failure.
VOK_EXPORT int32_t VOKAPI vokImportAllRLLs(vokHandleType program, vokLineStream* log);
// Writes the runtime file of the active program beside the program file (same
// base name, extension "run"); vok::kOk, vok::kErrNoActiveProgram,
// vok::kErrInvalidArgument or vok::kErrFile.
VOK_EXPORT int32_t VOKAPI vokBuildProgram(const char* programPath, int32_t customer, int32_t applicationId,
                                          int32_t mode, vokLineStream* log, int32_t reserved1, int32_t reserved2,
                                          int32_t reserved3);
// Writes the SuperBlock library of the active program; vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokBuildLibrary(const char* programPath, int32_t mode, vokLineStream* log, int32_t reserved1,
                                          int32_t reserved2, int32_t reserved3);
// The model's part of a program file, into and out of the active program:
// written between "{EndofFileHeader}" and "{Program}" through stream (a null
// stream is refused), read through stream (or from file when stream is null)
// up to its own last line, so that the next line is the editor's "{Program}".
// The part is read only into a program without pages, symbols or libraries,
// and only whole: a damaged part changes nothing, answers vok::kErrFile and
// says what is wrong in log. *errorState is the caller's question state.
// vok::kOk or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokWriteProgram(FILE* file, vokLineStream* stream, uint16_t* errorState);
VOK_EXPORT int32_t VOKAPI vokReadProgram(FILE* file, vokLineStream* stream, uint16_t* errorState, vokLineStream* log);

// Commands and printing ----------------------------------------------------------

// Each answers vok::kOk, or a vok::kErr... code.
VOK_EXPORT int32_t VOKAPI vokDefineStructureCommand();
VOK_EXPORT int32_t VOKAPI vokDefineDLLProtoCommand();
VOK_EXPORT int32_t VOKAPI vokCustomPowerBlockCommand();
VOK_EXPORT int32_t VOKAPI vokSetupComboString(int32_t kind, ComboStruct* languages, ComboStruct* systemPrompts,
                                              ComboStruct* resPermLists, ComboStruct* voiceItems,
                                              ComboStruct* faxItems);
VOK_EXPORT int32_t VOKAPI vokPrintAppPB(const char* modelName, HDC printerDC, PrintState* printState, int32_t* y,
                                        int32_t* pageNumber);

// The one-argument form of vokGetPowerBlockInfo: the next block entry of a program.
inline const PowerBlockEntry* vokGetPowerBlockInfo(vokHandleType program) { return vokGetPowerBlockEntry(program); }
