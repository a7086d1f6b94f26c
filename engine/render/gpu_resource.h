#pragma once
// GpuResource, GpuSlot: where a device keeps its copy of a CPU asset (a mesh's buffers, a
// texture's GL name, a shader's program). The asset owns the slot, so the GPU copy dies with
// the asset; the device compares the slot's version with the asset's to re-upload after an
// edit. Only devices read or write slots.

#include <cstdint>
#include <memory>

namespace rs {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

struct GpuSlot {
  std::unique_ptr<GpuResource> resource;
  uint64_t owner = 0;    // serial of the device that made it (addresses can be reused)
  uint32_t version = 0;  // the asset version it was made from
};

// Serial numbers for assets and devices: stable draw order (and so identical screenshots) for
// the same creation order, unlike pointer addresses.
uint64_t NextAssetSerial();

}  // namespace rs
