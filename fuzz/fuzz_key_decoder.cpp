// Terminal input bytes through the key decoder, with arrival times, in any
// split. The input (at most kMostBytes) is a list of pieces: a byte whose low
// nibble is the piece length minus one and whose high nibble the pause before
// it (0, 1, 5, 10, 20, 24, 25, 26, 30, 50, 100 ms and more), then the piece's
// bytes.
//
// The decoder must never crash or hand out the ordinary key NUL or a press
// off the terminal's first row or column, must look at each byte a bounded
// number of times, and must make the same keys with the same arrival times
// whether it is asked for keys as the bytes come (never before a byte's
// time) or only after all of them, one piece or one byte at a time, or fed
// only while few bytes wait, as the terminal front end reads ahead of the
// keys taken: the keys depend on when the bytes arrived, never on when they
// were read. And it must take every byte exactly once and make no key from
// nothing: read from the first byte on, the bytes are, in turn, sequences
// that make no key (paste markers) and each key in the order handed out,
// every one what decode_key makes of the bytes from where the one before
// ended up to the next pause of escape_delay, and arrived with its first
// byte; nothing is left after the last.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "terminal/key_decoder.h"

namespace {

using fuzz::check;
using tarvo::CellPress;
using tarvo::Input;
using tarvo::Key;
using tarvo::KeyDecoder;

constexpr double kPauses[16] = {0,     0.001, 0.005, 0.010, 0.020, 0.024, 0.025, 0.026,
                                0.030, 0.050, 0.100, 0.200, 0.500, 1.0,   2.0,   10.0};

// The longest input taken: sequences of every kind, cut and paused in every
// way, and runs long enough that a decoder looking at bytes over and over
// would be seen to (bytes_examined); longer ones only cost more.
constexpr std::size_t kMostBytes = 1024;

struct Piece {
  std::string bytes;
  double time;
};

struct Decoded {
  std::vector<Input> keys;
  std::vector<double> arrivals;
  bool operator==(const Decoded&) const = default;
};

void take_keys(KeyDecoder& d, double time, Decoded& out, bool at_end) {
  for (;;) {
    auto k = at_end ? d.next_input_at_end() : d.next_input(time);
    if (!k) return;
    if (const Key* key = std::get_if<Key>(&*k)) check(!(!key->extended && key->code == 0));
    if (const CellPress* p = std::get_if<CellPress>(&*k)) check(p->row >= 1 && p->col >= 1);
    out.keys.push_back(*k);
    out.arrivals.push_back(d.arrival());
  }
}

// Reads the bytes as decode_key does, each from where the last one ended and
// up to the next pause: the keys and presses handed out, in order, each
// arrived with its first byte, and between them sequences that make nothing;
// nothing after.
void check_every_byte_taken_once(const std::vector<Piece>& pieces, const Decoded& decoded) {
  std::string bytes;
  std::vector<double> times;
  for (const Piece& p : pieces) {
    bytes += p.bytes;
    times.insert(times.end(), p.bytes.size(), p.time);
  }
  // pause_after[i]: the first byte after i that follows a pause, or the end.
  std::vector<std::size_t> pause_after(bytes.size());
  for (std::size_t i = bytes.size(); i-- > 0;) {
    const bool pause = i + 1 < bytes.size() && times[i + 1] - times[i] >= KeyDecoder::escape_delay;
    pause_after[i] = i + 1 == bytes.size() || pause ? i + 1 : pause_after[i + 1];
  }
  // The next decoding from `at`, up to the first byte after a pause.
  const auto decode_at = [&](std::size_t at) {
    const std::size_t end = pause_after[at];
    const tarvo::DecodedKey d = tarvo::decode_key(std::string_view(bytes).substr(at, end - at), true);
    check(d.kind != tarvo::DecodedKey::Kind::incomplete && d.length > 0 && d.length <= end - at);
    return d;
  };
  std::size_t at = 0, k = 0;
  while (at < bytes.size()) {
    const tarvo::DecodedKey d = decode_at(at);
    if (d.kind == tarvo::DecodedKey::Kind::key || d.kind == tarvo::DecodedKey::Kind::press) {
      check(k < decoded.keys.size());  // no byte left over
      const tarvo::Input made =
          d.kind == tarvo::DecodedKey::Kind::key ? tarvo::Input{d.key} : tarvo::Input{d.press()};
      check(made == decoded.keys[k] && times[at] == decoded.arrivals[k]);
      ++k;
    }
    at += d.length;
  }
  check(k == decoded.keys.size());  // no key from nothing
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::bound_inputs(argc, argv, kMostBytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  size = std::min(size, kMostBytes);
  std::vector<Piece> pieces;
  double time = 100.0;
  std::size_t total = 0;
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t head = data[at++];
    const std::size_t length = std::min<std::size_t>((head & 15) + 1, size - at);
    time += kPauses[head >> 4];
    pieces.push_back({std::string(reinterpret_cast<const char*>(data + at), length), time});
    at += length;
    total += length;
  }

  // Asked for keys as the bytes come: at each piece's time, and once more just
  // as the next piece arrives.
  KeyDecoder live;
  Decoded as_they_came;
  std::size_t asks = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    live.feed(pieces[i].bytes, pieces[i].time);
    take_keys(live, pieces[i].time, as_they_came, false);
    const double next = i + 1 < pieces.size() ? pieces[i + 1].time : pieces[i].time + 1.0;
    take_keys(live, next, as_they_came, false);
    asks += 2 + as_they_came.keys.size();
  }
  take_keys(live, 0, as_they_came, true);
  check(live.empty());
  check(as_they_came.keys.size() <= total);
  check(live.bytes_examined() <= 16 * (total + asks));
  check_every_byte_taken_once(pieces, as_they_came);

  // The same bytes read only after all of them came, one byte at a time.
  KeyDecoder late;
  for (const Piece& p : pieces) {
    for (char c : p.bytes) late.feed(std::string(1, c), p.time);
  }
  Decoded read_late;
  take_keys(late, time + 1.0, read_late, false);
  check(late.empty());
  check(read_late == as_they_came);

  // Fed in bounded reads, only while fewer than kAhead bytes wait (more than
  // an unfinished key can hold), with keys asked for between them at the time
  // of the last byte read and at the next one's: a read splits pieces anywhere.
  constexpr std::size_t kAhead = KeyDecoder::longest_sequence + 16, kRead = 7;
  std::vector<std::pair<char, double>> stream;
  for (const Piece& p : pieces) {
    for (char c : p.bytes) stream.emplace_back(c, p.time);
  }
  KeyDecoder bounded;
  Decoded read_ahead;
  for (std::size_t at = 0; at < stream.size();) {
    if (bounded.held() < kAhead) {
      const std::size_t end = std::min(stream.size(), at + kRead);
      for (; at < end; ++at) bounded.feed(std::string(1, stream[at].first), stream[at].second);
      check(bounded.held() < kAhead + kRead);
    }
    take_keys(bounded, stream[at - 1].second, read_ahead, false);
    if (at < stream.size()) take_keys(bounded, stream[at].second, read_ahead, false);
  }
  take_keys(bounded, time + 1.0, read_ahead, false);
  check(bounded.empty());
  check(read_ahead == as_they_came);
  return 0;
}
