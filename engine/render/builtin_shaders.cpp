/*
 * Builds the engine's built-in shaders from GLSL text and hands each out as one shared object,
 * created on the first call of its getter. Make joins the common vertex inputs with a vertex body,
 * pairs the result with a fragment source and sets the default properties. WholeModel rewrites a
 * vertex body so that it reads its matrix, colour and rim from a data texture instead of instance
 * attributes. WholeModelVariant maps a shader to that rewritten form by comparing object
 * addresses, so it relies on each getter returning the same object every time.
 */
#include "engine/render/builtin_shaders.h"

namespace rs::BuiltinShaders {
namespace {

// Shared by every mesh shader: the vertex inputs at the locations the devices bind.
constexpr const char* kVertexInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
layout(location = 8) in vec4 a_InstanceColor;
layout(location = 9) in vec4 a_InstanceRim;
layout(location = 10) in float a_Part;
)";

// A whole model in one instanced draw: each vertex says which part it belongs to, each
// instance where its parts' texels start (in its model matrix's first element), and the
// parts' world matrices (three rows), colours and hit glows come from u_PartData, five texels
// a part.
constexpr const char* kPartFetch = R"(
uniform highp sampler2D u_PartData;
mat4 p_Model;
vec4 p_Color;
vec4 p_Rim;
vec4 PartTexel(int k, int width) {
  return texelFetch(u_PartData, ivec2(k % width, k / width), 0);
}
void FetchPart() {
  int width = textureSize(u_PartData, 0).x;
  int k = (int(a_Model[0][0] + 0.5) + int(a_Part + 0.5)) * 5;
  p_Model = transpose(mat4(PartTexel(k, width), PartTexel(k + 1, width), PartTexel(k + 2, width),
                           vec4(0.0, 0.0, 0.0, 1.0)));
  p_Color = PartTexel(k + 3, width);
  p_Rim = PartTexel(k + 4, width);
}
)";

// Linear fog between the distances x and y, switched on by z. With x = 20 and y = 60, a point 30
// away gets f = 0.25. The 0.001 floor avoids a division by zero when both distances are equal.
constexpr const char* kFog = R"(
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
vec3 ApplyFog(vec3 color, float distanceToCamera) {
  if (u_FogParams.z < 0.5) return color;
  float f = clamp((distanceToCamera - u_FogParams.x) / max(u_FogParams.y - u_FogParams.x, 0.001),
                  0.0, 1.0);
  return mix(color, u_FogColor.rgb, f);
}
)";

// The inverse transpose keeps normals perpendicular to their surface under non-uniform scale,
// where the plain model matrix would tilt them.
constexpr const char* kLitVertex = R"(
uniform mat4 u_ViewProj;
uniform mat4 u_LightViewProj;
uniform vec4 u_ShadowParams;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_ShadowPos;
out vec4 v_Rim;
void main() {
  vec4 world = a_Model * vec4(a_Position, 1.0);
  vec3 n = normalize(transpose(inverse(mat3(a_Model))) * a_Normal);
  v_Rim = a_InstanceRim;
  v_WorldPos = world.xyz;
  v_Normal = n;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color * a_InstanceColor;
  // Pushing the lookup point along the normal keeps lit faces free of shadow acne.
  v_ShadowPos = u_LightViewProj * vec4(world.xyz + n * u_ShadowParams.z, 1.0);
  gl_Position = u_ViewProj * world;
}
)";

// u_ShadowParams holds the shadow strength in x, the depth bias in y, the normal offset used by
// the vertex shader in z and the tap offset in w. With strength 0.6 and half the taps lit, the
// factor is mix(1.0, 0.5, 0.6) = 0.7. Points outside the shadow map count as lit. Only sunlight is
// shadowed: ambient, rim and emission are added regardless, and fog is applied last over the sum.
constexpr const char* kLitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_ShadowPos;
in vec4 v_Rim;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform vec4 u_CameraPos;
uniform vec4 u_LightDir;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform sampler2DShadow u_ShadowMap;
uniform vec4 u_ShadowParams;
uniform float u_ReceiveShadows;

