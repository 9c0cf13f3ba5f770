/*
 * Builds reproducible arguments and input for the convert command from a seed and an index, and
 * digests or prints runs and cases. convert_case makes one Rng from the two numbers and passes it
 * by reference through the helpers, so every draw shifts the ones after it. Adding a draw,
 * reordering draws or changing the length of a pick list therefore changes the cases, and with
 * them any digest recorded from their runs. convert_names has to come first: the unit and category
 * helpers draw from its lists, which must not be empty.
 */
#include "tools/convert_cases.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace tarvo::check {

namespace {

// splitmix64: the same numbers everywhere, unlike the standard
// distributions, whose results the library chooses.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // The state itself only steps by a constant, wrapping modulo 2^64; the mixing works on a copy.
  // Neighbouring seeds thus still give unlike numbers, which convert_case needs for its
  // consecutive indexes.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1 (n > 0).
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // True in `percent` of the calls.
  bool chance(unsigned percent) { return below(100) < percent; }
  // The reference points into items, which must not be empty, as below would then divide by zero.
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }
  // The list's array ends with the caller's expression, but the view returned points at the
  // characters of a string literal, which last.
  std::string_view pick(std::initializer_list<std::string_view> items) {
    return items.begin()[below(items.size())];
  }

 private:
  std::uint64_t state_;
};

// Unless leading_zero is set, the first digit is 1 to 9. A count of 0 gives an empty string.
std::string digits(Rng& r, std::size_t count, bool leading_zero = false) {
  std::string s;
  for (std::size_t i = 0; i < count; ++i) {
    s += static_cast<char>('0' + (i == 0 && !leading_zero ? 1 + r.below(9) : r.below(10)));
  }
  return s;
}

// Four shapes, equally likely: "123", "12.50", "0.05" and ".5".
std::string plain_amount(Rng& r) {
  std::string s;
  if (r.chance(12)) s += r.chance(70) ? "-" : "+";
  switch (r.below(4)) {
    case 0:
      s += digits(r, 1 + r.below(6));
      break;
    case 1:
      s += digits(r, 1 + r.below(4));
      s += '.';
      // The count may be 0, which leaves a bare point at the end, as in "12.".
      s += digits(r, r.below(5), true);
      break;
    case 2:
      s += "0.";
      s += digits(r, 1 + r.below(6), true);
      break;
    default:
      s += '.';
      s += digits(r, 1 + r.below(3), true);
      break;
  }
  return s;
}

std::string with_blanks(Rng& r, std::string s) {
  for (std::size_t n = 1 + r.below(3); n > 0; --n) {
    // Drawn in a statement of its own, because C++ does not fix the order in which arguments are
    // evaluated and the blank is a draw too. The place may be the very end, so an empty string
    // works as well.
    const std::size_t at = r.below(s.size() + 1);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), r.chance(80) ? ' ' : '\t');
  }
  return s;
}

// A byte of any value, the printable ones more often.
char any_byte(Rng& r) {
  if (r.chance(60)) return static_cast<char>(' ' + r.below(95));
  return static_cast<char>(r.below(256));
}

