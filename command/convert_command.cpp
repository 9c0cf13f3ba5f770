// "tarvo convert AMOUNT UNIT": the amount read as the amount prompt reads
// it, converted by the category screen's arithmetic, printed as text, TSV
// or JSON; "tarvo convert --list" names the categories and their units.

#include "command/convert_command.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command/command_line.h"
#include "console/failure.h"
#include "console/json_string.h"
#include "console/line_editor.h"
#include "console/number_text.h"
#include "console/parse_number.h"
#include "console/single.h"
#include "pc/cp437.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_lookup.h"
#include "units/unit_tables.h"

namespace tarvo {

namespace {

constexpr std::string_view kHelp =
    "Usage: tarvo convert [OPTION]... AMOUNT UNIT\n"
    "  or:  tarvo convert --list [CATEGORY]\n"
    "Print AMOUNT of UNIT converted into every unit of UNIT's category, with the\n"
    "digits the category screen shows. With AMOUNT -, read one amount a line from\n"
    "standard input.\n"
    "\n"
    "  -c, --category=NAME   the category that holds UNIT; needed for the names\n"
    "                        both VOLUME categories have: dry or liquid\n"
    "  -f, --format=FORMAT   text (the default): a title line, then each unit\n"
    "                        and its value, the chosen unit marked with '*';\n"
    "                        tsv: amount, unit and value, tab-separated, a line\n"
    "                        for each unit; json: one object for each amount,\n"
    "                        one a line\n"
    "  -l, --list            list the categories, or the units of CATEGORY\n"
    "  -h, --help            display this help and exit\n"
    "\n"
    "AMOUNT is read as the amount prompt reads it: 1e3, 2.5D-3, &H1F, -40, blanks\n"
    "anywhere; a comma needs the whole amount in double quotes. Unlike the\n"
    "screen, the command refuses a text without digits or with more after the\n"
    "number. UNIT and NAME are names as the screens write them, in any letter\n"
    "case, or a unique beginning of one: \"psi (gauge)\", \"ft water\", \"mi (int\";\n"
    "deg or o may stand for the degree sign. Output is UTF-8.\n"
    "\n"
    "Exit status: 0 when every amount was converted, 1 when an amount was refused\n"
    "or overflowed, 2 for a usage error or a name that is unknown or ambiguous.\n";

constexpr OptionSpec kOptions[] = {
    {"category", 'c', true},
    {"format", 'f', true},
    {"list", 'l', false},
    {"help", 'h', false},
};

enum class Format { text, tsv, json };

// A usage error or a name that cannot be resolved: exit status 2.
struct CommandError {
  std::string message;  // one or more lines, each without "tarvo: "
  bool suggest_help = false;
};

constexpr std::size_t kFlushSize = 1 << 16;
constexpr std::size_t kMostCandidates = 16;  // more are left to --list

// How far a text reads as a number; an &H or &O number too large for 16 bits
// counts as no number.
NumberExtent number_extent_or_none(std::string_view text) {
  try {
    return number_extent(text);
  } catch (const Failure&) {
    return {};
  }
}

// A text from outside (an argument or an input line) as it may be shown in a
// message: printable ASCII and well-formed UTF-8 of printable characters
// stay, every other byte becomes '?', so nothing acts on a terminal.
std::string shown(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::optional<Utf8Char> c = read_utf8(text);
    const bool printable =
        c && ((c->ch >= 0x20 && c->ch < 0x7F) || (c->ch >= 0xA0 && c->ch != 0x2028 && c->ch != 0x2029));
    if (printable) {
      out.append(text.substr(0, c->length));
      text.remove_prefix(c->length);
    } else {
      out += '?';
      text.remove_prefix(1);
    }
  }
  return out;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += shown(text);
  out += '"';
  return out;
}

// number_text without its sign blank: "14.696", "-40", "1E+38".
std::string value_text(Single v) {
  std::string text = number_text(v);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// The exact value of a single as the shortest decimal that reads back the
// same double.
void append_json_number(std::string& out, Single v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v.to_double());
  out.append(buf, result.ptr);
}

// Lists candidate units, one a line: the name, then its category.
std::string candidate_lines(const UnitTables& tables, const std::vector<UnitRef>& units) {
  std::size_t width = 0;
  for (const UnitRef& u : units) width = std::max(width, unit_name(tables, u).size());
  std::string lines;
  for (const UnitRef& u : units) {
    const std::string& name = unit_name(tables, u);
    lines += "\n  " + utf8_text(name) + std::string(width - name.size() + 2, ' ') +
             category_label(tables, u.category);
  }
  return lines;
}

// A message of the error report as part of a sentence: "overflow".
std::string lower_first(std::string_view message) {
  std::string text(message);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// The one category a --category or --list name stands for.
int resolve_category(const UnitTables& tables, const std::string& typed) {
  const std::vector<int> found = find_categories(tables, typed);
  if (found.size() == 1) return found.front();
  std::string message = (found.empty() ? "unknown category " : "ambiguous category ") + quoted(typed) +
                        (found.empty() ? "; the categories are:" : "; it could be:");
  std::vector<int> listed = found;
  if (listed.empty()) {
    for (int n = 1; n <= 16; ++n) listed.push_back(n);
  }
  for (const int n : listed) message += "\n  " + category_label(tables, n);
  throw CommandError{message};
}

// The one unit a UNIT operand stands for, within a category if one is given.
UnitRef resolve_unit(const UnitTables& tables, const std::string& typed, int category) {
  const std::vector<UnitRef> found = find_units(tables, typed, category);
  if (found.size() == 1) return found.front();
  const std::string within = category != 0 ? " in " + category_label(tables, category) : "";
  if (!found.empty()) {
    bool same_name = true, several_categories = false;
    for (const UnitRef& u : found) {
      same_name = same_name && unit_name(tables, u) == unit_name(tables, found[0]);
      several_categories = several_categories || u.category != found[0].category;
    }
    const std::string hint = same_name            ? "--category chooses one"
                             : several_categories ? "give more of the name, or --category"
                                                  : "give more of the name";
    throw CommandError{"ambiguous unit " + quoted(typed) + within + " (" + hint +
                       "); it could be:" + candidate_lines(tables, found)};
  }
  // Unknown: the units whose names hold the text, else those of the category.
  std::string message = "unknown unit " + quoted(typed) + within;
  const NumberExtent number = number_extent_or_none(typed);
  if (number.has_digits && number.length == typed.size()) {
    throw CommandError{message + " (the amount comes first: tarvo convert AMOUNT UNIT)", true};
  }
  std::vector<UnitRef> near = units_named_like(tables, typed, category);
  if (near.empty() && category != 0) near = units_of(tables, category);
  if (near.empty() || near.size() > kMostCandidates) {
    message += " ('tarvo convert --list' lists the categories, 'tarvo convert --list CATEGORY' their units)";
  } else {
    message += "; did you mean:" + candidate_lines(tables, near);
  }
  throw CommandError{message};
}

Format resolve_format(const std::string& typed) {
  static constexpr std::pair<std::string_view, Format> kFormats[] = {
      {"text", Format::text}, {"tsv", Format::tsv}, {"json", Format::json}};
  std::vector<Format> found;
  for (const auto& [name, format] : kFormats) {
    if (name == typed) return format;
    if (!typed.empty() && name.starts_with(typed)) found.push_back(format);
  }
  if (found.size() == 1) return found.front();
  throw CommandError{"unknown format " + quoted(typed) + " (text, tsv or json)", true};
}

// Reads one line of at most max_entry_length characters and a line end (LF
// or CR LF); a longer line is read to its end and marked. False at the end
// of the input.
bool read_line(std::streambuf& in, std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  int c = in.sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
    if (line.size() <= max_entry_length) {
      line += static_cast<char>(c);
    } else {
      too_long = true;
    }
  }
  if (!line.empty() && line.back() == '\r' && !too_long) line.pop_back();
  if (line.size() > max_entry_length) too_long = true;
  return true;
}

// One conversion run: the chosen unit, the output format, and what was written.
class ConvertRun {
 public:
  ConvertRun(const UnitTables& tables, UnitRef unit, Format format, std::ostream& out, std::ostream& err)
      : tables_(tables),
        category_(tables.categories[static_cast<std::size_t>(unit.category)]),
        unit_(unit),
        format_(format),
        out_(out),
        err_(err) {
    for (const UnitRef& u : units_of(tables, unit.category)) {
      const std::string& name = unit_name(tables, u);
      shown_units_.push_back({u.row, u.col, utf8_text(name), name.size()});
      width_ = std::max(width_, name.size());
    }
    unit_name_ = utf8_text(unit_name(tables, unit));
    const std::string& title = tables.title_lines[static_cast<std::size_t>(category_.title_line)];
    title_ = title.substr(title.find_first_not_of(' '));
  }

