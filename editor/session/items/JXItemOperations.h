#pragma once

// What an application document needs to keep its items in step with the
// server: free IDs, the record that carries an item, and the message of a
// refused operation.

#include <CString.h>
#include <JXSoftTypes.h>
#include <jx/JXSharedStructs.h>

#include <cstdint>

class JXRecArray;

constexpr int16_t kMediaVoiceItem = 14;
constexpr int16_t kMediaFaxItem = 15;

// The smallest ID from 1 upward that no item of the array uses.
int16_t JXNextFreeItemID(JXRecArray& items, FieldId idField);
// The record of an item for the client-server library, its texts cut to what the record holds.
JXItemRecord JXMakeItemRecord(int16_t itemId, int16_t mediaType, const CString& name, const CString& description);
// The message of a refused server operation: the server's full disk,
// database or media space, else the operation's own message.
int JXItemServerMessage(int32_t result, int operationMsgId);
