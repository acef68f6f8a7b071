/*
 * Fills and empties the shared arrays of cell copies. A cell is copied at its first walk, and
 * later walks find that copy through the index kept in the cell's own m_copy. Clear and Release
 * leave m_copy in the cells as it is, so CopyOf checks the index before it trusts it.
 */
#include "GridCellCopies.h"

#include "DisplayObject.h"
#include "Grid.h"

#include <climits>

const GridCellCopies::Copy& GridCellCopies::CopyOf(GridElement& cell) {
  // An index from before a Clear may be out of range or belong to another cell by now, so the
  // entry must also point back at this cell.
  if (cell.m_copy < m_copies.size() && m_copies[cell.m_copy].cell == &cell)
    return m_copies[cell.m_copy];
  const auto first = static_cast<uint32_t>(m_left.size());
  auto add = [this](const RECT& r, DisplayObject* object, int layer) {
    m_left.push_back(r.left);
    m_top.push_back(r.top);
    m_right.push_back(r.right);
    m_bottom.push_back(r.bottom);
    m_objects.push_back(object);
    m_layers.push_back(layer);
  };
  for (std::size_t i = 0; i < cell.Count(); ++i) {
    DisplayObject* object = cell.At(i);
    const RECT& r = object->GetRect();
    if (r.left < r.right && r.top < r.bottom)
      add(r, object, object->Layer());
  }
  // A cell with 5 such objects gets 3 more entries, so loads of four stay within the arrays. A
  // left edge of INT_MAX lies before no right edge, so their null object never reaches found.
  while ((m_left.size() - first) % 4 != 0)
    add(RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, nullptr, 0);
  m_copies.push_back({&cell, first, static_cast<uint32_t>(m_left.size() - first)});
  cell.m_copy = static_cast<uint32_t>(m_copies.size() - 1);
  return m_copies.back();
}

void GridCellCopies::Clear() {
  for (std::vector<int32_t>* values : {&m_left, &m_top, &m_right, &m_bottom})
    values->clear();
  m_objects.clear();
  m_layers.clear();
  m_copies.clear();
}

void GridCellCopies::Release() {
  for (std::vector<int32_t>* values : {&m_left, &m_top, &m_right, &m_bottom})
    std::vector<int32_t>().swap(*values);
  std::vector<DisplayObject*>().swap(m_objects);
  std::vector<int>().swap(m_layers);
  std::vector<Copy>().swap(m_copies);
}
