// bench_session: whole sessions of the program. Headless, 10,000 keystrokes
// through every menu; on a real pseudo-terminal, the bytes the terminal front
// end sends for one arrow-key move against the cells that changed, the time
// from start to the first screen (against GNU units' time to convert on a
// terminal) and from a lone ESC to the screen's answer,
// the CPU time used while waiting at the main menu, the peak memory of a
// session that pages a 100 MB catalog file, the time a 10 kB paste at the
// amount prompt takes, the peak memory after a 1 MB and a 10 MB paste, and how
// soon SIGTERM ends a read of an endless file.

#include <benchmark/benchmark.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_session.h"
#include "console/headless_terminal.h"
#include "pc/cp437.h"
#include "shell/program.h"

namespace {

using tarvo::Key;
namespace keys = tarvo::keys;
using tarvo::bench::PtySession;
using tarvo::bench::TempFolder;

constexpr std::size_t replay_length = 10000;
constexpr int catalog_lines = 50;  // pauses after lines 23 and 46 and at the end

// A folder with the colour file and one catalog file of known length.
const TempFolder& bench_folder() {
  static const TempFolder folder = [] {
    TempFolder f("session");
    f.write("TARVO.DAT", tarvo::bench::bench_colours);
    std::string cat;
    for (int i = 1; i <= catalog_lines; ++i)
      cat += "TQ-" + std::to_string(1000 + i) + "   A program of the catalog: line " + std::to_string(i) +
             "\r\n";
    f.write("PS&D.cat", cat);
    return f;
  }();
  return folder;
}

void add(std::vector<Key>& v, std::initializer_list<Key> ks) { v.insert(v.end(), ks); }
void add_text(std::vector<Key>& v, std::string_view text) {
  for (char c : text) v.push_back(keys::ordinary(static_cast<std::uint8_t>(c)));
}

// One round from the main menu back to it: conversions in three categories,
// catalog paging with ESC at a pause, the category pages, one refused key.
std::vector<Key> one_round() {
  std::vector<Key> k;
  const Key space = keys::ordinary(' ');
  // Conversion menu; ACCELERATION: two conversions.
  add(k, {keys::ordinary('1'), keys::enter, keys::right, keys::down, keys::enter});
  add_text(k, "2");
  add(k, {keys::enter, keys::left, keys::up, keys::enter});
  add_text(k, "-3.5");
  add(k, {keys::enter, keys::escape});
  // PRESSURE from atm, TEMPERATURE from Fahrenheit.
  add(k, {keys::right, keys::right, keys::enter, keys::up, keys::enter});
  add_text(k, "1");
  add(k, {keys::enter, keys::escape, keys::right, keys::right, keys::down, keys::enter, keys::enter});
  add_text(k, "100");
  add(k, {keys::enter, keys::escape, keys::escape});
  // Catalog: a whole file, then ESC at its second pause.
  add(k, {keys::ordinary('2'), keys::ordinary('1'), space, space, space});
  add(k, {keys::ordinary('1'), space, keys::escape, keys::escape});
  // Category pages, and a key the main menu refuses.
  add(k, {keys::ordinary('3'), space, space, space, keys::ordinary('x')});
  return k;
}

// Exactly replay_length keys: the opening screens, whole rounds, refused keys
// at the main menu, and ESC to end the program.
const std::vector<Key>& replay_keys() {
  static const std::vector<Key> all = [] {
    std::vector<Key> k(3, keys::ordinary('x'));
    const std::vector<Key> round = one_round();
    while (k.size() + round.size() + 1 <= replay_length) k.insert(k.end(), round.begin(), round.end());
    while (k.size() + 1 < replay_length) k.push_back(keys::ordinary('x'));
    k.push_back(keys::escape);
    return k;
  }();
  return all;
}

void BM_HeadlessReplayAllMenus(benchmark::State& state) {
  std::filesystem::current_path(bench_folder().path());
  const std::vector<Key>& script = replay_keys();
  for (auto _ : state) {
    tarvo::HeadlessTerminal terminal(script);
    int status = -1;
    try {
      status = tarvo::run_program(terminal);
    } catch (const tarvo::ScriptExhausted&) {
    }
    if (status != 0 || terminal.keys_left() != 0) {
      state.SkipWithError("the replay did not end on the exit screen with every key used");
      break;
    }
    benchmark::DoNotOptimize(terminal.shows());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
  state.counters["keys"] = static_cast<double>(script.size());
}
BENCHMARK(BM_HeadlessReplayAllMenus)->Unit(benchmark::kMillisecond);

// The conversion menu after some right-arrow moves, run headless.
tarvo::Screen menu_after_moves(int moves) {
  std::filesystem::current_path(bench_folder().path());
  tarvo::KeyScript script;
  script.type("xxx1");
  if (moves > 0) script.key(keys::right, moves);
  tarvo::HeadlessTerminal terminal(script.inputs());
  try {
    tarvo::run_program(terminal);
  } catch (const tarvo::ScriptExhausted&) {
  }
  return terminal.last_shown();
}

// Cells that differ between two screens, and their glyphs' UTF-8 bytes.
void changed_cells(const tarvo::Screen& a, const tarvo::Screen& b, int& cells, int& bytes) {
  for (int r = 1; r <= tarvo::screen_rows; ++r)
    for (int c = 1; c <= tarvo::screen_cols; ++c)
      if (!(a.at(r, c) == b.at(r, c))) {
        ++cells;
        bytes += static_cast<int>(tarvo::glyph_utf8(b.at(r, c).char_code).size());
      }
}

// Right arrow round the first row of the conversion menu: what the terminal
// receives per move, and how long the answer takes to arrive; on a terminal
// of 16 colours and on one of 24-bit colour.
void arrow_move_bytes(benchmark::State& state, const std::vector<std::string>& env) {
  int cells = 0, glyph_bytes = 0;
  for (int m = 0; m < 4; ++m) changed_cells(menu_after_moves(m), menu_after_moves(m + 1), cells, glyph_bytes);

  PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path(), "xterm-256color", 25, 80, env);
  session.read_until_quiet(0.1);
  for (const char* k : {"x", "x", "x", "1"}) {
    session.write(k);
    session.read_until_quiet(0.05);
  }
  std::size_t bytes = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    double sent = session.write("\x1b[C");
    tarvo::bench::Output out = session.read_until_quiet(0.03, 2);
    if (out.bytes.empty()) {
      state.SkipWithError("the terminal got no answer to an arrow key");
      break;
    }
    bytes += out.bytes.size();
    ++moves;
    state.SetIterationTime(out.last - sent);
  }
  if (moves == 0) return;
  state.counters["bytes_per_move"] = static_cast<double>(bytes) / static_cast<double>(moves);
  state.counters["changed_cells_per_move"] = cells / 4.0;
  state.counters["changed_cell_bytes_per_move"] = glyph_bytes / 4.0;
  state.counters["overhead_ratio"] =
      (static_cast<double>(bytes) / static_cast<double>(moves)) / (glyph_bytes / 4.0);
}
void BM_ArrowMoveBytes(benchmark::State& state) { arrow_move_bytes(state, {}); }
void BM_ArrowMoveBytesTruecolor(benchmark::State& state) { arrow_move_bytes(state, {"COLORTERM=truecolor"}); }
BENCHMARK(BM_ArrowMoveBytes)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowMoveBytesTruecolor)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The program waiting on the logo screen after a start: from the start to the
// last byte of the first drawn screen. Each run is followed by one of GNU
// units converting 2 atm to psi on a terminal of its own (until its last
// byte), when it is installed: counters first_screen_ms and units_ms are the
// medians, units_ratio the one of the other.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartToFirstScreen(benchmark::State& state) {
  const std::string units = tarvo::bench::program_on_path("units");
  std::vector<double> tarvo_ms, units_ms;
  for (auto _ : state) {
    PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
    tarvo::bench::Output out = session.read_until_quiet(0.1, 5);
    if (out.bytes.find("Engineering") == std::string::npos) {
      state.SkipWithError("the logo screen never came");
      break;
    }
    state.SetIterationTime(out.last - session.started());
    tarvo_ms.push_back((out.last - session.started()) * 1000);
    if (units.empty()) continue;
    PtySession other(units, bench_folder().path(), "xterm-256color", 25, 80, {}, {"-1", "2 atm", "psi"});
    const tarvo::bench::Output answer = other.read_until_quiet(0.1, 5);
    if (answer.bytes.find("29.39") == std::string::npos) {
      state.SkipWithError("units did not convert 2 atm to psi");
      break;
    }
    units_ms.push_back((answer.last - other.started()) * 1000);
  }
  state.counters["first_screen_ms"] = median(tarvo_ms);
  if (!units_ms.empty()) {
    state.counters["units_ms"] = median(units_ms);
    state.counters["units_ratio"] = median(tarvo_ms) / median(units_ms);
  }
}
BENCHMARK(BM_StartToFirstScreen)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// ESC alone in the conversion menu: the time until the main menu's first byte
// arrives (counter answer_begins_ms) and until it is complete (the time).
void BM_LoneEscapeAnswer(benchmark::State& state) {
  PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
  session.read_until_quiet(0.1);
  for (const char* k : {"x", "x", "x"}) {
    session.write(k);
    session.read_until_quiet(0.05);
  }
  double begins = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.write("1");
    session.read_until_quiet(0.05);
    state.ResumeTiming();
    double sent = session.write("\x1b");
    tarvo::bench::Output out = session.read_until_quiet(0.1, 3);
    if (out.bytes.find("either") == std::string::npos) {
      state.SkipWithError("ESC did not bring back the main menu");
      break;
    }
    begins += out.first - sent;
    ++n;
    state.SetIterationTime(out.last - sent);
  }
  if (n > 0) state.counters["answer_begins_ms"] = begins / static_cast<double>(n) * 1000;
}
BENCHMARK(BM_LoneEscapeAnswer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Past the opening screens to the ACCELERATION amount prompt.
void go_to_amount_prompt(PtySession& session) {
  session.read_until_quiet(0.1);
  for (const char* k : {"x", "x", "x", "1", "\r", "\r"}) {
    session.write(k);
    session.read_until_quiet(0.05);
  }
}

// A paste of digits, "1234567890" again and again, at least `size` bytes long.
std::string digit_paste(std::size_t size) {
  std::string paste;
  while (paste.size() < size) paste += "1234567890";
  return paste;
}

// 10 kB of digits pasted at the ACCELERATION amount prompt, then ESC, 5 and
// Enter typed: the time from the paste until the result for 5 has come out.
// The entry keeps 255 digits; each of the rest is refused with the error
// sound, of which only the tones that can start within half a second sound.
void BM_PasteAtAmountPrompt(benchmark::State& state) {
  const std::string paste = digit_paste(10 * 1024);
  for (auto _ : state) {
    PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
    go_to_amount_prompt(session);
    const double start = session.write(paste);
    session.write("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // typed: ESC, then 5
    session.write("5\r");
    std::string seen;
    double last = start;
    while (seen.find("18000") == std::string::npos && tarvo::bench::seconds_now() - start < 60) {
      tarvo::bench::Output out = session.read_until_quiet(0.5, 1);
      seen += out.bytes;
      if (!out.bytes.empty()) last = out.last;
    }
    if (seen.find("18000") == std::string::npos) {
      state.SkipWithError("the result for 5 never came");
      break;
    }
    state.SetIterationTime(last - start);
  }
}
BENCHMARK(BM_PasteAtAmountPrompt)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A paste at the ACCELERATION amount prompt, then keys typed after it (each
// part 100 ms after the one before, so an ESC stays an ESC): on the terminal,
// the time from the paste until `answer` has come out, or -1 when it never
// does; and the program's peak memory by then, when asked for.
double terminal_paste_answer(const std::string& paste, const std::vector<std::string>& after,
                             const char* answer, long* peak_kb = nullptr) {
  PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
  go_to_amount_prompt(session);
  const double start = session.write(paste);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    session.write(after[i]);
  }
  std::string seen;
  double last = start;
  while (seen.find(answer) == std::string::npos && tarvo::bench::seconds_now() - start < 60) {
    tarvo::bench::Output out = session.read_until_quiet(0.5, 1);
    seen += out.bytes;
    if (!out.bytes.empty()) last = out.last;
  }
  if (peak_kb != nullptr) *peak_kb = session.peak_kb();
  return seen.find(answer) == std::string::npos ? -1 : last - start;
}

// The same keys headless: the time the program takes for them, the pasted
// ones arriving at once (so the same tones are left out), or -1 when the
// last screen does not show `answer`.
double headless_paste_answer(const std::string& paste, std::string_view after, const char* answer) {
  std::filesystem::current_path(bench_folder().path());
  tarvo::KeyScript before;
  before.type("xxx1\r\r");
  tarvo::KeyScript pasted;
  pasted.type(paste);
  tarvo::KeyScript typed;
  typed.type(after);
  tarvo::HeadlessTerminal terminal(before.keys());
  terminal.add_keys(pasted.keys());
  terminal.add_keys(typed.keys());
  const double start = tarvo::bench::seconds_now();
  try {
    tarvo::run_program(terminal);
  } catch (const tarvo::ScriptExhausted&) {
  }
  const double took = tarvo::bench::seconds_now() - start;
  for (int row = 1; row <= tarvo::screen_rows; ++row) {
    if (terminal.last_shown().row_text(row).find(answer) != std::string::npos) return took;
  }
  return -1;
}

// A 1 MB paste at the amount prompt, then ESC, 5 and Enter (the time is the
// terminal's, until the result for 5), and then Ctrl+C in its place (until
// *Break*); counters: the medians of both on the terminal and headless, and
// the ratios of terminal to headless.
void BM_MegabytePasteAtAmountPrompt(benchmark::State& state) {
  const std::string paste = digit_paste(1024 * 1024);
  std::vector<double> answer, answer_headless, brk, brk_headless;
  for (auto _ : state) {
    const double t = terminal_paste_answer(paste, {"\x1b", "5\r"}, "18000");
    const double h = headless_paste_answer(paste,
                                           "\x1b"
                                           "5\r",
                                           "18000");
    const double c = terminal_paste_answer(paste, {"\x03"}, "*Break*");
    const double ch = headless_paste_answer(paste, "\x03", "*Break*");
    if (t < 0 || h < 0 || c < 0 || ch < 0) {
      state.SkipWithError("an answer after the paste never came");
      break;
    }
    state.SetIterationTime(t);
    answer.push_back(t * 1000);
    answer_headless.push_back(h * 1000);
    brk.push_back(c * 1000);
    brk_headless.push_back(ch * 1000);
  }
  if (answer.empty()) return;
  state.counters["answer_ms"] = median(answer);
  state.counters["headless_ms"] = median(answer_headless);
  state.counters["ratio"] = median(answer) / median(answer_headless);
  state.counters["break_ms"] = median(brk);
  state.counters["break_headless_ms"] = median(brk_headless);
  state.counters["break_ratio"] = median(brk) / median(brk_headless);
}
BENCHMARK(BM_MegabytePasteAtAmountPrompt)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The program's peak memory: waiting at the main menu, and after a 1 MB and a
// 10 MB paste at the amount prompt followed by ESC, 5 and Enter, once the
// result for 5 has come out (counters idle_kb, paste_1mb_kb, paste_10mb_kb;
// and the 10 MB paste's time to that result, paste_10mb_ms). The program reads
// the terminal up to a megabyte ahead of the keys it takes, so what it holds of
// a paste is the same however long the paste is. The terminal holds back the
// rest of the 10 MB paste meanwhile, so the ESC after it is written only once
// the program has nearly caught up, and its time counts most of the 100 ms
// until 5 is typed, which the 1 MB paste's does not.
void BM_PeakMemoryAfterPaste(benchmark::State& state) {
  for (auto _ : state) {
    const double start = tarvo::bench::seconds_now();
    PtySession idle(tarvo::bench::tarvo_binary(), bench_folder().path());
    idle.read_until_quiet(0.1);
    for (const char* k : {"x", "x", "x"}) {
      idle.write(k);
      idle.read_until_quiet(0.05);
    }
    idle.read_until_quiet(0.3, 0.3, false);
    const long idle_kb = idle.peak_kb();
    long megabyte_kb = -1, ten_kb = -1;
    const double megabyte_seconds =
        terminal_paste_answer(digit_paste(std::size_t{1} << 20), {"\x1b", "5\r"}, "18000", &megabyte_kb);
    const double ten_seconds =
        terminal_paste_answer(digit_paste(std::size_t{10} << 20), {"\x1b", "5\r"}, "18000", &ten_kb);
    state.SetIterationTime(tarvo::bench::seconds_now() - start);
    if (idle_kb < 0 || megabyte_seconds < 0 || ten_seconds < 0) {
      state.SkipWithError("a session did not come to its answer");
      break;
    }
    state.counters["idle_kb"] = static_cast<double>(idle_kb);
    state.counters["paste_1mb_kb"] = static_cast<double>(megabyte_kb);
    state.counters["paste_10mb_kb"] = static_cast<double>(ten_kb);
    state.counters["paste_10mb_ms"] = ten_seconds * 1000;
  }
}
BENCHMARK(BM_PeakMemoryAfterPaste)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A 1 MB paste at the amount prompt, and the terminal closed 100 ms after the
// paste was written, while most of its keys still wait: the time from the
// closing until the program has ended.
void BM_TerminalClosedDuringPaste(benchmark::State& state) {
  const std::string paste = digit_paste(1024 * 1024);
  for (auto _ : state) {
    PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
    go_to_amount_prompt(session);
    session.write(paste);
    session.read_until_quiet(0.1, 0.1, false);
    const double closed = tarvo::bench::seconds_now();
    session.close_terminal();
    const double ended = session.wait_end();
    if (ended < 0) {
      state.SkipWithError("the program did not end after the terminal closed");
      break;
    }
    state.SetIterationTime(ended - closed);
  }
}
BENCHMARK(BM_TerminalClosedDuringPaste)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A catalog file that never ends (a link to /dev/zero), read for half a
// second; then SIGTERM: the time until the program has ended.
void BM_SigtermDuringEndlessRead(benchmark::State& state) {
  TempFolder endless("endless-catalog");
  endless.write("TARVO.DAT", tarvo::bench::bench_colours);
  std::filesystem::create_symlink("/dev/zero", endless.path() / "PS&D.cat");
  for (auto _ : state) {
    PtySession session(tarvo::bench::tarvo_binary(), endless.path());
    session.read_until_quiet(0.1);
    for (const char* k : {"x", "x", "x", "2", "1"}) {
      session.write(k);
      session.read_until_quiet(0.05);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double sent = tarvo::bench::seconds_now();
    ::kill(session.pid(), SIGTERM);
    if (session.wait_peak_kb(10) < 0) {
      state.SkipWithError("the program did not end");
      break;
    }
    state.SetIterationTime(tarvo::bench::seconds_now() - sent);
  }
}
BENCHMARK(BM_SigtermDuringEndlessRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Five seconds at the main menu with no key: the CPU time the program uses.
void BM_IdleCpuAtMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    PtySession session(tarvo::bench::tarvo_binary(), bench_folder().path());
    session.read_until_quiet(0.1);
    for (const char* k : {"x", "x", "x"}) {
      session.write(k);
      session.read_until_quiet(0.05);
    }
    double before = session.cpu_seconds();
    double start = tarvo::bench::seconds_now();
    session.read_until_quiet(5, 5, false);
    double waited = tarvo::bench::seconds_now() - start;
    double used = session.cpu_seconds() - before;
    state.SetIterationTime(waited);
    state.counters["cpu_ms"] = used * 1000;
    state.counters["waited_s"] = waited;
  }
}
BENCHMARK(BM_IdleCpuAtMainMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A catalog file of 100 MB, paged from its first line to the end of the view
// (500 lines), then the program left; its peak resident memory, and that of
// the same session on a small file for comparison.
long paging_session_peak_kb(const std::filesystem::path& dir, int pages) {
  PtySession session(tarvo::bench::tarvo_binary(), dir);
  session.read_until_quiet(0.1);
  for (const char* k : {"x", "x", "x", "2", "1"}) {
    session.write(k);
    session.read_until_quiet(0.05);
  }
  session.note_memory();
  for (int p = 0; p < pages; ++p) {
    session.write(" ");
    session.read_until_quiet(0.05);
    session.note_memory();
  }
  // ESC answers the last pause, leaves the catalog menu, and ends the program.
  for (int i = 0; i < 3; ++i) {
    session.write("\x1b");
    session.read_until_quiet(0.1);
  }
  return session.wait_peak_kb();
}

void BM_PeakMemoryPaging100MB(benchmark::State& state) {
  TempFolder big("big-catalog");
  big.write("TARVO.DAT", tarvo::bench::bench_colours);
  {
    std::ofstream out(big.path() / "PS&D.cat", std::ios::binary);
    std::string line =
        "TQ-0000000   A catalog line of a very large file, to see what memory paging takes\r\n";
    const std::size_t target = 100u * 1024 * 1024;
    std::size_t written = 0;
    for (long i = 0; written < target; ++i) {
      std::string n = std::to_string(i);
      line.replace(10 - n.size(), n.size(), n);
      out << line;
      written += line.size();
    }
  }
  TempFolder small("small-catalog");
  small.write("TARVO.DAT", tarvo::bench::bench_colours);
  small.write("PS&D.cat", "TQ-1   One line\r\n");
  for (auto _ : state) {
    double start = tarvo::bench::seconds_now();
    long peak = paging_session_peak_kb(big.path(), 21);  // 21 full pages, then the last pause
    state.SetIterationTime(tarvo::bench::seconds_now() - start);
    long base = paging_session_peak_kb(small.path(), 0);
    if (peak < 0 || base < 0) {
      state.SkipWithError("a paging session did not end");
      break;
    }
    state.counters["peak_kb"] = static_cast<double>(peak);
    state.counters["small_file_peak_kb"] = static_cast<double>(base);
  }
}
BENCHMARK(BM_PeakMemoryPaging100MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
