/*
 * Makes and copies materials and looks up their values, the material's own first and the shader's
 * defaults second. The factories pick a built-in shader and adjust blending, culling and depth
 * through the setters. Clone and CopyFrom carry the same fields across, so a new state field has
 * to be added to both.
 */
#include "engine/render/material.h"

#include "engine/render/builtin_shaders.h"

namespace rs {

// A null shader becomes Lit, so GetColor and GetFloat can use shader_ without a check.
Material::Material(ShaderPtr shader, std::string name)
    : name_(std::move(name)),
      shader_(shader ? std::move(shader) : BuiltinShaders::Lit()),
      serial_(NextAssetSerial()) {}

MaterialPtr Material::Lit(const Color& color, std::string name) {
  auto m = std::make_shared<Material>(BuiltinShaders::Lit(), std::move(name));
  m->SetColor("_Color", color);
  return m;
}

MaterialPtr Material::Unlit(const Color& color, std::string name) {
  auto m = std::make_shared<Material>(BuiltinShaders::Unlit(), std::move(name));
  m->SetColor("_Color", color);
  return m;
}

MaterialPtr Material::Particle(bool additive, TexturePtr texture, std::string name) {
  auto m = std::make_shared<Material>(BuiltinShaders::Particle(), std::move(name));
  m->SetBlendMode(additive ? BlendMode::Additive : BlendMode::Alpha);
  m->SetCullMode(CullMode::Off);
  if (texture) m->SetTexture("_MainTex", std::move(texture));
  return m;
}

MaterialPtr Material::Ui(TexturePtr texture, std::string name) {
  auto m = std::make_shared<Material>(BuiltinShaders::Ui(), std::move(name));
  m->SetBlendMode(BlendMode::Alpha);
  m->SetRenderQueue(RenderQueue::Overlay);
  m->SetCullMode(CullMode::Off);
  m->SetDepthTest(false);
  if (texture) m->SetTexture("_MainTex", std::move(texture));
  return m;
}

// The copy goes through the constructor and so gets a serial of its own.
MaterialPtr Material::Clone() const {
  auto m = std::make_shared<Material>(shader_, name_);
  m->properties_ = properties_;
  m->renderQueue_ = renderQueue_;
  m->blend_ = blend_;
  m->cull_ = cull_;
  m->depthWrite_ = depthWrite_;
  m->depthTest_ = depthTest_;
  m->instancing_ = instancing_;
  return m;
}

void Material::CopyFrom(const Material& other) {
  if (&other == this) return;
  shader_ = other.shader_;
  properties_ = other.properties_;
  renderQueue_ = other.renderQueue_;
  blend_ = other.blend_;
  cull_ = other.cull_;
  depthWrite_ = other.depthWrite_;
  depthTest_ = other.depthTest_;
  instancing_ = other.instancing_;
}

void Material::SetShader(ShaderPtr shader) {
  shader_ = shader ? std::move(shader) : BuiltinShaders::Lit();
}

Color Material::GetColor(PropertyName name, const Color& fallback) const {
  // Once the material has the name, the shader's default is not consulted.
  if (properties_.Has(name)) return properties_.GetColor(name, fallback);
  return shader_->Defaults().GetColor(name, fallback);
}

float Material::GetFloat(PropertyName name, float fallback) const {
  if (properties_.Has(name)) return properties_.GetFloat(name, fallback);
  return shader_->Defaults().GetFloat(name, fallback);
}

// Moves the queue only when it lies on the wrong side of 2500: Alpha turns 2000 into 3000 but
// leaves 4000 alone, and Opaque turns 4000 into 2000.
void Material::SetBlendMode(BlendMode mode) {
  blend_ = mode;
  const bool transparent = mode != BlendMode::Opaque;
  if (transparent && renderQueue_ < RenderQueue::TransparentStart) {
    renderQueue_ = RenderQueue::Transparent;
  } else if (!transparent && renderQueue_ >= RenderQueue::TransparentStart) {
    renderQueue_ = RenderQueue::Opaque;
  }
  // Overwrites an earlier SetDepthWrite, so a caller wanting another value sets it after the blend
  // mode.
  depthWrite_ = !transparent;
}

}  // namespace rs
