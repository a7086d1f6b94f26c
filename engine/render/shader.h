#pragma once
// Shader: a GLSL vertex and fragment pair written once for both OpenGL ES 3.0 and desktop GL
// 3.3 (the device puts the right #version line in front), plus the default value of each
// property it reads. Uniform names are property names, so "_Color" on a material reaches
// `uniform vec4 _Color;` with no mapping table.
//
// Vertex inputs the devices feed, by location: 0 a_Position (vec3), 1 a_Normal (vec3),
// 2 a_UV (vec2), 3 a_Color (vec4, white when the mesh has none), 4..7 a_Model (mat4, per
// instance), 8 a_InstanceColor (vec4, per instance: the resolved "_Color").

#include <memory>
#include <string>

#include "engine/render/gpu_resource.h"
#include "engine/render/property_set.h"

namespace rs {

class Shader {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& VertexSource() const { return vertexSource_; }
  const std::string& FragmentSource() const { return fragmentSource_; }

  // What a uniform reads when no material, block or frame value names it. Unlisted uniforms
  // read zero, so nothing leaks from the previous draw.
  PropertySet& Defaults() { return defaults_; }
  const PropertySet& Defaults() const { return defaults_; }

  uint64_t Serial() const { return serial_; }
  GpuSlot& Gpu() const { return gpu_; }

 private:
  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  PropertySet defaults_;
  uint64_t serial_;
  mutable GpuSlot gpu_;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace rs
