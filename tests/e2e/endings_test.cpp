// Every way the program ends in a real terminal: the exit status, the terminal
// left as it was found, and the last screen still there to read.

#include <signal.h>

#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/pane_session.h"

namespace tarvo::e2e {
namespace {

// How the program is made to end once its steps have run.
enum class Ending { keys, sigterm, sighup, none };

// One row of the table of endings. The row runs once on each terminal in terms, and the
// expectations are the same on each of them.
struct EndingCase {
  const char* name;
  std::vector<TermSetup> terms;
  Folder folder;
  std::vector<Step> steps;  // after the opening screens unless with_opening is false
  Ending ending;
  // Read only for Ending::keys; the signal and none cases leave it empty.
  std::string keys;  // for Ending::keys
  // The cases expect 0 after Escape, 1 after an error report, and 130 after Ctrl+C and after
  // either signal.
  int exit_status;
  std::vector<std::string> final_texts;  // still visible after the end
  bool with_opening = true;
};

// closed_cases below copies this vector during static initialisation, so it has to stay defined
// above that array.
const std::vector<Step> at_amount_prompt = acceleration_amount_prompt_steps();

// The table is built on the first call and lives until the test program exits. EndingParam keeps
// pointers into it, so it must stay static and must not grow once they are taken.
const std::vector<EndingCase>& ending_cases() {
  static const std::vector<EndingCase> cases = {
      {"EscapeToExitScreen",
       {term_80x25, term_80x24_xterm, term_100x30},
       {},
       {},
       Ending::keys,
       "<Escape>",
       0,
       {"Thank you for using a TARVO product.", repeat("█", 36),
        "This software package is not copy-protected", "We encourage you to make copies of this program",
        "TARVO product, please contact us at:"}},
      {"OverflowReport",
       {term_80x25, term_100x30_xterm},
       {},
       at_amount_prompt,
       Ending::keys,
       "1E38 <Enter>",
       1,
       {"Overflow in line 636", "ACCLERATION     velocity/time"}},
      {"MissingColourFile",
       {term_80x25_xterm, term_100x30},
       {false, {}},
       {},
       Ending::none,
       "",
       1,
       {"File not found in line 10000"},
       false},
      {"CtrlCAtAmountPrompt",
       {term_80x25, term_80x24_xterm},
       {},
       at_amount_prompt + std::vector<Step>{{"12", {{21, 5, "Enter the amount of units in ft/sec2 =>> 12"}}}},
       Ending::keys,
       "<C-c>",
       130,
       {"*Break*", "Enter the amount of units in ft/sec2 =>> 12"}},
      {"SigtermAtMainMenu",
       {term_80x25, term_100x30_xterm},
       {},
       {},
       Ending::sigterm,
       "",
       130,
       {"1. Unit Conversion Package", "Select either 1, 2 or 3"}},
      {"SighupInConversionMenu",
       {term_80x25_xterm, term_80x24},
       {},
       {{"1", {{2, 29, "CONVERSION MENU"}}}},
       Ending::sighup,
       "",
       130,
       {"CONVERSION MENU", "Make selection with arrow keys then hit a return."}},
  };
  return cases;
}

struct EndingParam {
  const EndingCase* c;
  TermSetup term;
};

// GoogleTest finds this overload through the namespace of EndingParam and uses it to describe the
// parameter in its messages.
void PrintTo(const EndingParam& p, std::ostream* os) { *os << p.c->name << " on " << term_name(p.term); }

// Flattens the table to one parameter for each pair of case and terminal: 3 for EscapeToExitScreen
// and 2 for each of the other five make 13 tests.
std::vector<EndingParam> ending_params() {
  std::vector<EndingParam> params;
  // c has to be a reference: the address of a copy would dangle as soon as the loop moved on.
  for (const auto& c : ending_cases())
    for (const auto& t : c.terms) params.push_back({&c, t});
  return params;
}

class WayOut : public ::testing::TestWithParam<EndingParam> {};

// Brings the program to the case's screen, ends it, then checks in turn the exit status, the stty
// settings, the colours of text written afterwards, the texts still showing and the terminal's
// mode flags.
TEST_P(WayOut, RestoresTheTerminalAndKeepsTheLastScreen) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  const EndingCase& c = *GetParam().c;
  PaneSession session(GetParam().term, c.folder, c.name);
  std::string why;
  ASSERT_TRUE(session.steps(c.with_opening ? opening_steps() + c.steps : c.steps, &why)) << why;
  TmuxPane& pane = session.pane();
  switch (c.ending) {
    case Ending::keys:
      pane.send(c.keys);
      break;
    case Ending::sigterm:
    case Ending::sighup: {
      pid_t pid = pane.wait_program_pid();
      // This must stop the test before kill(): a pid of 0 would signal the test's own process
      // group, and -1 every process it may signal.
      ASSERT_GT(pid, 0) << "the program never started";
      ::kill(pid, c.ending == Ending::sigterm ? SIGTERM : SIGHUP);
      break;
    }
    case Ending::none:
      break;
  }
  // An empty result means that the program did not end, so the status is read only after the
  // assertion below.
  std::optional<int> status = pane.wait_exit_status();
  ASSERT_TRUE(status.has_value()) << "the program did not end; the pane shows:\n" << pane.capture().dump();
  EXPECT_EQ(*status, c.exit_status);
  EXPECT_EQ(pane.modes_after(), pane.modes_before()) << "stty settings differ after the program";

