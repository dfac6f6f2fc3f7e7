// The click sound of the play input, synthesised at start-up.
#pragma once

#include <cstdint>
#include <vector>

namespace res {

// A short click as a complete RIFF/WAVE file (16-bit mono PCM).
const std::vector<std::uint8_t>& ClickSoundWav();

}  // namespace res
