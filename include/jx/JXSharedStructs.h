/*
 * Fixes the byte layout of the records that cross the library boundary. The pointer-free records
 * are packed to one byte, with any filler written out as a field, so their offsets do not depend
 * on compiler settings. The two records with pointers come after the packing ends and follow the
 * natural alignment of the build. The assertions at the end check sizes and offsets at compile
 * time, so a field that is added, resized or moved stops the build instead of shifting data
 * between the two sides.
 */
#pragma once

// The records that the editor and the client-server library exchange. Both
// read and write them by these offsets, so the layouts are a format: records
// without pointers keep one layout on every build, records with pointers use
// native pointers and are fixed per pointer width below.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Broken-down local time, nine 32-bit fields in the order of the C runtime's tm.
struct JXTime {
  int32_t Seconds;
  int32_t Minutes;
  int32_t Hours;
  int32_t DayOfMonth;
  // A tm counts months from 0, so a value taken over from one unchanged is 0 for January and 11
  // for December.
  int32_t Month;
  int32_t YearsSince1900;
  int32_t DayOfWeek;
  int32_t DayOfYear;
  int32_t DaylightSaving;
};

// The full properties of one application, 1016 bytes. The padding fields bring the 32-bit fields
// after odd-sized texts back to multiples of four; under one-byte packing the compiler would add
// none itself. Taking one out moves everything behind it.
struct JXAppProperties {
  int32_t CustomerNumber;
  int32_t AppID;
  int32_t VersionNumber;
  int32_t MediaType;
  char Description[256];
  char Name[61];
  // Name ends at 272 + 61 = 333, and three bytes bring the next field to 336.
  char Padding1[3];
  int32_t SpokenNameRecorded;
  char SpokenName[31];
  char VerificationFaxNumber[21];
  int32_t VerificationFaxNumberModifiable;
  char VerificationContact[31];
  char Padding2[1];
  int32_t TelsetPasswordNeeded;
  // Eight encoded bytes fill the field with no room for a terminator, so copy it by size and not
  // as a text.
  unsigned char TelsetPassword[8];
  int32_t MonitorThruDial;
  char ExpansionDigits[17];
  char Padding3[3];
  int32_t EnforceDial;
  int32_t Exported;
  int32_t Complete;
  int32_t FaxConfirmationModifiable;
  char LockingPC[31];
  char LockingUser[40];
  // LockingUser ends at 511 + 40 = 551, and one byte brings the time to 552.
  char Padding4[1];
  JXTime LockingDateTime;
  int32_t VolumeID;
  int32_t PreviousVersionNumber;
  char RunFilePath[101];
  char RllFilePath[101];
  char MisaFilePath[101];
  char Padding5[1];
  int32_t Visible;
  int32_t ModificationNumber;
  char EdFilePath[104];
  // Starts at 1012, which is where the part carried by the recovery record ends.
  char Reserved[4];
};

// The part of JXAppProperties that the recovery record carries.
constexpr size_t JX_APP_PROPERTIES_CARRIED = 1012;

// Repeats fields of JXAppProperties in another arrangement: Name comes before Description here,
// and no filler stands between LockingUser and LockingDateTime. Copy field by field, since a block
// copied from one record to the other would land on the wrong offsets.
struct JXAppListEntry {
  int32_t CustomerNumber;
  int32_t AppID;
  char Name[61];
  char Description[256];
  char LockingPC[31];
  char LockingUser[40];
  JXTime LockingDateTime;
  int32_t VolumeID;
  int32_t ModificationNumber;
};

struct JXLanguageEntry {
  int32_t PromptLanguageID;
  int32_t LanguageID;
  int32_t CustomerNumber;
  char Name[36];
  int32_t ModificationNumber;
};

struct JXResPermEntry {
  int32_t ListID;
  char Name[28];
};

struct JXVolumeEntry {
  int32_t VolumeNumber;
  char VolumeText[8];
};

struct JXImportEntry {
  int32_t CustomerNumber;
  int32_t AppID;
  int32_t VersionNumber;
};

// The first three fields match JXImportEntry in order and type, but an entry here is 20 bytes long
// against 12, so an array of one cannot be walked as the other.
struct JXResPermUseEntry {
  int32_t CustomerNumber;
  int32_t AppID;
  int32_t VersionNumber;
  int32_t ListID;
  int32_t Count;
};

// Serves voice and fax items alike. The two numbers take 4 bytes, so Name starts at 4, Description
// at 35, and the record ends at 136 without filler.
struct JXItemRecord {
  int16_t ItemID;
  int16_t MediaType;
  char Name[31];
  char Description[101];
};

#pragma pack(pop)

// Records with pointers: natural alignment, native pointers.
struct JXAppListsRecord {
  int32_t CustomerNumber;
  int32_t AppID;
  // No element count travels with either list pointer.
  const JXImportEntry* Imports;
  const JXResPermUseEntry* ResPermUses;
};