  // Converts one amount text; writes its block, or its message on err.
  // line_number is the input line for amounts from standard input, else 0.
  bool convert(std::string_view text, bool too_long, long line_number) {
    std::string problem;
    std::optional<Single> amount = read_amount(text, too_long, problem);
    std::optional<ConversionResults> results;
    if (amount) {
      results = convert_amount(category_, unit_.row, unit_.col, *amount);
      if (results->failure) {
        const Failure& f = *results->failure;
        problem = lower_first(error_message(f.code)) + " converting " + value_text(*amount) + " " +
                  unit_name_ + " (line " + std::to_string(f.statement) + ")";
      }
    }
    if (!problem.empty()) {
      flush();
      const std::string where = line_number > 0 ? "input line " + std::to_string(line_number) + ": " : "";
      err_ << "tarvo: " << where << problem << '\n';
      return false;
    }
    write_block(*amount, *results);
    return true;
  }

  // Writes what is buffered.
  void flush() {
    if (!buffer_.empty()) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    out_.flush();
  }

  // Writes the buffer once it is large.
  void flush_if_full() {
    if (buffer_.size() >= kFlushSize) flush();
  }

 private:
  struct ShownUnit {
    int row, col;
    std::string name;   // UTF-8
    std::size_t width;  // columns it takes
  };

