#pragma once

// What a PowerBlock's settings record asks of the session controller: the
// item clipboard, the use counts of voice and fax items and of
// restriction/permission lists, the server lists, and which block types the
// server lacks. The session controller registers its implementation; until
// then nothing is counted or copied, every list and language is known and
// every type is available.

#include <cstdint>

class PowerBlockItemServices {
public:
  virtual ~PowerBlockItemServices() = default;

  virtual void CopyVoiceItemByID(int16_t id) {}
  virtual void CopyFaxItemByID(int16_t id) {}
  virtual void CopyResPermListToClipboard(int32_t listId) {}
  // JXWinApp::CopyImportToClipboard: an Imported Application block's library.
  virtual void CopyImportToClipboard(const char* libraryName) {}
  virtual void AddVoiceItemReference(int16_t id) {}
  virtual void ReleaseVoiceItemReference(int16_t id) {}
  virtual void AddFaxItemReference(int16_t id) {}
  virtual void ReleaseFaxItemReference(int16_t id) {}
  virtual void AddResPermReference(int32_t listId) {}
  virtual void ReleaseResPermReference(int32_t listId) {}
  virtual void ReportResPermUsage() {}
  // Drops the server lists, so that the next pages show fresh ones.
  virtual void ReleaseServerRec() {}
  virtual void CheckLanguageBlocks() {}
  virtual bool IsPowerBlockTypeUnavailable(int32_t blockType) { return false; }
  // Whether the server lists know the list or the language.
  virtual bool FindResPermList(int32_t listId) { return true; }
  virtual bool FindLanguage(int16_t languageId) { return true; }
};

// Registers the implementation and answers the one it replaces; null brings
// back the default.
PowerBlockItemServices* SetPowerBlockItemServices(PowerBlockItemServices* services);
PowerBlockItemServices& GetPowerBlockItemServices();
