#pragma once
// Event<Args...>: a list of handlers raised together. Handlers are added and removed by
// identity (object + member function, or a free function), the way level objects subscribe
// on creation and unsubscribe on destruction; lambdas get a listener id (AddListener) to remove them by.
//
// Raising is safe while the list changes: a handler added during a raise is first called by
// the next raise, and a handler removed during a raise is not called after its removal.
//
//   Event<int> OnResourcesCollected;
//   OnResourcesCollected.Add(this, &Level::Gate_OnResourcesCollected);
//   OnResourcesCollected(3);
//   OnResourcesCollected.Remove(this, &Level::Gate_OnResourcesCollected);

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace rs {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class T, class Method>
  void Add(T* target, Method method) {
    AddEntry(target, MethodKey<T>(method), [target, method](Args... args) { (target->*method)(args...); });
  }
  template <class T, class Method>
  void Remove(T* target, Method method) {
    RemoveLast(target, MethodKey<T>(method));
  }
  void Add(void (*function)(Args...)) { AddEntry(nullptr, FunctionKey(function), function); }
  void Remove(void (*function)(Args...)) { RemoveLast(nullptr, FunctionKey(function)); }

  // A lambda or other callable; remove it with the returned id.
  ListenerId AddListener(Handler handler) { return AddEntry(nullptr, {}, std::move(handler)); }
  void RemoveListener(ListenerId id) {
    for (auto& entry : entries_)
      if (entry->alive && entry->id == id) entry->alive = false;
    Compact();
  }
  // Removes every handler bound to `target`.
  void RemoveAll(const void* target) {
    for (auto& entry : entries_)
      if (entry->alive && entry->target == target && target) entry->alive = false;
    Compact();
  }
  void Clear() {
    for (auto& entry : entries_) entry->alive = false;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& entry : entries_) n += entry->alive ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) {
    ++raising_;
    struct Guard {
      Event* self;
      ~Guard() {
        if (--self->raising_ == 0) self->Compact();
      }
    } guard{this};
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> entry = entries_[i];  // keeps the handler alive if it removes itself
      if (entry->alive) entry->call(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    const void* target;
    std::string key;
    Handler call;
    ListenerId id;
    bool alive = true;
  };

  template <class T, class Method>
  static std::string MethodKey(Method method) {
    std::string key(typeid(T).name());
    key.append(reinterpret_cast<const char*>(&method), sizeof(method));
    return key;
  }
  static std::string FunctionKey(void (*function)(Args...)) {
    std::string key("fn:");
    key.append(reinterpret_cast<const char*>(&function), sizeof(function));
    return key;
  }

  ListenerId AddEntry(const void* target, std::string key, Handler call) {
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->key = std::move(key);
    entry->call = std::move(call);
    entry->id = ++nextId_;
    entries_.push_back(std::move(entry));
    return nextId_;
  }
  void RemoveLast(const void* target, const std::string& key) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& entry = *entries_[i];
      if (entry.alive && entry.target == target && entry.key == key) {
        entry.alive = false;
        break;
      }
    }
    Compact();
  }
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
  int raising_ = 0;
};

}  // namespace rs
