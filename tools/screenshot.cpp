// screenshot: runs the program headless on a key script and writes the screen
// it leaves as an SVG picture of the 80x25 text screen in the PC palette.
//
//   screenshot --keys 'x x x 1 <Enter> <Down*2>' --dir data --out menu.svg
//
//   screenshot --keys 'x x x <Esc>' --dir data --json   (the screen as JSON)
//
// Key script: blank-separated tokens. <Name> is one key, <Name*N> the key N
// times; <Click ROW,COL> a press (a tap, a click) on the cell at row 1-25,
// column 1-80; any other token types its characters one by one (UTF-8, each
// character as its code page 437 code, so "°" types 248). Names: Enter, Esc,
// Tab, BS, Space, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
// F1-F10, C-Left, C-Right, C-Home, C-End, C-PgDn, and C-a to C-z.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/exit_status.h"
#include "console/headless_terminal.h"
#include "console/screen.h"
#include "pc/cp437.h"
#include "pc/glyph_shapes.h"
#include "pc/json_string.h"
#include "pc/pc_palette.h"
#include "shell/program.h"

namespace {

using tarvo::Key;
namespace keys = tarvo::keys;

// The PC text palette as SVG colours.
const std::array<std::string, 16> palette = [] {
  std::array<std::string, 16> t;
  for (int c = 0; c < 16; ++c) t[static_cast<std::size_t>(c)] = tarvo::rgb_hex(c);
  return t;
}();

// Cell size and the margin in which the border colour shows, in pixels.
constexpr int cell_w = 10;
constexpr int cell_h = 20;
constexpr int margin = 16;

std::optional<Key> named_key(const std::string& name) {
  static const std::map<std::string, Key> named = {
      {"Enter", keys::enter},
      {"Esc", keys::escape},
      {"Escape", keys::escape},
      {"Tab", keys::tab},
      {"BS", keys::backspace},
      {"Space", keys::ordinary(' ')},
      {"Up", keys::up},
      {"Down", keys::down},
      {"Left", keys::left},
      {"Right", keys::right},
      {"Home", keys::home},
      {"End", keys::end},
      {"PgUp", keys::page_up},
      {"PgDn", keys::page_down},
      {"Ins", keys::ins},
      {"Del", keys::del},
      {"C-Left", keys::ctrl_left},
      {"C-Right", keys::ctrl_right},
      {"C-Home", keys::ctrl_home},
      {"C-End", keys::ctrl_end},
      {"C-PgDn", keys::ctrl_page_down},
  };
  if (auto it = named.find(name); it != named.end()) return it->second;
  if (name.size() == 3 && name[0] == 'C' && name[1] == '-' && name[2] >= 'a' && name[2] <= 'z')
    return keys::ordinary(static_cast<std::uint8_t>(name[2] - 'a' + 1));
  if (name.size() >= 2 && name[0] == 'F') {
    int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 10) return keys::extended(static_cast<std::uint8_t>(58 + n));
  }
  return std::nullopt;
}

// Types each character of a UTF-8 word as its code page 437 code; a
// character that has none is the unknown key, as a keyboard would give it.
void type_utf8(const std::string& word, tarvo::KeyScript& out) {
  for (std::string_view rest = word; !rest.empty();) {
    const std::optional<tarvo::Cp437Char> c = tarvo::read_cp437(rest);
    out.key(c && c->code ? keys::ordinary(*c->code) : keys::unknown);
    rest.remove_prefix(c ? c->length : 1);
  }
}

// The cell of "ROW,COL>", the rest of a <Click ROW,COL> token.
std::optional<tarvo::CellPress> click_cell(const std::string& t) {
  int row = 0, col = 0;
  char comma = 0, close = 0;
  std::istringstream in(t);
  if (!(in >> row >> comma >> col >> close) || comma != ',' || close != '>' || in.peek() != EOF) {
    return std::nullopt;
  }
  if (row < 1 || row > tarvo::screen_rows || col < 1 || col > tarvo::screen_cols) return std::nullopt;
  return tarvo::CellPress{row, col};
}

// Reads the key script; false (with a message) for a name it does not know.
bool parse_keys(const std::string& script, tarvo::KeyScript& out) {
  std::istringstream in(script);
  std::string t;
  while (in >> t) {
    if (t == "<Click") {
      std::string at;
      in >> at;
      const std::optional<tarvo::CellPress> cell = click_cell(at);
      if (!cell) {
        std::cerr << "screenshot: not a cell of the screen: <Click " << at << "\n";
        return false;
      }
      out.click(cell->row, cell->col);
    } else if (t.size() > 2 && t.front() == '<' && t.back() == '>') {
      std::string name = t.substr(1, t.size() - 2);
      int times = 1;
      if (auto star = name.find('*'); star != std::string::npos) {
        times = std::atoi(name.c_str() + star + 1);
        name.resize(star);
      }
      std::optional<Key> k = named_key(name);
      if (!k || times < 1) {
        std::cerr << "screenshot: unknown key " << t << "\n";
        return false;
      }
      out.key(*k, times);
    } else {
      type_utf8(t, out);
    }
  }
  return true;
}

