#pragma once

// The item dialogs that the voice/fax item editor and picker run on an item
// already stored: the edit and the content dialog.

class JXSoftRec;

// Runs the dialog on the item until it is accepted with a name the model does
// not know (or its own), or cancelled; true when accepted.
bool JXEditItemWithNameCheck(JXSoftRec& item, bool voice, unsigned short dialogId, int helpId);

// The content dialog after Add or New: what the person types there goes to the
// item of the same id in the active application's list, which is stored at
// once; true when something was stored.
bool JXEditNewItemContent(JXSoftRec& item, bool voice);
