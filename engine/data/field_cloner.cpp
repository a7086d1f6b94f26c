/*
 * Copies fields between two objects by visiting them twice. The first visit runs a Recorder over
 * the source and writes each value, with its name, to a flat tape; the second runs a Player over
 * the target and hands the values back in the same order. The tape holds no field positions, so
 * both visits must name the same fields in the same order, and the Player stops taking values at
 * the first difference. Link ids are recorded as they are and mapped during playback.
 */
#include "engine/data/field_cloner.h"

#include <cstring>
#include <variant>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/log.h"

namespace rs {
namespace {

// Path and loaded handle travel together, so the copy shares the original's asset instead of
// having to load it again.
struct AssetValue {
  std::string path;
  std::shared_ptr<void> asset;
};
// A type of its own, so that a count on the tape can't be taken for an int field of the same name.
struct CountValue {
  size_t count;
};
// Carries no data; it marks where a record starts, so a target that opens a different record there
// is caught.
struct RecordMark {};

using Value = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion,
                           Color, AnimationCurve, ObjectId, AssetValue, CountValue, RecordMark>;

// The name is a borrowed pointer, not a copy, so it must stay valid until playback ends. The
// string literals used in VisitFields do.
struct Entry {
  const char* name;
  Value value;
};

// Names are compared by text, since equal literals may have different addresses. A null name
// matches only another null and never reaches strcmp.
bool SameName(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

// Records every visited value in visit order.
class Recorder : public FieldVisitor {
 public:
  std::vector<Entry> tape;

  bool Assigns() const override { return false; }
  void Field(const char* n, bool& v) override { tape.push_back({n, v}); }
  void Field(const char* n, int& v) override { tape.push_back({n, v}); }
  void Field(const char* n, float& v) override { tape.push_back({n, v}); }
  void Field(const char* n, std::string& v) override { tape.push_back({n, v}); }
  void Field(const char* n, Vector2& v) override { tape.push_back({n, v}); }
  void Field(const char* n, Vector3& v) override { tape.push_back({n, v}); }
  void Field(const char* n, Vector4& v) override { tape.push_back({n, v}); }
  void Field(const char* n, Quaternion& v) override { tape.push_back({n, v}); }
  void Field(const char* n, Color& v) override { tape.push_back({n, v}); }
  void Field(const char* n, AnimationCurve& v) override { tape.push_back({n, v}); }
  // The enum is kept as its number; the table of names plays no part in copying.
  void FieldEnum(const char* n, int& v, const char* const*, int) override {
    tape.push_back({n, v});
  }
  void FieldRef(const char* n, ObjectId& id, RefTypeCheck) override { tape.push_back({n, id}); }
  // The empty handle gives both kinds of asset link the same entry type, which the Player looks
  // for in either case.
  void FieldAsset(const char* n, std::string& path, const char*) override {
    tape.push_back({n, AssetValue{path, {}}});
  }
  void FieldAssetHandle(const char* n, std::string& path, const char*,
                        std::shared_ptr<void>& asset) override {
    tape.push_back({n, AssetValue{path, asset}});
  }
  // Just the count is stored here; the elements follow as entries of their own. A list of three
  // floats takes four entries: the count 3, then the floats.
  bool BeginList(const char* n, size_t& count) override {
    tape.push_back({n, CountValue{count}});
    return true;
  }
  void EndList() override {}
  bool BeginRecord(const char* n) override {
    tape.push_back({n, RecordMark{}});
    return true;
  }
  void EndRecord() override {}
  bool BeginDictionary(const char* n, size_t& count) override {
    tape.push_back({n, CountValue{count}});
    return true;
  }
  void EndDictionary() override {}
  using FieldVisitor::Field;
};

// Plays a tape back into another object of the same type.
class Player : public FieldVisitor {
 public:
  Player(const std::vector<Entry>& tape, const LinkRemap& remap) : tape_(tape), remap_(remap) {}
  // Leftover entries count as a failure too: if the source recorded five and the target asked for
  // four, next_ is 4 and the tape size 5.
  bool failed() const { return failed_ || next_ != tape_.size(); }

  bool Assigns() const override { return true; }
  void Field(const char* n, bool& v) override { Take(n, v); }
  void Field(const char* n, int& v) override { Take(n, v); }
  void Field(const char* n, float& v) override { Take(n, v); }
  void Field(const char* n, std::string& v) override { Take(n, v); }
  void Field(const char* n, Vector2& v) override { Take(n, v); }
  void Field(const char* n, Vector3& v) override { Take(n, v); }
  void Field(const char* n, Vector4& v) override { Take(n, v); }
  void Field(const char* n, Quaternion& v) override { Take(n, v); }
  void Field(const char* n, Color& v) override { Take(n, v); }
  void Field(const char* n, AnimationCurve& v) override { Take(n, v); }
  void FieldEnum(const char* n, int& v, const char* const*, int) override { Take(n, v); }
  // The map runs only on an id that really came from the tape. With an empty LinkRemap the id is
  // kept unchanged.
  void FieldRef(const char* n, ObjectId& id, RefTypeCheck) override {
    if (Take(n, id) && remap_) id = remap_(id);
  }
  void FieldAsset(const char* n, std::string& path, const char*) override {
    if (const AssetValue* a = Next<AssetValue>(n)) path = a->path;
  }
  void FieldAssetHandle(const char* n, std::string& path, const char*,
                        std::shared_ptr<void>& asset) override {
    if (const AssetValue* a = Next<AssetValue>(n)) {
      path = a->path;
      asset = a->asset;
    }
  }
  // Writes the recorded count back through the reference, so the target's list takes the source's
  // length before its elements are played. On a mismatch it returns false and the count is
  // untouched.
  bool BeginList(const char* n, size_t& count) override { return TakeCount(n, count); }
  void EndList() override {}
  bool BeginRecord(const char* n) override { return Next<RecordMark>(n) != nullptr; }
  void EndRecord() override {}
  bool BeginDictionary(const char* n, size_t& count) override { return TakeCount(n, count); }
  void EndDictionary() override {}
  using FieldVisitor::Field;

 private:
  // Hands out the next entry only if both its type and its name fit, and moves on only then. A
  // failure sticks: later calls return null even where they would match, so values can't slip into
  // the wrong fields after a skipped one.
  template <class T>
  const T* Next(const char* name) {
    if (failed_ || next_ >= tape_.size()) {
      failed_ = true;
      return nullptr;
    }
    const Entry& entry = tape_[next_];
    const T* value = std::get_if<T>(&entry.value);
    if (!value || !SameName(entry.name, name)) {
      failed_ = true;
      return nullptr;
    }
    ++next_;
    return value;
  }
  // On a mismatch `out` keeps its value, so the target holds the fields copied so far and its own
  // values for the rest.
  template <class T>
  bool Take(const char* name, T& out) {
    const T* value = Next<T>(name);
    if (value) out = *value;
    return value != nullptr;
  }
  bool TakeCount(const char* name, size_t& count) {
    const CountValue* value = Next<CountValue>(name);
    if (value) count = value->count;
    return value != nullptr;
  }

  // Both are references, so the tape and the map must outlive the Player.
  const std::vector<Entry>& tape_;
  const LinkRemap& remap_;
  size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace

// The source is recorded in full before the target is touched. There is no rollback: on false, the
// fields played before the mismatch stay in the target.
bool CopyFieldsWith(const std::function<void(FieldVisitor&)>& visitFrom,
                    const std::function<void(FieldVisitor&)>& visitTo, const LinkRemap& remap,
                    const char* what) {
  Recorder recorder;
  visitFrom(recorder);
  Player player(recorder.tape, remap);
  visitTo(player);
  if (player.failed()) {
    Log::Error("copying the fields of ", what,
               " failed: the two visits did not match; the copy may be partial");
    return false;
  }
  return true;
}

// Type names are compared first because two types with the same field names and kinds would play
// back without any mismatch.
bool CopyFields(Component& from, Component& to, const LinkRemap& remap) {
  if (std::strcmp(from.GetTypeName(), to.GetTypeName()) != 0) {
    Log::Error("copying fields from a ", from.GetTypeName(), " to a ", to.GetTypeName(),
               ": the types differ");
    return false;
  }
  // VisitFields is component code and may throw, as may the map. The exception ends here as a log
  // line and false, so a caller copying many components can go on with the next.
  try {
    return CopyFieldsWith([&](FieldVisitor& v) { from.VisitFields(v); },
                          [&](FieldVisitor& v) { to.VisitFields(v); }, remap, from.GetTypeName());
  } catch (const std::exception& e) {
    Log::Error("copying the fields of ", from.GetTypeName(), " failed: ", e.what());
    return false;
  }
}

}  // namespace rs
