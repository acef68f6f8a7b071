// The recent-programs list at the end of the File menu.

#include "UIMDIFrame.h"

#include "SessionServices.h"

#include <EditChild.h>
#include <frame_ids.h>

#include <cstdio>
#include <cstring>

namespace {

// Positions count from 1, so position 3 has the command CM_RECENT_PROGRAM_1 + 2. The commands must
// therefore be consecutive; CmRecentProgram turns them back into positions.
UINT RecentCommand(int position) { return static_cast<UINT>(CM_RECENT_PROGRAM_1 + position - 1); }

// The label of item k: its mnemonic and the entry's name part.
std::string RecentLabel(int position, const char* entry) {
  // Position 3 gives "&3 ", while 10 gives "1&0 ", with 0 as the mnemonic. An entry is shown up to
  // its first "|", or whole if it has none.
  char prefix[16];
  if (position < 10)
    std::snprintf(prefix, sizeof prefix, "&%d ", position);
  else
    std::snprintf(prefix, sizeof prefix, "%d&%d ", 1, 0);
  const char* bar = std::strchr(entry, '|');
  return std::string(prefix) + (bar ? std::string(entry, bar) : std::string(entry));
}

} // namespace

HMENU UIMDIFrame::GetFileMenu() {
  HMENU bar = HWindow ? ::GetMenu(HWindow) : nullptr;
  if (!bar)
    return nullptr;
  // A maximised page window puts its system menu in front of the File menu.
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  const bool systemMenuFirst = ::GetMenuItemInfoA(bar, 0, TRUE, &info) && (info.fType & MFT_BITMAP);
  return ::GetSubMenu(bar, systemMenuFirst ? 1 : 0);
}

void UIMDIFrame::SetRecentItemTexts() {
  HMENU file = GetFileMenu();
  if (!file)
    return;
  // Items are found by command, so each position up to count must have been appended before. The
  // commands stay with their positions and only the texts change.
  for (int k = 1; k <= m_recent.count; ++k)
    ::ModifyMenuA(file, RecentCommand(k), MF_BYCOMMAND | MF_STRING, RecentCommand(k),
                  RecentLabel(k, m_recent.entries[k - 1]).c_str());
}

void UIMDIFrame::AppendRecentItem(int position) {
  HMENU file = GetFileMenu();
  if (!file)
    return;
  if (position == 1)
    ::AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(file, MF_STRING, RecentCommand(position),
                RecentLabel(position, m_recent.entries[position - 1]).c_str());
}

// A null entry builds the menu from the entries already stored, up to the first empty one. A known
// entry moves to the top and a new one is put in front; with a limit of 0 nothing happens.
void UIMDIFrame::AddRecentProgram(const char* entry) {
  if (m_recent.limit == 0)
    return;
  if (!entry) {
    m_recent.count = 0;
    for (int k = 1; k <= m_recent.limit && k <= kMaxRecentPrograms; ++k) {
      if (m_recent.entries[k - 1][0] == '\0')
        break;
      AppendRecentItem(k);
      ++m_recent.count;
    }
    return;
  }
  for (int k = 1; k <= m_recent.count; ++k) {
    if (std::strcmp(m_recent.entries[k - 1], entry) != 0)
      continue;
    if (k > 1)
      MoveRecentProgramToTop(k);
    return;
  }
  // Decided before the count changes. With a limit of 4 and 4 entries the menu gets no new item;
  // the texts shift down and the oldest entry loses its place.
  const bool grows = m_recent.count < m_recent.limit;
  // Runs from the end so that each entry is copied before its slot is overwritten.
  for (int i = kMaxRecentPrograms - 1; i > 0; --i)
    std::memcpy(m_recent.entries[i], m_recent.entries[i - 1], kRecentEntrySize);
  lstrcpynA(m_recent.entries[0], entry, kRecentEntrySize);
  if (grows) {
    ++m_recent.count;
    AppendRecentItem(m_recent.count);
  }
  SetRecentItemTexts();
}

void UIMDIFrame::MoveRecentProgramToTop(int position) {
  if (position < 2 || position > kMaxRecentPrograms)
    return;
  // Kept aside because the shift overwrites its slot. Moving position 3 of A, B, C to the top
  // gives C, A, B.
  char moved[kRecentEntrySize];
  std::memcpy(moved, m_recent.entries[position - 1], kRecentEntrySize);
  for (int i = position - 1; i > 0; --i)
    std::memcpy(m_recent.entries[i], m_recent.entries[i - 1], kRecentEntrySize);
  std::memcpy(m_recent.entries[0], moved, kRecentEntrySize);
  SetRecentItemTexts();
}

int UIMDIFrame::RemoveRecentProgram(const char* entry) {
  if (!entry)
    return 0;
  int position = 0;
  for (int k = 1; k <= m_recent.count && position == 0; ++k)
    if (std::strcmp(m_recent.entries[k - 1], entry) == 0)
      position = k;
  if (position == 0)
    return 0;
  HMENU file = GetFileMenu();
  // Later entries move up one slot, then the last slot is emptied and its menu item deleted.
  // Removing B from A, B, C leaves A, C and deletes the third item, not the second.
  for (int i = position; i <= m_recent.count; ++i) {
    if (i == m_recent.count) {
      m_recent.entries[i - 1][0] = '\0';
      if (file)
        ::DeleteMenu(file, RecentCommand(i), MF_BYCOMMAND);
    } else {
      std::memcpy(m_recent.entries[i - 1], m_recent.entries[i], kRecentEntrySize);
    }
  }
  // Lowered before the texts are set, so that only the remaining items are rewritten.
  --m_recent.count;
  SetRecentItemTexts();
  return 1;
}

const char* UIMDIFrame::RecentProgramPath(int position) const {
  if (position < 1 || position > kMaxRecentPrograms || m_recent.entries[position - 1][0] == '\0')
    return nullptr;
  return m_recent.entries[position - 1];
}

void UIMDIFrame::CmRecentProgram(unsigned id) {
  const int position = static_cast<int>(id) - CM_RECENT_PROGRAM_1 + 1;
  const char* stored = RecentProgramPath(position);
  UISessionServices* session = GetSessionServices();
  if (!stored || !session)
    return;
  // Copied because stored points into m_recent, whose entries may move while the program is opened
  // and do move in the calls below.
  const std::string entry = stored;
  // A result other than 0 means the program was not opened, so its entry leaves the list.
  if (session->FileOpen(entry.c_str()) != 0) {
    RemoveRecentProgram(entry.c_str());
    return;
  }
  AddRecentProgram(entry.c_str());
  RestoreActiveZoom();
}
