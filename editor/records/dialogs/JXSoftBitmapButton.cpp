/*
 * Puts the icon named by the statement's operand 0 on a button and lets only clicks through as
 * notifications; the button holds no data, so a transfer asserts.
 */
#include "JXSoftDlg.h"
#include "JXSoftPlainCtrl.h"

#include <JXAssert.h>
#include <JXStatement.h>

int JXSoftBitmapButton::FilterMessage(unsigned short, int code, LPARAM) { return code == BN_CLICKED ? 1 : 0; }

void JXSoftBitmapButton::Create() {
  HWND hWnd = GetHWND();
  JX_ASSERT(m_pSoftDlg->WinCtrlHasStyle(GetHWND(), 0x00000040L));
  HICON hIcon = ::LoadIconA(JXSoftObj::GetInstance(), MAKEINTRESOURCEA(m_pStatement->GetOperand(0)));
  ::SendMessageA(hWnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon));
}

void JXSoftBitmapButton::Transfer(int) { JX_ASSERT(0); }
