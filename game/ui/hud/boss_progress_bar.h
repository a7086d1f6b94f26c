#pragma once
// BossProgressBar: the boss's health on the game screen during a boss fight. While a boss is
// bound, the fill follows its health every frame and a marker sits on the fill's edge; the
// marker stays hidden at full health so the bar reads "untouched" until the first hit. When the
// fight ends the bar keeps its last look (the game screen slides it away).
//
//   bar->Initialize(boss);   // fight starts
//   bar->Deactivate();       // fight over

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace roadsquad {

class BossUnit;

class BossProgressBar : public rs::Component {
  RS_COMPONENT(BossProgressBar)

 public:
  rs::Ref<rs::UiImage> progressImage;  // a filled image
  rs::Ref<rs::RectTransform> slider;   // the marker at the fill's edge
  float fillAmount = 1.0f;

  void Initialize(BossUnit* boss);
  void Deactivate();

  bool IsActive() const { return isActive; }
  BossUnit* Boss() const;
  // Width of the fill's rectangle, read on creation: the marker's travel.
  float ProgressWidth() const { return progressWidth; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  float progressWidth = 0.0f;
  rs::Ref<BossUnit> boss;
  bool isActive = false;
};

}  // namespace roadsquad
