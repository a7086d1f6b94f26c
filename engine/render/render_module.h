#pragma once
// RegisterRenderComponents: the render module's start-up. Registers the scene components
// (Camera, MeshFilter, MeshRenderer, TrailRenderer, ParticleSystem as kinds of "Renderer",
// Light, RenderSettings) so templates can name them, and the asset kinds "Mesh" (.mesh.json;
// "Primitives/<Shape>" needs no file) and "Material" (.material.json). The application calls
// it once at start-up; calling it again does nothing new.

namespace rs {

void RegisterRenderComponents();

}  // namespace rs
