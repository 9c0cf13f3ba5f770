// --terse: the values alone, one a line, in the order of the units shown;
// --list as the text format writes it.

#include "internal/output_format.h"

namespace tarvo {

namespace {

class TerseFormat final : public OutputFormat {
 public:
  FixedParts fixed_parts(const ConversionPlan&) const override { return {}; }

  void write_conversion(std::string& out, const ConversionPlan& plan, Single,
                        const ConversionResults& results, long) override {
    for (const ShownUnit& u : plan.shown()) {
      append_value(out, results.items[u.result].value, false);
      out += '\n';
    }
  }

  // An empty line in place of each value, so that the values of the lines
  // after it stay in line with their inputs.
  void write_refused(std::string& out, long, std::string_view, const Refusal&,
                     std::size_t values) const override {
    out.append(values, '\n');
  }

  void write_units(std::string& out, const std::vector<ListedUnit>& units,
                   std::string_view footnote) const override {
    text_->write_units(out, units, footnote);
  }

 private:
  std::unique_ptr<OutputFormat> text_ = make_text_format();
};

}  // namespace

std::unique_ptr<OutputFormat> make_terse_format() { return std::make_unique<TerseFormat>(); }

}  // namespace tarvo
