#pragma once
// Object: the base of everything a Ref can point at (game objects, components, assets that
// live in the scene). Each object gets a generation-checked id on creation; the id of a freed
// object never matches a live one again, so a stale Ref reads as null instead of pointing at
// reused memory.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rs {

struct ObjectId {
  uint32_t index = 0;  // 0 is the null id
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

// Raised when code calls through a Ref whose object is gone. The frame loop catches it for the
// component callback that raised it and logs it; the rest of the frame goes on.
class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True once Destroy was called; the object is freed at the end of the frame.
  bool IsDestroyed() const { return destroyed_; }
  virtual std::string GetName() const { return {}; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }

 private:
  friend class ObjectRegistry;
  friend class Engine;
  ObjectId id_;
  bool destroyed_ = false;
};

// Maps ids to live objects. Objects register themselves in their constructor and leave in
// their destructor.
class ObjectRegistry {
 public:
  static Object* Find(ObjectId id);
  static size_t LiveCount();

 private:
  friend class Object;
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
};

// A handle to an object that reads as null once the object has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  // A Ref to `object` when it is a T, null otherwise (for links read from data).
  static Ref FromObject(Object* object) { return Ref(dynamic_cast<T*>(object)); }

  T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // Two refs are equal when they name the same object; two dead refs both equal null.
  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.Get();
    T* pb = b.Get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    T* object = Get();
    if (!object) throw NullReferenceError("called through a null or destroyed reference");
    return object;
  }
  ObjectId id_;
};

}  // namespace rs
