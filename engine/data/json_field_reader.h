#pragma once
// JsonFieldReader: the loader visitor. It fills the fields a component, record or data asset
// lists in VisitFields from a JSON object of field values, by name:
//   bool, int, float, string         true, 3, 0.5, "text"
//   enums                            1 or "Money" (the names given with RS_ENUM_NAMES)
//   Vector2/3/4                      [x, y], [x, y, z], [x, y, z, w]
//   Quaternion                       [x, y, z] Euler degrees, or [x, y, z, w]
//   Color                            "#RRGGBB", "#RRGGBBAA", a basic name, or [r, g, b(, a)] in
//   0..1 AnimationCurve                   [[time, value], [time, value, inTangent, outTangent],
//   ...]
//                                    (a key may also be {"time", "value", "inTangent",
//                                    "outTangent"})
//   lists                            [ ... ]
//   records (VisitFields)            { "field": value, ... }
//   dictionaries                     {"1": v, "2": w} (keys parsed as the key type),
//                                    or [{"key": k, "value": v}, ...], or [[k, v], ...]
//   links (Ref<T>)                   "Body/Gun", "#id", {"path": "Body/Gun", "component": "Gun"}
//                                    (resolved by a LinkResolver: templates and scenes have one)
//   assets (AssetRef<T>)             "Units/Soldier" (a resource path; refused paths stay empty)
// A value of the wrong kind keeps the field's default and is reported; so is a field the type
// doesn't have. Fields absent from the data keep their defaults.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_visitor.h"
#include "engine/data/content_error.h"

namespace rs {

// Turns link values into objects. `wantsComponent` and `accepts` describe the field's type.
class LinkResolver {
 public:
  virtual ~LinkResolver() = default;
  // False with a reason when the link names nothing that fits.
  virtual bool Resolve(const nlohmann::json& link, int scope, FieldVisitor::RefTypeCheck accepts,
                       bool wantsComponent, ObjectId& result, std::string& error) = 0;
};

class JsonFieldReader : public FieldVisitor {
 public:
  struct Options {
    std::string file;          // for messages
    std::string objectPath;    // for messages
    std::string owner;         // the component or asset type, first part of the field path
    bool reportErrors = true;  // collect errors (else fall back silently)
    bool checkUnknownFields = true;
    bool checkAssetsExist = false;  // also look for the files of asset links (validation)
    LinkResolver* links = nullptr;  // null: links are errors
  };
  // One layer of values; `report` false for layers whose problems belong to another file.
  struct Layer {
    const nlohmann::json* fields = nullptr;
    int scope = 0;
    bool report = true;
    bool reserved = false;  // the ignored keys of this object are not fields (a component entry)
  };

  // The JSON must outlive the reader (it is read in place).
  JsonFieldReader(const nlohmann::json& fields, Options options);
  JsonFieldReader(std::vector<Layer> layers, Options options);
  ~JsonFieldReader() override;

  // Visits target's fields (target.VisitFields(*this)) and then reports unknown fields.
  template <class T>
  void Read(T& target) {
    target.VisitFields(*this);
    Finish();
  }
  // Reports fields no visit asked for; Read calls it.
  void Finish();

  const std::vector<ContentError>& errors() const { return errors_; }
  // Keys of `reserved` layers that are not fields (a component entry's "type", "id"...): they
  // are neither read as fields nor reported as unknown.
  void IgnoreKeys(std::vector<std::string> keys) {
    ownedIgnored_ = std::move(keys);
    ignored_ = &ownedIgnored_;
  }
  // The same with a list that outlives the reader (no copy).
  void IgnoreKeys(const std::vector<std::string>* keys) { ignored_ = keys ? keys : &ownedIgnored_; }

  bool Assigns() const override { return true; }
  void Field(const char* name, bool& value) override;
  void Field(const char* name, int& value) override;
  void Field(const char* name, float& value) override;
  void Field(const char* name, std::string& value) override;
  void Field(const char* name, Vector2& value) override;
  void Field(const char* name, Vector3& value) override;
  void Field(const char* name, Vector4& value) override;
  void Field(const char* name, Quaternion& value) override;
  void Field(const char* name, Color& value) override;
  void Field(const char* name, AnimationCurve& value) override;
  void FieldEnum(const char* name, int& value, const char* const* names, int nameCount) override;
  void FieldRef(const char* name, ObjectId& id, RefTypeCheck accepts) override;
  void FieldLink(const char* name, ObjectId& id, RefTypeCheck accepts,
                 bool wantsComponent) override;
  void FieldAsset(const char* name, std::string& path, const char* kind) override;
  void FieldAssetHandle(const char* name, std::string& path, const char* kind,
                        std::shared_ptr<void>& asset) override;
  bool BeginList(const char* name, size_t& count) override;
  void EndList() override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override;
  bool BeginDictionary(const char* name, size_t& count) override;
  void EndDictionary() override;
  using FieldVisitor::Field;

 private:
  struct Found {
    const nlohmann::json* value = nullptr;
    int scope = 0;
    bool report = true;
    bool keyText = false;  // a dictionary key written as an object member name
  };
  // The values a field has, topmost layer first: when the top one is bad, the one underneath
  // (the nested template's) is used.
  struct Candidates {
    static constexpr int MAX = 8;
    Found items[MAX];
    int count = 0;
  };
  struct Frame;
  bool Lookup(const char* name, Candidates& found);
  template <class Convert>
  void ReadField(const char* name, Convert&& convert);
  bool FirstOfKind(const char* name, Found& found, bool (*fits)(const nlohmann::json&),
                   const char* expected);
  void Error(const char* name, const std::string& message, bool report);
  std::string FieldPath(const char* name) const;
  void CheckUnknown(const Frame& frame);
  bool ReadIntFrom(const Found& found, int& out, std::string& error) const;

  Options options_;
  bool IsIgnored(std::string_view key) const;
  std::vector<std::string> ownedIgnored_;
  const std::vector<std::string>* ignored_ = &ownedIgnored_;
  std::vector<Frame> frames_;
  std::vector<ContentError> errors_;
};

}  // namespace rs
