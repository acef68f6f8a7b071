#pragma once

// A user message: a string-table id and its %1..%n inserts, expanded at once.
class JXArgList {
public:
  // The inserts are zero-terminated strings, at least as many as the text names.
  explicit JXArgList(int nMsgId, ...);
  ~JXArgList();
  JXArgList(const JXArgList&) = delete;
  JXArgList& operator=(const JXArgList&) = delete;

  int GetMsgId() const { return m_nMsgId; }
  const char* GetText() const { return m_pszText ? m_pszText : ""; }

private:
  int m_nMsgId;
  char* m_pszText = nullptr;
};