std::string amount(Rng& r) {
  // Of 24 shapes, 0 to 7 are plain amounts, 8 to 19 the special ones below, and 20 to 23 fall to
  // the default, a whole number from 1 to 1000.
  const std::size_t shape = r.below(24);
  if (shape < 8) return plain_amount(r);
  switch (shape) {
    case 8:
    case 9: {
      std::string s = r.chance(50) ? plain_amount(r) : digits(r, 1 + r.below(2));
      s += r.pick({"e", "E", "d", "D"});
      if (r.chance(50)) s += r.chance(60) ? "-" : "+";
      // Exponents run from 0 to 47, which with either sign goes beyond what an IEEE single can
      // hold.
      s += std::to_string(r.below(48));
      return s;
    }
    case 10: {
      const std::string_view mark = r.pick({"&H", "&h", "&O", "&o", "&", "-&H", "&H "});
      std::string s(mark);
      // Only a mark with an H gets hexadecimal digits; a bare "&" gets octal ones, as "&O" does.
      const bool hex = mark.find_first_of("Hh") != std::string_view::npos;
      for (std::size_t n = 1 + r.below(6); n > 0; --n) {
        s += hex ? "0123456789ABCDEFabcdef"[r.below(22)] : static_cast<char>('0' + r.below(8));
      }
      return s;
    }
    case 11:
      return std::string(
          r.pick({"0",        "-0",      "0.0",    "",         " ",        "-",
                  "+",        ".",       "abc",    "12abc",    "1.2.3",    "1e",
                  "e5",       "3%",      "3!",     "3#",       "1,5",      "\"1,5\"",
                  "\"2",      "2\"",     "  + 3 ", "1 000",    "1E+38",    "1e39",
                  "-1e-45",   "1e-50",   "&HFFFF", "&H10000",  "&HFFFFFx", "99999999999999999999999",
                  "0.000001", "&",       "&H",     "1d",       "%",        "\t2",
                  "2\n",      "\"\"",    "2,",     ", 2",      "3 4",      "1e38",
                  "3.4e38",   "-3.5e38", "1.5D-3", "2.5d-3",   "+-2",      "--2",
                  "1..2",     "1e+",     "7e-46",  "&O177777", "&H8000",   "\"3\" ",
                  "2 3"}));
    case 12: {
      const std::size_t length = 256 + r.below(50);
      return std::string(length, static_cast<char>('1' + r.below(9)));
    }
    case 13: {
      // A 1 and zeros, 255 characters long, or 254 after pop_back: just under the 256 or more of
      // the shape before.
      std::string s(255, '0');
      s[0] = '1';
      if (r.chance(50)) s.pop_back();
      return s;
    }
    case 14:
    case 15:
      return with_blanks(r, plain_amount(r));
    case 16: {
      std::string s = plain_amount(r);
      const std::size_t at = r.below(s.size() + 1);
      s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), any_byte(r));
      return s;
    }
    case 17: {
      std::string s;
      for (std::size_t n = 1 + r.below(5); n > 0; --n) s += any_byte(r);
      return s;
    }
    case 18: {
      std::string s = "\"";
      s += with_blanks(r, plain_amount(r));
      // One time in five the closing quote is left out.
      if (r.chance(80)) s += '"';
      return s;
    }
    case 19: {
      std::string s = plain_amount(r);
      s += ',';
      s += plain_amount(r);
      return s;
    }
    default:
      return std::to_string(1 + r.below(1000));
  }
}

