#include "terminal/key_decoder.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace tarvo {

namespace {

using enum PcKey;

// F1-F10 by their number from 0.
PcKey function_key(int n) { return static_cast<PcKey>(static_cast<int>(f1) + n); }

// Modifier bits as xterm numbers them (its parameter minus one).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// A key found by one of the sequence parsers, before the modifiers are applied.
struct Parsed {
  DecodedKey::Kind kind = DecodedKey::Kind::key;
  std::optional<PcKey> base;  // when set, the key is pc_key(base) with `mods`
  int mods = 0;
  Key direct = keys::unknown;  // the key when there is no base
  std::size_t length = 0;
};

Parsed incomplete() { return Parsed{DecodedKey::Kind::incomplete, std::nullopt, 0, keys::unknown, 0}; }
Parsed unknown_key(std::size_t length) {
  return Parsed{DecodedKey::Kind::key, std::nullopt, 0, keys::unknown, length};
}
Parsed direct_key(Key k, std::size_t length) {
  return Parsed{DecodedKey::Kind::key, std::nullopt, 0, k, length};
}
Parsed base_key(PcKey base, int mods, std::size_t length) {
  return Parsed{DecodedKey::Kind::key, base, mods, keys::unknown, length};
}

Key with_modifiers(const Parsed& p) {
  if (!p.base) return p.direct;
  return pc_key(*p.base,
                KeyModifiers{(p.mods & kShift) != 0, (p.mods & kCtrl) != 0, (p.mods & (kAlt | kMeta)) != 0});
}

// A modifier parameter as xterm sends it (2 Shift, 5 Ctrl, ...) as bits.
int modifier_bits(int param) { return param >= 2 && param <= 16 ? param - 1 : 0; }

std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// A single byte that is not part of a sequence.
Key plain_byte(std::uint8_t b) {
  switch (b) {
    case 0:
      return keys::unknown;  // Ctrl+Space: no character of its own
    case 8:
    case 127:
      return keys::backspace;
    case 10:
    case 13:
      return keys::enter;
    default:
      return keys::ordinary(b);
  }
}

// UTF-8 from a lead byte of 0x80 or more: its code page 437 code, or the unknown key.
Parsed parse_utf8(std::string_view s, bool final) {
  const Utf8Step step = utf8_step(s);
  switch (step.kind) {
    case Utf8Step::Kind::character: {
      const auto code = cp437_code(step.ch);
      return direct_key(code ? keys::ordinary(*code) : keys::unknown, step.length);
    }
    case Utf8Step::Kind::refused:
      return unknown_key(step.length);
    case Utf8Step::Kind::incomplete:
      break;
  }
  return final ? unknown_key(step.length) : incomplete();
}

// The parameters of a CSI sequence; empty fields are -1. False when they hold
// anything but digits and ';' (private markers, sub-parameters).
bool split_params(std::string_view text, std::vector<int>& out) {
  out.assign(1, -1);
  for (char c : text) {
    if (c == ';') {
      out.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& v = out.back();
      v = (v < 0 ? 0 : v) * 10 + (c - '0');
      if (v > 9999) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The key of "CSI n ~" (vt220, xterm, rxvt, Linux console); F11 and F12, which
// the PC keyboard does not have here, are none.
std::optional<PcKey> tilde_base(int n) {
  switch (n) {
    case 1:
    case 7:
      return home;
    case 2:
      return ins;
    case 3:
      return del;
    case 4:
    case 8:
      return end;
    case 5:
      return page_up;
    case 6:
      return page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return function_key(n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return function_key(5 + (n - 17));
    default:
      return std::nullopt;
  }
}

// The final letter of "CSI 1;m X" and "SS3 X" for the cursor and F1-F4 keys.
std::optional<PcKey> letter_base(char c) {
  switch (c) {
    case 'A':
      return up;
    case 'B':
      return down;
    case 'C':
      return right;
    case 'D':
      return left;
    case 'H':
      return home;
    case 'F':
      return end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return function_key(c - 'P');
    default:
      return std::nullopt;
  }
}

Parsed interpret_csi(std::string_view params, char final_byte, std::size_t length) {
  std::vector<int> p;
  if (!split_params(params, p)) return unknown_key(length);
  const int first = p[0];
  const int second = p.size() > 1 ? p[1] : -1;
  switch (final_byte) {
    case '~': {
      if (first == 200 || first == 201)
        return Parsed{DecodedKey::Kind::ignored, std::nullopt, 0, keys::unknown, length};
      const std::optional<PcKey> b = tilde_base(first);
      if (!b) return unknown_key(length);
      return base_key(*b, modifier_bits(second), length);
    }
    case '^':
    case '$':
    case '@': {  // rxvt: Ctrl, Shift, Ctrl+Shift
      const std::optional<PcKey> b = tilde_base(first);
      if (!b) return unknown_key(length);
      const int mods = final_byte == '^' ? kCtrl : final_byte == '$' ? kShift : kCtrl | kShift;
      return base_key(*b, mods, length);
    }
    case 'a':
      return base_key(up, kShift, length);  // rxvt Shift+arrows
    case 'b':
      return base_key(down, kShift, length);
    case 'c':
      return base_key(right, kShift, length);
    case 'd':
      return base_key(left, kShift, length);
    case 'Z':
      return direct_key(keys::extended(15), length);  // Shift+Tab
    default: {
      const std::optional<PcKey> b = letter_base(final_byte);
      if (!b) return unknown_key(length);
      const int mods = p.size() > 1 ? modifier_bits(second) : modifier_bits(first);
      return base_key(*b, mods, length);
    }
  }
}

// A mouse report: a press of the first button, or nothing at all.
DecodedKey mouse_report(std::size_t length, std::optional<CellPress> press = std::nullopt) {
  DecodedKey d{press ? DecodedKey::Kind::press : DecodedKey::Kind::ignored, keys::unknown, 0, 0, length};
  if (press) {
    d.press_row = static_cast<std::uint16_t>(press->row);
    d.press_col = static_cast<std::uint16_t>(press->col);
  }
  return d;
}

// Whether the bytes begin an SGR mouse report: "ESC [ <".
bool sgr_mouse_report(std::string_view s) { return s.size() >= 3 && s.substr(0, 3) == "\x1b[<"; }

// xterm's SGR mouse report after "ESC [ <": the button number, the column
// and the row, then "M" for a press or "m" for a release. Only a press of the
// first button (a plain click, with any of Shift, Alt and Ctrl) is a press;
// a release, another button, the wheel and motion are nothing, and so is a
// report that is malformed or cut off: no part of one is ever a key. A
// control byte breaks it off as it breaks any sequence, and is a key of its own.
DecodedKey decode_sgr_mouse(std::string_view s, bool final) {
  bool intermediates = false;
  for (std::size_t i = 3; i < s.size(); ++i) {
    const std::uint8_t c = byte_at(s, i);
    if (c >= 0x30 && c <= 0x3F) continue;  // parameter bytes
    if (c >= 0x20 && c <= 0x2F && c != '$') {
      intermediates = true;
      continue;
    }
    if (c < 0x20 || c > 0x7E) return mouse_report(i);
    std::vector<int> p;
    constexpr int kModifierBits = 4 | 8 | 16;  // Shift, Alt, Ctrl
    if (intermediates || c != 'M' || !split_params(s.substr(3, i - 3), p) || p.size() != 3 || p[0] < 0 ||
        (p[0] & ~kModifierBits) != 0 || p[1] < 1 || p[2] < 1) {
      return mouse_report(i + 1);
    }
    return mouse_report(i + 1, CellPress{p[2], p[1]});
  }
  return final ? mouse_report(s.size()) : DecodedKey{};
}

// After "ESC [": parameters, intermediates, one final byte.
Parsed parse_csi(std::string_view s, bool final) {
  if (s.size() == 2) return final ? unknown_key(2) : incomplete();  // Alt+[
  if (s[2] == '[') {                                                // Linux console F1-F5: ESC [ [ A-E
    if (s.size() == 3) return final ? unknown_key(3) : incomplete();
    const char c = s[3];
    if (c >= 'A' && c <= 'E') return base_key(function_key(c - 'A'), 0, 4);
    return unknown_key(c >= 0x20 && c < 0x7F ? 4 : 3);
  }
  bool intermediates = false;
  for (std::size_t i = 2; i < s.size(); ++i) {
    const std::uint8_t c = byte_at(s, i);
    if (c == '$' || (c >= 0x40 && c <= 0x7E)) {
      if (intermediates) return unknown_key(i + 1);
      return interpret_csi(s.substr(2, i - 2), static_cast<char>(c), i + 1);
    }
    if (c >= 0x30 && c <= 0x3F) continue;  // parameter bytes
    if (c >= 0x20 && c <= 0x2F) {          // intermediate bytes
      intermediates = true;
      continue;
    }
    return unknown_key(i);  // a control byte breaks the sequence off; it is a key of its own
  }
  return final ? unknown_key(s.size()) : incomplete();
}

// The keypad in application mode: ESC O and a letter for the character.
Key keypad_key(char c) {
  switch (c) {
    case 'M':
      return keys::enter;
    case 'I':
      return keys::tab;
    case 'X':
      return keys::ordinary('=');
    case 'j':
      return keys::ordinary('*');
    case 'k':
      return keys::ordinary('+');
    case 'l':
      return keys::ordinary(',');
    case 'm':
      return keys::ordinary('-');
    case 'n':
      return keys::ordinary('.');
    case 'o':
      return keys::ordinary('/');
    default:
      if (c >= 'p' && c <= 'y') return keys::ordinary(static_cast<std::uint8_t>('0' + (c - 'p')));
      return keys::unknown;
  }
}

// After "ESC O": an optional modifier number, one final byte.
Parsed parse_ss3(std::string_view s, bool final) {
  std::size_t i = 2;
  int mod = 0;
  while (i < s.size() && i < 6 && s[i] >= '0' && s[i] <= '9') {
    mod = mod * 10 + (s[i] - '0');
    ++i;
  }
  if (i >= s.size()) return final ? unknown_key(s.size()) : incomplete();
  const char c = s[i];
  const std::size_t length = i + 1;
  switch (c) {
    case 'a':
      return base_key(up, kCtrl, length);  // rxvt Ctrl+arrows
    case 'b':
      return base_key(down, kCtrl, length);
    case 'c':
      return base_key(right, kCtrl, length);
    case 'd':
      return base_key(left, kCtrl, length);
    default:
      break;
  }
  if (const std::optional<PcKey> b = letter_base(c)) return base_key(*b, modifier_bits(mod), length);
  if (c >= 0x20 && c < 0x7F) return direct_key(mod == 0 ? keypad_key(c) : keys::unknown, length);
  return unknown_key(i);  // ESC O, then a control byte: Alt+O, and that byte on its own
}

Parsed parse_escape(std::string_view s, bool final) {
  if (s.size() == 1) return final ? direct_key(keys::escape, 1) : incomplete();
  const std::uint8_t b1 = byte_at(s, 1);
  if (b1 == '[') return parse_csi(s, final);
  if (b1 == 'O') return parse_ss3(s, final);
  if (b1 == 0x1B) {
    // ESC ESC [ ... is the Alt form of a sequence (rxvt); otherwise the first ESC is a key.
    if (s.size() == 2) return final ? direct_key(keys::escape, 1) : incomplete();
    if (s[2] != '[' && s[2] != 'O') return direct_key(keys::escape, 1);
    Parsed inner = parse_escape(s.substr(1), final);
    if (inner.kind == DecodedKey::Kind::incomplete) return inner;
    inner.length += 1;
    if (!inner.base) inner.direct = keys::unknown;
    inner.mods |= kAlt;
    return inner;
  }
  if (b1 >= 0x80) {  // Alt with a non-ASCII character
    Parsed ch = parse_utf8(s.substr(1), final);
    if (ch.kind == DecodedKey::Kind::incomplete) return ch;
    return unknown_key(ch.length + 1);
  }
  return unknown_key(2);  // Alt+letter and every other Alt+key
}

// decode_key, whatever the length of the sequence.
DecodedKey read_key(std::string_view bytes, bool final) {
  const std::uint8_t b0 = byte_at(bytes, 0);
  Parsed p;
  if (b0 == 0x1B) {
    if (sgr_mouse_report(bytes)) return decode_sgr_mouse(bytes, final);
    p = parse_escape(bytes, final);
  } else if (b0 >= 0x80) {
    p = parse_utf8(bytes, final);
  } else {
    p = direct_key(plain_byte(b0), 1);
  }
  if (p.kind != DecodedKey::Kind::key) return DecodedKey{p.kind, keys::unknown, 0, 0, p.length};
  return DecodedKey{p.kind, with_modifiers(p), 0, 0, p.length};
}

}  // namespace

DecodedKey decode_key(std::string_view bytes, bool final) {
  DecodedKey d = read_key(bytes, final);
  // However its parameters read, a sequence longer than any key of any
  // terminal (only a CSI sequence can be) is the unknown key, or nothing for
  // a mouse report, as the decoder keeps it while it comes.
  if (d.length > KeyDecoder::longest_sequence) {
    if (d.kind == DecodedKey::Kind::key) d.key = keys::unknown;
    if (d.kind == DecodedKey::Kind::press)
      d = DecodedKey{DecodedKey::Kind::ignored, keys::unknown, 0, 0, d.length};
  }
  return d;
}

namespace {

// The most bytes a key other than a CSI sequence can take: ESC ESC O, four
// modifier digits and the final byte.
constexpr std::size_t kShortKeyLimit = 8;

// Bytes that keep a CSI sequence open: parameters and intermediates ('$' is a
// final byte of rxvt's).
bool continues_csi(std::uint8_t c) { return c >= 0x20 && c <= 0x3F && c != '$'; }

// What an unfinished CSI sequence longer than KeyDecoder::longest_sequence
// is kept as: bytes that begin the same kind of sequence and that no further
// parameters, intermediates or final byte can make a key or a press of (a
// parameter '?' among others is no key; four parameters no mouse report).
std::string_view long_sequence_stand_in(std::string_view s) {
  if (s[1] == '\x1b') return "\x1b\x1b[?";
  if (sgr_mouse_report(s)) return "\x1b[<;;;";
  return "\x1b[?";
}

// Taken bytes are given back to the buffer once they are this many and at
// least half of it, so each byte is moved a bounded number of times.
constexpr std::size_t kCompactAt = 4096;

}  // namespace

void KeyDecoder::feed(std::string_view bytes, double time) {
  if (bytes.empty()) return;
  if (bytes_.size() + bytes.size() > bytes_.capacity()) compact();  // rather than a larger buffer
  bytes_.append(bytes);
  if (!stamps_.empty() && stamps_.back().time == time) {
    stamps_.back().end = bytes_.size();
  } else {
    stamps_.push_back(Stamp{bytes_.size(), time});
  }
}

// How many bytes from head_ the key at the front may take: never past a pause
// of escape_delay, and no more than its kind can need. A CSI sequence runs to
// its final byte (one more after "ESC [ [" for the Linux console's F1-F5);
// while it is unfinished, how far it has been scanned is kept in scanned_, so
// bytes that come later continue the scan instead of starting it again.
KeyDecoder::Span KeyDecoder::key_span() {
  const std::size_t avail = bytes_.size() - head_;
  const auto byte = [&](std::size_t i) {
    ++examined_;
    return static_cast<std::uint8_t>(bytes_[head_ + i]);
  };
  std::size_t i = 1;
  std::size_t limit = 1;
  std::size_t stamp = first_stamp_;  // the stamp of byte i - 1
  bool open_csi = false;
  std::uint8_t previous = 0;
  if (scanned_ > 0) {
    i = scanned_;
    stamp = scan_stamp_;
    open_csi = true;
    previous = byte(i - 1);
  } else {
    previous = byte(0);
    if (previous == 0x1B) {
      limit = kShortKeyLimit;
    } else if (previous >= 0x80) {
      limit = utf8_sequence_length(previous);
    }
  }
  for (; i < avail && (open_csi || i < limit); ++i) {
    if (head_ + i == stamps_[stamp].end) {  // byte i arrived later than the one before it
      const double before = stamps_[stamp].time;
      if (stamps_[++stamp].time - before >= escape_delay) return Span{i, stamp - 1};
    }
    const std::uint8_t c = byte(i);
    if (open_csi) {
      if (!continues_csi(c)) {
        open_csi = false;
        const bool linux_function_key = c == '[' && previous == '[';
        limit = i + (linux_function_key ? 2 : 1);
      }
    } else if (limit == kShortKeyLimit && previous == 0x1B) {
      if (c == '[' && i <= 2) {
        open_csi = true;  // ESC [ or ESC ESC [
      } else if (i == 1 && c != 'O' && c != 0x1B && c < 0x80) {
        limit = 2;  // Alt and a plain key
      } else if (i == 2 && c != 'O') {
        limit = 3;  // ESC ESC and a key of its own: the first ESC is a key
      }
    }
    previous = c;
  }
  scanned_ = open_csi ? i : 0;
  scan_stamp_ = stamp;
  if (open_csi && i > longest_sequence) {
    shorten_long_sequence();
    return Span{scanned_, scan_stamp_};
  }
  return Span{i, stamp};
}

// The unfinished CSI sequence at head_ has grown past longest_sequence; it
// runs to the end of the bytes. What it holds no longer matters, so it is
// kept as its stand-in, which decodes as it would: its first byte keeps its
// time (the key's arrival), the rest take the time of its latest byte.
void KeyDecoder::shorten_long_sequence() {
  const std::string_view stand_in = long_sequence_stand_in(std::string_view(bytes_).substr(head_));
  const double first = stamps_[first_stamp_].time;
  const double last = stamps_.back().time;
  bytes_.resize(head_);
  bytes_.append(stand_in);
  stamps_.clear();
  first_stamp_ = 0;
  if (first != last) stamps_.push_back(Stamp{head_ + 1, first});
  stamps_.push_back(Stamp{bytes_.size(), last});
  scanned_ = stand_in.size();
  scan_stamp_ = stamps_.size() - 1;
}

void KeyDecoder::drop_taken_bytes() {
  if (head_ == bytes_.size()) {
    bytes_.clear();
    stamps_.clear();
    first_stamp_ = 0;
    head_ = 0;
  } else if (head_ >= kCompactAt && 2 * head_ >= bytes_.size()) {
    compact();
  }
}

void KeyDecoder::compact() {
  bytes_.erase(0, head_);
  stamps_.erase(stamps_.begin(), stamps_.begin() + static_cast<std::ptrdiff_t>(first_stamp_));
  if (scanned_ > 0) scan_stamp_ -= first_stamp_;
  first_stamp_ = 0;
  for (Stamp& s : stamps_) s.end -= head_;
  head_ = 0;
}

std::optional<Key> KeyDecoder::next(double time) {
  Input in;
  while (take(false, time, in)) {
    if (const Key* k = std::get_if<Key>(&in)) return *k;
  }
  return std::nullopt;
}

std::optional<Key> KeyDecoder::next_at_end() {
  Input in;
  while (take(true, 0, in)) {
    if (const Key* k = std::get_if<Key>(&in)) return *k;
  }
  return std::nullopt;
}

std::optional<double> KeyDecoder::deadline() const {
  if (empty()) return std::nullopt;
  return stamps_.back().time + escape_delay;
}

bool KeyDecoder::take(bool at_end, double time, Input& in) {
  DecodedKey d;
  while (!empty()) {
    const Span span = key_span();
    // The key's bytes are all there once a pause or another key follows
    // them, the input has ended, or the escape delay has passed since the last.
    const bool final = at_end || span.length < held() || time - stamps_[span.last_stamp].time >= escape_delay;
    if (!final && scanned_ > 0) break;  // an unfinished CSI sequence: nothing to decode yet
    examined_ += span.length;
    const std::string_view bytes = std::string_view(bytes_).substr(head_, span.length);
    d = decode_key(bytes, final);
    if (d.kind == DecodedKey::Kind::incomplete) break;
    arrival_ = stamps_[first_stamp_].time;
    head_ += d.length;
    scanned_ = 0;
    while (stamps_[first_stamp_].end <= head_ && first_stamp_ + 1 < stamps_.size()) ++first_stamp_;
    if (d.kind != DecodedKey::Kind::ignored) break;
  }
  drop_taken_bytes();
  if (d.kind == DecodedKey::Kind::key) {
    in = d.key;
  } else if (d.kind == DecodedKey::Kind::press) {
    in = d.press();
  } else {
    return false;
  }
  return true;
}

}  // namespace tarvo
