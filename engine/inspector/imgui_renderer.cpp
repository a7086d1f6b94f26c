/*
 * Turns ImGui's draw data into one engine mesh and replays it as a sequence of clipped draws. The
 * font texture and material are made first; until then Draw returns at once. Draw works in two
 * passes: the first fills the mesh and a parallel list of pieces, the second walks that list and
 * issues one draw per piece, using the piece's index as its sub-mesh index.
 */
#include "engine/inspector/imgui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_device.h"

namespace rs {

void ImGuiRenderer::CreateFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  fontTexture_ = Texture::FromRgba(
      width, height, std::span<const uint8_t>(pixels, static_cast<size_t>(width) * height * 4),
      "ImGuiFont");
  fontTexture_->SetFilter(TextureFilter::Linear);
  // ImGui keeps this as a bare pointer, so fontTexture_ has to outlive the draw lists that carry
  // it.
  io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.get()));
  material_ = Material::Ui(nullptr, "ImGui");
}

void ImGuiRenderer::Draw(RenderDevice& device, const ImDrawData& data, glm::ivec2 size) {
  if (!material_ || data.CmdListsCount == 0 || size.x <= 0 || size.y <= 0) return;
  // One mesh for the whole frame: every list's vertices one after the other, each draw command
  // a sub-mesh of its indices moved to where its list's vertices start.
  struct Piece {
    glm::ivec4 scissor;
    const Texture* texture;
  };
  std::vector<Piece> pieces;
  mesh_.Edit([&](MeshData& m) {
    m.Clear();
    for (int l = 0; l < data.CmdListsCount; ++l) {
      const ImDrawList* list = data.CmdLists[l];
      // Taken before this list's vertices are added: after a first list of 100 vertices the second
      // has base 100, and its index 3 becomes 103 when VtxOffset is 0.
      const uint32_t base = static_cast<uint32_t>(m.positions.size());
      for (const ImDrawVert& v : list->VtxBuffer) {
        m.positions.emplace_back(v.pos.x, v.pos.y, 0.0f);
        m.normals.emplace_back(0.0f, 0.0f, -1.0f);
        // The engine's textures count v from their last row, ImGui's atlas from its first.
        m.uvs.emplace_back(v.uv.x, 1.0f - v.uv.y);
        const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
        m.colors.emplace_back(c.x, c.y, c.z, c.w);
      }
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        // Clip rectangles are top-left based; the device's scissor counts from the bottom.
        const float x0 = std::max(cmd.ClipRect.x - data.DisplayPos.x, 0.0f);
        const float y0 = std::max(cmd.ClipRect.y - data.DisplayPos.y, 0.0f);
        const float x1 = std::min(cmd.ClipRect.z - data.DisplayPos.x, static_cast<float>(size.x));
        const float y1 = std::min(cmd.ClipRect.w - data.DisplayPos.y, static_cast<float>(size.y));
        // Skipped commands add neither a sub-mesh nor a piece, which keeps the two in step.
        if (x1 <= x0 || y1 <= y0) continue;
        std::vector<uint32_t> indices;
        indices.reserve(cmd.ElemCount);
        for (unsigned i = 0; i < cmd.ElemCount; ++i)
          indices.push_back(base + cmd.VtxOffset +
                            list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
        m.AddSubMesh(indices);
        // In a target 600 pixels high, a clip from y 100 to 150 gives a scissor starting at 450
        // with height 50.
        pieces.push_back({{static_cast<int>(x0), static_cast<int>(size.y - y1),
                           static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
                          static_cast<const Texture*>(cmd.GetTexID())});
      }
    }
  });
  if (pieces.empty()) return;

  // Pixels with the origin at the top-left, as ImGui lays them out.
  frame_.SetMatrix("u_ViewProj",
                   glm::ortho(data.DisplayPos.x, data.DisplayPos.x + size.x,
                              data.DisplayPos.y + size.y, data.DisplayPos.y, -1.0f, 1.0f));
  RenderState state;
  state.blend = BlendMode::Alpha;
  state.cull = CullMode::Off;
  // Later pieces cover earlier ones by draw order alone, so depth plays no part.
  state.depthTest = false;
  state.depthWrite = false;
  const InstanceData instance{glm::mat4(1.0f), glm::vec4(1.0f)};
  // Sized once up front, because each command takes the address of its element and growing the
  // vector inside the loop could move them.
  perTexture_.resize(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    device.SetScissor(pieces[i].scissor);
    perTexture_[i] = PropertySet();
    if (pieces[i].texture == fontTexture_.get())
      perTexture_[i].SetTexture("_MainTex", fontTexture_);
    DrawCommand command;
    command.mesh = &mesh_;
    command.subMesh = static_cast<int>(i);
    command.shader = material_->GetShader().get();
    command.state = state;
    command.properties = {&perTexture_[i], &material_->Properties(), &frame_, nullptr};
    command.instances = std::span<const InstanceData>(&instance, 1);
    device.Draw(command);
  }
  // Otherwise a later draw that sets no scissor of its own would be clipped to the last piece's
  // rectangle.
  device.SetScissor({0, 0, size.x, size.y});
}

}  // namespace rs
