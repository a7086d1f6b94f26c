// The inspector's own ImGui backend: what ImGui draws reaches the engine's render device as
// draw calls, and the pointer goes to the inspector only where the inspector is.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/inspector/imgui_input.h"
#include "engine/inspector/imgui_renderer.h"
#include "engine/render/null_device.h"

namespace rs {
namespace {

class ImGuiOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGuiInput::Setup();
    renderer.CreateFontTexture();
  }
  void TearDown() override { ImGui::DestroyContext(context); }

  // One ImGui frame with a window over the top-left 200 x 200 pixels.
  void Frame() {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(200, 200));
    ImGui::Begin("Probe");
    ImGui::Text("frame");
    ImGui::Button("press");
    ImGui::End();
    ImGui::Render();
  }
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  ImGuiContext* context = nullptr;
  ImGuiRenderer renderer;
};

TEST_F(ImGuiOverlayTest, WhatImGuiDrawsReachesTheDevice) {
  Frame();
  NullDevice device;
  device.BeginFrame();
  renderer.Draw(device, *ImGui::GetDrawData(), {540, 960});
  EXPECT_GT(device.Stats().drawCalls, 0);
  EXPECT_GT(device.Stats().triangles, 10);
}

TEST_F(ImGuiOverlayTest, ThePointerGoesToTheInspectorOnlyWhereItIs) {
  Frame();
  ImGuiInput::Process(Motion(50, 50), 1.0f);
  Frame();  // ImGui sees the window under the pointer from this frame on
  EXPECT_TRUE(ImGuiInput::Process(Button(SDL_MOUSEBUTTONDOWN, 50, 50), 1.0f));
  Frame();
  EXPECT_TRUE(ImGuiInput::Process(Button(SDL_MOUSEBUTTONUP, 50, 50), 1.0f));
  Frame();
  ImGuiInput::Process(Motion(400, 700), 1.0f);
  Frame();
  EXPECT_FALSE(ImGuiInput::Process(Button(SDL_MOUSEBUTTONDOWN, 400, 700), 1.0f))
      << "a touch on the game went to the inspector";
  Frame();
  EXPECT_FALSE(ImGuiInput::Process(Button(SDL_MOUSEBUTTONUP, 400, 700), 1.0f));
}

}  // namespace
}  // namespace rs
