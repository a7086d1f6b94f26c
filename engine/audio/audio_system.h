#pragma once
// AudioSystem: the frame loop's side of the sound. Sources that have something playing are
// advanced together once per frame after the Update phase (AfterUpdate) by the frame's real
// time. Added by the first source that plays.

#include <vector>

#include "engine/core/engine.h"

namespace rs {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  const char* Name() const override { return "audio"; }
  void AfterUpdate() override;
  void OnReset() override;

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  size_t count() const { return sources_.size() - holes_; }

 private:
  void Compact();

  std::vector<AudioSource*> sources_;
  size_t holes_ = 0;
  bool advancing_ = false;
};

}  // namespace rs
