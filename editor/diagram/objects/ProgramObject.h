#pragma once

#include "UIObject.h"

#include <cstdint>

class Buffer; // typed reads and writes of the older binary program file
class Page;
class Program;
struct vokLineStream;

// Base of everything stored in a program file. Each object knows its owner
// and has an id drawn from its program's counter on first request; an id of
// -1 marks an object whose destructor is running.
class ProgramObject : public UIObject {
public:
  static constexpr int32_t kDestroyingId = -1;

  explicit ProgramObject(ProgramObject* owner = nullptr) : m_owner(owner) {}

  bool IsProgramObject() const override { return true; }

  // The record of the older binary program file; the base reads and writes nothing.
  virtual int ReadBinary(Buffer& buffer);
  virtual int WriteBinary(Buffer& buffer);
  virtual Program* GetProgram() const;
  virtual Page* GetPage() const;
  // The named-field text record of the program file; the base answers 0.
  virtual int SaveRecord();
  virtual int LoadRecord(vokLineStream* log);

  ProgramObject* GetOwner() const { return m_owner; }
  void SetOwner(ProgramObject* owner) { m_owner = owner; }

  // Assigned from the program's last object id on the first request; 0 while
  // the object belongs to no program.
  int32_t GetID();
  // The file reader gives objects the ids their file recorded.
  void SetID(int32_t id) { m_id = id; }
  bool IsBeingDestroyed() const { return m_id == kDestroyingId; }

  void SetModified();

protected:
  void MarkDestroying() { m_id = kDestroyingId; }
  // True while the program that holds this object is being torn down as a
  // whole: the model's twins then go with the model program.
  bool ProgramIsGoing() const;

private:
  ProgramObject* m_owner;
  int32_t m_id = 0;
};
