/*
 * Renders converted amounts as a text block, TSV lines, a JSON object or bare values. The
 * ConversionPlan constructor prepares the fixed pieces, some of them ending inside an open JSON
 * string, and BlockWriter::write sets the amount and the results between them, so the two must be
 * changed together. Output is appended to the caller's string. The results passed to write must
 * belong to the plan's category, because each shown unit holds an index worked out for it.
 */
#include "command/convert_output.h"

#include <algorithm>
#include <charconv>

#include "console/number_text.h"
#include "pc/cp437.h"
#include "pc/json_string.h"
#include "unit_names/unit_lookup.h"

namespace tarvo {

namespace {

// The exact value of a single as the shortest decimal that reads back the
// same double.
void append_json_number(std::string& out, Single v) {
  // The shortest form of a double takes at most 24 characters, so 32 always suffice and the error
  // code needs no look. to_chars writes no terminating null; result.ptr marks the end.
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v.to_double());
  out.append(buf, result.ptr);
}

}  // namespace

void append_value(std::string& out, Single v, bool sign_blank) {
  append_number_text(out, v, sign_blank ? SignForm::position : SignForm::minus_only);
}

// Keeps a pointer into tables, which must therefore outlive the plan.
ConversionPlan::ConversionPlan(const UnitTables& tables, UnitRef unit, const std::vector<UnitRef>& shown)
    : category_(&tables.categories[static_cast<std::size_t>(unit.category)]),
      unit_(unit),
      unit_name_(utf8_text(tarvo::unit_name(tables, unit))) {
  const std::string& title = tables.title_lines[static_cast<std::size_t>(category_->title_line)];
  // The title must hold a character other than a blank, or substr would throw.
  text_title_ = title.substr(title.find_first_not_of(' ')) + ": ";

  const std::string label = category_label(tables, unit.category);
  json_head_ = "{\"category\": ";
  append_json_string(json_head_, label);
  json_head_ += ", \"unit\": ";
  append_json_string(json_head_, unit_name_);
  json_head_ += ", \"amount\": {\"text\": \"";

  std::size_t width = 0;
  // Measured on the tables' own names, not their UTF-8 form, where a degree sign takes two bytes
  // and would push the values out of line.
  for (const UnitRef& u : shown) width = std::max(width, tarvo::unit_name(tables, u).size());
  bool first = true;
  for (const UnitRef& u : shown) {
    const std::string& name = tarvo::unit_name(tables, u);
    ShownUnit s{shown_result_index(*category_, u.row, u.col), {}, {}, {}};
    const std::string utf8 = utf8_text(name);
    // With a width of 5, a name of 3 gets 5 - 3 + 1 = 3 blanks and the longest gets 1.
    s.text_lead = (u == unit ? "* " : "  ") + utf8 + std::string(width - name.size() + 1, ' ');
    s.tsv_part = utf8 + '\t';
    // The comma goes before every object but the first, so write can join the parts as they are.
    s.json_part = first ? "{\"unit\": " : ", {\"unit\": ";
    first = false;
    append_json_string(s.json_part, utf8);
    s.json_part += ", \"text\": \"";  // a value's text needs no escape
    shown_.push_back(std::move(s));
  }
}

void BlockWriter::write(std::string& out, const ConversionPlan& plan, Single amount,
                        const ConversionResults& results) {
  auto values = [&results](const ConversionPlan::ShownUnit& u) { return results.items[u.result].value; };
  // Terse output overrides the format and leaves blocks_ alone, so no blank line or title ever
  // appears.
  if (terse_) {
    for (const ConversionPlan::ShownUnit& u : plan.shown_) {
      append_value(out, values(u), false);
      out += '\n';
    }
    return;
  }
  switch (format_) {
    case Format::text:
      // A blank line separates blocks: none comes before the first.
      if (blocks_ > 0) out += '\n';
      out += plan.text_title_;
      append_value(out, amount, false);
      out += ' ';
      out += plan.unit_name_;
      out += '\n';
      for (const ConversionPlan::ShownUnit& u : plan.shown_) {
        out += u.text_lead;
        append_value(out, values(u), true);
        out += '\n';
      }
      break;
    case Format::tsv:
      // The amount and its tab, made once for all the amount's lines.
      amount_text_.clear();
      // A tsv line reads amount, unit, value, so each line stands by itself.
      append_value(amount_text_, amount, false);
      amount_text_ += '\t';
      for (const ConversionPlan::ShownUnit& u : plan.shown_) {
        out += amount_text_;
        out += u.tsv_part;
        append_value(out, values(u), false);
        out += '\n';
      }
      break;
    case Format::json: {
      out += plan.json_head_;
      append_value(out, amount, false);
      // Closes the text string that json_head_ left open.
      out += "\", \"value\": ";
      append_json_number(out, amount);
      out += "}, \"results\": [";
      for (const ConversionPlan::ShownUnit& u : plan.shown_) {
        const Single v = values(u);
        out += u.json_part;
        append_value(out, v, false);
        out += "\", \"value\": ";
        append_json_number(out, v);
        out += '}';
      }
      out += "]}\n";
      break;
    }
  }
  ++blocks_;
}

// The input and the message are escaped, unlike a value's text, as they may hold quotes or control
// characters. The record takes one line, as a converted amount's object does.
void BlockWriter::write_refused(std::string& out, long line, std::string_view input, std::string_view error) {
  out += "{\"line\": ";
  out += std::to_string(line);
  out += ", \"input\": ";
  append_json_string(out, input);
  out += ", \"error\": ";
  append_json_string(out, error);
  out += "}\n";
}

}  // namespace tarvo
