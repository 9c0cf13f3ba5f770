/*
 * Writes a closing message through the console and hands over to end_program, which throws, so
 * neither function returns and no step can follow that call.
 */
#include "console/error_report.h"

#include <string>

#include "console/console.h"

namespace tarvo {

void report_error(Console& console, ErrorCode code, int statement) {
  console.line_end();
  console.write_text(error_message(code));
  console.write_text(" in line ");
  console.write_text(std::to_string(statement));
  console.line_end();
  console.end_program(exit_failure);
}

void report_break(Console& console) {
  console.line_end();
  console.write_text("*Break*");
  console.end_program(exit_break);
}

}  // namespace tarvo