std::string with_case_changed(Rng& r, std::string s) {
  // 0 makes all letters capitals, 1 all small, and 2 tosses a coin for each letter.
  const std::size_t how = r.below(3);
  for (char& c : s) {
    // Plain ASCII ranges, so the locale has no say and the bytes of a character such as the degree
    // sign pass unchanged.
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (!lower && !upper) continue;
    // The coin is tossed only when how is 2, so the number of draws depends on the letters in the
    // text.
    const bool to_upper = how == 0 || (how == 2 && r.chance(50));
    if (to_upper && lower) c = static_cast<char>(c - 'a' + 'A');
    if (!to_upper && upper) c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string with_typo(Rng& r, std::string s) {
  // below(0) would divide by zero, so an empty text becomes a fixed one.
  if (s.empty()) return "x";
  // A byte position, not a character: a typo can split a UTF-8 character.
  const std::size_t at = r.below(s.size());
  switch (r.below(4)) {
    case 0:
      s.erase(at, 1);
      break;
    case 1:
      s.insert(at, 1, static_cast<char>('a' + r.below(26)));
      break;
    case 2:
      // On the last byte there is nothing to swap with, and the text stays as it was.
      if (at + 1 < s.size()) std::swap(s[at], s[at + 1]);
      break;
    default:
      s[at] = static_cast<char>('a' + r.below(26));
      break;
  }
  return s;
}

std::string replaced(std::string s, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text. Without that, replacing the degree sign by itself,
  // which unit_name can ask for, would never end.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
  return s;
}

const ConvertNames::Unit& pick_unit(Rng& r, const ConvertNames& names, std::size_t category) {
  return r.pick(names.units[category]);
}

// A unit name of the category as someone might type it.
std::string unit_name(Rng& r, const ConvertNames& names, std::size_t category) {
  const ConvertNames::Unit& u = pick_unit(r, names, category);
  // In 100 draws about 60 give the name as it is, 15 an alias, 5 a change of case, 4 a beginning,
  // 4 a typo, 3 another spelling of the degree sign, 3 a fixed text, 2 odd bytes, 2 an alias in
  // another case and 2 a name from a category drawn anew.
  const std::size_t how = r.below(100);
  if (how < 60) return u.name;
  if (how < 75) return u.aliases.empty() ? u.name : r.pick(u.aliases);
  if (how < 80) return with_case_changed(r, u.name);
  // Keeps 1 byte up to the whole name, so the name must not be empty; the cut may fall inside a
  // UTF-8 character.
  if (how < 84) return u.name.substr(0, 1 + r.below(u.name.size()));
  if (how < 88) return with_typo(r, r.chance(70) || u.aliases.empty() ? u.name : r.pick(u.aliases));
  if (how < 91) return replaced(u.name, "\u00b0", r.pick({"deg", "o", "DEG", "de", "\u00b0"}));
  if (how < 94) {
    return std::string(
        r.pick({"meeter",      "celcius", "foo",    "xyz",   "",    "m",       "1",  "2.5", "atm psia",
                "psi (gauge)", "quart",   "liter",  "L",     "ft3", "gal",     "in", "ft",  "F",
                "K",           "k",       "deg",    "water", "(60", "mi (int", "-",  "--",  "psi  (gauge)",
                "hp",          "btu",     "\u00b0F"}));
  }
  if (how < 96)
    return std::string(r.pick({"\xff", "a\x1b[31m", "\u202ex", "\t", "ft\r", "m\xc3", "\x7f", "\xc2\x85"}));
  if (how < 98) return with_case_changed(r, u.aliases.empty() ? u.name : r.pick(u.aliases));
  // The new call recurses again in only 2 of 100 draws, so the depth stays small.
  return unit_name(r, names, r.below(names.categories.size()));
}

std::string category_name(Rng& r, const ConvertNames& names) {
  const std::string& label = r.pick(names.categories);
  // A third of the draws keep the label whole; the others give a fragment, a beginning, a change
  // of case or a fixed text.
  switch (r.below(6)) {
    case 0:
    case 1:
      return label;
    case 2:
      return std::string(r.pick({"dry", "liquid", "volume", "mass", "molar", "avoirdupois", "U. S. dry"}));
    case 3:
      return label.substr(0, 1 + r.below(label.size()));
    case 4:
      return with_case_changed(r, label);
    default:
      return std::string(r.pick({"", "speed", "x", "\xff", "DENSITY", "VOLUME (U. S. liquid", "TEMP"}));
  }
}

// The names after an amount: a unit and up to three targets, mostly of its category.
std::vector<std::string> unit_and_targets(Rng& r, const ConvertNames& names) {
  const std::size_t category = r.below(names.categories.size());
  std::vector<std::string> out = {unit_name(r, names, category)};
  const std::size_t targets = r.chance(40) ? 0 : 1 + r.below(3);
  for (std::size_t i = 0; i < targets; ++i) out.push_back(unit_name(r, names, category));
  return out;
}

std::string joined(const std::vector<std::string>& words, Rng& r) {
  std::string s;
  for (const std::string& w : words) {
    // The test is on the text so far, not the word count: an empty first word gets no separator
    // after it, so "" and "m" give "m".
    if (!s.empty()) s += r.chance(85) ? " " : r.pick({"  ", "\t", " \t "});
    s += w;
  }
  return s;
}

std::string query_line(Rng& r, const ConvertNames& names) {
  // Cases 0 to 4 are the odd lines, one in 14 each; the other nine in 14 have the amount first,
  // then the unit and targets.
  switch (r.below(14)) {
    case 0:
      return "";
    case 1:
      return std::string(r.pick({" ", "\t", "  \t"}));
    case 2:
      return amount(r);
    case 3:
      return unit_name(r, names, r.below(names.categories.size()));
    case 4: {
      std::vector<std::string> words = unit_and_targets(r, names);
      // Here the amount comes last, after the names.
      words.push_back(amount(r));
      return joined(words, r);
    }
    default: {
      std::vector<std::string> words = unit_and_targets(r, names);
      words.insert(words.begin(), amount(r));
      std::string line = joined(words, r);
      if (r.chance(5)) line = " " + line + " ";
      return line;
    }
  }
}

// Standard input: lines of `make`, LF or CR LF, perhaps a byte-order mark,
// perhaps no last line end, now and then an overlong line.
template <typename Make>
std::string input_lines(Rng& r, Make&& make) {
  // Drawn once for the whole input, so its lines all end alike.
  const bool crlf = r.chance(15);
  std::string in = r.chance(5) ? "\xEF\xBB\xBF" : "";
  const std::size_t count = r.chance(5) ? 0 : 1 + r.below(10);
  for (std::size_t i = 0; i < count; ++i) {
    in += r.chance(2) ? std::string(4090 + r.below(20), '5') : make();
    in += crlf ? "\r\n" : "\n";
  }
  // Takes off the last line end whole, two bytes for CR LF, so no lone CR is left behind.
  if (!in.empty() && r.chance(15)) in.resize(in.size() - (crlf ? 2 : 1));
  return in;
}

// Options put in among the operands, each at a place of its own.
void add_options(Rng& r, const ConvertNames& names, std::vector<std::string>& args) {
  // Inserts the words of one option side by side, at any place from the front to the end. An
  // option put in later can still land between an earlier one and its value: "--format", "-t",
  // "tsv".
  auto put = [&](std::vector<std::string> option) {
    const std::size_t at = r.below(args.size() + 1);
    args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), option.begin(), option.end());
  };
  if (r.chance(45)) {
    const std::string format(r.chance(88) ? r.pick({"text", "tsv", "json"})
                                          : r.pick({"t", "j", "ts", "js", "xml", "", "JSON", "tex"}));
    // The same format in its four spellings. An empty format makes the third a bare "-f", whose
    // value is then whatever argument follows.
    switch (r.below(4)) {
      case 0:
        put({"--format", format});
        break;
      case 1:
        put({"--format=" + format});
        break;
      case 2:
        put({"-f" + format});
        break;
      default:
        put({"-f", format});
        break;
    }
  }
  if (r.chance(12)) put({std::string(r.pick({"-t", "--terse", "--ter"}))});
  if (r.chance(12)) put({"--category", category_name(r, names)});
  if (r.chance(3)) {
    put({std::string(r.pick({"--colour", "-x", "--format", "--category", "--terse=1", "-", "--", "-c",
                             "--list", "--help", "-h", "--he", "-tl", "-l"}))});
  }
}

}  // namespace

