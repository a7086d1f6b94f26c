/*
 * Checks each draw command, passes it to the device's Submit and counts what was drawn, so devices
 * share one set of counting rules. The counts go into a table by pass and kind, which FrameStats
 * can sum, accumulate or subtract, and whose rows and columns the name functions label.
 */
#include "engine/render/render_device.h"

#include <algorithm>
#include <iterator>

namespace rs {

const char* DrawPassName(DrawPass pass) {
  // Indexed by the enum's value, so the order must follow DrawPass; Count or anything beyond gives
  // "?".
  static const char* const kNames[] = {"shadow", "opaque", "transparent", "overlay UI",
                                       "background"};
  const auto i = static_cast<size_t>(pass);
  return i < std::size(kNames) ? kNames[i] : "?";
}

const char* DrawKindName(DrawKind kind) {
  static const char* const kNames[] = {"lone meshes", "instanced", "whole models",
                                       "baked props", "effects",   "world UI",
                                       "merged runs", "screen UI", "sky"};
  const auto i = static_cast<size_t>(kind);
  return i < std::size(kNames) ? kNames[i] : "?";
}

int FrameStats::Draws(DrawPass pass) const {
  int sum = 0;
  for (int n : draws[static_cast<size_t>(pass)]) sum += n;
  return sum;
}

int FrameStats::Draws(DrawKind kind) const {
  int sum = 0;
  for (const auto& row : draws) sum += row[static_cast<size_t>(kind)];
  return sum;
}

void FrameStats::Add(const FrameStats& o) {
  drawCalls += o.drawCalls;
  shadowDrawCalls += o.shadowDrawCalls;
  instances += o.instances;
  triangles += o.triangles;
  shaderChanges += o.shaderChanges;
  visibleItems += o.visibleItems;
  culledItems += o.culledItems;
  for (size_t p = 0; p < PASS_COUNT; ++p)
    for (size_t k = 0; k < KIND_COUNT; ++k) draws[p][k] += o.draws[p][k];
}

// Both readings must come from the same frame, since BeginFrame zeroes the counters: 12 draws now
// and 7 earlier give 5. A new counter needs a line here and in Add.
FrameStats FrameStats::Since(const FrameStats& e) const {
  FrameStats d;
  d.drawCalls = drawCalls - e.drawCalls;
  d.shadowDrawCalls = shadowDrawCalls - e.shadowDrawCalls;
  d.instances = instances - e.instances;
  d.triangles = triangles - e.triangles;
  d.shaderChanges = shaderChanges - e.shaderChanges;
  d.visibleItems = visibleItems - e.visibleItems;
  d.culledItems = culledItems - e.culledItems;
  for (size_t p = 0; p < PASS_COUNT; ++p)
    for (size_t k = 0; k < KIND_COUNT; ++k) d.draws[p][k] = draws[p][k] - e.draws[p][k];
  return d;
}

void RenderDevice::Draw(const DrawCommand& command) {
  if (!command.mesh || !command.mesh->IsValid() || !command.shader || command.instances.empty()) {
    return;
  }
  if (command.subMesh < 0 || command.subMesh >= command.mesh->SubMeshCount()) return;
  const SubMesh range = command.mesh->GetSubMesh(command.subMesh);
  if (range.indexCount == 0) return;
  // A refused draw leaves the counters and lastShader_ as they were.
  if (!Submit(command)) return;
  ++stats_.drawCalls;
  DrawKind kind = command.kind;
  if (kind == DrawKind::Mesh && command.instances.size() > 1) kind = DrawKind::Instanced;
  // Clamping keeps the table index in range: a pass of Count lands in the last row, Background.
  const auto pass = std::min(static_cast<size_t>(command.pass), FrameStats::PASS_COUNT - 1);
  ++stats_.draws[pass][std::min(static_cast<size_t>(kind), FrameStats::KIND_COUNT - 1)];
  stats_.instances += static_cast<int>(command.instances.size());
  // Whole triangles per instance: 36 indices drawn for 10 instances add 120.
  stats_.triangles += static_cast<int>(range.indexCount / 3 * command.instances.size());
  // BeginFrame clears lastShader_, so a frame's first draw counts as a change: shaders A, A, B, A
  // make 3.
  if (command.shader != lastShader_) {
    ++stats_.shaderChanges;
    lastShader_ = command.shader;
  }
}

}  // namespace rs
