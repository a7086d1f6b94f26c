/*
 * Does the bookkeeping devices share: Draw filters commands, passes the rest to Submit and counts
 * what was drawn, while Add and Since sum and subtract those counters.
 */
#include "engine/render/render_device.h"

namespace rs {

void FrameStats::Add(const FrameStats& o) {
  drawCalls += o.drawCalls;
  shadowDrawCalls += o.shadowDrawCalls;
  instances += o.instances;
  triangles += o.triangles;
  shaderChanges += o.shaderChanges;
  visibleItems += o.visibleItems;
  culledItems += o.culledItems;
}

// Both readings must come from the same frame, since BeginFrame zeroes the counters.
FrameStats FrameStats::Since(const FrameStats& e) const {
  FrameStats d;
  d.drawCalls = drawCalls - e.drawCalls;
  d.shadowDrawCalls = shadowDrawCalls - e.shadowDrawCalls;
  d.instances = instances - e.instances;
  d.triangles = triangles - e.triangles;
  d.shaderChanges = shaderChanges - e.shaderChanges;
  d.visibleItems = visibleItems - e.visibleItems;
  d.culledItems = culledItems - e.culledItems;
  return d;
}

void RenderDevice::Draw(const DrawCommand& command) {
  if (!command.mesh || !command.mesh->IsValid() || !command.shader || command.instances.empty()) {
    return;
  }
  if (command.subMesh < 0 || command.subMesh >= command.mesh->SubMeshCount()) return;
  const SubMesh range = command.mesh->GetSubMesh(command.subMesh);
  if (range.indexCount == 0) return;
  // Counting waits for Submit to succeed, so a draw the device refuses leaves the statistics
  // untouched.
  if (!Submit(command)) return;
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(command.instances.size());
  // 36 indices make 12 triangles, so 10 instances add 120.
  stats_.triangles += static_cast<int>(range.indexCount / 3 * command.instances.size());
  // BeginFrame nulls lastShader_, so a frame's first draw counts as a change.
  if (command.shader != lastShader_) {
    ++stats_.shaderChanges;
    lastShader_ = command.shader;
  }
}

}  // namespace rs
