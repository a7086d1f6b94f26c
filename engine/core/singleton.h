#pragma once
// Singleton<T>: a scene component reached through T::Instance(). On first use the instance is
// looked up among the loaded scenes' objects; when there is none, a new object named
// "<TypeName>(create automatics)" is created holding a new T. A T that is enabled while no
// instance is set becomes the instance. The instance reads as null once it is destroyed.
//
//   class CurrencyManager : public rs::Singleton<CurrencyManager> {
//     RS_COMPONENT(CurrencyManager)
//   };
//   CurrencyManager::Instance()->Add(...);
//
// DataAssetSingleton<T>: a data asset reached through T::Instance(), loaded on first use from
// the resources under the type's name (a missing or broken file leaves the code's defaults and
// says so in the log).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace rs {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* existing = instance_.Get(); existing && !existing->IsDestroyed()) return existing;
    instance_ = FindObjectOfType<T>();
    if (!instance_) {
      GameObject* holder = GameObject::Create(std::string(T::kTypeName) + "(create automatics)");
      instance_ = holder->AddComponent<T>();
    }
    return instance_.Get();
  }
  // The instance if one is set, without looking for or creating one.
  static T* InstanceIfExists() { return instance_.Get(); }
  static bool HasInstance() { return static_cast<bool>(instance_); }

 protected:
  void OnEnableHook() override {
    if (!instance_) instance_ = static_cast<T*>(this);
  }
  void OnDestroyHook() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 private:
  static inline Ref<T> instance_;
};

// A designer-edited asset of plain data (upgrade tables, common display data).
class DataAsset : public Object {
 public:
  static constexpr const char* kTypeName = "DataAsset";
  virtual const char* GetTypeName() const { return kTypeName; }
  virtual void VisitFields(class FieldVisitor& visitor) {}
};

namespace DataAssets {
// Fills an asset from the resources file named `typeName`; installed by the data module.
using Loader = std::function<bool(DataAsset& asset, const std::string& typeName)>;
void SetLoader(Loader loader);
bool Load(DataAsset& asset, const std::string& typeName);
// Forgets every loaded data asset singleton (tests, content reload).
void ResetAll();
void OnReset(std::function<void()> reset);
}  // namespace DataAssets

template <class T>
class DataAssetSingleton : public DataAsset {
 public:
  static T* Instance() {
    if (!Holder()) {
      Holder() = std::make_unique<T>();
      DataAssets::Load(*Holder(), T::kTypeName);
      static bool resetRegistered = false;
      if (!resetRegistered) {
        resetRegistered = true;
        DataAssets::OnReset([] { Holder().reset(); });
      }
    }
    return Holder().get();
  }

 private:
  static std::unique_ptr<T>& Holder() {
    static std::unique_ptr<T> holder;
    return holder;
  }
};

}  // namespace rs
