/*
 * Supplies the defaults for stored objects: records that do nothing, and a program and page found
 * by asking up the owner chain until an override such as Program's answers.
 */
#include "ProgramObject.h"

#include "Program.h"

int ProgramObject::ReadBinary(Buffer&) { return 0; }
int ProgramObject::WriteBinary(Buffer&) { return 0; }
int ProgramObject::SaveRecord() { return 0; }
int ProgramObject::LoadRecord(vokLineStream*) { return 0; }

Program* ProgramObject::GetProgram() const { return m_owner ? m_owner->GetProgram() : nullptr; }
Page* ProgramObject::GetPage() const { return m_owner ? m_owner->GetPage() : nullptr; }

int32_t ProgramObject::GetID() {
  if (m_id != 0)
    return m_id;
  // Without a program the id stays 0, so a later request tries again.
  if (Program* program = GetProgram())
    m_id = program->NextObjectId();
  return m_id;
}

void ProgramObject::SetModified() {
  if (Program* program = GetProgram())
    program->SetModified();
}

bool ProgramObject::ProgramIsGoing() const {
  Program* program = GetProgram();
  return program != nullptr && program->IsBeingDestroyed();
}
