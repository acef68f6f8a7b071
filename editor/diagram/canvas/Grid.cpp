#include "Grid.h"

#include "DisplayList.h"
#include "DisplayObject.h"

#include <JXAssert.h>

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kKeptHits = 4096;
// The first-finding table of a walk of a few cells (a power of two).
constexpr std::size_t kFirstSeenSlots = 64;
// Walks of more cells than this read the cells themselves.
constexpr int64_t kMostCopiedCells = 4;
constexpr std::size_t kKeptCopies = 16384;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

int GridElement::isEqual(const Object& other) const {
  const auto& cell = static_cast<const GridElement&>(other);
  return m_column == cell.m_column && m_row == cell.m_row;
}

int GridElement::Precedes(const Object& other) const {
  const auto& cell = static_cast<const GridElement&>(other);
  return m_row < cell.m_row || (m_row == cell.m_row && m_column < cell.m_column);
}

static_assert(alignof(DisplayObject) > 7, "a cell keeps a layer in the low bits of an address");

GridElement::Slot GridElement::SlotOf(DisplayObject* object, int layer) {
  // Layers the canvas has are 0 to 5; others order as the nearest that fits.
  const Slot bits = static_cast<Slot>(std::clamp(layer, 0, static_cast<int>(kLayerBits)));
  return reinterpret_cast<Slot>(object) | bits;
}

GridElement::~GridElement() {
  // A store takes its slots back all at once.
  if (!m_store)
    delete[] m_slots;
}

bool GridElement::Grow() {
  if (m_count == UINT32_MAX)
    return false;
  const uint32_t room = GridCells::RoomFor(m_count + 1);
  if (room <= m_count)
    return false;
  Slot* slots = m_store ? m_store->Take(room) : new (std::nothrow) Slot[room];
  if (!slots)
    return false;
  std::copy(m_slots, m_slots + m_count, slots);
  if (m_store)
    m_store->Give(m_slots, m_room);
  else
    delete[] m_slots;
  m_slots = slots;
  m_room = room;
  return true;
}

bool GridElement::Insert(DisplayObject* object) {
  JX_ASSERT(nullptr != object);
  if (!object)
    return true;
  if (m_count == m_room && !Grow())
    return false;
  const Slot slot = SlotOf(object, object->Layer());
  // The first position whose object's layer is not below the new one's.
  Slot* place =
      std::lower_bound(m_slots, m_slots + m_count, LayerOf(slot), [](Slot s, int layer) { return LayerOf(s) < layer; });
  std::copy_backward(place, m_slots + m_count, m_slots + m_count + 1);
  *place = slot;
  ++m_count;
  return true;
}

bool GridElement::Remove(const DisplayObject* object) {
  Slot* end = m_slots + m_count;
  Slot* found = std::find_if(m_slots, end, [object](Slot s) { return ObjectOf(s) == object; });
  if (found == end)
    return false;
  const auto index = static_cast<uint32_t>(found - m_slots);
  std::copy(found + 1, end, found);
  --m_count;
  if (m_cursor > index)
    --m_cursor;
  return true;
}

DisplayObject* GridElement::NextIntersecting(const RECT& rect) {
  while (m_cursor < m_count) {
    DisplayObject* object = ObjectOf(m_slots[m_cursor++]);
    if (object->Intersects(rect))
      return object;
  }
  return nullptr;
}

Grid::Grid(ObjectChild* canvas, int cellWidth, int cellHeight)
    : Btree(kOrder), m_canvas(canvas), m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

// The cells go before the store of their slots.
Grid::~Grid() { flush(); }

Grid::CellRange Grid::RangeOf(const RECT& rect) const {
  return {rect.left / m_cellWidth, rect.right / m_cellWidth, rect.top / m_cellHeight, rect.bottom / m_cellHeight};
}

namespace {

constexpr std::size_t kFirstIndexRoom = 256;
// Up to this many new cells go into the tree one by one; more are merged.
constexpr std::size_t kFewUnsorted = 32;

bool CellBefore(const GridElement* a, const GridElement* b) { return a->IsBefore(b->Column(), b->Row()); }

} // namespace

std::size_t Grid::IndexSlotOf(int column, int row) const {
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(row);
  const uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(mixed ^ (mixed >> 29)) & (m_index.size() - 1);
}

GridElement* Grid::FindCell(int column, int row) const {
  if (m_index.empty())
    return nullptr;
  for (std::size_t slot = IndexSlotOf(column, row);; slot = (slot + 1) & (m_index.size() - 1)) {
    const IndexSlot& entry = m_index[slot];
    if (!entry.cell)
      return nullptr;
    if (entry.column == column && entry.row == row)
      return entry.cell;
  }
}

