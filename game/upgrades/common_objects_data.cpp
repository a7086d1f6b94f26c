/*
 * Serves display records by key from the three dictionaries of the singleton asset. The static
 * getters share Lookup, which returns a reference into the dictionary or to a fallback record, so
 * callers have no null to check for.
 */
#include "game/upgrades/common_objects_data.h"

#include "game/common/custom_debug.h"
#include "game/persistence/field_visit.h"

namespace roadsquad {
namespace {

template <class Dictionary, class Key>
const typename Dictionary::mapped_type& Lookup(const Dictionary& dictionary, Key key,
                                               const char* what) {
  // Static, so that the reference returned for a missing key outlives the call. Misses on the same
  // kind of dictionary share this one record.
  static const typename Dictionary::mapped_type EMPTY{};
  if (const auto* found = dictionary.Find(key)) return *found;
  CustomDebug::LogWarning("CommonObjectsData has no ", what, " data for value ",
                          static_cast<int>(key));
  return EMPTY;
}

}  // namespace

const CommonCharacterData& CommonObjectsData::GetCharactersData(CharacterType type) {
  // The last argument only goes into the warning text.
  return Lookup(Instance()->charactersData, type, "unit kind");
}

const CommonCharacterParameterData& CommonObjectsData::GetParameterData(
    CharacterParameterType type) {
  return Lookup(Instance()->characterParametersData, type, "parameter");
}

const CommonCollectableResourceData& CommonObjectsData::GetCollectableResourceData(
    ResourceType type) {
  return Lookup(Instance()->collectableResourcesData, type, "currency");
}

void CommonObjectsData::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "charactersData", charactersData);
  VisitField(v, "characterParametersData", characterParametersData);
  VisitField(v, "collectableResourcesData", collectableResourcesData);
}

}  // namespace roadsquad
