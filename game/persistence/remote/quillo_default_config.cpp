/*
 * Keeps one shared configuration record and rebuilds it on access when the SDK's remote
 * configuration version has changed.
 */
#include "game/persistence/remote/quillo_default_config.h"

#include <cstdint>

#include "engine/sdk/publisher_sdk.h"

namespace roadsquad {

void QuilloDefaultConfig::VisitFields(rs::FieldVisitor& v) {
  DataAsset::VisitFields(v);
  v.Field("gameConfig", gameConfig);
}

QuilloGameConfig& QuilloDefaultConfig::Config() {
  static QuilloGameConfig record;
  // 0 is the version of an SDK with no configuration, so the default record is served without a
  // refill until one loads.
  static uint64_t filledFrom = 0;
  const uint64_t version = rs::PublisherSdk::RemoteConfigVersion();
  if (version != filledFrom) {
    record = version == 0 ? QuilloGameConfig()
                          : QuilloGameConfig::FromRemote(rs::PublisherSdk::Remote());
    filledFrom = version;
  }
  return record;
}

}  // namespace roadsquad
