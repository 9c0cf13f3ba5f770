#pragma once
// The command's output formats: what each writes for a converted amount,
// for an input line that gives no results, and for --list. The format is
// chosen once, from the table of formats (which --help and the completion
// scripts name too), and written through this interface.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_error.h"
#include "console/number_text.h"
#include "console/single.h"
#include "conversion_plan.h"
#include "units/conversion_arithmetic.h"

namespace tarvo {

// A unit as --list names it.
struct ListedUnit {
  std::string name;                  // UTF-8
  std::size_t columns = 0;           // the name's width, a column a character of the code page
  std::vector<std::string> aliases;  // UTF-8, in the order of the alias table
  std::string note;                  // UTF-8: what to know of the unit ("" mostly), for a reader
};

class OutputFormat {
 public:
  virtual ~OutputFormat() = default;

  // The parts of a plan's output that every amount repeats.
  virtual FixedParts fixed_parts(const ConversionPlan& plan) const = 0;
  // Appends what one conversion shows; `line` is its input line, 0 for
  // the command line.
  virtual void write_conversion(std::string& out, const ConversionPlan& plan, Single amount,
                                const ConversionResults& results, long line) = 0;
  // Appends what stands for an input line that gave no results, if the
  // format writes anything for one: its record, or an empty line for each
  // of the `values` it asked for.
  virtual void write_refused(std::string& out, long line, std::string_view input, const Refusal& refusal,
                             std::size_t values) const;
  // --list: the categories' labels, in order (by default one a line).
  virtual void write_categories(std::string& out, const std::vector<std::string>& labels) const;
  // --list CATEGORY: its units and their aliases, and for a reader the
  // notes and a word on the category (`footnote`, "" for none).
  virtual void write_units(std::string& out, const std::vector<ListedUnit>& units,
                           std::string_view footnote) const = 0;
};

// A format that --format names.
struct FormatEntry {
  std::string_view name;
  std::string_view summary;  // what it writes, for --help
  std::unique_ptr<OutputFormat> (*make)();
};

// The formats, the default first.
std::span<const FormatEntry> output_formats();

// The format a --format value names: a name, or a unique beginning of one.
// Nothing when it names none or several.
const FormatEntry* find_format(std::string_view typed);

// The formats' names as a message lists them: "text, tsv or json".
std::string format_names();

// The formats, one file each.
std::unique_ptr<OutputFormat> make_text_format();
std::unique_ptr<OutputFormat> make_tsv_format();
std::unique_ptr<OutputFormat> make_json_format();
// --terse: the values alone, one a line; lists as the text format does.
std::unique_ptr<OutputFormat> make_terse_format();

// Appends a value's text as the screen prints it (number_text), with its
// sign position or, without sign_blank, with a minus sign only. Every value
// the command writes is written here.
inline void append_value(std::string& out, Single v, bool sign_blank) {
  append_number_text(out, v, sign_blank ? SignForm::position : SignForm::minus_only);
}

}  // namespace tarvo
