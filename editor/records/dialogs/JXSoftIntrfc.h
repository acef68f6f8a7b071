#pragma once

#include <JXSoftObj.h>

// Base of soft dialogs and their controls: the two directions of a transfer.
class JXSoftIntrfc : public JXSoftObj {
public:
  enum TransferDirection : int {
    FieldToCtrl = 1, // record field into control
    CtrlToField = 2, // control into record field
  };
};