  // The shell types "ZZ" once the program has gone: it must come out in the
  // terminal's plain colours, where the program left the cursor.
  PaneScreen last;
  // The predicate ignores the screen it is handed and takes its own capture, kept in last so that
  // the checks below and the failure message use the same picture.
  bool marked = pane.wait_for([&](const PaneScreen&) {
    last = pane.capture(true);
    return last.contains("ZZ");
  });
  ASSERT_TRUE(marked) << "the shell's marker never showed:\n" << last.dump();
  for (std::size_t r = 0; r < last.rows.size(); ++r) {
    std::string line = last.line(static_cast<int>(r));
    // at is a byte offset into UTF-8 text, not a column; rfind picks the last marker on the row.
    auto at = line.rfind("ZZ");
    if (at == std::string::npos) continue;
    // Cells, not bytes: count the glyphs before the marker.
    int col = 0;
    // Bytes of the form 10xxxxxx continue a glyph and are skipped. For "█ZZ" the marker is at byte
    // 3, but only the first of those three bytes counts, so col is 1. This relies on each glyph
    // taking one cell.
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    const PaneCell* z = last.cell(static_cast<int>(r), col);
    ASSERT_NE(z, nullptr);
    // The default flags are tested rather than colour numbers, because a colour set explicitly
    // could look the same as the terminal's own.
    EXPECT_TRUE(z->default_fg && z->default_bg && !z->bold && !z->blink && !z->reverse)
        << "text written after the program is not in plain colours (fg " << z->fg << ", bg " << z->bg
        << (z->bold ? ", bold" : "") << (z->blink ? ", blinking" : "") << ")";
  }
  for (const auto& text : c.final_texts)
    EXPECT_TRUE(last.contains(text)) << "\"" << text << "\" no longer shows:\n" << last.dump();
  EXPECT_EQ(pane.format("#{alternate_on}"), "0") << "still on the alternate screen";
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1") << "the cursor is left hidden";
  // tmux expands each flag to 0 or 1, so two formats side by side give "00" when both are off.
  EXPECT_EQ(pane.format("#{keypad_cursor_flag}#{keypad_flag}"), "00") << "keypad modes left on";
  EXPECT_EQ(pane.format("#{mouse_any_flag}#{insert_flag}"), "00");
}

INSTANTIATE_TEST_SUITE_P(RealTerminal, WayOut, ::testing::ValuesIn(ending_params()),
                         [](const ::testing::TestParamInfo<EndingParam>& param_info) {
                           // The std::string conversion is needed because two C strings cannot be
                           // joined with +. GoogleTest needs the resulting names to be unique and
                           // made of letters, digits and underscores.
                           return std::string(param_info.param.c->name) + "_" +
                                  term_name(param_info.param.term);
                         });

// Closing the pane (the window of the terminal going away) ends the program at
// once, wherever it waits.
struct ClosedCase {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedPane : public ::testing::TestWithParam<ClosedCase> {};

// The steps run after the opening screens, so an empty list means that the pane is closed at the
// main menu.
TEST_P(ClosedPane, EndsTheProgramAtOnce) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed: the real-terminal tests need it";
  PaneSession session(term_80x25, {}, GetParam().name);
  std::string why;
  ASSERT_TRUE(session.steps(opening_steps() + GetParam().steps, &why)) << why;
  // The pid has to be fetched while the pane still exists, since it is all that is left to watch
  // once the pane is killed.
  pid_t pid = session.pane().wait_program_pid();
  ASSERT_GT(pid, 0);
  session.pane().kill_pane();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polls every 10 ms for at most 2 s. The check after the loop asks again, so a program that ends
  // during the last sleep still passes.
  while (!process_gone(pid) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(process_gone(pid)) << "the program still runs 2 s after its terminal closed";
}

const ClosedCase closed_cases[] = {
    {"AtMainMenu", {}},
    {"AtAmountPrompt", at_amount_prompt},
    {"AtCatalogMenu", {{"2", {{23, 1, "Enter an option number"}}}}},
};

INSTANTIATE_TEST_SUITE_P(RealTerminal, ClosedPane, ::testing::ValuesIn(closed_cases),
                         [](const ::testing::TestParamInfo<ClosedCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace tarvo::e2e
