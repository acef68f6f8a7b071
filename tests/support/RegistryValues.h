#pragma once

// Text values of a key under HKEY_LOCAL_MACHINE, as the installation keeps
// the product's settings.

// Sets the value, or removes it when the value is null; false when the key
// cannot be opened or the value not written.
bool SetMachineText(const char* key, const char* name, const char* value);
