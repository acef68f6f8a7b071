#pragma once

#include <classlib/classlib.h>

#include <string>
#include <vector>

// Objects that log their destruction, so that a container that deletes what
// it should keep, or keeps what it should delete, is caught.
struct DeathLog {
  std::vector<int> deaths;
  bool Died(int id) const {
    for (int d : deaths)
      if (d == id)
        return true;
    return false;
  }
};

class Item : public Object {
public:
  Item(int id, DeathLog* log = nullptr) : m_id(id), m_log(log) {}
  ~Item() override {
    if (m_log)
      m_log->deaths.push_back(m_id);
  }
  int Id() const { return m_id; }

private:
  int m_id;
  DeathLog* m_log;
};

// Ordered by key; equal when the keys are equal. The tag tells apart objects
// of one key.
class Keyed : public Sortable {
public:
  static constexpr classType kClassId = 77;
  Keyed(int key, int tag = 0, DeathLog* log = nullptr) : m_key(key), m_tag(tag), m_log(log) {}
  ~Keyed() override {
    if (m_log)
      m_log->deaths.push_back(m_tag);
  }
  classType ClassId() const override { return kClassId; }
  int isEqual(const Object& other) const override { return m_key == static_cast<const Keyed&>(other).m_key; }
  int Precedes(const Object& other) const override { return m_key < static_cast<const Keyed&>(other).m_key; }
  int Key() const { return m_key; }
  int Tag() const { return m_tag; }

private:
  int m_key;
  int m_tag;
  DeathLog* m_log;
};

// The ids of the elements, in the order a walk visits them.
template <class T> std::vector<int> Walk(const Container& container) {
  std::vector<int> ids;
  for (auto it = container.initIterator(); *it;) {
    const T& element = static_cast<const T&>((*it)++);
    if constexpr (std::is_same_v<T, Keyed>)
      ids.push_back(element.Tag());
    else
      ids.push_back(element.Id());
  }
  return ids;
}
