// File reads under the running console: however long a read runs (an endless
// device, a pipe whose writer never writes), the console looks at the
// terminal all along; an ending signal ends the program, and a Ctrl+C breaks
// into a read that has run half a second; what the screens have written is
// shown while a read waits or runs long. What a finite file yields is not
// changed by the looking.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/error_report.h"
#include "console/headless_terminal.h"
#include "console/text_file.h"
#include "tests/files/file_fixture.h"

namespace tarvo::testing {
namespace {

// A terminal whose clock moves on each time a read looks in, on which a key
// arrives at a given look, and which reports an ending signal from a given look on.
class BusyTerminal : public HeadlessTerminal {
 public:
  bool interrupted() override {
    ++looks;
    advance(seconds_per_look);
    if (looks == key_at_look) add_keys({key});
    return looks >= end_at_look;
  }

  double seconds_per_look = 0.01;
  int looks = 0;
  int key_at_look = -1;
  Key key = keys::ctrl_c;
  int end_at_look = INT_MAX;
};

class WatchedRead : public InFixtureFolder {
 protected:
  BusyTerminal terminal;
  Console console{terminal};

  void SetUp() override {
    InFixtureFolder::SetUp();
    console.clear_screen();
    console.print_text("catalog", false);
  }

  // The exit status the action ends the program with, or -1 when it returns.
  static int end_status(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnd& end) {
      return end.exit_status;
    }
    return -1;
  }

