/*
 * Registers the render components by type with the component registry, then has the mesh and
 * material asset classes register their loaders, so one call prepares both the components and the
 * assets they link to.
 */
#include "engine/render/render_module.h"

#include "engine/data/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_assets.h"
#include "engine/render/mesh_assets.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_batch_root.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/static_batch_root.h"
#include "engine/render/trail_renderer.h"

namespace rs {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<MeshFilter>();
  // This entry carries only a name; the three registrations after it pass the same string as the
  // kind they belong to, so the spelling must match.
  ComponentRegistry::RegisterAbstract("Renderer");
  ComponentRegistry::Register<MeshRenderer>("Renderer");
  ComponentRegistry::Register<TrailRenderer>("Renderer");
  ComponentRegistry::Register<ParticleSystem>("Renderer");
  ComponentRegistry::Register<Light>();
  ComponentRegistry::Register<StaticBatchRoot>();
  ComponentRegistry::Register<ModelBatchRoot>();
  ComponentRegistry::Register<RenderSettings>();
  MeshAssets::RegisterLoader();
  MaterialAssets::RegisterLoader();
}

}  // namespace rs
