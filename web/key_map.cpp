#include "web/key_map.h"

#include <array>
#include <cstdint>
#include <string>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace tarvo {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {"ArrowUp", PcKey::up},     {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left}, {"ArrowRight", PcKey::right},
    {"Home", PcKey::home},      {"End", PcKey::end},
    {"PageUp", PcKey::page_up}, {"PageDown", PcKey::page_down},
    {"Insert", PcKey::ins},     {"Delete", PcKey::del},
    {"F1", PcKey::f1},          {"F2", PcKey::f2},
    {"F3", PcKey::f3},          {"F4", PcKey::f4},
    {"F5", PcKey::f5},          {"F6", PcKey::f6},
    {"F7", PcKey::f7},          {"F8", PcKey::f8},
    {"F9", PcKey::f9},          {"F10", PcKey::f10},
}};

// Ctrl with a character: the control codes a terminal sends for it (letters
// 1-26, [ \ ] ^ _ 27-31; Ctrl+Space and Ctrl+@ have no code of their own).
std::optional<Key> control_character(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return keys::ordinary(static_cast<std::uint8_t>(ch - 'a' + 1));
  if (ch >= 'A' && ch <= 'Z') return keys::ordinary(static_cast<std::uint8_t>(ch - 'A' + 1));
  if (ch >= '[' && ch <= '_') return keys::ordinary(static_cast<std::uint8_t>(ch - '[' + 27));
  if (ch == ' ' || ch == '@') return keys::unknown;
  return std::nullopt;  // Ctrl with a digit or a sign: the browser's (zoom and the like)
}

}  // namespace

std::optional<Key> browser_key(const BrowserKeyEvent& e) {
  if (e.meta) return std::nullopt;
  const bool plain = !e.shift && !e.ctrl && !e.alt;
  if (e.key == "F6" && plain) return std::nullopt;                             // the page's: focus moves on
  if (e.key == "Insert" && e.shift && !e.ctrl && !e.alt) return std::nullopt;  // paste
  if ((e.key == "Pause" || e.key == "Cancel") && e.ctrl) return keys::ctrl_c;  // Ctrl+Break
  const KeyModifiers mods{e.shift, e.ctrl, e.alt};
  for (const NamedKey& named : kNamedKeys) {
    if (e.key == named.name) return pc_key(named.key, mods);
  }
  // The keys a terminal sends as one control byte; with Alt, as ESC and that
  // byte, which the terminal front end takes for a key nothing uses.
  struct ControlKey {
    std::string_view name;
    Key key;
  };
  static constexpr ControlKey kControlKeys[] = {
      {"Enter", keys::enter}, {"Tab", keys::tab}, {"Backspace", keys::backspace}, {"Escape", keys::escape}};
  for (const ControlKey& c : kControlKeys) {
    if (e.key != c.name) continue;
    if (e.alt && c.key != keys::escape) return keys::unknown;
    if (c.key == keys::tab && e.shift) return keys::extended(15);  // Shift+Tab
    return c.key;
  }
  const std::optional<char32_t> ch = single_utf8_char(e.key);
  if (!ch) return std::nullopt;  // F11, F12, Shift, Control, Dead, Unidentified ...
  if (e.alt_graph) {
    // AltGr typed a character of its own (on some systems it also reports Ctrl and Alt).
  } else if (e.ctrl && !e.alt) {
    if (e.shift && (*ch == 'C' || *ch == 'c')) return std::nullopt;  // copy
    if (*ch == 'V' || *ch == 'v') return std::nullopt;               // paste, with Shift or without
    return control_character(*ch);
  } else if (e.alt) {
    return keys::unknown;  // Alt+letter and the like
  }
  const std::optional<std::uint8_t> code = cp437_code(*ch);
  return code ? keys::ordinary(*code) : keys::unknown;
}

TypedKey typed_key_at(std::string_view text) {
  const std::optional<Cp437Char> c = read_cp437(text);
  if (!c) return TypedKey{std::nullopt, 1};
  if (text[0] == '\r' || text[0] == '\n') return TypedKey{keys::enter, 1};
  if (text[0] == '\t') return TypedKey{keys::tab, 1};
  return TypedKey{c->code ? keys::ordinary(*c->code) : keys::unknown, c->length};
}

std::optional<Key> typed_key(std::string_view character) {
  const TypedKey typed = typed_key_at(character);
  if (typed.length != character.size()) return std::nullopt;
  return typed.key;
}

}  // namespace tarvo
