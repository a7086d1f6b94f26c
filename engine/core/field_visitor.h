#pragma once
// FieldVisitor: one walk over a component's designer-set fields. Loading from JSON, cloning,
// link remapping and dumps are visitors, so each component lists its fields once:
//
//   void Gate::VisitFields(FieldVisitor& v) {
//     Component::VisitFields(v);
//     v.Field("price", price);            // std::vector<CurrencyValue>, a record with VisitFields
//     v.Field("openDuration", openDuration);
//     v.Field("leftSash", leftSash);      // Ref<Transform>
//   }
//
// A visitor may read the field (writers, dumps) or assign it (loaders, cloners).

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace rs {

template <class T>
class AssetRef;  // engine/data/asset_ref.h

// Optional names of an enum's values so data can say "Money" instead of 1.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;  // null-terminated, indexed by value
  static constexpr int count = 0;
};
#define RS_ENUM_NAMES(Enum, ...)                                              \
  template <>                                                                 \
  struct rs::EnumNames<Enum> {                                                \
    static constexpr const char* const values[] = {__VA_ARGS__};              \
    static constexpr const char* const* names = values;                       \
    static constexpr int count = sizeof(values) / sizeof(values[0]);          \
  };

template <class T>
concept VisitableRecord = requires(T& t, class FieldVisitor& v) { t.VisitFields(v); } && !std::is_base_of_v<Object, T>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // True for visitors that assign fields (loaders, cloners), false for those that only read.
  virtual bool Assigns() const = 0;

  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, Vector2& value) = 0;
  virtual void Field(const char* name, Vector3& value) = 0;
  virtual void Field(const char* name, Vector4& value) = 0;
  virtual void Field(const char* name, Quaternion& value) = 0;
  virtual void Field(const char* name, Color& value) = 0;
  virtual void Field(const char* name, AnimationCurve& value) = 0;

  // An enum by integer value; names (may be null) let data use the value's name.
  virtual void FieldEnum(const char* name, int& value, const char* const* names, int nameCount) = 0;
  // A link to an object of the scene or template; `accepts` says whether an object fits the
  // link's type.
  using RefTypeCheck = bool (*)(Object*);
  virtual void FieldRef(const char* name, ObjectId& id, RefTypeCheck accepts) = 0;
  // The same link, also saying whether it wants a component (Ref<Gun>) or the object itself
  // (Ref<GameObject>): data may name an object and let the loader pick its component.
  // Visitors that don't care keep the default.
  virtual void FieldLink(const char* name, ObjectId& id, RefTypeCheck accepts,
                         bool wantsComponent) {
    FieldRef(name, id, accepts);
  }
  // A link to an asset (template, mesh, material, sprite, clip, controller) by resource path.
  // `kind` names the asset type; the loaded asset is resolved by the module that owns it.
  virtual void FieldAsset(const char* name, std::string& path, const char* kind) = 0;
  // The same link with its loaded asset (AssetRef fields), so cloners can copy an asset that
  // code set without a path. Visitors that only deal in paths keep the default.
  virtual void FieldAssetHandle(const char* name, std::string& path, const char* kind,
                                std::shared_ptr<void>& asset) {
    FieldAsset(name, path, kind);
  }

  // Lists, records and dictionaries. Begin* return false when the visitor skips the field
  // (it is absent from data). A loader sets `count`; others read it.
  virtual bool BeginList(const char* name, size_t& count) = 0;
  virtual void EndList() = 0;
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  // Dictionary entries are visited as records with fields "key" and "value".
  virtual bool BeginDictionary(const char* name, size_t& count) = 0;
  virtual void EndDictionary() = 0;

  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int raw = static_cast<int>(value);
    FieldEnum(name, raw, EnumNames<E>::names, EnumNames<E>::count);
    value = static_cast<E>(raw);
  }

  template <class T>
  void Field(const char* name, Ref<T>& ref) {
    ObjectId id = ref.id();
    FieldLink(
        name, id, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
        std::is_base_of_v<Component, T>);
    ref = Ref<T>::FromObject(ObjectRegistry::Find(id));
  }

  // AssetRef<T> (engine/data/asset_ref.h) visits itself through FieldAssetHandle.
  template <class T>
  void Field(const char* name, AssetRef<T>& asset) {
    asset.VisitField(*this, name);
  }

  template <VisitableRecord R>
  void Field(const char* name, R& record) {
    if (!BeginRecord(name)) return;
    record.VisitFields(*this);
    EndRecord();
  }

  template <class T>
  void Field(const char* name, std::vector<T>& list) {
    size_t count = list.size();
    if (!BeginList(name, count)) return;
    list.resize(count);
    for (auto& element : list) Field(nullptr, element);
    EndList();
  }

  template <class K, class V>
  void Field(const char* name, std::map<K, V>& dictionary) {
    size_t count = dictionary.size();
    if (!BeginDictionary(name, count)) return;
    if (!Assigns()) {
      for (auto& [key, value] : dictionary) {
        K k = key;
        BeginRecord(nullptr);
        Field("key", k);
        Field("value", value);
        EndRecord();
      }
    } else {
      dictionary.clear();
      for (size_t i = 0; i < count; ++i) {
        K key{};
        V value{};
        BeginRecord(nullptr);
        Field("key", key);
        Field("value", value);
        EndRecord();
        dictionary[key] = std::move(value);
      }
    }
    EndDictionary();
  }
};

}  // namespace rs
