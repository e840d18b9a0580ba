#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace tolvane {

// A list of fixed capacity, filled from the front, addressed 1..count().
// Entries above the count keep whatever was written there last.
template <typename T, int Capacity>
class FixedList {
 public:
  static constexpr int capacity = Capacity;

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == Capacity; }
  void clear() { count_ = 0; }

  // Refused (false) at capacity: no list is ever written past its end.
  bool append(const T& item) {
    if (count_ == Capacity) return false;
    items_[static_cast<std::size_t>(count_)] = item;
    ++count_;
    return true;
  }

  T& operator[](int position) {
    assert(position >= 1 && position <= Capacity);
    return items_[static_cast<std::size_t>(position - 1)];
  }
  const T& operator[](int position) const {
    assert(position >= 1 && position <= Capacity);
    return items_[static_cast<std::size_t>(position - 1)];
  }

  T* begin() { return items_.data(); }
  T* end() { return items_.data() + count_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

 private:
  std::array<T, Capacity> items_{};
  int count_ = 0;
};

}  // namespace tolvane
