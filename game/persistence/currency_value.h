#pragma once
// CurrencyValue: one entry of a price — a currency and an amount.

#include "engine/core/field_visitor.h"
#include "game/common/resource_type.h"

namespace roadsquad {

struct CurrencyValue {
  ResourceType currencyType = ResourceType::None;
  int currencyValue = 0;

  CurrencyValue() = default;
  CurrencyValue(ResourceType type, int value) : currencyType(type), currencyValue(value) {}

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("currencyType", currencyType);
    v.Field("currencyValue", currencyValue);
  }
  bool operator==(const CurrencyValue&) const = default;
};

}  // namespace roadsquad
