/*
 * Each description and icon is a function-local static, built on the first call and returned by
 * reference afterwards. An icon's initializer calls its description's function, so the description
 * exists before the icon that receives its address.
 */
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

const PowerBlockInfo& SuperBlockReferenceInfo() {
  static const PowerBlockInfo info = {
      "SuperBlock", "SuperBlock", "PB_SUPERBLOCK", 0, vok::kBlockSuperBlockReference, {}};
  return info;
}

PowerBlockIcon& SuperBlockReferenceIcon() {
  static PowerBlockIcon icon(&SuperBlockReferenceInfo());
  return icon;
}
