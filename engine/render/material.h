#pragma once
// Material: a shader plus the values it draws with ("_Color", "_MainTex", "_EmissionColor",
// "_RimColor", "_RimPower" or any other name the shader reads) and how it blends. Renderers
// share materials; per-object changes go in a MaterialPropertyBlock, or in a Clone when the
// object really needs its own material.
//
// The render queue orders drawing: queues below RenderQueue::TransparentStart draw in the
// opaque pass (batched and instanced), the rest after it, back to front.

#include <memory>
#include <string>

#include "engine/render/property_set.h"
#include "engine/render/shader.h"

namespace rs {

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Opaque = 2000;
inline constexpr int TransparentStart = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

// Premultiplied: the shader gives colour already multiplied by its alpha, and an alpha of 0
// adds light, so alpha-blended and additive things can share one draw in their own order.
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  explicit Material(ShaderPtr shader, std::string name = {});
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  // The usual starting points.
  static MaterialPtr Lit(const Color& color, std::string name = {});
  static MaterialPtr Unlit(const Color& color, std::string name = {});
  // Particles: additive (flashes, sparks, glows) or alpha-blended (smoke, dust).
  static MaterialPtr Particle(bool additive, TexturePtr texture = nullptr, std::string name = {});
  static MaterialPtr Ui(TexturePtr texture = nullptr, std::string name = {});

  // A separate material with the same shader, properties and state.
  MaterialPtr Clone() const;
  // Takes another material's shader, properties and state in place, keeping its identity, so
  // every renderer that holds this one shows the change (live content reload).
  void CopyFrom(const Material& other);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const ShaderPtr& GetShader() const { return shader_; }
  // A null shader falls back to Lit.
  void SetShader(ShaderPtr shader);

  PropertySet& Properties() { return properties_; }
  const PropertySet& Properties() const { return properties_; }
  void SetColor(PropertyName name, const Color& c) { properties_.SetColor(name, c); }
  void SetFloat(PropertyName name, float v) { properties_.SetFloat(name, v); }
  void SetVector(PropertyName name, const glm::vec4& v) { properties_.SetVector(name, v); }
  void SetTexture(PropertyName name, TexturePtr t) { properties_.SetTexture(name, std::move(t)); }
  // Reads the material, then the shader default, then the fallback.
  Color GetColor(PropertyName name, const Color& fallback = Color::White()) const;
  float GetFloat(PropertyName name, float fallback = 0.0f) const;
  // "_Color", the tint; white when unset.
  Color GetMainColor() const { return GetColor("_Color"); }

  int GetRenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool IsTransparent() const { return renderQueue_ >= RenderQueue::TransparentStart; }

  BlendMode GetBlendMode() const { return blend_; }
  // Also moves the material to the matching queue and depth writing (transparent materials
  // test depth but do not write it).
  void SetBlendMode(BlendMode mode);
  CullMode GetCullMode() const { return cull_; }
  void SetCullMode(CullMode mode) { cull_ = mode; }
  bool DepthWrite() const { return depthWrite_; }
  void SetDepthWrite(bool on) { depthWrite_ = on; }
  bool DepthTest() const { return depthTest_; }
  void SetDepthTest(bool on) { depthTest_ = on; }
  bool InstancingEnabled() const { return instancing_; }
  void SetInstancingEnabled(bool on) { instancing_ = on; }

  uint64_t Serial() const { return serial_; }

 private:
  std::string name_;
  ShaderPtr shader_;
  PropertySet properties_;
  int renderQueue_ = RenderQueue::Opaque;
  BlendMode blend_ = BlendMode::Opaque;
  CullMode cull_ = CullMode::Back;
  bool depthWrite_ = true;
  bool depthTest_ = true;
  bool instancing_ = true;
  uint64_t serial_;
};

}  // namespace rs