ConvertNames convert_names(const std::function<std::string(const std::vector<std::string>&)>& list) {
  ConvertNames names;
  // Counts only lines closed by LF: "a\nb\n" gives two, with no empty one at the end, and text
  // after the last LF is dropped.
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      out.push_back(text.substr(at, end - at));
    }
    return out;
  };
  names.categories = lines(list({"--list"}));
  for (const std::string& label : names.categories) {
    std::vector<ConvertNames::Unit> units;
    for (const std::string& line : lines(list({"--list", label, "--format", "tsv"}))) {
      ConvertNames::Unit u;
      std::size_t at = 0;
      // The first field is the name and the rest are aliases: "a\tb\tc" gives a with b and c. On
      // the last field tab is npos, and substr cuts the huge count to the end of the line. Later
      // fields start at 1 or more, so at is 0 for the name alone.
      for (std::size_t tab;; at = tab + 1) {
        tab = line.find('\t', at);
        const std::string field = line.substr(at, tab - at);
        if (at == 0) {
          u.name = field;
        } else {
          u.aliases.push_back(field);
        }
        if (tab == std::string::npos) break;
      }
      units.push_back(std::move(u));
    }
    // One entry for each label, even with no units, keeps units and categories in step by index.
    names.units.push_back(std::move(units));
  }
  return names;
}