bool Grid::IndexCell(GridElement* cell) {
  // At most half full, so that a probe ends soon.
  if (2 * (m_indexed + 1) > m_index.size()) {
    std::vector<IndexSlot> old;
    try {
      std::vector<IndexSlot> bigger(m_index.empty() ? kFirstIndexRoom : 2 * m_index.size(), IndexSlot{0, 0, nullptr});
      old.swap(m_index);
      m_index.swap(bigger);
    } catch (const std::bad_alloc&) {
      return false;
    }
    m_indexed = 0;
    for (const IndexSlot& entry : old)
      if (entry.cell)
        IndexCell(entry.cell);
  }
  std::size_t slot = IndexSlotOf(cell->Column(), cell->Row());
  while (m_index[slot].cell)
    slot = (slot + 1) & (m_index.size() - 1);
  m_index[slot] = IndexSlot{cell->Column(), cell->Row(), cell};
  ++m_indexed;
  return true;
}

void Grid::ReindexCells() {
  SortInCells();
  std::fill(m_index.begin(), m_index.end(), IndexSlot{0, 0, nullptr});
  m_indexed = 0;
  for (long i = 0; i < Btree::getItemsInContainer(); ++i)
    IndexCell(&static_cast<GridElement&>(Btree::operator[](i)));
}

void Grid::SortInCells() const {
  if (m_unsorted.empty())
    return;
  auto& tree = const_cast<Grid&>(*this);
  std::sort(m_unsorted.begin(), m_unsorted.end(), CellBefore);
  std::vector<GridElement*> all;
  if (m_unsorted.size() > kFewUnsorted) {
    try {
      all.reserve(static_cast<std::size_t>(Btree::getItemsInContainer()) + m_unsorted.size());
    } catch (const std::bad_alloc&) {
    }
  }
  if (all.capacity() == 0) {
    for (GridElement* cell : m_unsorted)
      tree.Btree::add(*cell);
    m_unsorted.clear();
    return;
  }
  // Added in order, each cell goes to the end of the tree.
  for (long i = 0; i < Btree::getItemsInContainer(); ++i)
    all.push_back(&static_cast<GridElement&>(Btree::operator[](i)));
  const auto held = static_cast<std::ptrdiff_t>(all.size());
  all.insert(all.end(), m_unsorted.begin(), m_unsorted.end());
  std::inplace_merge(all.begin(), all.begin() + held, all.end(), CellBefore);
  m_unsorted.clear();
  tree.Btree::flush(NoDelete);
  for (GridElement* cell : all)
    tree.Btree::add(*cell);
}

void Grid::add(Object& object) {
  auto* cell = dynamic_cast<GridElement*>(&object);
  if (!cell || FindCell(cell->Column(), cell->Row()) || !IndexCell(cell))
    return;
  DropCopies();
  SortInCells();
  Btree::add(*cell);
}

int Grid::getItemsInContainer() const {
  SortInCells();
  return Btree::getItemsInContainer();
}

std::unique_ptr<ContainerIterator> Grid::initIterator() const {
  SortInCells();
  return Btree::initIterator();
}

Object& Grid::findMember(const Object& probe) const {
  SortInCells();
  return Btree::findMember(probe);
}

Object& Grid::operator[](long rank) const {
  SortInCells();
  return Btree::operator[](rank);
}

long Grid::rank(const Object& object) const {
  SortInCells();
  return Btree::rank(object);
}

// Calls f(column, row) for every cell the rectangle touches, column by
// column; f answers false to stop.
template <class F> void Grid::ForEachCellOf(const RECT& rect, F f) const {
  const CellRange range = RangeOf(rect);
  for (int column = range.firstColumn; column <= range.lastColumn; ++column)
    for (int row = range.firstRow; row <= range.lastRow; ++row)
      if (!f(column, row))
        return;
}

void Grid::AddObject(DisplayObject* object) {
  JX_ASSERT(nullptr != object);
  if (!object)
    return;
  DropCopies();
  const CellRange range = RangeOf(object->GetRect());
  // A segment and the handle at its end mostly fall in the same cell.
  if (m_lastCell && range.firstColumn == range.lastColumn && range.firstRow == range.lastRow &&
      m_lastCell->Column() == range.firstColumn && m_lastCell->Row() == range.firstRow) {
    m_lastCell->Insert(object);
    return;
  }
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      GridElement* cell = FindCell(column, row);
      if (!cell) {
        cell = new (std::nothrow) GridElement(column, row, &m_cells);
        if (!cell)
          return;
        if (!IndexCell(cell)) {
          delete cell;
          return;
        }
        try {
          m_unsorted.push_back(cell);
        } catch (const std::bad_alloc&) {
          SortInCells();
          Btree::add(*cell);
        }
      }
      m_lastCell = cell;
      if (!cell->Insert(object))
        return;
    }
  }
}

