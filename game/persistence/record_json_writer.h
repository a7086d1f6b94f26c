#pragma once
// RecordJsonWriter: writes a record as record text — compact JSON with the game's own rules:
// integer dictionary keys bare ({0:{1:25}}), floats in their shortest exact form ("1E-05"),
// characters outside printable ASCII as "\u" escapes of their UTF-16 code units in
// lower-case hex, absent record fields left out. Use RecordJson::Write (record_json.h)
// rather than this class directly.

#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/record_field_visitor.h"

namespace roadsquad {

class RecordJsonWriter final : public RecordFieldVisitor {
 public:
  const std::string& Text() const { return out_; }

  // Appends `text` (UTF-8) as a quoted, escaped record string.
  static void AppendString(std::string& out, std::string_view text);

  using rs::FieldVisitor::Field;
  bool Assigns() const override { return false; }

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
  void FieldAbsent(const char* name) override;
  Presence Peek(const char* name) override { return Presence::Absent; }
  void SkipValue(const char* name) override {}
  void Fail(const std::string& reason) override {}

 private:
  enum class Scope { Root, Object, Array, Dictionary, Entry };
  struct Frame {
    Scope scope;
    bool first = true;
  };

  // Writes what comes before a value: the separator, and the member name or the entry's ':'.
  void BeginValue(const char* name);
  void Raw(std::string_view text);
  template <class... Floats>
  void FloatObject(const char* name, const char* const* names, Floats... values);

  std::vector<Frame> frames_{{Scope::Root}};
  std::string out_;
};

}  // namespace roadsquad
