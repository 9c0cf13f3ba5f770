// The converter screens' geometry, fill texts and result stores, and the
// set-up that puts the unit tables where the screens read them.

#include "convert/converter_tables.h"

#include <cstddef>
#include <string>

#include "units/unit_tables.h"

namespace tarvo {

namespace {

constexpr int kGridRowPos[4] = {5, 9, 13, 17};
constexpr int kGridColPos[4] = {3, 20, 37, 54};

// One interior line of the 4-column box grid: bars at 1, 18, 35, 52 and 69.
std::string make_frame_cell_line() {
  const std::string bar = "\xB3";
  const std::string run(16, ' ');
  return bar + run + bar + run + bar + run + bar + run + bar;
}

}  // namespace

void unit_table_setup(UnitTables& units, ConverterTables& t) {
  units = unit_tables();
  t = ConverterTables{};
  for (std::size_t i = 1; i <= 4; ++i) {
    t.grid_row_pos[i] = kGridRowPos[i - 1];
    t.grid_col_pos[i] = kGridColPos[i - 1];
  }
  t.frame_cell_line = make_frame_cell_line();
  t.blank_line = std::string(69, ' ');
  t.blank_result = std::string(13, ' ');
}

}  // namespace tarvo