void Grid::RemoveObject(DisplayObject* object) {
  if (!object)
    return;
  DropCopies();
  ForEachCellOf(object->GetRect(), [&](int column, int row) {
    if (GridElement* cell = FindCell(column, row))
      if (!cell->Remove(object))
        JX_ASSERT(0);
    return true;
  });
  // A running distinct walk must not hand out an object that is gone.
  auto found = std::find(m_distinct.begin(), m_distinct.end(), object);
  if (found != m_distinct.end()) {
    if (static_cast<std::size_t>(found - m_distinct.begin()) < m_distinctCursor)
      --m_distinctCursor;
    m_distinct.erase(found);
  }
}

DisplayObject* Grid::ObjectAt(int x, int y) const {
  const GridElement* cell = FindCell(x / m_cellWidth, y / m_cellHeight);
  if (!cell)
    return nullptr;
  for (std::size_t i = cell->Count(); i-- > 0;)
    if (cell->At(i)->ContainsPoint(x, y))
      return cell->At(i);
  return nullptr;
}

DisplayObject* Grid::NextInRect(const RECT& rect) {
  if (m_walking && SameRect(rect, m_walkRect)) {
    if (m_walkCell) {
      if (DisplayObject* object = m_walkCell->NextIntersecting(rect))
        return object;
      m_walkCell = nullptr;
      ++m_walkRow;
    }
  } else {
    m_walkRect = rect;
    m_walking = true;
    m_walkRange = RangeOf(rect);
    m_walkColumn = m_walkRange.firstColumn;
    m_walkRow = m_walkRange.firstRow;
    m_walkCell = nullptr;
  }
  return NextFromCells(rect);
}

DisplayObject* Grid::NextFromCells(const RECT& rect) {
  for (; m_walkColumn <= m_walkRange.lastColumn; ++m_walkColumn, m_walkRow = m_walkRange.firstRow) {
    for (; m_walkRow <= m_walkRange.lastRow; ++m_walkRow) {
      GridElement* cell = FindCell(m_walkColumn, m_walkRow);
      if (!cell)
        continue;
      cell->ResetCursor();
      if (DisplayObject* object = cell->NextIntersecting(rect)) {
        m_walkCell = cell;
        return object;
      }
    }
  }
  m_walking = false;
  m_walkRect = RECT{};
  m_walkCell = nullptr;
  return nullptr;
}

// Every hit of every cell is kept in the order it was found in; an object's
// first finding counts. The objects then go in ascending layers with, within
// a layer, the later first finding in front, as the cells list a new object
// before the others of its layer. Both passes are linear, since a router asks
// this for every step it tries.
void Grid::CollectDistinct(const RECT& rect, bool copyCells) {
  m_distinct.clear();
  m_hits.clear();
  const CellRange range = RangeOf(rect);
  const int64_t cells = (static_cast<int64_t>(range.lastColumn) - range.firstColumn + 1) *
                        (static_cast<int64_t>(range.lastRow) - range.firstRow + 1);
  const bool copied = copyCells && cells <= kMostCopiedCells;
  ForEachCellOf(rect, [&](int column, int row) {
    GridElement* cell = FindCell(column, row);
    if (!cell)
      return true;
    if (!copied) {
      cell->ResetCursor();
      while (DisplayObject* object = cell->NextIntersecting(rect))
        m_hits.push_back({object, object->Layer()});
      return true;
    }
    m_copies.ForEachMeeting(*cell, rect, [&](DisplayObject* object, int layer) {
      // An object's own test is asked only inside its rectangle.
      if (object->Intersects(rect))
        m_hits.push_back({object, layer});
    });
    return true;
  });
  if (cells == 1)
    OrderOneCell();
  else
    OrderManyCells();
  // A walk of a whole page leaves no room behind that the small ones never use.
  if (m_hits.capacity() > kKeptHits) {
    std::vector<Hit>().swap(m_hits);
    std::vector<Seen>().swap(m_seen);
  }
  if (m_copies.Capacity() > kKeptCopies)
    m_copies.Release();
}

// Layers outside those a cell can mark order as the nearest that fits.
int Grid::OrderLayerOf(const Hit& hit) { return std::clamp(hit.layer, 0, GridElement::kLayerSlots - 1); }

