#include "game/level_objects/bandit_ambush.h"

#include <string>

#include "engine/prefs/preference_store.h"
#include "game/ads/analytic_keys.h"
#include "game/ads/quillo_controller.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/remote/ab_test_controller.h"

namespace roadsquad {

void BanditAmbush::Awake() {
  if (!collider) collider = GetComponent<rs::Collider>();
}

void BanditAmbush::Initialize(int ambushIndex, bool wasActivated, rs::Transform* root) {
  index = ambushIndex;
  enemiesRoot = root;
  if (wasActivated || !AbTestController::IsStoriesAvailable())
    if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
}

bool BanditAmbush::IsArmed() const {
  rs::Collider* trigger = collider.Get();
  return trigger && trigger->enabled();
}

void BanditAmbush::Answer(const char* choice) {
  std::string levelKey;
  if (LevelManager* manager = LevelManager::InstanceIfExists())
    if (Level* level = manager->CurrentLevel()) levelKey = level->LevelKey();
  QuilloController::TrackEvent(
      std::string(AnalyticKeys::BANDIT_AMBUSH) + "_" + std::to_string(index) + "_" + levelKey, 0, 0,
      choice, "");
  OnStoryPopupActivate(false);
  OnStoryComplete(index);
}

void BanditAmbush::FightButton_OnClick() {
  Answer("fight");
}

void BanditAmbush::PayButton_OnClick() {
  // The toll and the finished ambush are saved together.
  rs::PreferenceTransaction toll;
  Answer(AnalyticKeys::MONEY);
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->AddCurrency(resourceType, -price);
  currencies->AddCurrencyToPrefs(resourceType, -price);
}

void BanditAmbush::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("collider", collider);
  v.Field("resourceType", resourceType);
  v.Field("price", price);
  v.Field("activationDelay", activationDelay);
}

}  // namespace roadsquad
