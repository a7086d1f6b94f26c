#pragma once
// SocialNetworkButton: "follow us" on a social network. A click opens the network's page
// through the SDK's checked opener; when the player comes back to the game (the application is
// paused and resumed), the coin badge on the button flies `reward` coins to the coin bar, and
// the game remembers under "is_followed_in_<network>" that the reward was given, so it is paid
// once per network, across restarts. Later clicks only open the page.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace roadsquad {

class BaseAnimation;

class SocialNetworkButton : public rs::Component {
  RS_COMPONENT(SocialNetworkButton)

 public:
  static constexpr const char* IS_FOLLOWED_ON_NETWORK_PREFIX = "is_followed_in_";
  static constexpr float FAR_DISTANCE_CAMERA = 5.0f;

  rs::Ref<rs::Button> button;
  bool isUiAnimation = true;
  int coinBarIndex = 0;
  std::string url;
  std::string socialNetworkName;
  rs::Ref<BaseAnimation> showHideMoneyAnimation;  // the coin badge
  rs::Ref<rs::Transform> moneyTransform;          // where the coins start
  int reward = 0;
  bool isClicked = false;
  std::string key;

  bool IsFollowedInNetwork() const;
  void SetIsFollowedInNetwork(bool value);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Button_OnClick();
  void GiveReward();
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