float ShadowFactor() {
  if (u_ShadowParams.x <= 0.0 || u_ReceiveShadows < 0.5) return 1.0;
  vec3 p = v_ShadowPos.xyz / v_ShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float depth = p.z - u_ShadowParams.y;
  float t = u_ShadowParams.w;
  // Four bilinear comparison taps a texel apart: a soft edge for the price of four lookups.
  float lit = texture(u_ShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * t, depth)) +
              texture(u_ShadowMap, vec3(p.xy + vec2(1.0, -1.0) * t, depth)) +
              texture(u_ShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * t, depth)) +
              texture(u_ShadowMap, vec3(p.xy + vec2(1.0, 1.0) * t, depth));
  return mix(1.0, lit * 0.25, u_ShadowParams.x);
}

void main() {
  vec4 albedo = texture(_MainTex, v_UV) * v_Color;
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, -u_LightDir.xyz), 0.0);
  float shadow = ndl > 0.0 ? ShadowFactor() : 1.0;
  // A touch of sky from above keeps faces turned from the sun from going flat grey.
  vec3 ambient = u_AmbientColor.rgb * (0.85 + 0.15 * n.y);
  vec3 color = albedo.rgb * (ambient + u_LightColor.rgb * (ndl * shadow));
  vec3 toCamera = u_CameraPos.xyz - v_WorldPos;
  float distanceToCamera = length(toCamera);
  float facing = clamp(dot(n, toCamera / max(distanceToCamera, 1e-4)), 0.0, 1.0);
  // The hit glow comes per instance (rgb already scaled by the colour's alpha, w the power).
  float rim = pow(1.0 - facing, max(v_Rim.w, 0.01));
  color += v_Rim.rgb * rim + _EmissionColor.rgb;
  o_Color = vec4(ApplyFog(color, distanceToCamera), albedo.a);
}
)";

constexpr const char* kUnlitVertex = R"(
uniform mat4 u_ViewProj;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  vec4 world = a_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Color = a_Color * a_InstanceColor;
  gl_Position = u_ViewProj * world;
}
)";

// Fog changes only the rgb, so a transparent surface keeps its alpha at any distance.
constexpr const char* kUnlitFragment = R"(
in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 u_CameraPos;
void main() {
  vec4 c = texture(_MainTex, v_UV) * v_Color;
  o_Color = vec4(ApplyFog(c.rgb, length(u_CameraPos.xyz - v_WorldPos)), c.a);
}
)";

// Particles and UI share the plain textured, coloured path without fog.
constexpr const char* kColoredVertex = R"(
uniform mat4 u_ViewProj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color * a_InstanceColor;
  gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0));
}
)";

// Colour and alpha leave here unmultiplied, unlike in kPremultipliedFragment, so the two need
// different blend settings.
constexpr const char* kColoredFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
void main() {
  o_Color = texture(_MainTex, v_UV) * v_Color;
}
)";

// A merged run of alpha-blended and additive particles: the vertex colours come premultiplied
// by their alpha, with alpha 0 where the particle adds light (see MergedGeometry), which with
// premultiplied blending gives exactly what each material's own blending gives.
constexpr const char* kPremultipliedFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D _MainTex;
void main() {
  vec4 t = texture(_MainTex, v_UV);
  o_Color = vec4(t.rgb * t.a * v_Color.rgb, t.a * v_Color.a);
}
)";

// Positions are taken directly as clip coordinates, without a matrix. Depth is fixed at 0 rather
// than at the far plane, so draw order and depth state must keep the sky behind the scene.
constexpr const char* kSkyVertex = R"(
out vec2 v_Ndc;
void main() {
  v_Ndc = a_Position.xy;
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

// The view ray runs from the unprojected near point to the far one; both need the divide by w
// first. The blend reaches the full sky colour at dir.y = 0.55, about 33 degrees up, and
// everything below the horizon gets the horizon colour.
constexpr const char* kSkyFragment = R"(
in vec2 v_Ndc;
out vec4 o_Color;
uniform mat4 u_InvViewProj;
uniform vec4 u_CameraPos;
uniform vec4 u_SkyColor;
uniform vec4 u_HorizonColor;
void main() {
  vec4 far = u_InvViewProj * vec4(v_Ndc, 1.0, 1.0);
  vec4 near = u_InvViewProj * vec4(v_Ndc, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = smoothstep(0.0, 0.55, dir.y);
  o_Color = vec4(mix(u_HorizonColor.rgb, u_SkyColor.rgb, up), 1.0);
}
)";

// For the lookup in kLitVertex to line up, u_ViewProj must hold the matrix that lit draws receive
// as u_LightViewProj.
constexpr const char* kShadowVertex = R"(
uniform mat4 u_ViewProj;
void main() {
  gl_Position = u_ViewProj * (a_Model * vec4(a_Position, 1.0));
}
)";

