/*
 * Gives a tmux test its working folder and runs the program in a pane, one step at a time. The
 * constructor fills the folder before it creates the pane, because the program starts together
 * with the pane. Each step sends its keys, then polls the screen until the expected texts match at
 * one common offset. The first match fixes that offset for later steps, and a resize clears it.
 * The helpers at the end build step tables and texts for tests to share.
 */
#include "tests/e2e/pane_session.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>

#include "tests/support/run_program.h"

namespace tarvo::e2e {

namespace fs = std::filesystem;

namespace {

// Number of glyphs (not bytes) in a UTF-8 text.
int glyph_count(const std::string& s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a line-drawing character of
  // three bytes counts as one cell.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string describe(const Expect& e) {
  std::string s =
      "row " + std::to_string(e.row) + ", column " + std::to_string(e.col) + ": \"" + e.text + "\"";
  if (e.fg >= 0) s += " fg " + std::to_string(e.fg);
  if (e.bg >= 0) s += " bg " + std::to_string(e.bg);
  if (e.blink >= 0) s += e.blink ? " blinking" : " steady";
  return s;
}

}  // namespace

std::string term_name(const TermSetup& t) {
  std::string term;
  // Keeps letters and digits only, as googletest names may not hold a dash: tmux-256color becomes
  // tmux256color.
  for (const char* p = t.term; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) term += *p;
  return std::to_string(t.width) + "x" + std::to_string(t.height) + "_" + term;
}

fs::path make_folder(const Folder& folder, const std::string& name) {
  // The count keeps folders of the same name apart within one test process.
  static std::atomic<int> counter{0};
  fs::path dir = tarvo::testing::fixture_dir("e2e-" + name + "-" + std::to_string(++counter));
  if (folder.shipped_data) {
    for (const auto& entry : fs::directory_iterator(tarvo::testing::data_dir()))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  // Written after the shipped data, so a file of the same name replaces the copied one.
  for (const auto& f : folder.files) {
    fs::create_directories((dir / f.name).parent_path());
    std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
    out << f.content;
  }
  return dir;
}

PaneSession::PaneSession(const TermSetup& term, const Folder& folder, const std::string& name,
                         const Launch& launch)
    : term_(term) {
  PaneSetup setup;
  setup.width = term.width;
  setup.height = term.height;
  setup.term = term.term;
  setup.dir = make_folder(folder, name);
  setup.env = launch.env;
  setup.stderr_file = launch.stderr_file;
  setup.alternate_screen = launch.alternate_screen;
  setup.args = launch.args;
  pane_ =
      std::make_unique<TmuxPane>(setup, launch.binary.empty() ? std::string(TARVO_BINARY) : launch.binary);
}

bool PaneSession::matches(const PaneScreen& screen, const Expect& e, int dr, int dc, std::string* why) const {
  int n = glyph_count(e.text);
  // Both are zero-based: with the offset (2, 10) of a 100x30 pane, row 21, column 20 is looked up
  // at row 22, column 29.
  int r = dr + e.row - 1, c = dc + e.col - 1;
  std::string shown = screen.text(r, c, n);
  if (shown != e.text) {
    if (why) *why = "expected " + describe(e) + ", shown \"" + shown + "\"";
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const PaneCell* cell = screen.cell(r, c + i);
    // tmux leaves out blanks at the end of a row (the text matched, so this
    // is one): their colours cannot be read.
    if (!cell) continue;
    int fg = cell->fg, want_fg = e.fg;
    // Folds a light colour onto its base, so that 14 and 6 both give 6. The background is still
    // compared unfolded.
    if (term_.eight_colours && want_fg >= 0) {
      fg &= 7;
      want_fg &= 7;
    }
    bool ok = (e.fg < 0 || fg == want_fg) && (e.bg < 0 || cell->bg == e.bg) &&
              (e.blink < 0 || cell->blink == (e.blink == 1));
    if (!ok) {
      if (why)
        *why = "expected " + describe(e) + ", cell " + std::to_string(i + 1) + " \"" + cell->glyph +
               "\" shows fg " + std::to_string(cell->fg) + " bg " + std::to_string(cell->bg) +
               (cell->blink ? " blinking" : "");
      return false;
    }
  }
  return true;
}

bool PaneSession::step(const Step& s, std::string* why) {
  if (!s.keys.empty()) pane_->send(s.keys);
  std::string reason = "nothing shown";
  // The program's screen sits at the top left or in the middle of a larger pane.
  std::vector<std::pair<int, int>> offsets;
  if (dr_ >= 0) {
    offsets.push_back({dr_, dc_});
  } else {
    // A 100x30 pane has 5 rows and 20 columns to spare, which gives the offsets (0, 0), (2, 10)
    // and (3, 10): an odd remainder may be split either way. For 80x24 the spare height is -1, so
    // only (0, 0) is tried.
    int h = term_.height - 25, w = term_.width - 80;
    offsets.push_back({0, 0});
    if (h > 0 || w > 0) {
      offsets.push_back({std::max(h, 0) / 2, std::max(w, 0) / 2});
      offsets.push_back({(std::max(h, 0) + 1) / 2, (std::max(w, 0) + 1) / 2});
    }
  }
  PaneScreen last;
  bool ok = pane_->wait_for([&](const PaneScreen& screen) {
    // Kept for the failure message, which shows the last screen tested.
    last = screen;
    for (auto [dr, dc] : offsets) {
      bool all = true;
      // The texts have to match at the same offset in the same capture; one that is missing moves
      // the search on to the next offset.
      for (const auto& e : s.expect)
        if (!matches(screen, e, dr, dc, &reason)) {
          all = false;
          break;
        }
      if (all) {
        dr_ = dr;
        dc_ = dc;
        return true;
      }
    }
    return false;
  });
  if (!ok && why) *why = "after keys \"" + s.keys + "\": " + reason + "\nThe pane shows:\n" + last.dump();
  return ok;
}

void PaneSession::resize(int width, int height) {
  pane_->resize(width, height);
  term_.width = width;
  term_.height = height;
  // Negative offsets make the next step try the candidate positions for the new size.
  dr_ = dc_ = -1;
}

bool PaneSession::steps(const std::vector<Step>& all, std::string* why) {
  for (const auto& s : all)
    if (!step(s, why)) return false;
  return true;
}

std::vector<Expect> main_menu_texts() {
  return {
      {2, 20, "TARVO/QUILLBARROW   Engineering Software"},
      {3, 19, "A Division of the Quillbarrow Book Company ."},
      {8, 25, "1. Unit Conversion Package"},
      {10, 25, "2. TARVO/Quillbarrow Catalog"},
      {12, 25, "3. Program Categories"},
      {22, 25, "Select either 1, 2 or 3"},
      {24, 25, "Exit with the <ESC> key."},
  };
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Step> acceleration_amount_prompt_steps() {
  return {
      {"1", {{2, 29, "CONVERSION MENU"}}},
      {"<Enter>", {{2, 23, "ACCLERATION     velocity/time"}}},
      {"<Enter>", {{21, 5, "Enter the amount of units in ft/sec2 =>> "}}},
  };
}

std::vector<Step> opening_steps() {
  return {
      {"",
       {{11, 29, "Engineering Software"},
        {13, 17, "This software package is not copy-protected"},
        {21, 20, "Hit any key to continue =>> "}}},
      // ESC is a key like any other here, and a lone one must not wait for more.
      {"<Escape>",
       {{3, 1, "Catalog & Unit Conversion   Version 2.0"}, {23, 20, "Hit any key to continue =>> "}}},
      {"x", {{2, 1, "TECHNICAL POWER AND SUPPORT"}, {23, 20, "Hit any key to continue =>> "}}},
      {"<Enter>", main_menu_texts()},
  };
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

std::string grid_line(const char* left, const char* cross, const char* right, const char* run) {
  std::string s = left;
  // Four runs of 16 with one left, three crossing and one right character make 69 cells.
  for (int i = 0; i < 4; ++i) {
    s += repeat(run, 16);
    s += i < 3 ? cross : right;
  }
  return s;
}

}  // namespace tarvo::e2e
