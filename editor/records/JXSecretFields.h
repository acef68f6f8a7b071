#pragma once

#include "JXSoftTypes.h"

// Fields whose values are secrets: messages name them, and no trace or dump
// writes their values.
bool JXIsSecretField(FieldId fieldId);