ConvertCase convert_case(const ConvertNames& names, std::uint64_t seed, std::size_t index) {
  // The case depends on names, seed and index alone, so compare_convert can share indexes among
  // threads and repeat one with --first. Seeds are spread by the multiplier, about 1.1E12, so the
  // sets of 28 and 29 start from different states for any index below that.
  Rng r(seed * 0x100000001B3ull + index);
  ConvertCase c;
  // The shares in 100: 30 separate operands, 15 a joined first operand, 15 amounts on standard
  // input, 20 query lines there, 5 listings, 7 misplaced or missing operands and 8 loose pieces.
  const std::size_t form = r.below(100);
  if (form < 30) {  // AMOUNT UNIT [TARGET]...
    c.args = unit_and_targets(r, names);
    c.args.insert(c.args.begin(), amount(r));
  } else if (form < 45) {  // 'AMOUNT UNIT' [TARGET]...
    std::vector<std::string> words = unit_and_targets(r, names);
    // How many names join the amount in the first operand: usually just the unit. With a unit and
    // two targets, 2 gives 'AMOUNT UNIT TARGET' and leaves the last target as an argument of its
    // own.
    const std::size_t inside = 1 + (words.size() > 1 && r.chance(30) ? r.below(words.size()) : 0);
    std::vector<std::string> operand(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(inside));
    operand.insert(operand.begin(), amount(r));
    c.args.push_back(joined(operand, r));
    c.args.insert(c.args.end(), words.begin() + static_cast<std::ptrdiff_t>(inside), words.end());
  } else if (form < 60) {  // - UNIT [TARGET]...: amounts a line
    c.args = unit_and_targets(r, names);
    c.args.insert(c.args.begin(), "-");
    c.input = input_lines(r, [&] { return amount(r); });
  } else if (form < 80) {  // -: query lines
    c.args = {"-"};
    c.input = input_lines(r, [&] { return query_line(r, names); });
  } else if (form < 85) {  // --list [CATEGORY]
    c.args = {std::string(r.pick({"--list", "-l", "--li"}))};
    if (r.chance(70)) c.args.push_back(category_name(r, names));
    if (r.chance(10)) c.args.push_back(category_name(r, names));
  } else if (form < 92) {  // the operands in a wrong order, or missing
    std::vector<std::string> words = unit_and_targets(r, names);
    switch (r.below(4)) {
      case 0:
        c.args = {words[0], amount(r)};
        break;
      case 1:
        c.args = {amount(r)};
        break;
      case 2:
        c.args = {words[0]};
        break;
      default:
        c.args = {};
        break;
    }
  } else {  // a list of pieces of every kind
    // From 0 to 5 pieces, so the list may be empty; a query line goes in as one argument, blanks
    // and all.
    for (std::size_t n = r.below(6); n > 0; --n) {
      switch (r.below(4)) {
        case 0:
          c.args.push_back(amount(r));
          break;
        case 1:
          c.args.push_back(unit_name(r, names, r.below(names.categories.size())));
          break;
        case 2:
          c.args.push_back(query_line(r, names));
          break;
        default:
          c.args.push_back(
              std::string(r.pick({"-", "--", "-f", "-c", "-t", "-l", "-h", "--help", "-1", "-x"})));
          break;
      }
    }
    if (r.chance(30)) c.input = input_lines(r, [&] { return query_line(r, names); });
  }
  // Comes last and for every form, so options can fall before, between or after the operands, or
  // stand alone.
  add_options(r, names, c.args);
  return c;
}

std::uint64_t run_digest(int status, const std::string& out, const std::vector<std::string>& err_writes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  auto add_byte = [&h](unsigned char b) {
    h ^= b;
    h *= 0x100000001B3ull;
  };
  auto add = [&](std::string_view bytes) {
    // The length goes in first, as eight bytes from the lowest up, so that text moved from one
    // part to the next changes the digest: "ab" then "c" is not "a" then "bc". Shifting the value
    // keeps the host's byte order out of it.
    for (std::size_t n = bytes.size(), k = 0; k < 8; ++k, n >>= 8) add_byte(static_cast<unsigned char>(n));
    for (const char ch : bytes) add_byte(static_cast<unsigned char>(ch));
  };
  // Only the low 8 bits of the status count.
  add_byte(static_cast<unsigned char>(status));
  add(out);
  // Each write is added with its own length, so "a" and "b" written apart differ from "ab" written
  // at once.
  for (const std::string& w : err_writes) add(w);
  return h;
}

std::string describe(const ConvertCase& c) {
  auto literal = [](std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
      const auto b = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        out += '\\';
        out += ch;
      } else if (b < 0x20 || b >= 0x7F) {
        char hex[8];
        // The literal is closed and reopened after each escape, because a C++ hex escape takes in
        // every hex digit that follows: a line feed before a 1 must read \x0A""1, not \x0A1. Six
        // characters and the ending zero fit in the 8 bytes.
        std::snprintf(hex, sizeof hex, "\\x%02X\"\"", b);
        out += hex;
      } else {
        out += ch;
      }
    }
    return out + "\"";
  };
  std::string text = "{";
  for (std::size_t i = 0; i < c.args.size(); ++i) text += (i > 0 ? ", " : "") + literal(c.args[i]);
  text += "}";
  // An empty input is left out, so the text then shows the arguments alone.
  if (!c.input.empty()) text += " << " + literal(c.input);
  return text;
}

}  // namespace tarvo::check
