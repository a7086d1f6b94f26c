#pragma once
// UpgradedSkinComponent: a unit that looks stronger as its kind is upgraded. Skins are keyed by
// the upgrade level from which they apply (0, 3, 6 ...); a unit at level 4 wears the key-3 skin.
// A level that falls under the skin already worn changes nothing.
//
//   upgradedSkinComponent->UpgradeApplied(savedUpgradeLevel);   // BasePlayer set-up and upgrades

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace roadsquad {

// One renderer's look: its mesh and its materials.
struct SkinInfo {
  rs::Ref<rs::Renderer> renderer;
  rs::AssetRef<rs::Mesh> skinMesh;  // unset: the renderer keeps its mesh
  std::vector<rs::AssetRef<rs::Material>> materials;

  // Puts the mesh on the renderer's mesh filter and the materials on the renderer.
  void ApplySkin() const;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("renderer", renderer);
    v.Field("skinMesh", skinMesh);
    v.Field("materials", materials);
  }
};

// The looks of every renderer a skin changes.
struct SkinsList {
  std::vector<SkinInfo> skins;

  void VisitFields(rs::FieldVisitor& v) { v.Field("skins", skins); }
};

class UpgradedSkinComponent : public rs::Component {
  RS_COMPONENT(UpgradedSkinComponent)

 public:
  // Upgrade level from which a skin applies -> the skins; walked in ascending level order.
  std::map<int, SkinsList> skinsByUpgradeInfo;
  int currentUpgradeLevelForSkin = -1;

  // Wears the skin of the highest key not above upgradeLevel, unless it is already worn.
  void UpgradeApplied(int upgradeLevel);

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
