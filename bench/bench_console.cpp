// Console speed: the whole program replaying 10,000 keystrokes through the
// menus on the headless terminal, and the model alone (printing with
// scrolling, line entry).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/line_entry.h"
#include "shell/program.h"

namespace {

using namespace tarvo;

// The shipped data folder, next to this file's folder.
std::filesystem::path data_folder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

// Past the three opening screens, then rounds of the conversion menu: the
// highlight moved around the grid and ESC back to the main menu, which is
// drawn afresh each time.
std::vector<Key> menu_keystrokes(std::size_t count) {
  KeyScript script;
  script.type("   ");
  while (script.keys().size() < count) {
    script.type("1")
        .key(keys::right, 10)
        .key(keys::down, 10)
        .key(keys::left, 5)
        .key(keys::up, 5)
        .key(keys::escape);
  }
  std::vector<Key> keys = script.keys();
  keys.resize(count);
  return keys;
}

void BM_HeadlessMenuReplay(benchmark::State& state) {
  const std::vector<Key> keys = menu_keystrokes(static_cast<std::size_t>(state.range(0)));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(data_folder());
  for (auto _ : state) {
    HeadlessTerminal terminal(keys);
    try {
      benchmark::DoNotOptimize(run_program(terminal));
    } catch (const ScriptExhausted&) {
    }
    if (terminal.keys_left() != 0) state.SkipWithError("the replay stopped before its last key");
    benchmark::DoNotOptimize(terminal.last_shown());
  }
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessMenuReplay)->Arg(10000)->Unit(benchmark::kMillisecond);

// Rows of 79 characters printed with line ends from row 24: every line scrolls.
void BM_PrintScrolling(benchmark::State& state) {
  HeadlessTerminal terminal;
  Console console(terminal);
  const std::string line(79, 'x');
  console.clear_screen();
  console.move_cursor(24, 1);
  for (auto _ : state) {
    console.print_text(line, true);
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(console.screen());
}
BENCHMARK(BM_PrintScrolling);

// One entry of 60 characters with edits and Enter, through input_line.
void BM_InputLine(benchmark::State& state) {
  const std::vector<Key> keys = KeyScript()
                                    .type(std::string(60, '7'))
                                    .key(keys::left, 30)
                                    .key(keys::ins)
                                    .type("123")
                                    .type("\b\b\r")
                                    .keys();
  for (auto _ : state) {
    HeadlessTerminal terminal(keys);
    Console console(terminal);
    console.clear_screen();
    console.move_cursor(21, 1);
    benchmark::DoNotOptimize(input_line(console, "Amount? "));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_InputLine);

}  // namespace

BENCHMARK_MAIN();
