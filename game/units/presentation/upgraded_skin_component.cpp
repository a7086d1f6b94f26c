/*
 * Chooses the skin set for an upgrade level and writes its meshes and materials to the renderers,
 * remembering the chosen key.
 */
#include "game/units/presentation/upgraded_skin_component.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace roadsquad {

void SkinInfo::ApplySkin() const {
  rs::Renderer* target = renderer.Get();
  if (!target) return;
  if (skinMesh.IsSet()) {
    if (rs::MeshFilter* filter = target->GetComponent<rs::MeshFilter>()) {
      // By path when there is one, so built-in shapes ("Primitives/Box") resolve too.
      if (!skinMesh.path().empty())
        filter->SetMeshPath(skinMesh.path());
      else
        filter->SetSharedMesh(skinMesh.Shared());
    }
  }
  // Replaces the whole material list, even when the mesh was left alone.
  target->sharedMaterials = materials;
}

void UpgradedSkinComponent::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("skinsByUpgradeInfo", skinsByUpgradeInfo);
  v.Field("currentUpgradeLevelForSkin", currentUpgradeLevelForSkin);
}

void UpgradedSkinComponent::UpgradeApplied(int upgradeLevel) {
  const SkinsList* chosen = nullptr;
  int chosenKey = -1;
  for (const auto& [key, list] : skinsByUpgradeInfo) {
    // The map is sorted, so the first key above the level ends the search. With keys 2, 5 and 9,
    // level 5 accepts 2, then 5, and stops at 9.
    if (key > upgradeLevel) break;
    chosen = &list;
    chosenKey = key;
  }
  if (!chosen || chosenKey == currentUpgradeLevelForSkin) return;
  for (const SkinInfo& skin : chosen->skins) skin.ApplySkin();
  currentUpgradeLevelForSkin = chosenKey;
}

}  // namespace roadsquad
