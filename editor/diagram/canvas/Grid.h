#pragma once

#include "GridCellCopies.h"
#include "GridCells.h"

#include <classlib/Btree.h>
#include <classlib/FixedSizePool.h>
#include <classlib/Sortable.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DisplayList;
class DisplayObject;
class ObjectChild;

// One cell of a canvas's grid index: the display objects whose rectangles
// touch it, in ascending layer order. A page has thousands of cells, so they
// come from a pool and their slots from their grid's store.
class GridElement : public Sortable, public PooledObject<GridElement> {
public:
  // Without a store the slots come from the heap.
  GridElement(int column, int row, GridCells* store = nullptr) : m_column(column), m_row(row), m_store(store) {}
  ~GridElement() override;
  GridElement(const GridElement&) = delete;
  GridElement& operator=(const GridElement&) = delete;

  const char* ClassName() const override { return "VOKOBJECT"; }
  int isEqual(const Object& other) const override;
  // Row-major: a lower row first, then a lower column.
  int Precedes(const Object& other) const override;

  int Column() const { return m_column; }
  int Row() const { return m_row; }
  // Row-major, as Precedes.
  bool IsBefore(int column, int row) const { return m_row < row || (m_row == row && m_column < column); }

  // The layers a cell can mark; any other counts as the nearest of them.
  static constexpr int kLayerSlots = 8;

  // A new object goes in front of the objects of its own layer; false when
  // the cell cannot grow.
  bool Insert(DisplayObject* object);
  // False when the cell does not hold the object.
  bool Remove(const DisplayObject* object);
  std::size_t Count() const { return m_count; }
  DisplayObject* At(std::size_t index) const { return ObjectOf(m_slots[index]); }

  // The rectangle walks: the next object from the cursor that intersects
  // rect, the cursor moved past it; null when none is left.
  void ResetCursor() { m_cursor = 0; }
  DisplayObject* NextIntersecting(const RECT& rect);

private:
  friend class GridCellCopies;
  using Slot = GridCells::Slot;
  // The layer is kept beside the address, so that finding a new object's
  // place reads only the cell.
  static constexpr Slot kLayerBits = kLayerSlots - 1;
  static Slot SlotOf(DisplayObject* object, int layer);
  static int LayerOf(Slot slot) { return static_cast<int>(slot & kLayerBits); }
  static DisplayObject* ObjectOf(Slot slot) { return reinterpret_cast<DisplayObject*>(slot & ~kLayerBits); }
  bool Grow();

  int m_column;
  int m_row;
  GridCells* m_store;
  Slot* m_slots = nullptr;
  uint32_t m_count = 0;
  uint32_t m_room = 0;
  uint32_t m_cursor = 0;
  // Where the grid keeps its copy of this cell, when it has one.
  uint32_t m_copy = UINT32_MAX;
};

// The bucket index of a canvas: cells of the canvas plane, found in the
// B-tree, holding pointers to the display objects that touch them. The
// display objects belong to the canvas's layers; the tree owns the cells.
class Grid : public Btree {
public:
  static constexpr int kOrder = 3;

  Grid(ObjectChild* canvas, int cellWidth, int cellHeight);
  ~Grid() override;

  // A display object's rectangle must not change between these two.
  void AddObject(DisplayObject* object);
  void RemoveObject(DisplayObject* object);
  // The top-most object containing the point: the highest layer, and within
  // a layer the one added first.
  DisplayObject* ObjectAt(int x, int y) const;
  // One object intersecting rect per call, once per cell it is found in;
  // null at the end, after which the same rectangle starts again.
  DisplayObject* NextInRect(const RECT& rect);
  // Each object intersecting rect once, in ascending layer order; null at the end.
  // A caller that walks the same few cells many times over between changes,
  // as the router does, asks for them to be copied: the first walk of a cell
  // costs more, the others much less.
  DisplayObject* NextDistinctInRect(const RECT& rect, bool copyCells = false);
  long CellSpan(const RECT& rect) const;
  void RebuildFrom(const DisplayList& layers);
  // Deletes the cells (with DefDelete or Delete) and ends any walk.
  void flush(DeleteType dt = DefDelete) override;
  void detach(Object& object, DeleteType dt = NoDelete) override;
  // A cell added from outside is found as the grid's own are.
  void add(Object& object) override;
  // The tree's view of the cells takes the new ones in first.
  int getItemsInContainer() const override;
  std::unique_ptr<ContainerIterator> initIterator() const override;
  Object& findMember(const Object& probe) const override;
  Object& operator[](long rank) const;
  long rank(const Object& object) const;

  int CellWidth() const { return m_cellWidth; }
  int CellHeight() const { return m_cellHeight; }

private:
  struct CellRange {
    int firstColumn, lastColumn, firstRow, lastRow;
  };

  // A cell by its place: open addressing on the column and row.
  struct IndexSlot {
    int column;
    int row;
    GridElement* cell;
  };

  CellRange RangeOf(const RECT& rect) const;
  template <class F> void ForEachCellOf(const RECT& rect, F f) const;
  GridElement* FindCell(int column, int row) const;
  std::size_t IndexSlotOf(int column, int row) const;
  // False when the index cannot grow.
  bool IndexCell(GridElement* cell);
  void ReindexCells();
  // The new cells go into the tree, in order.
  void SortInCells() const;
  // The cells of the running plain walk, from the current column and row on.
  DisplayObject* NextFromCells(const RECT& rect);
  // Fills m_distinct for NextDistinctInRect.
  void CollectDistinct(const RECT& rect, bool copyCells);
  // Orders the walk's hits into m_distinct.
  void OrderOneCell();
  void OrderManyCells();
  // Any change of the cells makes their copies wrong.
  void DropCopies();

  ObjectChild* m_canvas;
  GridCells m_cells;
  std::vector<IndexSlot> m_index;
  std::size_t m_indexed = 0;
  // Cells made since the tree last took them in: a page's build makes
  // thousands, and the sorted tree moves every later cell for each one.
  mutable std::vector<GridElement*> m_unsorted;
  // The cell the last object went into; cells stay until a flush.
  GridElement* m_lastCell = nullptr;
  int m_cellWidth;
  int m_cellHeight;

  // The running plain walk.
  RECT m_walkRect{};
  bool m_walking = false;
  CellRange m_walkRange{};
  int m_walkColumn = 0;
  int m_walkRow = 0;
  GridElement* m_walkCell = nullptr;

  // The running distinct walk.
  RECT m_distinctRect{};
  bool m_distinctReady = false;
  std::vector<DisplayObject*> m_distinct;
  struct Hit {
    DisplayObject* object;
    int layer;
  };
  static int OrderLayerOf(const Hit& hit);
  // Kept between walks of a few cells so that they make no heap calls.
  std::vector<Hit> m_hits;
  struct Seen {
    const DisplayObject* object = nullptr;
    uint32_t walk = 0;
  };
  std::vector<Seen> m_seen;
  uint32_t m_walkStamp = 0;
  std::size_t m_distinctCursor = 0;

  // The cells that small distinct walks read.
  GridCellCopies m_copies;
};
