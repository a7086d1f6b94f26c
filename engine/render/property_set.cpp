/*
 * Keeps properties in one vector sorted by ascending name id, so lookups are binary searches, and
 * comparison and hashing are single passes. The typed getters go through Find, then check which
 * kind the variant holds. The single-name comparison and hash wrap their name in a one-element
 * span for the general forms. Set raises version_, as do removals that took something out.
 */
#include "engine/render/property_set.h"

#include <algorithm>
#include <bit>

namespace rs {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t HashFloats(uint64_t h, const float* f, int n) {
  for (int i = 0; i < n; ++i) h = Mix(h, std::bit_cast<uint32_t>(f[i]));
  return h;
}

uint64_t HashValue(const PropertyValue& v) {
  // Seeding with the variant's index keeps kinds apart: a Color and a vec4 holding the same four
  // floats start from 1 and 2.
  uint64_t h = v.index();
  if (auto* f = std::get_if<float>(&v)) return HashFloats(h, f, 1);
  if (auto* c = std::get_if<Color>(&v)) return HashFloats(h, &c->r, 4);
  if (auto* x = std::get_if<glm::vec4>(&v)) return HashFloats(h, &x->x, 4);
  if (auto* m = std::get_if<glm::mat4>(&v)) return HashFloats(h, &(*m)[0][0], 16);
  if (auto* t = std::get_if<TexturePtr>(&v)) {
    // A texture counts by address, as in shared_ptr equality, so identical pixels in two textures
    // don't match and the hash means nothing in another run.
    return Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t->get())));
  }
  return h;
}

}  // namespace

void PropertySet::Set(PropertyName name, PropertyValue value) {
  // Id 0 never gets in, which lets operator== pass an empty name to leave nothing out.
  if (name.IsEmpty()) return;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                             [](const Entry& e, PropertyName n) { return e.name.Id() < n.Id(); });
  if (it != entries_.end() && it->name == name) {
    it->value = std::move(value);
  } else {
    // Inserting at the lower bound keeps the order: with ids 2, 5 and 9, a new 7 goes in before 9.
    entries_.insert(it, Entry{name, std::move(value)});
  }
  // Raised even when the new value equals the old one.
  ++version_;
}

// The pointer leads into the vector, so use it before the next Set, Remove or Clear.
const PropertyValue* PropertySet::Find(PropertyName name) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                             [](const Entry& e, PropertyName n) { return e.name.Id() < n.Id(); });
  return it != entries_.end() && it->name == name ? &it->value : nullptr;
}

float PropertySet::GetFloat(PropertyName name, float fallback) const {
  const PropertyValue* v = Find(name);
  if (const float* f = v ? std::get_if<float>(v) : nullptr) return *f;
  return fallback;
}

Color PropertySet::GetColor(PropertyName name, const Color& fallback) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  if (auto* c = std::get_if<Color>(v)) return *c;
  if (auto* x = std::get_if<glm::vec4>(v)) return Color(*x);
  return fallback;
}

glm::vec4 PropertySet::GetVector(PropertyName name, const glm::vec4& fallback) const {
  const PropertyValue* v = Find(name);
  if (!v) return fallback;
  if (auto* x = std::get_if<glm::vec4>(v)) return *x;
  if (auto* c = std::get_if<Color>(v)) return c->ToVec4();
  return fallback;
}

glm::mat4 PropertySet::GetMatrix(PropertyName name, const glm::mat4& fallback) const {
  const PropertyValue* v = Find(name);
  if (const glm::mat4* m = v ? std::get_if<glm::mat4>(v) : nullptr) return *m;
  return fallback;
}

TexturePtr PropertySet::GetTexture(PropertyName name) const {
  const PropertyValue* v = Find(name);
  if (const TexturePtr* t = v ? std::get_if<TexturePtr>(v) : nullptr) return *t;
  return nullptr;
}

void PropertySet::Remove(PropertyName name) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  ++version_;
}

void PropertySet::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  ++version_;
}

bool PropertySet::operator==(const PropertySet& other) const {
  return EqualsIgnoring(other, PropertyName());
}

bool PropertySet::EqualsIgnoring(const PropertySet& other, PropertyName ignored) const {
  return EqualsIgnoringAll(other, std::span<const PropertyName>(&ignored, 1));
}

bool PropertySet::EqualsIgnoringAll(const PropertySet& other,
                                    std::span<const PropertyName> ignored) const {
  auto leftOut = [&](const Entry& e) {
    return std::find(ignored.begin(), ignored.end(), e.name) != ignored.end();
  };
  auto a = entries_.begin(), ae = entries_.end();
  auto b = other.entries_.begin(), be = other.entries_.end();
  // Walks both sorted lists in step, skipping ignored names on each side: ids {2, 5} and {2, 5, 7}
  // with 7 ignored run out together and match if their values do.
  while (true) {
    while (a != ae && leftOut(*a)) ++a;
    while (b != be && leftOut(*b)) ++b;
    if (a == ae || b == be) return a == ae && b == be;
    // Variants of different kinds are unequal, so a Color and a vec4 with the same numbers differ
    // here, although the getters convert between them.
    if (!(a->name == b->name) || !(a->value == b->value)) return false;
    ++a;
    ++b;
  }
}

uint64_t PropertySet::HashIgnoring(PropertyName ignored) const {
  return HashIgnoringAll(std::span<const PropertyName>(&ignored, 1));
}

uint64_t PropertySet::HashIgnoringAll(std::span<const PropertyName> ignored) const {
  uint64_t h = 0x51ED270B27F1B5A3ull;
  for (const Entry& e : entries_) {
    if (std::find(ignored.begin(), ignored.end(), e.name) != ignored.end()) continue;
    // Mix depends on order, so this relies on the entries being sorted.
    h = Mix(Mix(h, e.name.Id()), HashValue(e.value));
  }
  return h;
}

}  // namespace rs
