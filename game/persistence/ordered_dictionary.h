#pragma once
// OrderedDictionary<K, V>: a small dictionary that remembers the order of its entries, the
// way saved records list them. New keys go to the end; a removed entry leaves a hole that the
// next new key fills (most recent hole first), so the listed order after removals is the
// same one the stored texts have always had. Lookups scan the entries: these dictionaries
// hold a level's gates, buildings or bosses, a few dozen at most.
//
//   OrderedDictionary<int, bool> bossLives;
//   bossLives[0] = false;
//   for (auto& [index, alive] : bossLives) { ... }

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace roadsquad {

template <class K, class V>
class OrderedDictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

  OrderedDictionary() = default;
  OrderedDictionary(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }
  OrderedDictionary(const OrderedDictionary& other) { CopyFrom(other); }
  OrderedDictionary& operator=(const OrderedDictionary& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  OrderedDictionary(OrderedDictionary&&) noexcept = default;
  OrderedDictionary& operator=(OrderedDictionary&&) noexcept = default;

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }
  V* Find(const K& key) {
    const int index = IndexOf(key);
    return index < 0 ? nullptr : &slots_[index]->second;
  }
  const V* Find(const K& key) const {
    const int index = IndexOf(key);
    return index < 0 ? nullptr : &slots_[index]->second;
  }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  // The value of `key`, added with V{} when missing.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return Insert(key, V{});
  }
  // Replaces the value of `key` in place, or adds it.
  void Set(const K& key, V value) {
    if (V* found = Find(key))
      *found = std::move(value);
    else
      Insert(key, std::move(value));
  }
  // Adds `key`; false (and nothing changes) when it is already there.
  bool Add(const K& key, V value) {
    if (ContainsKey(key)) return false;
    Insert(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    const int index = IndexOf(key);
    if (index < 0) return false;
    slots_[index].reset();
    freeSlots_.push_back(static_cast<size_t>(index));
    --count_;
    return true;
  }
  void Clear() {
    slots_.clear();
    freeSlots_.clear();
    count_ = 0;
  }
  void clear() { Clear(); }  // for code written against the standard containers

  template <class Slot, class Entry>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<const K, V>;
    using difference_type = std::ptrdiff_t;
    using pointer = Entry*;
    using reference = Entry&;

    Iterator() = default;
    Iterator(Slot* slot, Slot* end) : slot_(slot), end_(end) { SkipHoles(); }
    reference operator*() const { return **slot_; }
    pointer operator->() const { return &**slot_; }
    Iterator& operator++() {
      ++slot_;
      SkipHoles();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return slot_ == other.slot_; }

   private:
    void SkipHoles() {
      while (slot_ != end_ && !slot_->has_value()) ++slot_;
    }
    Slot* slot_ = nullptr;
    Slot* end_ = nullptr;
  };
  using iterator = Iterator<std::optional<value_type>, value_type>;
  using const_iterator = Iterator<const std::optional<value_type>, const value_type>;

  iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
  iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  const_iterator end() const {
    return {slots_.data() + slots_.size(), slots_.data() + slots_.size()};
  }

  // Same entries in the same order.
  bool operator==(const OrderedDictionary& other) const {
    if (count_ != other.count_) return false;
    auto a = begin();
    auto b = other.begin();
    for (; a != end(); ++a, ++b)
      if (!(a->first == b->first) || !(a->second == b->second)) return false;
    return true;
  }

 private:
  int IndexOf(const K& key) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i] && slots_[i]->first == key) return static_cast<int>(i);
    return -1;
  }
  V& Insert(const K& key, V value) {
    size_t index;
    if (!freeSlots_.empty()) {
      index = freeSlots_.back();
      freeSlots_.pop_back();
      slots_[index].emplace(key, std::move(value));
    } else {
      index = slots_.size();
      slots_.emplace_back(std::in_place, key, std::move(value));
    }
    ++count_;
    return slots_[index]->second;
  }
  void CopyFrom(const OrderedDictionary& other) {
    slots_.clear();
    for (const auto& slot : other.slots_) {
      if (slot)
        slots_.emplace_back(std::in_place, slot->first, slot->second);
      else
        slots_.emplace_back();
    }
    freeSlots_ = other.freeSlots_;
    count_ = other.count_;
  }

  // std::optional<pair<const K, V>> is not assignable, so slots are rebuilt, never assigned.
  std::vector<std::optional<value_type>> slots_;
  std::vector<size_t> freeSlots_;
  size_t count_ = 0;
};

}  // namespace roadsquad
