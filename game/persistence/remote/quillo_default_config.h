#pragma once
// QuilloDefaultConfig: the data asset that holds the designers' copy of the game
// configuration (gameConfig, not read by game code), and through Config() the SDK's current
// game configuration record, which AbTestController reads.

#include "engine/core/singleton.h"
#include "game/persistence/remote/quillo_game_config.h"

namespace roadsquad {

class QuilloDefaultConfig : public rs::DataAssetSingleton<QuilloDefaultConfig> {
 public:
  static constexpr const char* kTypeName = "QuilloDefaultConfig";
  const char* GetTypeName() const override { return kTypeName; }
  void VisitFields(rs::FieldVisitor& v) override;

  QuilloGameConfig gameConfig;

  // The record filled from the SDK's remote configuration. It is refilled whenever the SDK
  // loads a configuration, and empty while the SDK has none; changes made to it in between
  // (the debug window's switch) stay in memory until then.
  static QuilloGameConfig& Config();
};

}  // namespace roadsquad
