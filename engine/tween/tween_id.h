#pragma once
// TweenId: the name a tween is killed, completed, paused or looked up by. Components use
// themselves (`Tweens::Kill(this)`), some steps use a text ("shake", "Path") and helpers use a
// private key (an integer or the address of a member). An id that is an engine Object (a
// component or game object) also ties the tween's life to it: when that object is destroyed its
// tweens are killed without callbacks. Integer keys, pointer keys, texts and objects never match
// one another, even with the same bits.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"

namespace rs {

class TweenId {
 public:
  enum class Kind : uint8_t { None, Object, Text, Integer, Pointer };

  TweenId() = default;
  TweenId(std::nullptr_t) {}
  // An engine object (by its generation-checked id) or any other address as a plain key.
  template <class T>
  TweenId(const T* pointer) {
    if (!pointer) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      const ObjectId id = static_cast<const Object*>(pointer)->id();
      kind_ = Kind::Object;
      bits_ = (static_cast<uint64_t>(id.generation) << 32) | id.index;
    } else {
      kind_ = Kind::Pointer;
      bits_ = reinterpret_cast<uintptr_t>(pointer);
    }
  }
  template <class T>
  TweenId(const Ref<T>& ref) : kind_(ref.id() ? Kind::Object : Kind::None) {
    bits_ = (static_cast<uint64_t>(ref.id().generation) << 32) | ref.id().index;
  }
  TweenId(const char* text) : TweenId(std::string_view(text ? text : "")) {}
  TweenId(std::string_view text)
      : kind_(Kind::Text), text_(text), bits_(std::hash<std::string_view>{}(text)) {}
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}
  template <std::integral I>
  requires(!std::is_same_v<I, bool>) TweenId(I key)
      : kind_(Kind::Integer), bits_(static_cast<uint64_t>(key)) {}

  Kind kind() const { return kind_; }
  bool IsNone() const { return kind_ == Kind::None; }
  // The engine object this id names (null id when it names none).
  ObjectId object() const {
    if (kind_ != Kind::Object) return {};
    return {static_cast<uint32_t>(bits_ & 0xFFFFFFFFu), static_cast<uint32_t>(bits_ >> 32)};
  }
  const std::string& text() const { return text_; }
  // A well-mixed hash for lookup tables.
  uint64_t Hash() const;

  bool operator==(const TweenId& other) const {
    return kind_ == other.kind_ && bits_ == other.bits_ &&
           (kind_ != Kind::Text || text_ == other.text_);
  }

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  uint64_t bits_ = 0;
};

}  // namespace rs
