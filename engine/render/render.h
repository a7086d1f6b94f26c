#pragma once
// engine/render: everything that puts pixels on the screen. Two layers: the low-level renderer
// (assets, FrameRenderer, devices), which knows nothing of game objects, and the scene
// components on top of it, which the RenderSystem turns into draw items every frame.
//
// Scene components (register them with RegisterRenderComponents, render_module.h):
//   Camera          perspective or orthographic lens, clear flags, culling mask, depth order,
//                   optional target RenderTexture; Camera::main(); world/screen/viewport
//                   conversions and rays; Render() on request
//   MeshFilter      the mesh by resource path ("Primitives/Capsule", mesh files) or set in code
//   MeshRenderer    draws it: materials per sub-mesh, shared materials or own copies, property
//                   blocks for the whole renderer or one sub-mesh, shadows on/off
//   StaticBatchRoot bakes the scenery below it into a few meshes per material and ground
//                   square on its first frame (props that never move)
//   Light           the directional sun (colour, intensity, shadows), aimed by its Transform
//   RenderSettings  ambient light, fog, sky colours and the sun of a scene
//   ParticleSystem  a ParticleEmitter on an object: play on awake, Play/Stop/Clear/IsPlaying/
//                   IsAlive with children, local or world simulation
//   TrailRenderer   a Trail behind an object: time, width, colour, emitting, Clear
//   RenderSystem    the frame: effects, draw items (cached per renderer, rebuilt only when
//                   something changed), every enabled camera in order, the UI overlay hook,
//                   draw counts; the null device headless, the GL device with a window
// Materials and meshes load through Resources: "material": "Materials/Olive" reads
// resources/Materials/Olive.material.json (material_assets.h), "mesh": "Units/Tank" reads
// resources/Units/Tank.mesh.json (mesh_assets.h).
//
//   auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
//   cam->gameObject()->SetTag("MainCamera");
//   GameObject* soldier = GameObject::Create("Soldier");
//   soldier->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Capsule");
//   soldier->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(olive));
//   Engine::Tick(dt);  // headless: counted on the null device
//   int draws = Engine::RequireSystem<RenderSystem>().LastFrameStats().drawCalls;
//
// Assets (plain C++ objects, shared by pointer):
//   Mesh / MeshData     vertices, normals, UVs, optional colours, indices in sub-meshes
//   Primitives          Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad
//   MeshCombiner        bakes many meshes with matrices into one; sub-mesh k is part k
//   MergedGeometry      bakes a run of small transparent things into one mesh for a frame
//   Texture             RGBA8 pixels (from memory, alpha coverage or PNG); rows top first,
//                       UV (0, 0) is the image's bottom-left corner
//   RenderTexture       a colour (+ depth) or depth-only target a camera draws into
//   Shader              GLSL for ES 3.0 and GL 3.3 at once; BuiltinShaders has Lit, Unlit,
//                       Particle, Ui, Sky, ShadowCaster
//   Material            shader + named properties ("_Color", "_MainTex", "_EmissionColor",
//                       "_RimColor", "_RimPower", any other name the shader reads) + render
//                       queue, blending, culling, depth
//   MaterialPropertyBlock  per-renderer overrides
//
// A frame: build DrawItems (mesh, sub-mesh, material, block, world matrix, layer), describe the
// camera (RenderCamera), the sun (DirectionalLight) and the look (RenderEnvironment: ambient,
// fog, sky gradient), and hand them to FrameRenderer::Render. It culls by layer and frustum,
// renders the shadow map, clears to the sky, draws opaque items instanced (DrawBatcher), then
// transparent items back to front (small neighbours of one material merged into one draw),
// then calls the overlay hook (the UI) with the device. Colour and hit glow travel per
// instance, so neither splits a crowd's draw.
// Stats() reports draw calls, instances and triangles for the frame.
//
// Devices: GlDevice (OpenGL ES 3.0, or desktop GL 3.3 core where ES is missing, through
// libepoxy) draws on a GlContext: a Window (SDL, with its event pump) or an OffscreenContext
// (EGL surfaceless or pbuffer, else a hidden window under xvfb-run). NullDevice serves
// headless runs and counts the same draws. The UI draws through RenderDevice::Draw with the Ui
// shader and its own u_ViewProj.
//
// Effects: ParticleEmitter (rate, bursts, lifetime, speed, size, rotation, colour and size over
// life, gravity, drag, cone/sphere shapes, local or world space, its own seed) and Trail (a
// ribbon behind a moving point) simulate on the CPU and rebuild a camera-facing Mesh each frame;
// colours over time are ColorGradients, sizes and widths AnimationCurves (from engine/core).
//
// Screenshots: RenderDevice::ReadPixels gives an Image (top row first); Image::SavePng writes
// it; Screenshot::Save does both.
//
// Guarantees: bad assets never stop a frame: an invalid mesh logs once and is skipped, a
// shader that fails to build logs its errors once and its draws are skipped, a missing texture
// samples white; a renderer with a missing mesh draws nothing and one without materials draws
// with the default white material; a bad material or mesh file loads as null with the file and
// the problem in the log. Headless runs (null device) collect, cull, batch and count exactly
// what a GPU run draws. The world is left-handed (x right, y up, z forward); cameras look along +z,
// and triangles face the side their right-hand-rule normal points to. Same seed, same
// particles. Draw order is stable for the same creation order of assets.
//
// Low-level example:
//   std::string error;
//   auto context = OffscreenContext::Create(540, 960, &error);
//   GlDevice device(*context);
//   FrameRenderer renderer(device);
//   Mesh box(Primitives::Box());
//   auto olive = Material::Lit(Color::FromHex(0x6B7A3AFF));
//   DrawItem item;
//   item.mesh = &box;
//   item.material = olive.get();
//   RenderCamera camera;
//   camera.position = {0, 3, -4};
//   camera.rotation = math::LookRotation(-camera.position);
//   DirectionalLight sun;
//   renderer.BeginFrame();
//   renderer.Render(camera, &sun, RenderEnvironment{}, std::span(&item, 1));
//   Screenshot::Save(device, "shot.png", &error);

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/color_gradient.h"
#include "engine/render/directional_light.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/draw_item.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_device.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/material_assets.h"
#include "engine/render/material_property_block.h"
#include "engine/render/merged_geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_assets.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_batch_root.h"
#include "engine/render/null_device.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_random.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/property_name.h"
#include "engine/render/property_set.h"
#include "engine/render/render_camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_environment.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_projection.h"
#include "engine/render/static_batch_root.h"
#include "engine/render/texture.h"
#include "engine/render/trail.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/window.h"
