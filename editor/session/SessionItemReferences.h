#pragma once

#include <PowerBlockItemServices.h>

class JXWinApp;

// What a PowerBlock's settings record asks of the session: the use counts and
// clipboard copies of the active application's items and lists, and the
// server's lists. Registered for as long as the session controller lives.
class SessionItemReferences : public PowerBlockItemServices {
public:
  explicit SessionItemReferences(JXWinApp& session);
  ~SessionItemReferences() override;

  void CopyVoiceItemByID(int16_t id) override;
  void CopyFaxItemByID(int16_t id) override;
  void CopyResPermListToClipboard(int32_t listId) override;
  void AddVoiceItemReference(int16_t id) override;
  void ReleaseVoiceItemReference(int16_t id) override;
  void AddFaxItemReference(int16_t id) override;
  void ReleaseFaxItemReference(int16_t id) override;
  void AddResPermReference(int32_t listId) override;
  void ReleaseResPermReference(int32_t listId) override;
  void ReportResPermUsage() override;
  void ReleaseServerRec() override;
  void CheckLanguageBlocks() override;
  bool IsPowerBlockTypeUnavailable(int32_t blockType) override;
  bool FindResPermList(int32_t listId) override;
  bool FindLanguage(int16_t languageId) override;

private:
  JXWinApp& m_session;
  PowerBlockItemServices* m_pPrevious;
};
