#pragma once
// What the converter's screens add to the unit tables: the box grid's
// geometry, the texts that redraw and clear it, and the two result stores
// that every conversion refills.

#include <string>

#include "console/single.h"
#include "units/unit_tables.h"

namespace tarvo {

// The screens' part of the unit tables; filled by unit_table_setup and kept
// with the program's state, so the stores last from one visit of the
// conversion menu to the next.
struct ConverterTables {
  // Screen row of grid rows 1-4: 5, 9, 13, 17.
  OneBased<int, 4> grid_row_pos;
  // Screen column of grid columns 1-4: 3, 20, 37, 54.
  OneBased<int, 4> grid_col_pos;
  // One interior line of the box grid with its cells empty (69 characters).
  std::string frame_cell_line;
  // 69 blanks: clears the title line and the prompt line.
  std::string blank_line;
  // 13 blanks: clears one result field.
  std::string blank_result;

  // The results of the last conversion of a grid category, [row][col].
  Grid4<Single> results;
  // TEMPERATURE's four results, one per row.
  OneBased<Single, 4> temperature_results;
};

// Puts the built unit tables into units and fills the converter tables, the
// result stores empty (zero). Prints nothing.
void unit_table_setup(UnitTables& units, ConverterTables& tables);

}  // namespace tarvo