// A cell holds an object once, in ascending layers: the objects of each layer
// only turn round, as the first findings do in OrderManyCells.
void Grid::OrderOneCell() {
  const std::size_t count = m_hits.size();
  for (std::size_t i = 1; i < count; ++i)
    if (OrderLayerOf(m_hits[i]) < OrderLayerOf(m_hits[i - 1]))
      return OrderManyCells();
  m_distinct.resize(count);
  for (std::size_t run = 0; run < count;) {
    std::size_t end = run + 1;
    while (end < count && OrderLayerOf(m_hits[end]) == OrderLayerOf(m_hits[run]))
      ++end;
    for (std::size_t i = run; i < end; ++i)
      m_distinct[i] = m_hits[end - 1 - (i - run)].object;
    run = end;
  }
}

void Grid::OrderManyCells() {
  // The table of first findings: a slot of an earlier walk reads as empty.
  if (++m_walkStamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), Seen{});
    m_walkStamp = 1;
  }
  std::size_t slots = std::max(m_seen.size(), kFirstSeenSlots);
  while (slots < 2 * m_hits.size())
    slots *= 2;
  if (slots != m_seen.size())
    m_seen.assign(slots, Seen{});
  const std::size_t mask = m_seen.size() - 1;
  std::size_t kept = 0;
  for (const Hit& hit : m_hits) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hit.object));
    std::size_t i = static_cast<std::size_t>(((address >> 3) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_seen[i].walk == m_walkStamp && m_seen[i].object != hit.object)
      i = (i + 1) & mask;
    if (m_seen[i].walk == m_walkStamp)
      continue;
    m_seen[i] = Seen{hit.object, m_walkStamp};
    m_hits[kept++] = hit;
  }
  m_hits.resize(kept);
  constexpr int kLayers = GridElement::kLayerSlots;
  std::size_t next[kLayers + 1] = {};
  for (Hit& hit : m_hits) {
    hit.layer = OrderLayerOf(hit);
    ++next[hit.layer + 1];
  }
  for (int layer = 1; layer <= kLayers; ++layer)
    next[layer] += next[layer - 1];
  m_distinct.resize(kept);
  for (auto hit = m_hits.rbegin(); hit != m_hits.rend(); ++hit)
    m_distinct[next[hit->layer]++] = hit->object;
}

void Grid::DropCopies() {
  if (m_copies.Capacity() > kKeptCopies)
    m_copies.Release();
  else
    m_copies.Clear();
}

DisplayObject* Grid::NextDistinctInRect(const RECT& rect, bool copyCells) {
  if (!m_distinctReady || !SameRect(rect, m_distinctRect)) {
    m_distinctCursor = 0;
    m_distinctRect = rect;
    m_distinctReady = true;
    CollectDistinct(rect, copyCells);
  }
  if (m_distinctCursor < m_distinct.size())
    return m_distinct[m_distinctCursor++];
  m_distinctReady = false;
  m_distinctRect = RECT{};
  return nullptr;
}

long Grid::CellSpan(const RECT& rect) const {
  return static_cast<long>(rect.right / m_cellWidth - rect.left / m_cellWidth) *
         static_cast<long>(rect.bottom / m_cellHeight - rect.top / m_cellHeight);
}

void Grid::detach(Object& object, DeleteType dt) {
  DropCopies();
  if (&object == m_lastCell)
    m_lastCell = nullptr;
  if (&object == m_walkCell)
    m_walkCell = nullptr;
  SortInCells();
  const long before = Btree::getItemsInContainer();
  Btree::detach(object, dt);
  if (Btree::getItemsInContainer() != before)
    ReindexCells();
}

void Grid::flush(DeleteType dt) {
  DropCopies();
  m_walking = false;
  m_walkRect = RECT{};
  m_walkCell = nullptr;
  m_lastCell = nullptr;
  m_distinctReady = false;
  m_distinctRect = RECT{};
  m_distinct.clear();
  m_distinctCursor = 0;
  const bool cellsGo = ShouldDelete(dt);
  if (cellsGo) {
    for (GridElement* cell : m_unsorted)
      delete cell;
    m_unsorted.clear();
  }
  SortInCells();
  std::fill(m_index.begin(), m_index.end(), IndexSlot{0, 0, nullptr});
  m_indexed = 0;
  Btree::flush(dt);
  if (cellsGo)
    m_cells.Clear();
}

void Grid::RebuildFrom(const DisplayList& layers) {
  flush(Delete);
  for (int layer = 0; layer < DisplayObject::kLayerCount; ++layer)
    for (int i = 0; i < layers.Count(layer); ++i)
      AddObject(layers.At(layer, i));
}
