#pragma once
// LevelUpgradesController: the upgrade offers of one level. The designer lists the unit kinds in
// the order they are offered (a kind may come several times); each purchase uses up the first
// occurrence of its kind, and once the list is used up the infinity sequence keeps offering the
// kinds still below their cap. Purchases are recorded in the level's saved state
// (openedUpgrades), so after a restart the same offers are already used up. The controller also
// remembers which kind is offered for a rewarded ad at the current building, so walking out and
// back in offers the same ad again, while another building starts afresh.
//
//   std::vector<CharacterType> kinds;
//   auto offers = controller->GetUiUpgrades(2, kinds, CharacterType::None);
//   controller->Upgrade(kinds[0], /*isByAds=*/false);  // already paid by the popup
//
// Saved state: the level manager's current record when a level runs, else the stored record
// (previews and tools without a level manager).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/common/character_type.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/upgrades/upgrade_settings.h"

namespace roadsquad {

class CharacterUpgrades;
class UpgradeBuilding;

class LevelUpgradesController : public rs::Component {
  RS_COMPONENT(LevelUpgradesController)

 public:
  // --- Designer-set fields ---
  std::vector<CharacterType> upgradesSequence;
  std::vector<CharacterType> infinityUpgradeSequence = {
      CharacterType::Soldier, CharacterType::Sniper, CharacterType::RocketBomber,
      CharacterType::Shotgun};
  // Highest level each kind reaches through the infinity sequence; a kind without an entry is
  // never offered there.
  OrderedDictionary<CharacterType, int> maxUpgradeLevelByCharacter;
  // While fewer purchases than this were made in the level, one offer at a time.
  int upgradesCountForOneUpgrade = 0;
  bool canBeTheSameType = false;

  // The upgrade tables; the game's CharacterUpgrades asset when not set (tests may set one).
  CharacterUpgrades* characterUpgrades = nullptr;

  // The controller serving `levelObject`: the nearest one above it, else the one of the level
  // being played, else any in the scene; null when there is none.
  static LevelUpgradesController* For(const rs::Component* levelObject);

  bool IsOneUpgrade() const;
  const std::vector<CharacterType>& DefaultUpgradesSequence() const { return upgradesSequence; }
  const OrderedDictionary<CharacterType, int>& MaxUpgradeLevelByCharacter() const {
    return maxUpgradeLevelByCharacter;
  }
  // The offers in order: the designer list without what was bought in this level, then the
  // infinity kinds that are no longer in it and are still below their cap.
  std::vector<CharacterType> UpgradesSequence() const;
  // Up to `count` offers (next upgrade settings), parallel to `resultTypes`. Kinds without a next
  // upgrade are skipped; unless kinds may repeat, a kind comes once and never `excluded`. When
  // kinds may repeat and too few were found, the last one is offered once more.
  std::vector<UpgradeSettings> GetUiUpgrades(int count, std::vector<CharacterType>& resultTypes,
                                             CharacterType excluded) const;
  // The kind's next upgrade, or null when it is fully upgraded.
  const UpgradeSettings* GetCharacterUpgrade(CharacterType type) const;
  // A purchase the popup has already paid for: recorded and saved in the level's state, applied
  // to the crowd, reported to analytics ("upgrade_character").
  void Upgrade(CharacterType type, bool isByAds);
  void ChangeCurrentBuilding(UpgradeBuilding* building);

  UpgradeBuilding* CurrentBuilding() const;
  CharacterType UpgradedByAdsCharacterType() const { return upgradedByAdsCharacterType; }
  void SetUpgradedByAdsCharacterType(CharacterType type) { upgradedByAdsCharacterType = type; }

  // The kinds bought in this level, in order.
  std::vector<CharacterType> OpenedUpgrades() const;

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  const CharacterUpgrades& Tables() const;

  rs::Ref<UpgradeBuilding> currentBuilding;
  CharacterType upgradedByAdsCharacterType = CharacterType::None;
};

}  // namespace roadsquad
