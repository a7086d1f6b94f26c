#include "game/level_objects/resources/resource.h"

#include "game/persistence/currency_manager.h"

namespace roadsquad {

void Resource::Initialize(int count) {
  amount = count;
  CurrencyManager::Instance()->AddCurrencyToPrefs(resourceType, count);
}

void Resource::IncreaseFlyDelay(float) {}

rs::Rigidbody* Resource::Rigidbody() const {
  return nullptr;
}

void Resource::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("resourceType", resourceType);
  v.Field("amount", amount);
}

}  // namespace roadsquad
