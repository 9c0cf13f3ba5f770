// A press (a tap, a click) on every item of every screen against the keys
// it stands for: the whole program headless, once with the press and once
// with the keys typed instead, must leave the same screen, cursor, colours
// and sounds. A press on nothing (a blank cell, a box line, a title, a hint)
// must leave all of them as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_terminal.h"
#include "tests/support/run_program.h"

namespace tarvo::testing {
namespace {

using Inputs = std::vector<Input>;

// The cast to an unsigned byte comes first, so a character above 127 does not turn into a negative
// code where char is signed.
Inputs typed(std::string_view text) {
  Inputs out;
  for (char c : text) out.emplace_back(keys::ordinary(static_cast<std::uint8_t>(c)));
  return out;
}

// The parentheses choose the constructor for a count and a value; braces would be read as a list
// of elements. Zero times gives an empty list, which walk relies on for the first row and column.
// A negative count would become a huge size.
Inputs repeated(Key k, int times) { return Inputs(static_cast<std::size_t>(times), Input{k}); }

// The left list is taken by value and extended, so shared lists such as past_opening can start
// many sequences without being changed.
Inputs operator+(Inputs a, const Inputs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One comparison of two runs: to, press, then against to, keys, then. With keys empty the press
// must be ignored, and the keys in then show that the program still reacts as if it had not
// happened, for instance that the highlight has not moved.
struct PressCase {
  std::string name;
  Inputs to;        // the keys that reach the screen
  CellPress press;  // where it is pressed
  Inputs keys;      // the keys the press stands for; none: it means nothing
  Inputs then;      // typed after it in both runs
  std::filesystem::path dir = data_dir();
};

// gtest finds this overload by its name and prints the case as its name instead of dumping the
// bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// Turns the list into a script in its own order. Whatever is not a Key is taken as a CellPress, so
// a further kind of input would need its own branch here, or std::get throws.
RunResult run(const Inputs& inputs, const std::filesystem::path& dir) {
  KeyScript script;
  for (const Input& in : inputs) {
    if (const Key* k = std::get_if<Key>(&in)) {
      script.key(*k);
    } else {
      script.click(std::get<CellPress>(in).row, std::get<CellPress>(in).col);
    }
  }
  return run_tarvo(script, dir);
}

std::string screen_rows(const RunResult& r) {
  std::string rows;
  // The bar marks the left edge, so leading blanks can be counted in a failure message.
  for (int row = 1; row <= 25; ++row) rows.append("\n|").append(r.row(row));
  return rows;
}

::testing::AssertionResult same_run(const RunResult& a, const RunResult& b) {
  if (a.exit_status != b.exit_status || a.script_ran_out != b.script_ran_out) {
    return ::testing::AssertionFailure() << "exit status " << a.exit_status << " against " << b.exit_status;
  }
  if (!same_screen(a.screen, b.screen)) {
    return ::testing::AssertionFailure()
           << "screens differ:" << screen_rows(a) << "\nagainst:" << screen_rows(b);
  }
  if (a.print_row != b.print_row || a.print_col != b.print_col || a.fg != b.fg || a.bg != b.bg ||
      a.border != b.border) {
    return ::testing::AssertionFailure() << "print position or colours differ";
  }
  // The counts are compared first, so the loop below can index both lists with the same i.
  if (a.sounds.size() != b.sounds.size()) {
    return ::testing::AssertionFailure() << a.sounds.size() << " sounds against " << b.sounds.size();
  }
  for (std::size_t i = 0; i < a.sounds.size(); ++i) {
    // The times must match as well as the sounds: a press has to sound at the same moment as its
    // keys, not merely in the same order.
    if (a.sounds[i].sound != b.sounds[i].sound || a.sounds[i].time != b.sounds[i].time) {
      return ::testing::AssertionFailure() << "sound " << i << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

class Press : public ::testing::TestWithParam<PressCase> {};

TEST_P(Press, IsTheKeysItStandsFor) {
  const PressCase& c = GetParam();
  const RunResult pressed = run(c.to + Inputs{c.press} + c.then, c.dir);
  const RunResult typed_instead = run(c.to + c.keys + c.then, c.dir);
  EXPECT_TRUE(same_run(pressed, typed_instead));
  // Guards against a case where press and keys are both ignored and so agree. It is left out when
  // keys is empty, since then nothing should change, and when then is not empty, since those later
  // keys may change the screen by themselves.
  if (!c.keys.empty() && c.then.empty()) {
    // The press did something: the screen is not the one it was pressed on.
    EXPECT_FALSE(same_run(pressed, run(c.to, c.dir))) << "the press changed nothing";
  }
}

// ---- The screens, by the positions their texts are drawn at ----

const Inputs past_opening = typed("   ");

// The box grid: grid row r's interior is rows kRow[r] - 1 to + 1, grid
// column c's columns kCol[c] - 1 to + 14.
constexpr int kRow[5] = {0, 5, 9, 13, 17};
// Index 0 is a filler, so rows and columns count from 1. An interior is 3 rows by 16 columns: cell
// (1, 1) covers rows 4 to 6 and columns 2 to 17, cell (1, 2) starts at column 19, and column 18
// between them is the box line.
constexpr int kCol[5] = {0, 3, 20, 37, 54};

// The sixteen categories as the converter lays them out: grid size and the
// rows whose last cell is blank.
struct CategoryGrid {
  const char* name;
  int rows, cols;
  std::vector<int> blank_rows;
  bool blank(int r, int c) const {
    // Only the last column can have blank cells. ACCELERATION has 3 columns and blank rows 3 and
    // 4, so (3, 3) is blank while (3, 2) and (2, 3) are units.
    return c == cols && std::find(blank_rows.begin(), blank_rows.end(), r) != blank_rows.end();
  }
};
// The empty first entry makes the index equal to the category's number. The names become parts of
// test names, so they use underscores and no blanks.
const CategoryGrid kCategories[17] = {
    {},
    {"ACCELERATION", 4, 3, {3, 4}},
    {"AREA", 4, 3, {4}},
    {"DENSITY_mass", 4, 4, {}},
    {"DENSITY_molar", 4, 4, {2, 3, 4}},
    {"ENERGY", 4, 4, {4}},
    {"FORCE", 3, 2, {}},
    {"LENGTH", 4, 4, {2, 3, 4}},
    {"POWER", 4, 3, {4}},
    {"PRESSURE", 4, 4, {2, 3, 4}},
    {"TEMPERATURE", 4, 1, {}},
    {"TIME", 3, 2, {3}},
    {"VELOCITY", 4, 3, {2, 3, 4}},
    {"VISCOSITY", 3, 3, {}},
    {"VOLUME_dry", 4, 3, {3, 4}},
    {"VOLUME_liquid", 4, 3, {4}},
    {"WEIGHT", 4, 3, {3, 4}},
};

// From (1, 1) down the first column (never blank), then right along the row.
Inputs walk(int r, int c) { return repeated(keys::down, r - 1) + repeated(keys::right, c - 1); }

Inputs to_conversion_menu() { return past_opening + typed("1"); }

Inputs to_category(int n) {
  // Categories are numbered down the columns, four to each. For n = 10 the row is 9 % 4 + 1 = 2
  // and the column 9 / 4 + 1 = 3, so the keys are one Down, two Rights and Enter.
  return to_conversion_menu() + walk((n - 1) % 4 + 1, (n - 1) / 4 + 1) + Inputs{keys::enter};
}

// Joined by an underscore because gtest allows only letters, digits and underscores in a test
// name. It serves grid cells and screen positions alike.
std::string cell_name(int r, int c) { return std::to_string(r) + "_" + std::to_string(c); }

std::vector<PressCase> opening_cases() {
  std::vector<PressCase> out;
  // The rows of the three prompts, which start at column 20; the middle press of each screen lands
  // on the prompt's first character.
  const int pause_rows[3] = {21, 23, 23};
  for (int screen = 0; screen < 3; ++screen) {
    const std::string name = "opening" + std::to_string(screen + 1);
    // One blank answers one pause, so the screen's index is also the number of blanks needed to
    // reach it: none for the first.
    const Inputs to = typed(std::string(static_cast<std::size_t>(screen), ' '));
    // Two opposite corners and the prompt: a press anywhere on an opening screen counts as Enter.
    for (const CellPress p : {CellPress{1, 1}, CellPress{pause_rows[screen], 20}, CellPress{25, 80}}) {
      out.push_back({name + "_at_" + cell_name(p.row, p.col), to, p, {keys::enter}, {}});
    }
  }
  return out;
}

std::vector<PressCase> main_menu_cases() {
  std::vector<PressCase> out;
  struct Item {
    const char* name;
    int row;
    std::string_view text;
    Key key;
  };
  const Item items[] = {
      {"conversion", 8, "1. Unit Conversion Package", keys::ordinary('1')},
      {"catalog", 10, "2. TARVO/Quillbarrow Catalog", keys::ordinary('2')},
      {"pages", 12, "3. Program Categories", keys::ordinary('3')},
      {"exit", 24, "Exit with the <ESC> key.", keys::escape},
  };
  for (const Item& item : items) {
    // The texts start at column 25. "3. Program Categories" has 21 characters, so its last column
    // is 25 + 21 - 1 = 45, and a press at 46 must do nothing.
    const int last = 25 + static_cast<int>(item.text.size()) - 1;
    out.push_back(
        {std::string("main_") + item.name + "_first", past_opening, {item.row, 25}, {item.key}, {}});
    out.push_back(
        {std::string("main_") + item.name + "_last", past_opening, {item.row, last}, {item.key}, {}});
    // Here both keys and then are empty, so the pressed run is compared with one that simply stops
    // at the menu: even a beep would make them differ.
    out.push_back({std::string("main_") + item.name + "_before", past_opening, {item.row, 24}, {}, {}});
    out.push_back({std::string("main_") + item.name + "_after", past_opening, {item.row, last + 1}, {}, {}});
  }
  // Columns 25 and 47 of row 22 are the ends of the selection prompt, which is highlighted like
  // the exit line but stands for no key. The x typed afterwards must beep alike in both runs.
  for (const CellPress p : {CellPress{1, 1}, CellPress{2, 25}, CellPress{3, 30}, CellPress{22, 25},
                            CellPress{22, 47}, CellPress{25, 80}}) {
    out.push_back({"main_nothing_at_" + cell_name(p.row, p.col), past_opening, p, {}, typed("x")});
  }
  return out;
}

std::vector<PressCase> conversion_menu_cases() {
  std::vector<PressCase> out;
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) {
      // The highlight starts on (1, 1), so the keys for a cell are the walk from there and Enter.
      // The three presses below, on the name and at two opposite corners of the interior, share
      // them.
      const Inputs keys = walk(r, c) + Inputs{keys::enter};
      const std::string name = "menu_" + cell_name(r, c);
      out.push_back({name + "_name", to_conversion_menu(), {kRow[r], kCol[c]}, keys, {}});
      out.push_back({name + "_top_left", to_conversion_menu(), {kRow[r] - 1, kCol[c] - 1}, keys, {}});
      out.push_back({name + "_bottom_right", to_conversion_menu(), {kRow[r] + 1, kCol[c] + 14}, keys, {}});
    }
  }
  // From a highlight moved away from the first cell.
  const Inputs moved = to_conversion_menu() + Inputs{keys::right, keys::right, keys::down};
  // The highlight is on (2, 3) after two Rights and one Down, so the keys are counted from there
  // and not from the first cell.
  out.push_back({"menu_from_2_3_to_1_1", moved, {5, 3}, {keys::left, keys::left, keys::up, keys::enter}, {}});
  // Column 40 of row 9 lies inside cell (2, 3), where the highlight already is, so the press is
  // Enter alone.
  out.push_back({"menu_from_2_3_to_itself", moved, {9, 40}, {keys::enter}, {}});
  out.push_back(
      {"menu_from_2_3_to_4_4", moved, {17, 60}, {keys::right, keys::down, keys::down, keys::enter}, {}});
  // The hint answers from column 60 to column 79; columns 59 and 80 are among the presses below
  // that mean nothing.
  out.push_back({"menu_exit_hint", to_conversion_menu(), {24, 60}, {keys::escape}, {}});
  out.push_back({"menu_exit_hint_end", to_conversion_menu(), {24, 79}, {keys::escape}, {}});
  // Box lines, places around the grid and the neighbours of the exit hint. Column 18, for example,
  // is the line after the first box, whose interior ends at 17. The Down afterwards would end on
  // another cell if the press had moved the highlight.
  for (const CellPress p :
       {CellPress{3, 5}, CellPress{7, 5}, CellPress{19, 40}, CellPress{5, 1}, CellPress{5, 18},
        CellPress{9, 35}, CellPress{13, 52}, CellPress{17, 69}, CellPress{5, 70}, CellPress{1, 30},
        CellPress{2, 30}, CellPress{20, 10}, CellPress{24, 2}, CellPress{24, 50}, CellPress{24, 59},
        CellPress{24, 80}, CellPress{25, 1}}) {
    out.push_back({"menu_nothing_at_" + cell_name(p.row, p.col), to_conversion_menu(), p, {}, {keys::down}});
  }
  return out;
}

std::vector<PressCase> category_cases() {
  std::vector<PressCase> out;
  for (int n = 1; n <= 16; ++n) {
    const CategoryGrid& g = kCategories[n];
    const std::string name = std::string(g.name) + "_";
    // All sixteen boxes are tried for every category, including those beyond its own grid, where a
    // press must find nothing.
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 4; ++c) {
        // The range is tested before blank(), which looks only at the category's last column and
        // would call a cell further right not blank.
        const bool unit = r <= g.rows && c <= g.cols && !g.blank(r, c);
        if (unit) {
          // The unit's name, then an amount converted.
          const Inputs keys = walk(r, c) + Inputs{keys::enter};
          // The press is on the lowest interior row, and the amount 2 with a return is then
          // converted in both runs, so a wrongly chosen unit shows in the results.
          out.push_back({name + cell_name(r, c), to_category(n), {kRow[r] + 1, kCol[c]}, keys, typed("2\r")});
          // The top right corner of the same box. Nothing is typed after it, so this case also
          // goes through the check that the press changed the screen.
          out.push_back({name + cell_name(r, c) + "_result_field",
                         to_category(n),
                         {kRow[r] - 1, kCol[c] + 14},
                         keys,
                         {}});
        } else {
          // A blank cell, or a box outside the category's grid.
          out.push_back(
              {name + cell_name(r, c) + "_empty", to_category(n), {kRow[r], kCol[c] + 5}, {}, {keys::down}});
        }
      }
    }
    out.push_back({name + "exit_hint", to_category(n), {24, 65}, {keys::escape}, {}});
    out.push_back({name + "title", to_category(n), {2, 40}, {}, {keys::down}});
    // Row 5 + 2 = 7 is the box line under the first row of cells.
    out.push_back({name + "frame", to_category(n), {kRow[1] + 2, kCol[1] + 2}, {}, {keys::down}});
    // While the amount is typed, no press is anything.
    const Inputs typing = to_category(n) + walk(g.rows, 1) + Inputs{keys::enter} + typed("7");
    // A unit's name, the exit hint and a place below the grid. The first two would act while a
    // unit is being chosen; here the 7 must stay as typed and the return must finish it.
    for (const CellPress p : {CellPress{kRow[1] + 1, kCol[1]}, CellPress{24, 65}, CellPress{21, 40}}) {
      out.push_back({name + "typing_press_at_" + cell_name(p.row, p.col), typing, p, {}, typed("\r")});
    }
  }
  // From the unit of the last conversion, across blank cells.
  const Inputs after_g = to_category(1) + walk(2, 3) + Inputs{keys::enter} + typed("1\r");
  // Cells (3, 3) and (4, 3) are blank in this category. One Down from (2, 3) must therefore pass
  // over them and land on (3, 1) for the two runs to agree.
  out.push_back({"ACCELERATION_from_2_3_to_3_1", after_g, {14, 3}, {keys::down, keys::enter}, typed("3\r")});
  const Inputs after_hg = to_category(9) + walk(4, 3) + Inputs{keys::enter} + typed("1\r");
  // Three Ups and two Lefts lead from (4, 3) to (1, 1) through cells that are all units; only
  // column 4 has blanks in this category.
  out.push_back({"PRESSURE_from_4_3_to_1_1",
                 after_hg,
                 {6, 3},
                 {keys::up, keys::up, keys::up, keys::left, keys::left, keys::enter},
                 typed("0\r")});
  const Inputs after_kelvin = to_category(10) + walk(4, 1) + Inputs{keys::enter} + typed("0\r");
  // The category has a single column of four units, so one Down from the last row must wrap round
  // to the first.
  out.push_back(
      {"TEMPERATURE_from_4_1_to_1_1", after_kelvin, {5, 10}, {keys::down, keys::enter}, typed("32\r")});
  return out;
}

std::vector<PressCase> catalog_cases() {
  std::vector<PressCase> out;
  const Inputs menu = past_opening + typed("2");
  struct Line {
    int row;
    std::string_view text;
  };
  const Line lines[] = {
      {9, "1. Process Simulation and Design    6. Mathematics and Statistics"},
      {11, "2. Instrumentation                  7. Industrial Engineering"},
      {13, "3. Piping Design and Analysis       8. Equipment Design and Analysis"},
      {15, "4. Project Management               9. Reliability Engineering"},
      {17, "5. Petroleum Economics and Exploration       D - for Dealers "},
  };
  for (const Line& line : lines) {
    // Each line holds two entries, apart by more than one blank.
    const std::size_t gap = line.text.find("  ");
    // The first run of two blanks ends the first entry; single blanks inside an entry do not
    // count. In the first line the gap is at index 32 and the second entry at 36, so the entries
    // take columns 10 to 41 and 46 to 74.
    const std::size_t second = line.text.find_first_not_of(' ', gap);
    // The last line of the table ends in a blank, which does not belong to its entry.
    const std::size_t second_end = line.text.find_last_not_of(' ');
    // An entry's key is its own first character: a digit, or D for the last one.
    const char first_key = line.text[0];
    const char second_key = line.text[second];
    const auto col = [](std::size_t i) { return 10 + static_cast<int>(i); };
    const std::string name = std::string("catalog_") + first_key + second_key;
    out.push_back({name + "_first_start", menu, {line.row, col(0)}, typed(std::string(1, first_key)), {}});
    out.push_back(
        {name + "_first_end", menu, {line.row, col(gap - 1)}, typed(std::string(1, first_key)), {}});
    out.push_back(
        {name + "_second_start", menu, {line.row, col(second)}, typed(std::string(1, second_key)), {}});
    out.push_back(
        {name + "_second_end", menu, {line.row, col(second_end)}, typed(std::string(1, second_key)), {}});
    // One blank further than the first entry's end plus one, so the press is inside the gap. The 0
    // typed afterwards is the key of no entry.
    out.push_back({name + "_between", menu, {line.row, col(gap + 1)}, {}, typed("0")});
  }
  // The prompt counts as ESC over columns 1 to 71; column 72 heads the list of presses below that
  // do nothing.
  out.push_back({"catalog_prompt_start", menu, {23, 1}, {keys::escape}, {}});
  out.push_back({"catalog_prompt_end", menu, {23, 71}, {keys::escape}, {}});
  for (const CellPress p : {CellPress{23, 72}, CellPress{2, 30}, CellPress{5, 10}, CellPress{6, 40},
                            CellPress{20, 78}, CellPress{9, 9}, CellPress{25, 1}}) {
    out.push_back({"catalog_nothing_at_" + cell_name(p.row, p.col), menu, p, {}, typed("0")});
  }
  // The pauses of a file's view: "<ESC>" (columns 42-46 of row 24) is ESC,
  // anywhere else a key that goes on; the last pause ends the view alike.
  const Inputs pause = menu + typed("1");
  for (const CellPress p : {CellPress{24, 42}, CellPress{24, 46}}) {
    out.push_back({"pause_escape_at_" + cell_name(p.row, p.col), pause, p, {keys::escape}, {}});
  }
  // Columns 41 and 47 are the direct neighbours of "<ESC>" and must already count as going on.
  for (const CellPress p :
       {CellPress{24, 41}, CellPress{24, 47}, CellPress{24, 10}, CellPress{1, 1}, CellPress{25, 80}}) {
    out.push_back({"pause_goes_on_at_" + cell_name(p.row, p.col), pause, p, {keys::enter}, {}});
  }
  // The blank answers the first pause of the view, so the press meets the last one.
  out.push_back({"last_pause", pause + typed(" "), {12, 40}, {keys::enter}, {}});
  // The notice for a catalog file that is not there: a press is the return it asks for.
  const std::filesystem::path no_files = fixture_dir("press-no-catalog");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // any run reads it. No catalog file is written beside it.
  std::ofstream(no_files / "TARVO.DAT") << kColourFile;
  for (const CellPress p : {CellPress{1, 1}, CellPress{20, 40}}) {
    out.push_back(
        {"missing_notice_at_" + cell_name(p.row, p.col), menu + typed("4"), p, {keys::enter}, {}, no_files});
  }
  return out;
}

std::vector<PressCase> category_page_cases() {
  std::vector<PressCase> out;
  for (int page = 0; page < 3; ++page) {
    // Again one blank for each page already passed; on the third page the press leads back to the
    // main menu.
    const Inputs to = past_opening + typed("3") + typed(std::string(static_cast<std::size_t>(page), ' '));
    for (const CellPress p : {CellPress{1, 30}, CellPress{23, 20}, CellPress{24, 1}}) {
      out.push_back(
          {"page" + std::to_string(page + 1) + "_at_" + cell_name(p.row, p.col), to, p, {keys::enter}, {}});
    }
  }
  return out;
}

std::string case_name(const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; }

// gtest calls these functions when it registers the tests, after the constants of this file are
// built. catalog_cases thus writes its fixture file even when no Catalog test is selected. Case
// names must be unique within each suite.
INSTANTIATE_TEST_SUITE_P(Opening, Press, ::testing::ValuesIn(opening_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(MainMenu, Press, ::testing::ValuesIn(main_menu_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(ConversionMenu, Press, ::testing::ValuesIn(conversion_menu_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(CategoryScreens, Press, ::testing::ValuesIn(category_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(Catalog, Press, ::testing::ValuesIn(catalog_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(CategoryPages, Press, ::testing::ValuesIn(category_page_cases()), case_name);

}  // namespace
}  // namespace tarvo::testing