std::string xml_escape(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

// Line segments of one box-drawing cell as SVG path commands.
std::string box_path(const tarvo::BoxLines& b, int x, int y) {
  std::ostringstream p;
  double cx = x + cell_w / 2.0, cy = y + cell_h / 2.0;
  const double gap = 2;  // half the distance between the strokes of a double line
  auto vertical = [&](int weight, double from, double to) {
    if (weight == 1) p << "M" << cx << " " << from << "V" << to;
    if (weight == 2)
      p << "M" << cx - gap << " " << from << "V" << to << "M" << cx + gap << " " << from << "V" << to;
  };
  auto horizontal = [&](int weight, double from, double to) {
    if (weight == 1) p << "M" << from << " " << cy << "H" << to;
    if (weight == 2)
      p << "M" << from << " " << cy - gap << "H" << to << "M" << from << " " << cy + gap << "H" << to;
  };
  // Each half-line reaches the centre, widened so single and double lines meet.
  double reach_v = (b.left == 2 || b.right == 2) ? gap : 0;
  double reach_h = (b.up == 2 || b.down == 2) ? gap : 0;
  vertical(b.up, y, cy + reach_v);
  vertical(b.down, y + cell_h, cy - reach_v);
  horizontal(b.left, x, cx + reach_h);
  horizontal(b.right, x + cell_w, cx - reach_h);
  return p.str();
}

std::string svg_of(const tarvo::Screen& screen) {
  const int width = tarvo::screen_cols * cell_w + 2 * margin;
  const int height = tarvo::screen_rows * cell_h + 2 * margin;
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
    << "\" viewBox=\"0 0 " << width << " " << height << "\">\n";
  s << "<style>text{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,Menlo,monospace;"
       "font-size:16.6px}"
       ".blink{animation:blink 0.53s steps(1) infinite alternate}"
       "@keyframes blink{50%{opacity:0}}</style>\n";
  s << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"" << palette[screen.border & 15]
    << "\"/>\n";

  for (int r = 1; r <= tarvo::screen_rows; ++r) {
    const int y = margin + (r - 1) * cell_h;
    // Backgrounds, one rectangle per run of cells of one colour.
    for (int c = 1; c <= tarvo::screen_cols;) {
      int bg = screen.at(r, c).bg & 7;
      int end = c;
      while (end <= tarvo::screen_cols && (screen.at(r, end).bg & 7) == bg) ++end;
      s << "<rect x=\"" << margin + (c - 1) * cell_w << "\" y=\"" << y << "\" width=\"" << (end - c) * cell_w
        << "\" height=\"" << cell_h << "\" fill=\"" << palette[bg] << "\"/>\n";
      c = end;
    }
    // Glyphs: blocks and box lines drawn, the rest as text, one element per
    // run of one colour with a position for each character.
    for (int c = 1; c <= tarvo::screen_cols;) {
      const tarvo::ScreenCell& first = screen.at(r, c);
      int end = c;
      while (end <= tarvo::screen_cols && screen.at(r, end).fg == first.fg &&
             screen.at(r, end).blink == first.blink)
        ++end;
      const std::string& fg = palette[first.fg & 15];
      std::string words, path, rects;
      std::string word;
      int word_start = 0, word_len = 0;
      auto end_word = [&] {
        if (word_len == 0) return;
        // One text element per word, stretched to its cells, so fonts whose
        // advance is not the cell width still keep every column in place.
        words += "<text x=\"" + std::to_string(margin + (word_start - 1) * cell_w) + "\" y=\"" +
                 std::to_string(y + 15) + "\" textLength=\"" + std::to_string(word_len * cell_w) +
                 "\" lengthAdjust=\"spacingAndGlyphs\">" + word + "</text>";
        word.clear();
        word_len = 0;
      };
      for (int k = c; k < end; ++k) {
        std::uint8_t code = screen.at(r, k).char_code;
        int x = margin + (k - 1) * cell_w;
        if (auto b = tarvo::block_shape(code)) {
          end_word();
          std::ostringstream rect;
          rect << "<rect x=\"" << x + b->x * cell_w << "\" y=\"" << y + b->y * cell_h << "\" width=\""
               << b->w * cell_w << "\" height=\"" << b->h * cell_h << "\"";
          if (b->opacity < 1) rect << " opacity=\"" << b->opacity << "\"";
          rect << "/>";
          rects += rect.str();
        } else if (auto lines = tarvo::box_lines(code)) {
          end_word();
          path += box_path(*lines, x, y);
        } else if (code == 32 || code == 0 || code == 255) {
          end_word();
        } else {
          if (word_len == 0) word_start = k;
          word += xml_escape(tarvo::glyph_utf8(code));
          ++word_len;
        }
      }
      end_word();
      if (!rects.empty() || !path.empty() || !words.empty()) {
        s << "<g fill=\"" << fg << "\"" << (first.blink ? " class=\"blink\"" : "") << ">";
        s << rects;
        if (!path.empty())
          s << "<path d=\"" << path << "\" stroke=\"" << fg << "\" stroke-width=\"1.5\" fill=\"none\"/>";
        s << words << "</g>\n";
      }
      c = end;
    }
  }
  if (screen.cursor_shown) {
    const tarvo::ScreenCell& cell = screen.at(screen.cursor_row, screen.cursor_col);
    int x = margin + (screen.cursor_col - 1) * cell_w;
    int y = margin + (screen.cursor_row - 1) * cell_h;
    int h = screen.cursor_shape == tarvo::CursorShape::half_block ? cell_h / 2 : 2;
    s << "<rect class=\"blink\" x=\"" << x << "\" y=\"" << y + cell_h - h - 1 << "\" width=\"" << cell_w
      << "\" height=\"" << h << "\" fill=\"" << palette[cell.fg & 15] << "\"/>\n";
  }
  s << "</svg>\n";
  return s.str();
}

// The screen, the cursor, the border, the sounds and the end as JSON, each
// cell as {ch, fg, bg, blink} with the glyph as text and colours as #rrggbb:
// the reference a page or another front end is compared with.
std::string json_of(const tarvo::Screen& screen, const tarvo::HeadlessTerminal& terminal,
                    std::optional<int> status) {
  std::ostringstream s;
  s << "{\"status\":" << (status ? std::to_string(*status) : "null");
  s << ",\"border\":" << tarvo::json_string(palette[screen.border & 15]);
  s << ",\"cursor\":{\"row\":" << screen.cursor_row << ",\"col\":" << screen.cursor_col << ",\"shape\":\""
    << (screen.cursor_shape == tarvo::CursorShape::underline ? "underline" : "half-block")
    << "\",\"visible\":" << (screen.cursor_shown ? "true" : "false") << "}";
  s << ",\"sounds\":[";
  for (std::size_t i = 0; i < terminal.sounds().size(); ++i) {
    const auto& e = terminal.sounds()[i];
    s << (i ? "," : "") << "{\"time\":" << e.time << ",\"sound\":\""
      << (e.sound == tarvo::Sound::beep ? "beep" : "error") << "\"}";
  }
  s << "],\"rows\":[";
  for (int r = 1; r <= tarvo::screen_rows; ++r) {
    std::string line;
    for (int c = 1; c <= tarvo::screen_cols; ++c) line += tarvo::glyph_utf8(screen.at(r, c).char_code);
    s << (r > 1 ? "," : "") << tarvo::json_string(line);
  }
  s << "],\"cells\":[";
  for (int r = 1; r <= tarvo::screen_rows; ++r) {
    s << (r > 1 ? ",[" : "[");
    for (int c = 1; c <= tarvo::screen_cols; ++c) {
      const tarvo::ScreenCell& cell = screen.at(r, c);
      s << (c > 1 ? "," : "") << "{\"ch\":" << tarvo::json_string(tarvo::glyph_utf8(cell.char_code))
        << ",\"fg\":\"" << palette[cell.fg & 15] << "\",\"bg\":\"" << palette[cell.bg & 7]
        << "\",\"blink\":" << (cell.blink ? "true" : "false") << "}";
    }
    s << "]";
  }
  s << "]}\n";
  return s.str();
}

int usage() {
  std::cerr << "usage: screenshot [--keys SCRIPT] [--dir DIR] [--out FILE.svg] [--text | --json]\n";
  return tarvo::exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, out;
  std::filesystem::path dir = ".";
  bool print_text = false, print_json = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--keys" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--text") {
      print_text = true;
    } else if (a == "--json") {
      print_json = true;
    } else {
      return usage();
    }
  }
  if ((out.empty() && !print_text && !print_json) || (print_text && print_json)) return usage();
  tarvo::KeyScript keys;
  if (!parse_keys(script, keys)) return tarvo::exit_usage;

  std::filesystem::path out_path = out.empty() ? std::filesystem::path() : std::filesystem::absolute(out);
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  if (ec) {
    std::cerr << "screenshot: cannot enter " << dir << ": " << ec.message() << "\n";
    return tarvo::exit_usage;
  }
  tarvo::HeadlessTerminal terminal(keys.inputs());
  std::optional<int> status;
  try {
    status = tarvo::run_program(terminal);
    std::cerr << "screenshot: the program ended with status " << *status << "\n";
  } catch (const tarvo::ScriptExhausted&) {
    // The program waits for a key the script does not have: the screen is done.
  }
  const tarvo::Screen& screen = terminal.last_shown();
  if (print_text) {
    for (int r = 1; r <= tarvo::screen_rows; ++r) {
      std::string line;
      for (int c = 1; c <= tarvo::screen_cols; ++c) line += tarvo::glyph_utf8(screen.at(r, c).char_code);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      std::cout << line << "\n";
    }
  }
  if (print_json) std::cout << json_of(screen, terminal, status);
  if (!out_path.empty()) {
    std::ofstream f(out_path, std::ios::binary | std::ios::trunc);
    f << svg_of(screen);
    if (!f) {
      std::cerr << "screenshot: cannot write " << out_path << "\n";
      return tarvo::exit_failure;
    }
  }
  return tarvo::exit_normal;
}
