/*
 * Collects the stats of each frame in one list and sums them up as text. AddFrame fills the list
 * while collecting is enabled, and the medians, Busiest and Report read it without changing it, so
 * they can be called at any point. Clear empties the list but leaves the enabled flag as it was.
 */
#include "engine/render/draw_breakdown.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace rs {
namespace {

std::vector<FrameStats>& Frames() {
  static std::vector<FrameStats> frames;
  return frames;
}

// Copies one count per frame, since nth_element reorders what it works on and the frames must keep
// their order. An even number of frames gives the upper middle value: 1, 2, 3, 4 gives 3.
template <class Count>
int Median(Count&& count) {
  const std::vector<FrameStats>& frames = Frames();
  if (frames.empty()) return 0;
  std::vector<int> values;
  values.reserve(frames.size());
  for (const FrameStats& f : frames) values.push_back(count(f));
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

void DrawBreakdown::Clear() {
  Frames().clear();
}

void DrawBreakdown::AddFrame(const FrameStats& frame) {
  if (!enabled_) return;
  // Only the counts matter; keeping whole stats keeps the table simple (a few hundred bytes a
  // frame, for runs of minutes).
  Frames().push_back(frame);
}

size_t DrawBreakdown::FrameCount() {
  return Frames().size();
}

// max_element returns the end iterator for an empty list, which must not be dereferenced.
FrameStats DrawBreakdown::Busiest() {
  const std::vector<FrameStats>& frames = Frames();
  const auto it = std::max_element(
      frames.begin(), frames.end(),
      [](const FrameStats& a, const FrameStats& b) { return a.drawCalls < b.drawCalls; });
  return it == frames.end() ? FrameStats{} : *it;
}

int DrawBreakdown::MedianDraws(DrawPass pass) {
  return Median([pass](const FrameStats& f) { return f.Draws(pass); });
}

int DrawBreakdown::MedianDraws(DrawKind kind) {
  return Median([kind](const FrameStats& f) { return f.Draws(kind); });
}

// Without frames the medians read 0 and the table has no rows. Each median is taken on its own, so
// the medians need not add up to the draws of any one frame.
std::string DrawBreakdown::Report() {
  std::string out;
  // Reused for each short piece; snprintf cuts off what does not fit instead of overrunning it.
  char line[256];
  out += "  draw calls by pass, median:";
  for (size_t p = 0; p < FrameStats::PASS_COUNT; ++p) {
    const auto pass = static_cast<DrawPass>(p);
    std::snprintf(line, sizeof(line), " %s %d;", DrawPassName(pass), MedianDraws(pass));
    out += line;
  }
  out += "\n  draw calls by kind, median:";
  for (size_t k = 0; k < FrameStats::KIND_COUNT; ++k) {
    const auto kind = static_cast<DrawKind>(k);
    std::snprintf(line, sizeof(line), " %s %d;", DrawKindName(kind), MedianDraws(kind));
    out += line;
  }
  const FrameStats busiest = Busiest();
  std::snprintf(line, sizeof(line), "\n  the busiest frame's %d draws, by pass and kind:\n",
                busiest.drawCalls);
  out += line;
  for (size_t p = 0; p < FrameStats::PASS_COUNT; ++p) {
    const auto pass = static_cast<DrawPass>(p);
    if (busiest.Draws(pass) == 0) continue;
    std::snprintf(line, sizeof(line), "    %-12s %3d:", DrawPassName(pass), busiest.Draws(pass));
    out += line;
    for (size_t k = 0; k < FrameStats::KIND_COUNT; ++k) {
      const int n = busiest.draws[p][k];
      if (n == 0) continue;
      std::snprintf(line, sizeof(line), " %s %d;", DrawKindName(static_cast<DrawKind>(k)), n);
      out += line;
    }
    out += "\n";
  }
  return out;
}

}  // namespace rs