// Two sets of properties, each with the saved and current lists beside them. The properties are
// byte arrays because they leave out the last 4 bytes of JXAppProperties. Copying
// sizeof(JXAppProperties), 1016 bytes, into the first array would overwrite the start of the
// second.
struct JXRecoveryRecord {
  unsigned char CurrentProperties[JX_APP_PROPERTIES_CARRIED];
  unsigned char PreviousProperties[JX_APP_PROPERTIES_CARRIED];
  int32_t Unused;
  const JXImportEntry* SavedImports;
  const JXImportEntry* Imports;
  const JXResPermUseEntry* SavedResPermUses;
  const JXResPermUseEntry* ResPermUses;
};

static_assert(sizeof(JXTime) == 36, "JXTime layout");
static_assert(sizeof(JXAppProperties) == 1016, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, Description) == 16, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, Name) == 272, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, SpokenNameRecorded) == 336, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, SpokenName) == 340, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, VerificationFaxNumber) == 371, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, VerificationFaxNumberModifiable) == 392, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, VerificationContact) == 396, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, TelsetPasswordNeeded) == 428, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, TelsetPassword) == 432, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, MonitorThruDial) == 440, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, ExpansionDigits) == 444, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, EnforceDial) == 464, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, Exported) == 468, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, Complete) == 472, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, FaxConfirmationModifiable) == 476, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, LockingPC) == 480, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, LockingUser) == 511, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, LockingDateTime) == 552, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, VolumeID) == 588, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, PreviousVersionNumber) == 592, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, RunFilePath) == 596, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, RllFilePath) == 697, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, MisaFilePath) == 798, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, Visible) == 900, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, ModificationNumber) == 904, "JXAppProperties layout");
static_assert(offsetof(JXAppProperties, EdFilePath) == 908, "JXAppProperties layout");
// Ties the carried size to the layout: a field put in before Reserved breaks this check until the
// constant is changed too.
static_assert(offsetof(JXAppProperties, Reserved) == JX_APP_PROPERTIES_CARRIED, "JXAppProperties layout");

static_assert(sizeof(JXAppListEntry) == 440, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, Name) == 8, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, Description) == 69, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, LockingPC) == 325, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, LockingUser) == 356, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, LockingDateTime) == 396, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, VolumeID) == 432, "JXAppListEntry layout");
static_assert(offsetof(JXAppListEntry, ModificationNumber) == 436, "JXAppListEntry layout");
static_assert(sizeof(JXLanguageEntry) == 52 && offsetof(JXLanguageEntry, Name) == 12, "JXLanguageEntry layout");
static_assert(sizeof(JXResPermEntry) == 32, "JXResPermEntry layout");
static_assert(sizeof(JXVolumeEntry) == 12, "JXVolumeEntry layout");
static_assert(sizeof(JXImportEntry) == 12, "JXImportEntry layout");
static_assert(sizeof(JXResPermUseEntry) == 20, "JXResPermUseEntry layout");
static_assert(sizeof(JXItemRecord) == 136 && offsetof(JXItemRecord, Description) == 35, "JXItemRecord layout");

#if defined(_WIN64)
static_assert(sizeof(JXAppListsRecord) == 24 && offsetof(JXAppListsRecord, Imports) == 8 &&
                  offsetof(JXAppListsRecord, ResPermUses) == 16,
              "JXAppListsRecord 64-bit layout");
// Unused ends at 2028, and the compiler adds 4 bytes so that the first 8-byte pointer starts at
// 2032.
static_assert(offsetof(JXRecoveryRecord, PreviousProperties) == 1012 && offsetof(JXRecoveryRecord, Unused) == 2024 &&
                  offsetof(JXRecoveryRecord, SavedImports) == 2032 && offsetof(JXRecoveryRecord, Imports) == 2040 &&
                  offsetof(JXRecoveryRecord, SavedResPermUses) == 2048 &&
                  offsetof(JXRecoveryRecord, ResPermUses) == 2056 && sizeof(JXRecoveryRecord) == 2064,
              "JXRecoveryRecord 64-bit layout");
#else
static_assert(sizeof(JXAppListsRecord) == 16 && offsetof(JXAppListsRecord, Imports) == 8 &&
                  offsetof(JXAppListsRecord, ResPermUses) == 12,
              "JXAppListsRecord 32-bit layout");
// Pointers of 4 bytes need no gap here: the first follows Unused directly at 2028, and the fourth
// ends the record at 2044. A record from a 32-bit build therefore cannot be read by a 64-bit one.
static_assert(offsetof(JXRecoveryRecord, Unused) == 2024 && offsetof(JXRecoveryRecord, SavedImports) == 2028 &&
                  offsetof(JXRecoveryRecord, ResPermUses) == 2040 && sizeof(JXRecoveryRecord) == 2044,
              "JXRecoveryRecord 32-bit layout");
#endif
