#include "game/persistence/currency_manager.h"

#include <algorithm>
#include <cstdint>

#include "game/persistence/save_manager.h"

namespace roadsquad {
namespace {

int StoredBalance(ResourceType type) {
  switch (type) {
    case ResourceType::Money:
      return SaveManager::GetMoney();
    case ResourceType::Oil:
      return SaveManager::GetOil();
    case ResourceType::Steel:
      return SaveManager::GetSteel();
    case ResourceType::None:
      break;
  }
  return 0;
}

void StoreBalance(ResourceType type, int value) {
  switch (type) {
    case ResourceType::Money:
      SaveManager::SetMoney(value);
      break;
    case ResourceType::Oil:
      SaveManager::SetOil(value);
      break;
    case ResourceType::Steel:
      SaveManager::SetSteel(value);
      break;
    case ResourceType::None:
      break;
  }
}

// Balances add up in 64 bits and stop at the ends of the int range instead of wrapping.
int SaturatedSum(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

int* CurrencyManager::Field(ResourceType type) {
  switch (type) {
    case ResourceType::Money:
      return &money;
    case ResourceType::Oil:
      return &oil;
    case ResourceType::Steel:
      return &steel;
    case ResourceType::None:
      break;
  }
  return nullptr;
}

int CurrencyManager::Loaded(int& field, ResourceType type) {
  if (field < 0) field = StoredBalance(type);
  return field;
}

int CurrencyManager::Money() {
  return Loaded(money, ResourceType::Money);
}
int CurrencyManager::Oil() {
  return Loaded(oil, ResourceType::Oil);
}
int CurrencyManager::Steel() {
  return Loaded(steel, ResourceType::Steel);
}

int CurrencyManager::GetCurrency(ResourceType type) {
  int* field = Field(type);
  return field ? Loaded(*field, type) : 0;
}

void CurrencyManager::SetCurrency(ResourceType type, int amount) {
  if (int* field = Field(type)) *field = amount;
  OnCurrencyChanged(type, amount);
}

bool CurrencyManager::ApplyToVisible(ResourceType type, int amount) {
  int* field = Field(type);
  if (!field) {
    OnCurrencyChanged(type, 0);
    return false;
  }
  bool kept = true;
  int balance = SaturatedSum(Loaded(*field, type), amount);
  if (balance < 0) {
    // An overspend: the visible balance goes back to what the store says.
    balance = StoredBalance(type);
    kept = false;
  }
  *field = balance;
  OnCurrencyChanged(type, balance);
  return kept;
}

void CurrencyManager::AddCurrency(ResourceType type, int amount) {
  ApplyToVisible(type, amount);
}

void CurrencyManager::AddCurrencyToPrefs(ResourceType type, int amount) {
  int* field = Field(type);
  if (!field) return;
  // The visible balance loads lazily from the store; loaded after this change it would already
  // hold it, and the pick-up that follows would count a dropped item twice.
  Loaded(*field, type);
  const int before = StoredBalance(type);
  const int after = SaturatedSum(before, amount);
  StoreBalance(type, after);
  if (after != before) OnStoredCurrencyChanged(type, after - before);
}

bool CurrencyManager::RemoveCurrency(ResourceType type, int amount) {
  const int negated = amount == INT_MIN ? INT_MAX : -amount;
  if (!ApplyToVisible(type, negated)) return false;
  AddCurrencyToPrefs(type, negated);
  return true;
}

}  // namespace roadsquad
