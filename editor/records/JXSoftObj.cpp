/*
 * Holds the one pointer to the application object and runs on it the commands that soft dialogs
 * raise. SetApplication has to come before GetInstance and RunAppCommand, as both go through that
 * pointer. RunAppCommand finds the command in a table of member functions, calls the match with
 * the record and stores the result as a 16-bit value. The remaining functions test style bits and
 * supply names for the field dump.
 */
#include "JXSoftObj.h"

#include "JXWinAppServices.h"

#include <JXAssert.h>
#include <definition_tokens.h>

#include <commctrl.h>

namespace {

JXWinAppServices* m_pWinApp = nullptr;

// The length of MONTHANDDAY, the longest name in GetNativeTypeName, so that the padded names line
// up.
constexpr int kNativeTypeNameWidth = 11;
constexpr int kInt16Min = -32767 - 1;
constexpr int kInt16Max = 32767;

struct AppCommand {
  unsigned short command;
  int (JXWinAppServices::*method)(JXSoftRec*);
  // Some commands answer -1 for "nothing done", which is not stored.
  bool storesMinusOne;
};

constexpr AppCommand kAppCommands[] = {
    {SD_APPCMD_RECORD_VOICE_ITEM, &JXWinAppServices::RecordVoiceItem, true},
    {SD_APPCMD_IMPORT_VOICE_ITEM, &JXWinAppServices::ImportVoiceItem, false},
    {SD_APPCMD_IMPORT_FAX_ITEM, &JXWinAppServices::ImportFaxItem, true},
    {SD_APPCMD_RECORD_VOICE_FOR_FAX_ITEM, &JXWinAppServices::RecordVoiceForFaxItem, true},
    {SD_APPCMD_IMPORT_VOICE_FOR_FAX_ITEM, &JXWinAppServices::ImportVoiceForFaxItem, false},
    {SD_APPCMD_RECORD_SPOKEN_NAME, &JXWinAppServices::RecordSpokenName, true},
    {SD_APPCMD_IMPORT_SPOKEN_NAME, &JXWinAppServices::ImportSpokenName, false},
    {SD_APPCMD_REMOVE_FAX_ITEM_ON_SERVER, &JXWinAppServices::RemoveFaxItemOnServer, false},
};

} // namespace

HINSTANCE JXSoftObj::GetInstance() {
  HINSTANCE instance = m_pWinApp ? m_pWinApp->GetInstanceHandle() : nullptr;
  JX_ASSERT(instance != 0);
  return instance;
}

void JXSoftObj::SetApplication(JXWinAppServices* pApp) {
  m_pWinApp = pApp;
  InitCommonControls();
}

JXWinAppServices* JXSoftObj::GetApplication() { return m_pWinApp; }

// One shared bit is enough; the mask need not match in full. Bits outside SDS_FLAGS do not count,
// even when the mask contains them.
bool JXSoftObj::HasStyle(unsigned short style, unsigned short mask) { return (style & mask & SDS_FLAGS) != 0; }

void JXSoftObj::RunAppCommand(unsigned short command, JXSoftRec* pContext, short* pResult) {
  JX_ASSERT(pContext != 0);
  const AppCommand* pCommand = nullptr;
  for (const AppCommand& c : kAppCommands)
    if (c.command == command)
      pCommand = &c;
  JX_ASSERT(pCommand != 0);
  JX_ASSERT(m_pWinApp != 0);
  if (!pCommand || !m_pWinApp || !pContext)
    return;
  int nRV = (m_pWinApp->*pCommand->method)(pContext);
  // A -1 from ImportVoiceItem leaves *pResult as the caller set it, whereas a -1 from
  // RecordVoiceItem is stored. Callers should therefore give the variable a value beforehand.
  if (!pResult || (nRV == -1 && !pCommand->storesMinusOne))
    return;
  // The cast below keeps only 16 bits: a result of 40000 would arrive as -25536.
  JX_ASSERT(nRV >= kInt16Min && nRV <= kInt16Max);
  *pResult = static_cast<short>(nRV);
}

CString JXSoftObj::GetNativeTypeName(JXSOFTTYPE type) const {
  // The type value is the index, so the names must stand in the order of the SDT_ values.
  static const char* const kNames[] = {"NONE", "INT16", "INT32", "TEXT", "BOOL", "MONTHANDDAY", "TIME", "RECORDSET"};
  if (type >= sizeof kNames / sizeof kNames[0]) {
    JX_ASSERT(0);
    return CString();
  }
  CString name(kNames[type]);
  while (name.GetLength() < kNativeTypeNameWidth)
    name += ' ';
  return name;
}

CString JXSoftObj::GetMemRepresentationName(JX_FLDS_MEM representation) const {
  switch (representation) {
  case SDM_CHAR:
    return "CHAR";
  case SDM_MEMSTRINGTABLEID:
    return "MEMSTRINGTABLEID";
  case SDM_INT32:
    return "INT32";
  case SDM_INT16:
    return "INT16";
  case SDM_BOOL:
    return "BOOL";
  case SDM_STRING:
    return "STRING";
  case SDM_OBARRAY:
    return "OBARRAY";
  }
  JX_ASSERT(0);
  return CString();
}
