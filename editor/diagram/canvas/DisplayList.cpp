/*
 * Keeps a canvas's views in six arrays, one for each layer, in the order they were added. Append
 * gives a view a higher stamp than those before it in its layer, and IndexOf relies on that order
 * to bisect. A view must go on naming the same layer while it is held, because IndexOf asks it
 * again.
 */
#include "DisplayList.h"

#include <cstdint>
#include <limits>

namespace {
// The arrays take index bounds, so 50 slots run from 0 to 49.
constexpr int kUpperBound = DisplayList::kInitialSize - 1;
} // namespace

DisplayList::DisplayList()
    : m_layers{InsertArray(kUpperBound, 0, kGrowth), InsertArray(kUpperBound, 0, kGrowth),
               InsertArray(kUpperBound, 0, kGrowth), InsertArray(kUpperBound, 0, kGrowth),
               InsertArray(kUpperBound, 0, kGrowth), InsertArray(kUpperBound, 0, kGrowth)} {}

bool DisplayList::Append(DisplayObject& object) {
  const int layer = object.Layer();
  if (!IsLayer(layer))
    return false;
  InsertArray& array = m_layers[layer];
  const int before = array.getItemsInContainer();
  array.add(object);
  // An unchanged count is how a failed add shows; the view is then left unstamped.
  if (array.getItemsInContainer() == before)
    return false;
  StampArrival(layer, object);
  return true;
}

void DisplayList::StampArrival(int layer, DisplayObject& object) {
  // The new view is already in the array, so renumbering stamps it too: three views get 1, 2 and
  // 3, and the next arrival gets 4.
  if (m_lastStamp[layer] == std::numeric_limits<uint32_t>::max()) {
    InsertArray& array = m_layers[layer];
    m_lastStamp[layer] = 0;
    for (int i = 0; i < array.getItemsInContainer(); ++i)
      static_cast<DisplayObject&>(array[i]).m_layerStamp = ++m_lastStamp[layer];
    return;
  }
  object.m_layerStamp = ++m_lastStamp[layer];
}

int DisplayList::Count(int layer) const { return IsLayer(layer) ? m_layers[layer].getItemsInContainer() : 0; }

DisplayObject* DisplayList::At(int layer, int index) const {
  if (!IsLayer(layer))
    return nullptr;
  Object& object = m_layers[layer][index];
  return IsZero(object) ? nullptr : &static_cast<DisplayObject&>(object);
}

int DisplayList::IndexOf(const DisplayObject& object) const {
  const int layer = object.Layer();
  if (!IsLayer(layer))
    return -1;
  const InsertArray& array = m_layers[layer];
  int low = 0;
  int high = array.getItemsInContainer();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (static_cast<const DisplayObject&>(array[middle]).m_layerStamp < object.m_layerStamp)
      low = middle + 1;
    else
      high = middle;
  }
  // The search stops at the first stamp not below the wanted one. The address check then turns
  // away a view that is not in the layer, such as one detached earlier that still carries its old
  // stamp.
  return low < array.getItemsInContainer() && &array[low] == &object ? low : -1;
}

void DisplayList::Reserve(int layer, int more) {
  if (!IsLayer(layer) || more <= 0)
    return;
  const int held = m_layers[layer].getItemsInContainer();
  // Compares before adding, so that the sum cannot overflow an int.
  m_layers[layer].ReserveStorage(more > std::numeric_limits<int>::max() - held ? std::numeric_limits<int>::max()
                                                                               : held + more);
}

void DisplayList::Detach(int layer, int index) {
  if (IsLayer(layer))
    m_layers[layer].detach(index, Container::NoDelete);
}

void DisplayList::Flush() {
  for (InsertArray& layer : m_layers)
    layer.flush(Container::Delete);
}

int DisplayList::TotalCount() const {
  int total = 0;
  for (const InsertArray& layer : m_layers)
    total += layer.getItemsInContainer();
  return total;
}
