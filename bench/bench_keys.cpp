// The key decoder on one megabyte of input, read in the 256-byte pieces the
// terminal front end reads, with keys asked for after each piece as the front
// end asks for them (keys and presses, next_input): one escape sequence that
// never ends, a run of arrow keys, plain letters. The time per megabyte stays
// in milliseconds because no byte is looked at again and again.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/key_decoder.h"

namespace {

using tarvo::KeyDecoder;

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kPiece = 256;

std::string input(int kind) {
  switch (kind) {
    case 0:
      return "\x1b[" + std::string(kMegabyte, '1') + "~";
    case 1: {
      std::string arrows;
      while (arrows.size() < kMegabyte) arrows += "\x1b[A";
      return arrows;
    }
    default:
      return std::string(kMegabyte, 'a');
  }
}

void BM_DecodeMegabyte(benchmark::State& state) {
  const std::string bytes = input(static_cast<int>(state.range(0)));
  std::size_t keys = 0;
  for (auto _ : state) {
    KeyDecoder d;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      d.feed(std::string_view(bytes).substr(at, kPiece), 0.0);
      while (d.next_input(0.0)) ++keys;
    }
    while (d.next_input_at_end()) ++keys;
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.SetLabel(state.range(0) == 0   ? "one endless sequence"
                 : state.range(0) == 1 ? "arrow keys"
                                       : "letters");
}
BENCHMARK(BM_DecodeMegabyte)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
