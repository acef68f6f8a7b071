#pragma once

// The data-link records of an application's voice sentences and program
// functions: a function (22003) holds its sentences, a sentence (22002) its
// segments (22001). A sentence is mirrored by a model symbol of its name; the
// model keeps no segments or functions, so those join and leave their lists
// without it.

#include <JXSoftRecDataLink.h>

class JXSegment : public JXSoftRecDataLink {
public:
  JXSegment();

  int AddSymbol() override;
  int DeleteSymbol() override;
};

class JXSentence : public JXSoftRecDataLink {
public:
  JXSentence();
  ~JXSentence() override;

  // The model's voice sentence of the record's name: made when the name is
  // free, taken when the model has it already as a sentence.
  int AddSymbol() override;
  // Removes the model's voice sentence of the record's name, when it has one.
  int DeleteSymbol() override;
};

class JXUserFunc : public JXSoftRecDataLink {
public:
  JXUserFunc();
  ~JXUserFunc() override;

  int AddSymbol() override;
  int DeleteSymbol() override;
};
