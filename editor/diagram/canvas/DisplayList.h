#pragma once

#include "DisplayObject.h"

#include <classlib/Array.h>

// The six display layers of a canvas, drawn from layer 0 up. Each layer owns
// its display objects: flushing it deletes them.
class DisplayList {
public:
  static constexpr int kLayerCount = DisplayObject::kLayerCount;
  static constexpr int kInitialSize = 50;
  static constexpr int kGrowth = 50;

  DisplayList();
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;

  // Appends to the layer the object names; false when the layer cannot grow.
  bool Append(DisplayObject& object);
  int Count(int layer) const;
  DisplayObject* At(int layer, int index) const;
  // The index of the object in its layer, or -1. A layer keeps its objects
  // in order of arrival, so this is a bisection on their arrival stamps.
  int IndexOf(const DisplayObject& object) const;
  // Makes room for that many more objects in the layer, for a build that
  // knows about how many will come.
  void Reserve(int layer, int more);
  // Takes the object out without deleting it.
  void Detach(int layer, int index);
  // Deletes every display object of every layer.
  void Flush();
  int TotalCount() const;

private:
  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  // Stamps the next object of the layer, renumbering the layer when the
  // stamps have run out.
  void StampArrival(int layer, DisplayObject& object);
  InsertArray m_layers[kLayerCount];
  uint32_t m_lastStamp[kLayerCount] = {};
};
