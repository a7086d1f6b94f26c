#pragma once
// ImGuiRenderer: draws Dear ImGui's draw lists through the engine's own render device, like any
// other overlay: one mesh rebuilt each frame (a sub-mesh per ImGui draw command), the UI shader
// with alpha blending, each command's clip rectangle as the device's scissor. The font atlas
// is an engine texture; an ImGui texture id is an engine Texture*.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_set.h"
#include "engine/render/texture.h"

struct ImDrawData;

namespace rs {

class RenderDevice;

class ImGuiRenderer {
 public:
  // Builds the font atlas of the current ImGui context into a texture.
  void CreateFontTexture();
  // Draws what ImGui::Render() produced over `size` pixels of the current target.
  void Draw(RenderDevice& device, const ImDrawData& data, glm::ivec2 size);

 private:
  std::shared_ptr<Texture> fontTexture_;
  MaterialPtr material_;
  Mesh mesh_{MeshData{}, "ImGui"};
  PropertySet frame_;
  std::vector<PropertySet> perTexture_;
};

}  // namespace rs
