/*
 * Plain data without behaviour: a default-constructed instance has zero numbers, false flags and
 * empty texts, so it can be read before anything is filled in. The text sizes include the
 * terminating zero, so a name of size 61 holds at most 60 characters. There are no pointers
 * inside, so assigning one instance to another copies the texts along with the numbers.
 */
#pragma once

#include <cstdint>

// The application properties a program keeps for its application document
// and its program file: the file's Program record stores them from custID to
// EDFilePath. Texts are zero-terminated within their arrays.
struct ProgramProperties {
  static constexpr int kDescriptionSize = 256;
  static constexpr int kNameSize = 61;
  static constexpr int kSpokenNameSize = 31;
  static constexpr int kFaxNumberSize = 21;
  static constexpr int kContactIdSize = 31;
  static constexpr int kTelsetPasswordBytes = 8;
  static constexpr int kExpansionDigitsSize = 17;
  static constexpr int kLockingPcSize = 31;
  static constexpr int kLockingUserSize = 40;
  // Sizes the four path arrays at the end of the struct alike, each with room for 100 characters
  // and the zero.
  static constexpr int kFilePathSize = 101;

  int32_t custID = 0;
  int32_t appID = 0;
  int32_t mediaType = 0;
  char description[kDescriptionSize] = {};
  char name[kNameSize] = {};
  bool spokenAppNameRecorded = false;
  char spokenAppName[kSpokenNameSize] = {};
  char verfFaxNumber[kFaxNumberSize] = {};
  bool verificationFaxNumModifiable = false;
  char verificationContactID[kContactIdSize] = {};
  bool telsetMaintPsswdNeeded = false;
  // Encoded bytes may include a zero, so copy and compare the whole array by its size, not with
  // string functions.
  uint8_t telsetMaintPsswd[kTelsetPasswordBytes] = {}; // encoded
  bool monitorThruDial = false;
  char expansionDigits[kExpansionDigitsSize] = {};
  bool enforceDial = false;
  bool importable = false;
  bool compiledOK = false;
  bool confirmationPromptModifiableByTelset = false;
  char lockingPC[kLockingPcSize] = {};
  char lockingUserID[kLockingUserSize] = {};
  int32_t modificationNum = 0;
  bool Visible = false;
  int32_t VersionNum = 0;
  int32_t PreviousVersionNum = 0;
  int32_t VolumeID = 0;
  char RUNFilePath[kFilePathSize] = {};
  char RLLFilePath[kFilePathSize] = {};
  char MISAFilePath[kFilePathSize] = {};
  char EDFilePath[kFilePathSize] = {};
};
