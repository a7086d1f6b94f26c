// The one place stb_vorbis is compiled; the clip loader includes it for declarations only.
// It is third-party C, so its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
