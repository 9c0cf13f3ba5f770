// The text format: a title line and a line for each unit, the values in the
// screen's columns, a blank line between two amounts; --list as a column of
// names.

#include "internal/output_format.h"

namespace tarvo {

namespace {

class TextFormat final : public OutputFormat {
 public:
  // The title up to the amount; for each unit "* " for the chosen one (else
  // two blanks), its name and the blanks up to the values' column.
  FixedParts fixed_parts(const ConversionPlan& plan) const override {
    FixedParts parts{plan.title() + ": ", {}};
    for (const ShownUnit& u : plan.shown()) {
      parts.units.push_back((u.chosen ? "* " : "  ") + u.name +
                            std::string(plan.name_width() - u.columns + 1, ' '));
    }
    return parts;
  }

  void write_conversion(std::string& out, const ConversionPlan& plan, Single amount,
                        const ConversionResults& results, long) override {
    if (blocks_++ > 0) out += '\n';
    out += plan.head();
    append_value(out, amount, false);
    out += ' ';
    out += plan.unit_name();
    out += '\n';
    for (const ShownUnit& u : plan.shown()) {
      out += u.part;
      append_value(out, results.items[u.result].value, true);
      out += '\n';
    }
  }

  // Each unit's name, then its aliases in a column of their own, separated
  // by commas, and its note in brackets; the footnote after a blank line.
  void write_units(std::string& out, const std::vector<ListedUnit>& units,
                   std::string_view footnote) const override {
    std::size_t width = 0;
    for (const ListedUnit& u : units) width = std::max(width, u.columns);
    for (const ListedUnit& u : units) {
      out += u.name;
      for (std::size_t k = 0; k < u.aliases.size(); ++k) {
        out += k == 0 ? std::string(width - u.columns + 2, ' ') : ", ";
        out += u.aliases[k];
      }
      if (!u.note.empty()) {
        out += u.aliases.empty() ? std::string(width - u.columns + 2, ' ') : std::string(2, ' ');
        out += '(';
        out += u.note;
        out += ')';
      }
      out += '\n';
    }
    if (!footnote.empty()) {
      // After a blank line, in lines of 78 columns at most, broken at blanks.
      constexpr std::size_t kWidth = 78;
      out += '\n';
      std::size_t column = 0;
      std::size_t at = 0;
      while (at < footnote.size()) {
        const std::size_t end = std::min(footnote.find(' ', at), footnote.size());
        const std::string_view word = footnote.substr(at, end - at);
        if (column > 0 && column + 1 + word.size() > kWidth) {
          out += '\n';
          column = 0;
        } else if (column > 0) {
          out += ' ';
          ++column;
        }
        out += word;
        column += word.size();
        at = end + 1;
      }
      out += '\n';
    }
  }

 private:
  std::size_t blocks_ = 0;  // amounts written so far
};

}  // namespace

std::unique_ptr<OutputFormat> make_text_format() { return std::make_unique<TextFormat>(); }

}  // namespace tarvo
