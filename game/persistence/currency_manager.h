#pragma once
// CurrencyManager: the player's Money, Oil and Steel. It keeps two balances on purpose: the
// stored balance grows the moment a resource drops (so quitting loses nothing) and the
// visible, in-memory balance grows when the crowd picks the resource up. Spending lowers
// both. Every change of the visible balance is announced through OnCurrencyChanged.
//
//   CurrencyManager::Instance()->AddCurrencyToPrefs(ResourceType::Money, 10);  // dropped
//   CurrencyManager::Instance()->AddCurrency(ResourceType::Money, 10);         // collected
//   CurrencyManager::Instance()->RemoveCurrency(ResourceType::Oil, 3);         // paid
//
// Balances are loaded from the store on first use by each new manager. Types other than the
// three currencies have no balance: they read 0 and are never stored.

#include <climits>

#include "engine/core/event.h"
#include "engine/core/singleton.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class CurrencyManager : public rs::Singleton<CurrencyManager> {
  RS_COMPONENT(CurrencyManager)

 public:
  // The new visible balance of a currency.
  static inline rs::Event<ResourceType, int> OnCurrencyChanged;
  // A change of the stored balance, as kept (drops add, payments take away).
  static inline rs::Event<ResourceType, int> OnStoredCurrencyChanged;

  // Visible balances, loaded lazily; the setters change memory only (no event, no store).
  int Money();
  void SetMoney(int value) { money = value; }
  int Oil();
  void SetOil(int value) { oil = value; }
  int Steel();
  void SetSteel(int value) { steel = value; }

  // The visible balance; 0 for a type that is not a currency.
  int GetCurrency(ResourceType type);
  // Sets the visible balance (no load, no store) and announces it, for any type.
  void SetCurrency(ResourceType type, int amount);
  // Changes the visible balance and announces the result. A change that would take it below
  // zero is discarded and the balance is read again from the store.
  void AddCurrency(ResourceType type, int amount);
  // Changes the stored balance only, without an event. Sums stop at the int range.
  void AddCurrencyToPrefs(ResourceType type, int amount);
  // Spends from both balances. Returns false, changing neither stored balance, when the
  // visible balance cannot cover the amount.
  bool RemoveCurrency(ResourceType type, int amount);

 private:
  // INT_MIN means not loaded yet; so does any negative value.
  static constexpr int NOT_LOADED = INT_MIN;

  int* Field(ResourceType type);
  int Loaded(int& field, ResourceType type);
  // True when the change was kept, false when it was discarded for going below zero.
  bool ApplyToVisible(ResourceType type, int amount);

  int money = NOT_LOADED;
  int oil = NOT_LOADED;
  int steel = NOT_LOADED;
};

}  // namespace roadsquad
