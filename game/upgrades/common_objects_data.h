#pragma once
// CommonObjectsData: the one data asset with the display data of every unit kind, parameter
// and currency (names, icons, notification colours), loaded from
// content/resources/CommonObjectsData.json.
//
//   const auto& soldier = CommonObjectsData::GetCharactersData(CharacterType::Soldier);
//
// The asset lists every kind, parameter and currency the game shows. Asking for one it lacks
// logs a warning and gives an empty record (no name, no icon, white) instead of failing.

#include "engine/core/singleton.h"
#include "game/common/character_parameter_type.h"
#include "game/common/character_type.h"
#include "game/common/resource_type.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/upgrades/common_character_data.h"
#include "game/upgrades/common_character_parameter_data.h"
#include "game/upgrades/common_collectable_resource_data.h"

namespace roadsquad {

class CommonObjectsData : public rs::DataAssetSingleton<CommonObjectsData> {
 public:
  static constexpr const char* kTypeName = "CommonObjectsData";
  const char* GetTypeName() const override { return kTypeName; }

  OrderedDictionary<CharacterType, CommonCharacterData> charactersData;
  OrderedDictionary<CharacterParameterType, CommonCharacterParameterData> characterParametersData;
  OrderedDictionary<ResourceType, CommonCollectableResourceData> collectableResourcesData;

  static const CommonCharacterData& GetCharactersData(CharacterType type);
  static const CommonCharacterParameterData& GetParameterData(CharacterParameterType type);
  static const CommonCollectableResourceData& GetCollectableResourceData(ResourceType type);

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
