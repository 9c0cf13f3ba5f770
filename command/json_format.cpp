// The JSON format: one object a line for each amount, with the screen's
// digits and the exact value of each result; a record for each input line
// that gave no results; --list as arrays.

#include <charconv>

#include "internal/output_format.h"
#include "pc/json_string.h"

namespace tarvo {

namespace {

// The exact value of a single as the shortest decimal that reads back the
// same double. (Made part of each caller: it is called for every value.)
[[gnu::always_inline]] inline void append_json_number(std::string& out, Single v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v.to_double());
  out.append(buf, result.ptr);
}

// Appends a list of texts as JSON strings, separated by ", ".
void append_json_strings(std::string& out, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    append_json_string(out, texts[i]);
  }
}

class JsonFormat final : public OutputFormat {
 public:
  // The object up to the amount's text; each result up to its text.
  FixedParts fixed_parts(const ConversionPlan& plan) const override {
    FixedParts parts{"{\"category\": ", {}};
    append_json_string(parts.head, plan.label());
    parts.head += ", \"unit\": ";
    append_json_string(parts.head, plan.unit_name());
    parts.head += ", \"amount\": {\"text\": \"";
    for (const ShownUnit& u : plan.shown()) {
      std::string part = parts.units.empty() ? "{\"unit\": " : ", {\"unit\": ";
      append_json_string(part, u.name);
      part += ", \"text\": \"";  // a value's text needs no escape
      parts.units.push_back(std::move(part));
    }
    return parts;
  }

  void write_conversion(std::string& out, const ConversionPlan& plan, Single amount,
                        const ConversionResults& results, long line) override {
    if (line > 0) {
      // The line number first: {"line": 12, "category": ...
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof digits, line);
      out += "{\"line\": ";
      out.append(digits, written.ptr);
      out += ", ";
      out.append(plan.head(), 1);
    } else {
      out += plan.head();
    }
    append_value(out, amount, false);
    out += "\", \"value\": ";
    append_json_number(out, amount);
    out += "}, \"results\": [";
    for (const ShownUnit& u : plan.shown()) {
      const Single v = results.items[u.result].value;
      out += u.part;
      append_value(out, v, false);
      out += "\", \"value\": ";
      append_json_number(out, v);
      out += '}';
    }
    out += "]}\n";
  }

  // {"line": 2, "input": "0 wk", "error": "...", "kind": "refused-amount"},
  // and for a name the units it could have meant: "candidates": [{"unit":
  // "psia", "category": "PRESSURE"}, ...], empty when there is none.
  void write_refused(std::string& out, long line, std::string_view input, const Refusal& refusal,
                     std::size_t) const override {
    out += "{\"line\": ";
    out += std::to_string(line);
    out += ", \"input\": ";
    append_json_string(out, input);
    out += ", \"error\": ";
    append_json_string(out, refusal.message);
    out += ", \"kind\": \"";
    out += refusal_word(refusal.kind);
    out += '"';
    if (has_candidates(refusal.kind)) {
      out += ", \"candidates\": [";
      for (std::size_t i = 0; i < refusal.candidates.size(); ++i) {
        out += i == 0 ? "{\"unit\": " : ", {\"unit\": ";
        append_json_string(out, refusal.candidates[i].unit);
        out += ", \"category\": ";
        append_json_string(out, refusal.candidates[i].category);
        out += '}';
      }
      out += ']';
    }
    out += "}\n";
  }

  void write_categories(std::string& out, const std::vector<std::string>& labels) const override {
    out += '[';
    append_json_strings(out, labels);
    out += "]\n";
  }

  void write_units(std::string& out, const std::vector<ListedUnit>& units, std::string_view) const override {
    out += '[';
    for (std::size_t i = 0; i < units.size(); ++i) {
      out += i == 0 ? "{\"unit\": " : ", {\"unit\": ";
      append_json_string(out, units[i].name);
      out += ", \"aliases\": [";
      append_json_strings(out, units[i].aliases);
      out += "]}";
    }
    out += "]\n";
  }
};

}  // namespace

std::unique_ptr<OutputFormat> make_json_format() { return std::make_unique<JsonFormat>(); }

}  // namespace tarvo
