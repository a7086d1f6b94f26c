/*
 * Ties being enabled to LayoutRebuilder's list: the component enlists when enabled, delists when
 * disabled, is forgotten when destroyed, and exposes both fit modes as fields.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_rebuilder.h"

namespace rs {

void ContentSizeFitter::OnEnable() {
  LayoutRebuilder::Enlist(this);
}
void ContentSizeFitter::OnDisable() {
  LayoutRebuilder::Delist(this);
}
ContentSizeFitter::~ContentSizeFitter() {
  LayoutRebuilder::Forget(this);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("horizontalFit", horizontalFit);
  v.Field("verticalFit", verticalFit);
}

}  // namespace rs
