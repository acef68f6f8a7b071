/*
 * Checks an address that arrives as a number against the icons that exist now. The candidate is
 * only compared, never turned into a pointer, so a value that names no icon is not dereferenced;
 * the pointer answered comes from the list. The current icon table is searched first, then the
 * program's library groups and its three single groups.
 */
#include "PaletteIconLookup.h"

#include "DiagramServices.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "PaletteIconTable.h"
#include "PowerBlockIcon.h"
#include "Program.h"

namespace {

PowerBlockIcon* FindInGroup(const GroupIcon* group, uintptr_t candidate) {
  if (!group)
    return nullptr;
  return FirstOf<PowerBlockIcon>(
      group->Icons(), [candidate](PowerBlockIcon& icon) { return reinterpret_cast<uintptr_t>(&icon) == candidate; });
}

PowerBlockIcon* FindInGroups(const List& groups, uintptr_t candidate) {
  PowerBlockIcon* found = nullptr;
  FirstOf<GroupIcon>(groups, [&](GroupIcon& group) {
    // FirstOf answers the group, not the icon, so the icon is kept here as a side effect;
    // answering true ends the walk.
    found = FindInGroup(&group, candidate);
    return found != nullptr;
  });
  return found;
}

} // namespace

PowerBlockIcon* FindLivePowerBlockIcon(uintptr_t candidate, const Program* program) {
  if (candidate == 0)
    return nullptr;
  if (const PaletteIconTable* table = GetDiagramServices().GetCurrentIconTable())
    if (PowerBlockIcon* icon = FindInGroups(table->Groups(), candidate))
      return icon;
  // Without a program only the current icon table's icons can match.
  if (!program)
    return nullptr;
  if (PowerBlockIcon* icon = FindInGroups(program->LibraryGroups(), candidate))
    return icon;
  // A single group that is null is passed over by FindInGroup.
  for (const GroupIcon* group :
       {program->GetCustomGroup(), program->GetSuperBlockGroup(), program->GetVerificationGroup()})
    if (PowerBlockIcon* icon = FindInGroup(group, candidate))
      return icon;
  return nullptr;
}
