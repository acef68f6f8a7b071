#pragma once

// Copies of grid cells for many small walks over the same few cells, as the
// router makes them for every step it tries: the rectangles lie in four
// arrays side by side, so that a walk compares four objects at once instead
// of reading each object through its pointer. The grid drops the copies at
// every change.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class DisplayObject;
class GridElement;

class GridCellCopies {
public:
  // Calls found(object, layer) for every object of the cell whose rectangle
  // meets rect as DisplayObject::Intersects takes it, in the cell's order.
  template <class F> void ForEachMeeting(GridElement& cell, const RECT& rect, F found);
  void Clear();
  // Gives the room back as well.
  void Release();
  std::size_t Capacity() const { return m_left.capacity(); }

private:
  struct Copy {
    const GridElement* cell;
    uint32_t first;
    uint32_t count; // a multiple of four, the last ones never meet
  };
  const Copy& CopyOf(GridElement& cell);

  std::vector<int32_t> m_left, m_top, m_right, m_bottom;
  std::vector<DisplayObject*> m_objects;
  std::vector<int> m_layers;
  std::vector<Copy> m_copies;
};

template <class F> void GridCellCopies::ForEachMeeting(GridElement& cell, const RECT& rect, F found) {
  // Two rectangles meet when each begins before the other ends; an empty one
  // meets nothing, and empty objects are not copied.
  if (rect.left >= rect.right || rect.top >= rect.bottom)
    return;
  const Copy& copy = CopyOf(cell);
  const std::size_t end = copy.first + copy.count;
#if defined(__SSE2__)
  const __m128i left = _mm_set1_epi32(rect.left), top = _mm_set1_epi32(rect.top);
  const __m128i right = _mm_set1_epi32(rect.right), bottom = _mm_set1_epi32(rect.bottom);
  for (std::size_t i = copy.first; i < end; i += 4) {
    const auto load = [i](const std::vector<int32_t>& values) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values.data() + i));
    };
    const __m128i across = _mm_and_si128(_mm_cmplt_epi32(load(m_left), right), _mm_cmplt_epi32(left, load(m_right)));
    const __m128i down = _mm_and_si128(_mm_cmplt_epi32(load(m_top), bottom), _mm_cmplt_epi32(top, load(m_bottom)));
    for (int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(across, down))); bits != 0; bits &= bits - 1) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
      found(m_objects[at], m_layers[at]);
    }
  }
#else
  for (std::size_t i = copy.first; i < end; ++i)
    if (m_left[i] < rect.right && rect.left < m_right[i] && m_top[i] < rect.bottom && rect.top < m_bottom[i])
      found(m_objects[i], m_layers[i]);
#endif
}
