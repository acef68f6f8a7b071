#pragma once

#include <JXObject.h>

class JXResNav;
class JXSection;
class JXSectionArray;
class JXStatement;

// The sections of one definition stream in memory. Built completely by Load
// and never changed afterwards; shared by reference count.
class JXSoftObjDef : public JXObject {
public:
  explicit JXSoftObjDef(unsigned short id);
  ~JXSoftObjDef() override;

  unsigned short GetID() const { return m_wId; }
  int AddRef();
  // The holder deletes the definition when this answers 0.
  int Release();

  // The completeness check after loading.
  void Validate() override;
  // The sections of a kind, null when there is none.
  virtual JXSectionArray* GetSections(unsigned short token) const;
  // Answers whether the definition takes the section (and owns it).
  virtual bool AddSection(JXSection* pSection, unsigned short token);
  // Reads the definition's resource; raises JXException when it cannot be had.
  virtual void Load();
  virtual void CreateSection(unsigned short token, JXResNav& resNav);
  // The order check of the kind of definition.
  virtual void BeginSection(unsigned short token);

  // Among the sections of a kind, the first with a header statement equal to the probe.
  JXSection* FindSectionByHeader(unsigned short token, const JXStatement& probe) const;

protected:
  // The first section of a kind; asserts when there is none.
  JXSection* FirstSection(unsigned short token) const;
  int CountSections(unsigned short token) const;
  // Appends to an owned section array, made on first use.
  static void AppendSection(JXSectionArray*& pArray, JXSection* pSection);
  static void DeleteSections(JXSectionArray*& pArray);

private:
  int m_nRefCount = 0;
  unsigned short m_wId;
};
