#pragma once

// What the item editor and the application-file list share: a report list
// view whose rows are records.

#include <CString.h>
#include <JXSoftTypes.h>

#include <windows.h>

#include <commctrl.h>

class JXSoftDlg;
class JXSoftRec;

// Makes the list view show its selection always (and, unless several rows may
// be chosen, one row only) and report to the dialog; asserts a report view.
void JXPrepareRecordList(JXSoftDlg* pSoftDlg, unsigned short listId, bool singleSelection);
// Gives the list view the small icons of a bitmap resource.
void JXLoadSmallImages(HWND hList, unsigned short bitmapId);
// Shows a refusal of what the user entered.
void JXReportValidation(int msgId);
// Inserts a column with its header from the string table.
void JXInsertRecordColumn(HWND hList, int column, unsigned short headerId, int width, int format);
// Sorts the rows with the callback and the key: the direction in the high word, the field in the low word.
void JXSortRecordList(HWND hList, FieldId fieldId, int ascending, PFNLVCOMPARE compare);
// The ordering of two rows by the field of the key's low word, ascending when its high word is 1.
int JXCompareRecords(JXSoftRec* pRecord1, JXSoftRec* pRecord2, LPARAM key);
// Answers a list view's request for a cell's text from its row's field; text keeps the text.
void JXAnswerDispText(void* pRequest, FieldId (*columnField)(const void* pContext, int column), const void* pContext,
                      CString& text);
// The selected rows' records, in list order.
int JXNextSelected(HWND hList, int after);
JXSoftRec* JXRowRecord(HWND hList, int row);
