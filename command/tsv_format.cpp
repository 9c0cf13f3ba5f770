// The TSV format: amount, unit and value a line, tab-separated; --list as a
// name and its aliases a line.

#include "internal/output_format.h"

namespace tarvo {

namespace {

class TsvFormat final : public OutputFormat {
 public:
  // Each unit's name and its tab.
  FixedParts fixed_parts(const ConversionPlan& plan) const override {
    FixedParts parts;
    for (const ShownUnit& u : plan.shown()) parts.units.push_back(u.name + '\t');
    return parts;
  }

  void write_conversion(std::string& out, const ConversionPlan& plan, Single amount,
                        const ConversionResults& results, long) override {
    // The amount and its tab, made once for all the amount's lines.
    amount_text_.clear();
    append_value(amount_text_, amount, false);
    amount_text_ += '\t';
    for (const ShownUnit& u : plan.shown()) {
      out += amount_text_;
      out += u.part;
      append_value(out, results.items[u.result].value, false);
      out += '\n';
    }
  }

  void write_units(std::string& out, const std::vector<ListedUnit>& units, std::string_view) const override {
    for (const ListedUnit& u : units) {
      out += u.name;
      for (const std::string& alias : u.aliases) {
        out += '\t';
        out += alias;
      }
      out += '\n';
    }
  }

 private:
  std::string amount_text_;
};

}  // namespace

std::unique_ptr<OutputFormat> make_tsv_format() { return std::make_unique<TsvFormat>(); }

}  // namespace tarvo
