#pragma once
// DrawBreakdown: what a `--stats` run's draw calls were made of. Each frame's counts by pass
// (shadow, opaque, transparent, overlay UI) and by kind (lone meshes, instanced runs, baked
// props, effects, world-space UI, merged runs, screen UI) join the run; Report() gives the
// median of each and the whole table of the frame with the most draws, which is where the
// budget is lost.
//
//   DrawBreakdown::SetEnabled(true);
//   ... DrawBreakdown::AddFrame(rendering.LastFrameStats()) after every frame ...
//   std::printf("%s", DrawBreakdown::Report().c_str());

#include <string>

#include "engine/render/render_device.h"

namespace rs {

class DrawBreakdown {
 public:
  static void SetEnabled(bool on) { enabled_ = on; }
  static bool Enabled() { return enabled_; }
  static void Clear();
  static void AddFrame(const FrameStats& frame);
  static size_t FrameCount();
  // The frame with the most draws (the first of equals); empty without frames.
  static FrameStats Busiest();
  static int MedianDraws(DrawPass pass);
  static int MedianDraws(DrawKind kind);
  static std::string Report();

 private:
  static inline bool enabled_ = false;
};

}  // namespace rs
