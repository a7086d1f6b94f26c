#pragma once
// BuiltinShaders: the shaders the game draws everything with.
//   Lit       the toy look: tint x optional "_MainTex", one directional light with a soft
//             shadow, ambient light, "_EmissionColor" added on top, a rim glow
//             ("_RimColor", alpha scales it; "_RimPower") and distance fog.
//   Unlit     tint x texture, with fog (road marks, flat decals, the helicopter shadow blob).
//   Particle  texture x vertex colour x tint, no fog; the material picks additive or alpha.
//   PremultipliedParticle  what a merged run of alpha-blended and additive particles draws
//             with: texture x premultiplied vertex colour, premultiplied blending.
//   Ui        texture x vertex colour x tint in whatever space u_ViewProj maps (the UI's
//             orthographic pixel space); no lighting, no fog.
//   Sky       a vertical gradient behind everything, from u_SkyColor overhead to
//             u_HorizonColor at the horizon.
//   ShadowCaster  depth only, from the light.
//   LitWholeModel, ShadowCasterWholeModel  Lit and ShadowCaster for a whole model in one
//             instanced draw: the parts' matrices, colours and glows come from u_PartData
//             (see ModelBatchRoot), each vertex's part from the mesh's parts.
//
// Frame uniforms set by the frame renderer (a custom shader may read any of them):
//   u_ViewProj, u_View, u_Proj, u_InvViewProj (mat4), u_CameraPos (vec4, xyz),
//   u_LightDir (vec4, xyz = the direction light travels), u_LightColor (colour x intensity),
//   u_AmbientColor, u_FogColor, u_FogParams (start, end, enabled, 0), u_LightViewProj (mat4),
//   u_ShadowMap (depth texture), u_ShadowParams (strength, depth bias, normal bias, texel),
//   u_SkyColor, u_HorizonColor, u_Time (float, seconds).
// Per draw: u_ReceiveShadows (float, 1 or 0).

#include "engine/render/shader.h"

namespace rs::BuiltinShaders {

const ShaderPtr& Lit();
const ShaderPtr& Unlit();
const ShaderPtr& Particle();
const ShaderPtr& PremultipliedParticle();
const ShaderPtr& Ui();
const ShaderPtr& Sky();
const ShaderPtr& ShadowCaster();
const ShaderPtr& LitWholeModel();
const ShaderPtr& ShadowCasterWholeModel();
// The whole-model form of a shader; null when it has none.
const ShaderPtr& WholeModelVariant(const Shader* shader);

}  // namespace rs::BuiltinShaders