  // The amount as the amount prompt reads it, or a message saying why not.
  std::optional<Single> read_amount(std::string_view text, bool too_long, std::string& problem) const {
    if (too_long || text.size() > max_entry_length) {
      problem = "amount longer than " + std::to_string(max_entry_length) + " characters";
      return std::nullopt;
    }
    const std::optional<std::string> item = take_item(text);
    if (!item) {
      problem =
          "?Redo from start: " + quoted(text) + " holds more than one item (quote an amount with a comma)";
      return std::nullopt;
    }
    try {
      const NumberExtent extent = number_extent(*item);
      if (!extent.has_digits || extent.length != item->size()) {
        problem = "not a number: " + quoted(*item);
        return std::nullopt;
      }
      const Single amount = parse_number(*item);
      if (amount_refused(category_.amount_check, amount)) {
        const bool positive_only = category_.amount_check == AmountCheck::reject_not_positive;
        problem = "refused amount " + value_text(amount) + " " + unit_name_ + ": " +
                  category_label(tables_, unit_.category) +
                  (positive_only ? " converts amounts above 0 only" : " converts any amount but 0");
        return std::nullopt;
      }
      return amount;
    } catch (const Failure& f) {
      problem = lower_first(error_message(f.code)) + " reading the amount " + quoted(*item) + " (line " +
                std::to_string(category_.statements.amount) + ")";
      return std::nullopt;
    }
  }

  void write_block(Single amount, const ConversionResults& results) {
    const std::string amount_text = value_text(amount);
    switch (format_) {
      case Format::text:
        if (blocks_ > 0) buffer_ += '\n';
        buffer_ += title_ + ": " + amount_text + " " + unit_name_ + "\n";
        for (const ShownUnit& u : shown_units_) {
          buffer_ += (u.row == unit_.row && u.col == unit_.col) ? "* " : "  ";
          buffer_ += u.name;
          buffer_.append(width_ - u.width + 1, ' ');
          buffer_ += number_text(results.value_at(u.row, u.col));
          buffer_ += '\n';
        }
        break;
      case Format::tsv:
        for (const ShownUnit& u : shown_units_) {
          buffer_ += amount_text;
          buffer_ += '\t';
          buffer_ += u.name;
          buffer_ += '\t';
          buffer_ += value_text(results.value_at(u.row, u.col));
          buffer_ += '\n';
        }
        break;
      case Format::json: {
        buffer_ += "{\"category\": ";
        append_json_string(buffer_, category_label(tables_, unit_.category));
        buffer_ += ", \"unit\": ";
        append_json_string(buffer_, unit_name_);
        buffer_ += ", \"amount\": {\"text\": ";
        append_json_string(buffer_, amount_text);
        buffer_ += ", \"value\": ";
        append_json_number(buffer_, amount);
        buffer_ += "}, \"results\": [";
        bool first = true;
        for (const ShownUnit& u : shown_units_) {
          const Single v = results.value_at(u.row, u.col);
          buffer_ += first ? "{\"unit\": " : ", {\"unit\": ";
          first = false;
          append_json_string(buffer_, u.name);
          buffer_ += ", \"text\": ";
          append_json_string(buffer_, value_text(v));
          buffer_ += ", \"value\": ";
          append_json_number(buffer_, v);
          buffer_ += '}';
        }
        buffer_ += "]}\n";
        break;
      }
    }
    ++blocks_;
  }

