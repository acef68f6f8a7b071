#pragma once

#include <JXSoftTypes.h>

class JXSoftRecDataLink;

// The record factory's item classes: a new voice item (22801), fax item
// (22802) or used restriction/permission list (22807) without symbol, or an
// empty segment (22001), sentence (22002) or program function (22003); null
// for another type. The caller owns the record.
JXSoftRecDataLink* JXCreateItemRecord(RecordTypeId recordTypeId);
