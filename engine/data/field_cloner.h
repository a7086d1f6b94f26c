#pragma once
// FieldCloner: copies every designer-set field of one component (or record) to another of the
// same type through VisitFields, remapping links on the way. Instantiating a live object uses
// it with a map from the originals to their copies, so links inside the copied tree point at
// the copies and links outside stay. Asset links keep their loaded asset.
//
//   rs::CopyFields(*original, *copy, [&](rs::ObjectId id) { return RemapOrKeep(id); });

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace rs {

// Maps a link's target to the id the copy should hold (return the id itself to keep it).
using LinkRemap = std::function<ObjectId(ObjectId)>;

// Copies `from`'s fields into `to`; both must be the same type. False (and a log line) when
// the two visits didn't match (different types, or VisitFields that depends on values).
bool CopyFields(Component& from, Component& to, const LinkRemap& remap = {});

// The same for any two objects with VisitFields (records, data assets).
bool CopyFieldsWith(const std::function<void(class FieldVisitor&)>& visitFrom,
                    const std::function<void(class FieldVisitor&)>& visitTo, const LinkRemap& remap,
                    const char* what);

template <class T>
bool CopyRecordFields(T& from, T& to, const LinkRemap& remap = {}) {
  return CopyFieldsWith([&](FieldVisitor& v) { from.VisitFields(v); },
                        [&](FieldVisitor& v) { to.VisitFields(v); }, remap, "record");
}

}  // namespace rs