  const UnitTables& tables_;
  const ConversionCategory& category_;
  UnitRef unit_;
  Format format_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<ShownUnit> shown_units_;
  std::size_t width_ = 0;
  std::string unit_name_;
  std::string title_;
  std::string buffer_;
  long blocks_ = 0;
};

// --list: the categories, or the units of one, one a line (a JSON array with
// --format json).
void write_list(const UnitTables& tables, int category, Format format, std::ostream& out) {
  std::vector<std::string> names;
  if (category == 0) {
    for (int n = 1; n <= 16; ++n) names.push_back(category_label(tables, n));
  } else {
    for (const UnitRef& u : units_of(tables, category)) names.push_back(utf8_text(unit_name(tables, u)));
  }
  std::string text;
  if (format == Format::json) {
    text += '[';
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) text += ", ";
      append_json_string(text, names[i]);
    }
    text += "]\n";
  } else {
    for (const std::string& name : names) text += name + "\n";
  }
  out << text;
}

// The exit status once everything is written: 1 when the output could not be.
int written(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  if (out) return status;
  err << "tarvo: error writing the output\n";
  return 1;
}

int run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  ParsedArguments parsed;
  try {
    parsed = parse_arguments(args, kOptions);
  } catch (const UsageError& e) {
    throw CommandError{shown(e.what()), true};  // the parser repeats what it was given
  }
  if (parsed.has("help")) {
    out << kHelp;
    return written(out, err, 0);
  }
  const Format format = resolve_format(parsed.value("format").value_or("text"));

  const UnitTables& tables = unit_tables();

  const std::optional<std::string> category_name = parsed.value("category");
  if (parsed.has("list")) {
    if (parsed.operands.size() > 1 || (parsed.operands.size() == 1 && category_name)) {
      throw CommandError{"--list takes one category at most", true};
    }
    std::optional<std::string> listed = category_name;
    if (parsed.operands.size() == 1) listed = parsed.operands[0];
    write_list(tables, listed ? resolve_category(tables, *listed) : 0, format, out);
    return written(out, err, 0);
  }
  if (parsed.operands.size() != 2) {
    const bool missing = parsed.operands.size() < 2;
    throw CommandError{missing ? "missing AMOUNT or UNIT" : "too many operands: one AMOUNT and one UNIT",
                       true};
  }
  const int category = category_name ? resolve_category(tables, *category_name) : 0;
  const UnitRef unit = resolve_unit(tables, parsed.operands[1], category);

  ConvertRun conversion(tables, unit, format, out, err);
  const std::string& amount = parsed.operands[0];
  bool all_converted = true;
  if (amount != "-") {
    all_converted = conversion.convert(amount, false, 0);
  } else {
    std::streambuf& input = *in.rdbuf();
    std::string line;
    bool too_long = false;
    for (long number = 1; read_line(input, line, too_long); ++number) {
      all_converted = conversion.convert(line, too_long, number) && all_converted;
      // Written before the input would make the command wait, and when large.
      if (input.in_avail() <= 0) {
        conversion.flush();
      } else {
        conversion.flush_if_full();
      }
      if (!out) break;
    }
  }
  conversion.flush();
  return written(out, err, all_converted ? 0 : 1);
}

}  // namespace

int convert_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  try {
    return run(args, in, out, err);
  } catch (const CommandError& e) {
    err << "tarvo: " << e.message << '\n';
    if (e.suggest_help) err << "Try 'tarvo convert --help' for more information.\n";
    return 2;
  }
}

}  // namespace tarvo
