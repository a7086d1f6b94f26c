#pragma once
// GeneratorHelper: the one place that decides whether a chunk template may be used by the
// level generator. Every chunk may, for now; a chunk filter (for example by remote switch)
// belongs here.

namespace roadsquad {

class BaseChunk;

class GeneratorHelper {
 public:
  static bool IsChunkForGenerator(const BaseChunk* /*chunk*/) { return true; }
};

}  // namespace roadsquad
