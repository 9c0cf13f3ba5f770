#pragma once
// What tarvo convert writes for one converted amount, in each format: the
// text block of the screen's digits, TSV lines, a JSON object, or the bare
// values. Everything that does not change from amount to amount (titles,
// unit names, the keys of the JSON) is made once for each conversion.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/single.h"
#include "units/conversion_arithmetic.h"
#include "units/unit_tables.h"

namespace tarvo {

enum class Format { text, tsv, json };

// Appends a value's text as the screen prints it (number_text), with its
// sign position or, without sign_blank, with a minus sign only. Every value
// the command writes is written here.
void append_value(std::string& out, Single v, bool sign_blank);

// One conversion as the command shows it: the chosen unit and the units it
// shows, in order, with their written parts.
class ConversionPlan {
 public:
  // `shown`: the units of the unit's category to show, in the order to show
  // them (each may come more than once).
  ConversionPlan(const UnitTables& tables, UnitRef unit, const std::vector<UnitRef>& shown);

  const ConversionCategory& category() const { return *category_; }
  UnitRef unit() const { return unit_; }
  const std::string& unit_name() const { return unit_name_; }  // UTF-8

 private:
  friend class BlockWriter;

  struct ShownUnit {
    std::size_t result;     // where its value stands in the results (shown_result_index)
    std::string text_lead;  // text: "* " or "  ", the name, blanks up to the values' column
    std::string tsv_part;   // tsv: the name and a tab
    std::string json_part;  // json: {"unit": NAME, "text":
  };

  const ConversionCategory* category_;
  UnitRef unit_;
  std::string unit_name_;
  std::string text_title_;  // text: the title line up to the amount
  std::string json_head_;   // json: up to the amount's text
  std::vector<ShownUnit> shown_;
};

// Writes converted amounts one after another in one format.
class BlockWriter {
 public:
  BlockWriter(Format format, bool terse) : format_(format), terse_(terse) {}

  // Appends what one conversion shows.
  void write(std::string& out, const ConversionPlan& plan, Single amount, const ConversionResults& results);

  // Appends the JSON record of an input line that was refused. Only for json.
  static void write_refused(std::string& out, long line, std::string_view input, std::string_view error);

 private:
  Format format_;
  bool terse_;
  std::size_t blocks_ = 0;
  std::string amount_text_;
};

}  // namespace tarvo
