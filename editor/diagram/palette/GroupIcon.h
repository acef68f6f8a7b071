#pragma once

#include "ClassIds.h"
#include "Icon.h"

#include <classlib/List.h>
#include <vok/VokRecords.h>

#include <cstdint>

class PowerBlockIcon;

// A palette group: one group of the block catalogue with an icon per block
// description, in catalogue order. It owns its icons.
class GroupIcon : public Icon {
public:
  explicit GroupIcon(IconGroupInfo* groupInfo);
  ~GroupIcon() override;

  classType ClassId() const override { return kClassGroupIcon; }
  bool IsDraggable() const override { return false; }
  bool IsShown() const override;

  IconGroupInfo* GetGroupInfo() const { return m_groupInfo; }
  const List& Icons() const { return m_icons; }
  // Adds at the front of the list.
  void AddIcon(PowerBlockIcon& icon);
  // Empties the list without destroying the icons; they are handed to keep.
  template <class Keep> void ReleaseIcons(Keep keep);
  PowerBlockIcon* FindIconByType(int32_t type) const;
  PowerBlockIcon* FindIconByName(const char* name) const;

private:
  IconGroupInfo* m_groupInfo;
  List m_icons;
};

template <class Keep> void GroupIcon::ReleaseIcons(Keep keep) {
  while (!m_icons.isEmpty()) {
    Object& icon = m_icons.peekHead();
    m_icons.detach(icon);
    keep(&icon);
  }
}
