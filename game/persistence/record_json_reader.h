#pragma once
// RecordJsonReader: fills a record from a parsed record text. Members are matched to fields
// by name; members without a field are skipped and fields without a member keep the values
// the record was built with. A value that cannot become its field's type (text in a number,
// a number in a list) fails the whole read, so callers fall back to their default instead of
// using half a record. Use RecordJson::Read (record_json.h) rather than this class directly.

#include <string>
#include <vector>

#include "game/persistence/json_node.h"
#include "game/persistence/record_field_visitor.h"

namespace roadsquad {

class RecordJsonReader final : public RecordFieldVisitor {
 public:
  explicit RecordJsonReader(const JsonNode& root);

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  using rs::FieldVisitor::Field;
  bool Assigns() const override { return true; }

  void Field(const char* name, bool& value) override;
  void Field(const char* name, int& value) override;
  void Field(const char* name, float& value) override;
  void Field(const char* name, std::string& value) override;
  void Field(const char* name, rs::Vector2& value) override;
  void Field(const char* name, rs::Vector3& value) override;
  void Field(const char* name, rs::Vector4& value) override;
  void Field(const char* name, rs::Quaternion& value) override;
  void Field(const char* name, rs::Color& value) override;
  void Field(const char* name, rs::AnimationCurve& value) override;
  void FieldEnum(const char* name, int& value, const char* const* names, int nameCount) override;
  void FieldRef(const char* name, rs::ObjectId& id, RefTypeCheck accepts) override;
  void FieldAsset(const char* name, std::string& path, const char* kind) override;
  bool BeginList(const char* name, size_t& count) override;
  void EndList() override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override;
  bool BeginDictionary(const char* name, size_t& count) override;
  void EndDictionary() override;

  void FieldInt64(const char* name, int64_t& value) override;
  void FieldUInt64(const char* name, uint64_t& value) override;
  void FieldDouble(const char* name, double& value) override;
  void FieldChar(const char* name, char16_t& value) override;
  void FieldAbsent(const char* name) override {}
  Presence Peek(const char* name) override;
  void SkipValue(const char* name) override { Take(name); }
  void Fail(const std::string& reason) override;

 private:
  enum class Scope { Root, Object, Array, Dictionary, Entry };
  struct Frame {
    Scope scope;
    const JsonNode* node = nullptr;  // the object, array or dictionary being read
    size_t next = 0;                 // next element or entry
    const JsonMember* entry = nullptr;
    std::string label;  // where in the text, for messages: "gateResources[0]"
  };

  // The node of the value named `name` in the current frame, moving past it; null when the
  // text has no such value.
  const JsonNode* Take(const char* name);
  const JsonNode* Locate(const char* name) const;
  // The node to read as a container, or null when it is missing, null or of another kind.
  const JsonNode* TakeContainer(const char* name, JsonNode::Kind kind);
  bool ReadFloat(const JsonNode& node, float& value);
  template <size_t N>
  void FloatObject(const char* name, const char* const (&names)[N], float* const (&targets)[N]);
  std::string Where(const char* name) const;
  // The label of a container about to be entered by the value named `name`.
  std::string ChildLabel(const char* name) const;

  const JsonNode& root_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace roadsquad