// Only depth is produced. No texture is sampled, so transparent texels cast a shadow too.
constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The same vertex shader reading the instance's part from u_PartData instead of the instance
// attributes.
std::string WholeModel(std::string vertex) {
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is never scanned again.
    for (size_t at = vertex.find(from); at != std::string::npos; at = vertex.find(from, at))
      vertex.replace(at, from.size(), to), at += to.size();
  };
  replaceAll("a_Model", "p_Model");
  replaceAll("a_InstanceColor", "p_Color");
  replaceAll("a_InstanceRim", "p_Rim");
  const size_t body = vertex.find("void main() {");
  // FetchPart must run before the body reads any p_ variable. The search needs the exact text
  // "void main() {" in every vertex source passed in.
  vertex.insert(body + std::string("void main() {").size(), "\n  FetchPart();");
  // The fetch code is added after the renaming because it must still read the real a_Model. If its
  // first element is 12 and a_Part is 2, the part's texels start at (12 + 2) * 5 = 70, which in a
  // texture 64 wide is column 6, row 1.
  return kPartFetch + vertex;
}

ShaderPtr Make(const char* name, std::string vertex, std::string fragment) {
  auto shader =
      std::make_shared<Shader>(name, std::string(kVertexInputs) + vertex, std::move(fragment));
  // These defaults are neutral: the texture transform leaves UVs unchanged and emission adds
  // nothing. No source here declares _Color, _RimColor or _RimPower as a uniform; tint and rim
  // reach the shaders per instance or per part.
  PropertySet& d = shader->Defaults();
  d.SetColor("_Color", Color::White());
  d.SetVector("_MainTex_ST", {1, 1, 0, 0});
  d.SetColor("_EmissionColor", Color::Clear());
  d.SetColor("_RimColor", Color::Clear());
  d.SetFloat("_RimPower", 3.0f);
  d.SetFloat("u_ReceiveShadows", 1.0f);
  return shader;
}

}  // namespace

const ShaderPtr& Lit() {
  // The fog text goes first because GLSL needs ApplyFog declared before main calls it.
  static const ShaderPtr s = Make("Lit", kLitVertex, std::string(kFog) + kLitFragment);
  return s;
}
const ShaderPtr& Unlit() {
  static const ShaderPtr s = Make("Unlit", kUnlitVertex, std::string(kFog) + kUnlitFragment);
  return s;
}
const ShaderPtr& Particle() {
  static const ShaderPtr s = Make("Particle", kColoredVertex, kColoredFragment);
  return s;
}
const ShaderPtr& LitWholeModel() {
  static const ShaderPtr s =
      Make("LitWholeModel", WholeModel(kLitVertex), std::string(kFog) + kLitFragment);
  return s;
}
const ShaderPtr& ShadowCasterWholeModel() {
  static const ShaderPtr s =
      Make("ShadowCasterWholeModel", WholeModel(kShadowVertex), kShadowFragment);
  return s;
}
const ShaderPtr& WholeModelVariant(const Shader* shader) {
  // Static because the function returns a reference. A null shader, or one without a variant,
  // yields this empty pointer, so callers must test the result.
  static const ShaderPtr none;
  if (shader == Lit().get()) return LitWholeModel();
  if (shader == ShadowCaster().get()) return ShadowCasterWholeModel();
  return none;
}
const ShaderPtr& PremultipliedParticle() {
  static const ShaderPtr s = Make("PremultipliedParticle", kColoredVertex, kPremultipliedFragment);
  return s;
}
const ShaderPtr& Ui() {
  // Same sources as Particle, but a separate object with its own defaults and address.
  static const ShaderPtr s = Make("Ui", kColoredVertex, kColoredFragment);
  return s;
}
const ShaderPtr& Sky() {
  static const ShaderPtr s = Make("Sky", kSkyVertex, kSkyFragment);
  return s;
}
const ShaderPtr& ShadowCaster() {
  static const ShaderPtr s = Make("ShadowCaster", kShadowVertex, kShadowFragment);
  return s;
}

}  // namespace rs::BuiltinShaders
