#pragma once

class JXSoftCtrl;
class JXSoftDlg;
class JXStatement;

// The control class of a statement's kind, or the plain control of an item
// without statement (pStatement null); null for a kind without class.
JXSoftCtrl* JXCreateSoftCtrl(unsigned short itemId, JXSoftDlg* pSoftDlg, JXStatement* pStatement);
