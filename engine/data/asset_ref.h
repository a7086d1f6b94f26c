#pragma once
// AssetRef<T>: a designer-set link to an asset by resource path (a component field). The asset
// is loaded through Resources on first Get() and kept; a missing asset reads as null and is
// reported once. Code may also set an asset directly (procedural meshes, tests).
//
//   rs::AssetRef<rs::Template> bulletTemplate;              // field
//   v.Field("bulletTemplate", bulletTemplate);              // in VisitFields
//   rs::Instantiate(bulletTemplate, position, rotation);    // null and a log line when missing

#include <memory>
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/data/resources.h"

namespace rs {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : path_(std::move(path)) {}
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

  const std::string& path() const { return path_; }
  void SetPath(std::string path) {
    path_ = std::move(path);
    asset_.reset();
    failed_ = false;
  }
  void Set(std::shared_ptr<T> asset) {
    asset_ = std::move(asset);
    failed_ = false;
  }
  void Reset() { SetPath({}); }

  // The asset, loaded on first use; null when no path is set or the asset is missing.
  T* Get() const { return Shared().get(); }
  std::shared_ptr<T> Shared() const {
    if (!asset_ && !failed_ && !path_.empty()) {
      asset_ = Resources::Load<T>(path_);
      failed_ = !asset_;
    }
    return asset_;
  }
  // True when a path or an asset is set (the asset may still be missing).
  bool IsSet() const { return asset_ || !path_.empty(); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  void VisitField(FieldVisitor& visitor, const char* name) {
    std::string path = path_;
    std::shared_ptr<void> handle = asset_;
    visitor.FieldAssetHandle(name, path, Resources::KindOf<T>(), handle);
    if (!visitor.Assigns()) return;
    if (handle && handle != asset_) {
      path_ = std::move(path);
      asset_ = std::static_pointer_cast<T>(handle);
      failed_ = false;
    } else if (path != path_ || !handle) {
      SetPath(std::move(path));
    }
  }

 private:
  T* Checked() const {
    T* asset = Get();
    if (!asset) throw NullReferenceError("asset '" + path_ + "' is not set or missing");
    return asset;
  }
  std::string path_;
  mutable std::shared_ptr<T> asset_;
  mutable bool failed_ = false;
};

}  // namespace rs
