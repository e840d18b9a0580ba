// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace tolvane {

// A list of fixed capacity, filled from the front, addressed 1..count().
// Entries above the count keep whatever was written there last.
//
// The storage comes zeroed from calloc: the system hands out zero pages and
// touches them only when an entry is written, where clearing 2.5 MB of lists
// by hand at start-up would cost milliseconds of page faults.
template <typename T, int Capacity>
class FixedList {
  static_assert((std::is_trivially_copyable_v<T> && std::is_aggregate_v<T>) || std::is_arithmetic_v<T>,
                "entries must be plain values that an all-zero byte pattern makes 0");

 public:
  static constexpr int capacity = Capacity;

  FixedList() : items_(static_cast<T*>(std::calloc(Capacity, sizeof(T)))) {
    if (!items_) throw std::bad_alloc();
  }
  // A copy keeps every entry, those above the count too: it stands for the list exactly as it was.
  FixedList(const FixedList& other) : FixedList() { *this = other; }
  FixedList& operator=(const FixedList& other) {
    if (this != &other) {
      std::memcpy(items_.get(), other.items_.get(), sizeof(T) * Capacity);
      count_ = other.count_;
    }
    return *this;
  }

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

  T* begin() { return items_.get(); }
  T* end() { return items_.get() + count_; }
  const T* begin() const { return items_.get(); }
  const T* end() const { return items_.get() + count_; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Free> items_;
  int count_ = 0;
};

}  // namespace tolvane
