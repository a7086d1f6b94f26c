/*
 * Gathers the time spent in each phase of a frame and sums up a run as medians and means. Add
 * builds up the current frame, EndFrame files it as one sample per phase and starts the next from
 * zero, and Report formats what has been filed. All of it shares one static Run, which grows with
 * every recorded frame until Clear.
 */
#include "engine/core/frame_profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rs {
namespace {

// Apart from current, the lists grow together: index i in each belongs to the same recorded frame.
struct Run {
  std::array<double, FrameProfile::PHASE_COUNT> current{};
  std::array<std::vector<float>, FrameProfile::PHASE_COUNT> frames;  // seconds per frame
  std::vector<float> totals;
  std::vector<int> drawCalls;
  std::vector<int> shadowDrawCalls;
};

Run& TheRun() {
  static Run run;
  return run;
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value, not an
// average: 1, 2, 3, 4 gives 3. An empty list gives zero.
template <class T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
  return values[middle];
}

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::GameCode: return "game code";
    case FramePhase::Physics: return "physics";
    case FramePhase::Animation: return "animation";
    case FramePhase::Ui: return "UI";
    case FramePhase::RenderSubmit: return "render submit";
    case FramePhase::Other: return "other engine work";
    case FramePhase::Count: break;
  }
  return "?";
}

}  // namespace

void FrameProfile::SetEnabled(bool on) {
  enabled_ = on;
}

void FrameProfile::Clear() {
  TheRun() = Run();
}

// Adds up, so a phase entered twice in a frame, for 2 ms and 3 ms, is filed as 5 ms.
void FrameProfile::Add(FramePhase phase, double seconds) {
  TheRun().current[static_cast<size_t>(phase)] += seconds;
}

// Matches exact names, including case; a system renamed without a change here is counted under
// Other.
FramePhase FrameProfile::PhaseOfSystem(const char* name) {
  if (!name) return FramePhase::Other;
  if (std::strcmp(name, "Physics") == 0) return FramePhase::Physics;
  if (std::strcmp(name, "animators") == 0 || std::strcmp(name, "tweens") == 0)
    return FramePhase::Animation;
  if (std::strcmp(name, "ui") == 0) return FramePhase::Ui;
  if (std::strcmp(name, "render") == 0) return FramePhase::RenderSubmit;
  return FramePhase::Other;
}

void FrameProfile::EndFrame(int drawCalls, int shadowDrawCalls) {
  if (!enabled_) return;
  Run& run = TheRun();
  // The frame total is the sum of the phases, so time that no phase recorded is missing from it.
  double total = 0;
  for (int p = 0; p < PHASE_COUNT; ++p) {
    // Phases that did not run file a 0, which keeps the lists equally long and counts in their
    // medians.
    run.frames[static_cast<size_t>(p)].push_back(static_cast<float>(run.current[static_cast<size_t>(p)]));
    total += run.current[static_cast<size_t>(p)];
  }
  run.totals.push_back(static_cast<float>(total));
  run.current.fill(0);
  run.drawCalls.push_back(drawCalls);
  run.shadowDrawCalls.push_back(shadowDrawCalls);
}

size_t FrameProfile::FrameCount() {
  return TheRun().totals.size();
}

double FrameProfile::MedianSeconds(FramePhase phase) {
  return Median(TheRun().frames[static_cast<size_t>(phase)]);
}

// One slow frame shows here more than in the median: 1, 1 and 10 ms have mean 4 and median 1.
double FrameProfile::MeanSeconds(FramePhase phase) {
  const std::vector<float>& values = TheRun().frames[static_cast<size_t>(phase)];
  if (values.empty()) return 0;
  double sum = 0;
  for (float v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

double FrameProfile::MedianFrameSeconds() {
  return Median(TheRun().totals);
}

int FrameProfile::MedianDrawCalls() {
  return Median(TheRun().drawCalls);
}

int FrameProfile::MaxDrawCalls() {
  const std::vector<int>& calls = TheRun().drawCalls;
  return calls.empty() ? 0 : *std::max_element(calls.begin(), calls.end());
}

std::string FrameProfile::Report() {
  const Run& run = TheRun();
  std::string out;
  char line[160];
  std::snprintf(line, sizeof(line), "roadsquad stats: %zu frames; per frame, median and mean:\n",
                run.totals.size());
  out += line;
  for (int p = 0; p < PHASE_COUNT; ++p) {
    const auto phase = static_cast<FramePhase>(p);
    // Stored seconds are printed as milliseconds. The phase medians need not add up to the
    // whole-frame median, as each may come from a different frame.
    std::snprintf(line, sizeof(line), "  %-18s %9.4f ms %9.4f ms\n", PhaseName(phase),
                  MedianSeconds(phase) * 1e3, MeanSeconds(phase) * 1e3);
    out += line;
  }
  double mean = 0;
  for (float v : run.totals) mean += v;
  if (!run.totals.empty()) mean /= static_cast<double>(run.totals.size());
  std::snprintf(line, sizeof(line), "  %-18s %9.4f ms %9.4f ms\n", "whole frame",
                MedianFrameSeconds() * 1e3, mean * 1e3);
  out += line;
  std::snprintf(line, sizeof(line), "  draw calls: median %d, most %d (shadow pass: median %d)\n",
                MedianDrawCalls(), MaxDrawCalls(), Median(run.shadowDrawCalls));
  out += line;
  return out;
}

}  // namespace rs
