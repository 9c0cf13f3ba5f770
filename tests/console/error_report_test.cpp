// The error report and the break report: where they land, their colours,
// the scroll rules and the exit status.

#include <gtest/gtest.h>

#include <string>

#include "console/error_report.h"
#include "tests/console/console_fixture.h"

namespace tarvo::testing {
namespace {

// Runs report_error or report_break inside end_status, which hands back the exit status to
// compare, then checks the outcome from two sides: the console's rows, cells and print position,
// and the screen the terminal was last shown. The row of a report follows from where the cursor
// stood, so the tests place the cursor first, apart from the one that reports from the fixture's
// starting state. Rows and columns count from 1.
class ErrorReportTest : public ConsoleTest {};

TEST_F(ErrorReportTest, ReportAtProgramStartIsOnRow1WithTheCursorOnRow3) {
  EXPECT_EQ(end_status([&] { report_error(console, ErrorCode::file_not_found, 10000); }), exit_failure);
  EXPECT_EQ(row(1), "File not found in line 10000");
  EXPECT_EQ(row(2), "");
  // Two line ends follow the text on row 1: row 2 stays empty and printing would go on at row 3.
  EXPECT_EQ(console.print_row(), 3);
  EXPECT_EQ(console.print_col(), 1);
  // Read from the terminal, not the console: a report that was written but not shown before the
  // end would fail here.
  const Screen& shown = terminal.last_shown();
  EXPECT_TRUE(shown.cursor_shown);
  EXPECT_EQ(shown.cursor_shape, CursorShape::underline);
  EXPECT_EQ(shown.cursor_row, 3);
  EXPECT_EQ(shown.cursor_col, 1);
  EXPECT_EQ(trimmed_row(shown, 1), "File not found in line 10000");
}

struct ReportCase {
  ErrorCode code;
  int statement;
  const char* line;
};

TEST_F(ErrorReportTest, ReportLineNamesTheMessageAndStatement) {
  const ReportCase cases[] = {
      {ErrorCode::illegal_function_call, 16, "Illegal function call in line 16"},
      {ErrorCode::overflow, 631, "Overflow in line 631"},
      {ErrorCode::division_by_zero, 1235, "Division by zero in line 1235"},
      {ErrorCode::input_past_end, 101, "Input past end in line 101"},
      {ErrorCode::bad_file_name, 94, "Bad file name in line 94"},
      {ErrorCode::disk_not_ready, 60, "Disk not Ready in line 60"},
      {ErrorCode::disk_media_error, 10172, "Disk Media Error in line 10172"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    console.clear_screen();
    // Column 1 does not spare the line end here, unlike at program start: from row 5 the report
    // lands on row 6.
    console.move_cursor(5, 1);
    EXPECT_EQ(end_status([&] { report_error(console, c.code, c.statement); }), 1);
    EXPECT_EQ(row(6), c.line);
  }
}

TEST_F(ErrorReportTest, ReportFromTheCatalogPromptOnRow23EndsOnRow22) {
  console.clear_screen();
  console.move_cursor(1, 1);
  console.write_text("title");
  console.move_cursor(23, 1);
  console.write_text("Enter choice =>> ");
  EXPECT_EQ(end_status([&] { report_error(console, ErrorCode::file_not_found, 60); }), 1);
  // Written on row 24; its line end and the program's line end each scroll.
  EXPECT_EQ(row(21), "Enter choice =>>");
  EXPECT_EQ(row(22), "File not found in line 60");
  EXPECT_EQ(row(23), "");
  EXPECT_EQ(row(24), "");
  // The two scrolls pushed "title" off the top, as they moved the prompt from row 23 to row 21.
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(terminal.last_shown().cursor_row, 24);
  EXPECT_EQ(terminal.last_shown().cursor_col, 1);
}

TEST_F(ErrorReportTest, ReportUsesTheCurrentColoursAndKeepsTheScreen) {
  // Blanks cleared with 30 on 9 read back as 14 on 1 with the last field true (30 = 16 + 14, 9 = 8
  // + 1). Text in 14 on 1 has that field false, which tells the two apart below.
  console.set_colours(30, 9, 4);
  console.clear_screen();
  console.set_colours(14, 1, 4);
  console.move_cursor(10, 40);
  console.write_text("amount");
  EXPECT_EQ(end_status([&] { report_error(console, ErrorCode::overflow, 1536); }), 1);
  EXPECT_EQ(row(10).substr(39), "amount");
  EXPECT_EQ(cell(11, 1), (ScreenCell{'O', 14, 1, false}));
  EXPECT_EQ(cell(11, 21), (ScreenCell{'6', 14, 1, false}));
  EXPECT_EQ(cell(11, 22), (ScreenCell{32, 14, 1, true}));  // cleared earlier, not by the report
  EXPECT_EQ(console.fg(), 14);
  EXPECT_EQ(terminal.last_shown().border, 4);
}

TEST_F(ErrorReportTest, BreakReportSaysBreakAndEndsWithStatus130) {
  console.clear_screen();
  console.move_cursor(7, 12);
  EXPECT_EQ(end_status([&] { report_break(console); }), exit_break);
  EXPECT_EQ(row(8), "*Break*");
  // One line end after the text, where an error report has two.
  EXPECT_EQ(console.print_row(), 9);
  EXPECT_TRUE(terminal.last_shown().cursor_shown);
}

TEST_F(ErrorReportTest, ReportOnRow25ScrollsAndKeepsRow25) {
  label_rows();
  console.move_cursor(25, 1);
  EXPECT_EQ(end_status([&] { report_error(console, ErrorCode::overflow, 6); }), 1);
  // The first line end from row 25 goes to row 24 (one scroll), the report
  // is written there, then two more line ends scroll twice.
  EXPECT_EQ(row(22), "Overflow in line 6");
  EXPECT_EQ(row(25), "row 25");
  // Three scrolls in all bring row 4 to the top, while row 25 stays out of them.
  EXPECT_EQ(row(1), "row 4");
}

}  // namespace
}  // namespace tarvo::testing
