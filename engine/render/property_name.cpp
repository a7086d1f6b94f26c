/*
 * Interns strings in one process-wide table, guarded by a mutex, so the constructor can turn a
 * name into a small integer and Str can turn it back.
 */
#include "engine/render/property_name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace rs {
namespace {

struct NameTable {
  std::mutex mutex;
  std::unordered_map<std::string, uint32_t> ids;
  std::deque<std::string> names{std::string()};  // id 0 is the empty name
};

// Built on first use, so constants in any source file can intern names during static
// initialisation.
NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

PropertyName::PropertyName(std::string_view name) {
  if (name.empty()) return;
  NameTable& t = Table();
  std::lock_guard lock(t.mutex);
  // The size before insertion is the next free index, which keeps ids and names in step: the first
  // name gets 1.
  auto [it, inserted] = t.ids.try_emplace(std::string(name), static_cast<uint32_t>(t.names.size()));
  if (inserted) t.names.emplace_back(name);
  id_ = it->second;
}

const std::string& PropertyName::Str() const {
  NameTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.names[id_];  // deque elements never move
}

namespace Prop {
const PropertyName Color("_Color");
const PropertyName MainTex("_MainTex");
const PropertyName MainTexST("_MainTex_ST");
const PropertyName EmissionColor("_EmissionColor");
const PropertyName RimColor("_RimColor");
const PropertyName RimPower("_RimPower");
}  // namespace Prop

}  // namespace rs
