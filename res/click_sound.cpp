/*
 * Builds a 35 ms click in memory as a WAV file, header first and samples after, on the first call
 * of ClickSoundWav, and hands out the same bytes from then on.
 */
#include "res/click_sound.h"

#include <cmath>
#include <cstring>

namespace res {

namespace {

constexpr int kRate = 22050;
// The integer division rounds 771.75 down to 771 samples, so the data chunk takes 1542 bytes and
// the whole file 1586.
constexpr int kSamples = kRate * 35 / 1000;  // 35 ms

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::vector<std::uint8_t> Synthesize() {
  std::vector<std::uint8_t> wav;
  const unsigned dataBytes = kSamples * 2;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, kRate);
  Put32(wav, kRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  // A wooden tick: two damped partials over a very short noise attack.
  unsigned noise = 0x9e3779b9u;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Unsigned overflow wraps, so the noise is the same on every run; its top 24 bits map to -1 up
    // to just below 1.
    noise = noise * 1664525u + 1013904223u;
    const double n = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * std::exp(-t * 900.0);
    const double body = 0.65 * std::sin(2 * pi * 1850.0 * t) * std::exp(-t * 160.0) +
                        0.30 * std::sin(2 * pi * 3700.0 * t) * std::exp(-t * 260.0);
    double s = 0.55 * (0.35 * n + body);
    if (s > 1.0) s = 1.0;
    if (s < -1.0) s = -1.0;
    const int v = static_cast<int>(std::lround(s * 32767.0));
    // Negative samples become two's complement here: -1 turns into 0xffff and goes out as ff ff.
    Put16(wav, static_cast<unsigned>(v) & 0xffff);
  }
  return wav;
}

}  // namespace

const std::vector<std::uint8_t>& ClickSoundWav() {
  static const std::vector<std::uint8_t> wav = Synthesize();
  return wav;
}

}  // namespace res
