#pragma once
// A sound loaded from content/: interleaved signed 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

struct AudioClip {
  std::string path;  // the resource path it was asked by, e.g. "sounds/click"
  int sample_rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // frames of `channels` samples each

  bool empty() const { return samples.empty() || sample_rate <= 0 || channels <= 0; }
  double seconds() const { return empty() ? 0.0 : double(samples.size()) / channels / sample_rate; }
};

}  // namespace lumo
