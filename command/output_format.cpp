/*
 * Holds the one table of named formats, which lookup and messages both read, and the base class's
 * default output. A format added to the table is found by find_format and named by format_names
 * without further change; the first entry is the default.
 */
#include "internal/output_format.h"

namespace tarvo {

namespace {

constexpr FormatEntry kFormats[] = {
    {"text", "a title line, then each unit and its value, the chosen unit marked with '*'", make_text_format},
    {"tsv", "amount, unit and value, tab-separated, a line for each unit", make_tsv_format},
    {"json",
     "one object for each amount, one a line; from standard input each with its line, and a refused line an "
     "object with its line, input, error, kind and, for a name, candidates",
     make_json_format},
};

}  // namespace

// Writes nothing unless a format overrides it.
void OutputFormat::write_refused(std::string&, long, std::string_view, const Refusal&, std::size_t) const {}

void OutputFormat::write_categories(std::string& out, const std::vector<std::string>& labels) const {
  for (const std::string& label : labels) {
    out += label;
    out += '\n';
  }
}

std::span<const FormatEntry> output_formats() { return kFormats; }

// An exact name wins at once, even if it also begins another. "ts" finds tsv, while "t" begins
// both text and tsv and gives null, as does an empty string.
const FormatEntry* find_format(std::string_view typed) {
  const FormatEntry* found = nullptr;
  int beginnings = 0;
  for (const FormatEntry& f : kFormats) {
    if (f.name == typed) return &f;
    if (!typed.empty() && f.name.starts_with(typed)) {
      found = &f;
      ++beginnings;
    }
  }
  return beginnings == 1 ? found : nullptr;
}

std::string format_names() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (i > 0) names += i + 1 == std::size(kFormats) ? " or " : ", ";
    names += kFormats[i].name;
  }
  return names;
}

}  // namespace tarvo
