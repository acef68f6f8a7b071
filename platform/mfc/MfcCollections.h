/*
 * Two thin class templates give map and list calls in the framework's style, with iteration
 * through begin and end. Each owns its container, and stores and hands out items by copy, so a
 * pointer kept as an item is not deleted on removal.
 */
#pragma once

// The framework's map and list, over the standard containers.

#include <list>
#include <map>

// Keys need an ordering, as std::map compares them with less-than.
template <class Key, class Value> class CMap {
public:
  // An existing key has its value replaced. Value must be default-constructible, because indexing
  // creates an empty one before the assignment.
  void SetAt(const Key& key, const Value& value) { m_items[key] = value; }
  bool Lookup(const Key& key, Value& value) const {
    auto found = m_items.find(key);
    if (found == m_items.end())
      return false;
    // The output is written only when the key is found; on a miss it keeps what the caller put
    // there.
    value = found->second;
    return true;
  }
  // The result tells whether the key was present.
  bool RemoveKey(const Key& key) { return m_items.erase(key) > 0; }
  void RemoveAll() { m_items.clear(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // Items in ascending order of their keys.
  typename std::map<Key, Value>::const_iterator begin() const { return m_items.begin(); }
  typename std::map<Key, Value>::const_iterator end() const { return m_items.end(); }

private:
  std::map<Key, Value> m_items;
};

template <class Item> class CList {
public:
  void AddTail(const Item& item) { m_items.push_back(item); }
  void AddHead(const Item& item) { m_items.push_front(item); }
  void RemoveAll() { m_items.clear(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  typename std::list<Item>::iterator begin() { return m_items.begin(); }
  typename std::list<Item>::iterator end() { return m_items.end(); }
  typename std::list<Item>::const_iterator begin() const { return m_items.begin(); }
  typename std::list<Item>::const_iterator end() const { return m_items.end(); }

private:
  std::list<Item> m_items;
};