  // Makes PIPE.CAT a FIFO and opens it for a writer that holds it open;
  // the writer's descriptor, or -1 where either fails.
  static int pipe_with_a_writer() {
    if (::mkfifo("PIPE.CAT", 0600) != 0) return -1;
    return ::open("PIPE.CAT", O_RDWR | O_CLOEXEC);
  }

  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= screen_cols; ++c) text += static_cast<char>(console.screen().at(r, c).char_code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(WatchedRead, EndingSignalStopsAnEndlessReadWithoutAReport) {
  std::filesystem::create_symlink("/dev/zero", "ZERO.CAT");
  auto file = open_text_file("ZERO.CAT", console.files());
  terminal.end_at_look = 50;
  EXPECT_EQ(end_status([&] { read_text_field(*file); }), exit_break);
  EXPECT_EQ(terminal.looks, 50);
  EXPECT_EQ(row(1), "catalog");
  EXPECT_EQ(row(2), "");
}

TEST_F(WatchedRead, CtrlCBreaksAnEndlessReadOnceItHasRunHalfASecond) {
  std::filesystem::create_symlink("/dev/zero", "ZERO.CAT");
  auto file = open_text_file("ZERO.CAT", console.files());
  terminal.key_at_look = 10;  // typed 0.1 s into the read
  EXPECT_EQ(end_status([&] { read_number_field(*file); }), exit_break);
  EXPECT_EQ(terminal.looks, 50) << "breaks at 0.5 s, not before";
  EXPECT_EQ(row(2), "*Break*");
  EXPECT_TRUE(terminal.last_shown().cursor_shown);
}

TEST_F(WatchedRead, CtrlCDuringAShortReadWaitsForTheNextKeyRead) {
  // Four blocks of NULs before the field: four looks, 0.4 s on the busy clock.
  write_file("NULS.CAT", std::string(3 * kTextFileBufferSize + 10, '\0') + "LINE\r\n");
  auto file = open_text_file("NULS.CAT", console.files());
  terminal.seconds_per_look = 0.1;
  terminal.key_at_look = 2;
  EXPECT_EQ(read_text_field(*file), "LINE");
  EXPECT_EQ(terminal.looks, 4);
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(console.poll_key(), "\x03");
}

TEST_F(WatchedRead, OtherKeysTypedDuringALongReadKeepTheirOrder) {
  write_file("NULS.CAT", std::string(20 * kTextFileBufferSize, '\0') + "LINE\r\n");
  auto file = open_text_file("NULS.CAT", console.files());
  terminal.seconds_per_look = 0.1;
  terminal.key_at_look = 8;
  terminal.key = keys::escape;
  terminal.add_keys({keys::ordinary('a')});
  EXPECT_EQ(read_text_field(*file), "LINE");
  EXPECT_EQ(console.poll_key(), "a");
  EXPECT_EQ(console.poll_key(), "\x1b");
}

TEST_F(WatchedRead, EveryBlockOfAFiniteFileIsLookedAtAndItsFieldsStayTheSame) {
  const std::string content = std::string(kTextFileBufferSize * 5 / 2, '\n') + "AB, CD\r\n" +
                              std::string(kTextFileBufferSize, ' ') + "7";
  write_file("LONG.CAT", content);
  auto file = open_text_file("LONG.CAT", console.files());
  EXPECT_EQ(read_text_field(*file), "AB");
  EXPECT_EQ(read_text_field(*file), "CD");
  EXPECT_EQ(read_number_field(*file).to_double(), 7.0);
  EXPECT_TRUE(at_end_of_file(*file));
  EXPECT_GE(terminal.looks, 4);
}

// A FIFO whose writer holds it open and never writes: the read waits, but the
// console looks at the terminal every few milliseconds while it does.
TEST_F(WatchedRead, SilentPipeIsLookedAtWhileItIsWaitedFor) {
  const int writer = pipe_with_a_writer();
  ASSERT_GE(writer, 0);
  auto file = open_text_file("PIPE.CAT", console.files());
  terminal.end_at_look = 5;
  EXPECT_EQ(end_status([&] { at_end_of_file(*file); }), exit_break);
  EXPECT_EQ(terminal.looks, 5);
  ::close(writer);
}

// A FIFO that has bytes and then loses its writer reads like a file.
TEST_F(WatchedRead, PipeWithAWriterThatWritesReadsLikeAFile) {
  const int writer = pipe_with_a_writer();
  ASSERT_GE(writer, 0);
  auto file = open_text_file("PIPE.CAT", console.files());
  const std::string bytes = "ONE\r\nTWO";
  ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(writer);
  EXPECT_EQ(read_text_field(*file), "ONE");
  EXPECT_EQ(read_text_field(*file), "TWO");
  EXPECT_TRUE(at_end_of_file(*file));
}

// While files are read the screen is shown once the reading has gone on for
// show_while_reading_after, and again each time as long again; a read over
// sooner shows nothing. On the busy clock (1/64 s a look) that is every
// fourth look; a block read is one look.
struct ShowCase {
  const char* name;
  std::size_t blocks;  // blocks of NULs before the field
  std::size_t shows;
};

const ShowCase kShowCases[] = {
    {"short_read_shows_nothing", 2, 0},      // 3 looks: 47 ms
    {"long_read_shows_every_50_ms", 15, 4},  // 16 looks: 250 ms
};

TEST_F(WatchedRead, ShowsTheScreenWhileAReadGoesOnForLong) {
  terminal.seconds_per_look = 1.0 / 64;
  for (const ShowCase& c : kShowCases) {
    SCOPED_TRACE(c.name);
    write_file("NULS.CAT", std::string(c.blocks * kTextFileBufferSize, '\0') + "LINE\r\n");
    auto file = open_text_file("NULS.CAT", console.files());
    const std::size_t shows = terminal.shows();
    const int looks = terminal.looks;
    EXPECT_EQ(read_text_field(*file), "LINE");
    EXPECT_EQ(terminal.looks - looks, static_cast<int>(c.blocks) + 1);
    EXPECT_EQ(terminal.shows() - shows, c.shows);
    if (c.shows > 0) {
      EXPECT_EQ(std::string(terminal.last_shown().row_text(1), 0, 7), "catalog");
    }
    console.refresh();  // the program waits for a key: the reading is over
  }
}

// A read that waits for a pipe's bytes shows the screen as it begins to wait,
// once, however long it waits.
TEST_F(WatchedRead, ShowsTheScreenWhenAReadWaitsForAPipe) {
  const int writer = pipe_with_a_writer();
  ASSERT_GE(writer, 0);
  auto file = open_text_file("PIPE.CAT", console.files());
  terminal.end_at_look = 5;
  EXPECT_EQ(end_status([&] { read_text_field(*file); }), exit_break);
  EXPECT_EQ(terminal.shows(), 1u);
  EXPECT_EQ(std::string(terminal.last_shown().row_text(1), 0, 7), "catalog");
  ::close(writer);
}

TEST_F(WatchedRead, PipeWithoutAWriterIsAnEmptyFile) {
  ASSERT_EQ(::mkfifo("PIPE.CAT", 0600), 0);
  auto file = open_text_file("PIPE.CAT", console.files());
  EXPECT_TRUE(at_end_of_file(*file));
  EXPECT_EQ(code_of([&] { read_text_field(*file); }), 62);
}

}  // namespace
}  // namespace tarvo::testing
