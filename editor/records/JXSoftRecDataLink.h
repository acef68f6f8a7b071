#pragma once

#include "JXSoftRecMem.h"

// A memory record that stands for an item kept on the server and mirrored in
// the model library. A record array tells it when it joins or leaves the
// stored list.
class JXSoftRecDataLink : public JXSoftRecMem {
public:
  explicit JXSoftRecDataLink(RecordTypeId recordTypeId) : JXSoftRecMem(recordTypeId) {}

  // Makes the item known to the model library; 1 when the record is to be kept.
  virtual int AddSymbol() = 0;
  // Removes the item's model symbol; 1 when the record is to be removed and deleted.
  virtual int DeleteSymbol() = 0;
};
