#include "ReferenceInfo.h"

#include "PowerBlockIcon.h"

const PowerBlockInfo& DefaultReferenceInfo() {
  static const PowerBlockInfo info = {"Obsoleted", "Obseleted", "OBSOLETED", 0, vok::kBlockObsolete, {}};
  return info;
}

PowerBlockIcon& ObsoleteReferenceIcon() {
  static PowerBlockIcon icon(&DefaultReferenceInfo());
  return icon;
}
