// Opening files by name: the 8.3 name rule, the exact name before one that
// differs in case, missing files, disk failures, and a huge file that is read
// only as far as it is needed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "console/internal/text_file_state.h"
#include "console/text_file.h"
#include "tests/files/file_fixture.h"

namespace tarvo::testing {
namespace {

using namespace std::string_literals;

// Pins down what opening by name must do, using small files made in a fresh fixture folder. Two
// tables of NameCase drive the parameterised suites: an accepted name goes from not found to found
// once its file is written, and a refused one fails with its own code. LookupTest then settles
// which directory entry a name opens and how system errors come out as failures. A raised Failure
// is turned into a value by code_of or failure_at, the latter also giving the statement number
// that the failure must carry back.
struct NameCase {
  const char* label;
  // A std::string rather than a C string, so that a NUL inside the name counts as one of its
  // characters.
  std::string name;
};

// GoogleTest calls this to describe a case; control codes come out as escapes, so byte 1 shows as
// \x01.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << visible_bytes(c.name) << '"'; }

// One to eight characters, then optionally a point and one to three more: "12345678.901" fills
// both parts. Bytes from 0x80 up are accepted too.
const NameCase kValidNames[] = {
    {"colour_file", "TARVO.DAT"}, {"catalog", "PS&D.cat"},       {"eight_dot_three", "INDEPREP.CAT"},
    {"lower_case", "tarvo.dat"},  {"one_letter", "A"},           {"no_extension", "ABCDEFGH"},
    {"short_extension", "a.b"},   {"other_signs", "-_~!$#.%@("}, {"high_byte", "\x80\xE9.\xFF"},
    {"digits", "12345678.901"},
};

// The s suffix on the "nul" case matters: a plain literal would end at the NUL and leave "A",
// which is a valid name.
const NameCase kBadNames[] = {
    {"empty", ""},
    {"only_extension", ".DAT"},
    {"nine_letters", "ABCDEFGHI"},
    {"nine_letters_dot", "ABCDEFGHI.DAT"},
    {"point_without_extension", "TARVO."},
    {"four_letter_extension", "TARVO.DATA"},
    {"two_points", "A.B.C"},
    {"dot_dot", ".."},
    {"blank", "TAR VO.DAT"},
    {"trailing_blank", "TARVO.DA "},
    {"tab", "A\tB"},
    {"control_code", "A\x01"},
    {"delete_code", "A\x7F"},
    {"nul", "A\0B"s},
    {"star", "*.DAT"},
    {"question", "TARV?.DAT"},
    {"slash", "A/B"},
    {"backslash", "A\\B"},
    {"colon", "C:TARVO"},
    {"less", "A<B"},
    {"greater", "A>B"},
    {"bar", "A|B"},
    {"quote", "A\"B"},
    {"plus", "A+B"},
    {"equals", "A=B"},
    {"semicolon", "A;B"},
    {"comma", "A,B"},
    {"open_bracket", "A[B"},
    {"close_bracket", "A.B]"},
    {"path", "../TARVO.DAT"},
};

// GoogleTest allows only letters, digits and underscores in these suffixes, so the label is used
// and not the file name. Labels must be unique within a table.
auto name_label = [](const auto& param_info) { return std::string(param_info.param.label); };

class ValidNameTest : public InFixtureFolder, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ValidNameTest, IsLookedUpAndFoundOrNotFound) {
  const std::string& name = GetParam().name;
  EXPECT_TRUE(is_valid_file_name(name));
  // Code 53 before the file exists shows that the name passed the rule and was really looked up.
  EXPECT_EQ(code_of([&] { open_text_file(name); }), 53) << "no such file yet";
  write_file(name, "X");
  // Declared outside the lambda so that the open file outlives it and can be read below.
  std::unique_ptr<TextFile> file;
  ASSERT_EQ(code_of([&] { file = open_text_file(name); }), 0);
  EXPECT_EQ(read_text_field(*file), "X");
}

INSTANTIATE_TEST_SUITE_P(Names, ValidNameTest, ::testing::ValuesIn(kValidNames), name_label);

class BadNameTest : public InFixtureFolder, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BadNameTest, IsRefusedBeforeAnyLookup) {
  const std::string& name = GetParam().name;
  EXPECT_FALSE(is_valid_file_name(name));
  // No file of this name is written, so a lookup made first would tend to end in file_not_found;
  // bad_file_name shows that the rule comes before it.
  auto failure = failure_at(60, [&] { open_text_file(name); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::bad_file_name);
  EXPECT_EQ(failure->statement, 60);
}

INSTANTIATE_TEST_SUITE_P(Names, BadNameTest, ::testing::ValuesIn(kBadNames), name_label);

class LookupTest : public InFixtureFolder {
 protected:
  // The first field of the file that the name opens.
  static std::string content_opened_as(const std::string& name) {
    auto file = open_text_file(name);
    // Returned by value, so the text outlives the file, which is released on return.
    return read_text_field(*file);
  }
};

TEST_F(LookupTest, MissingFileCarriesTheStatementOfTheOpen) {
  // Gives the folder an entry that does not match, so the search has something to reject.
  write_file("OTHER.DAT", "1");
  auto failure = failure_at(10000, [] { open_text_file("TARVO.DAT"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::file_not_found);
  EXPECT_EQ(failure->statement, 10000);
}

TEST_F(LookupTest, NameInAnotherCaseIsFound) {
  write_file("tarvo.dat", "lower");
  write_file("ps&d.CAT", "catalog");
  EXPECT_EQ(content_opened_as("TARVO.DAT"), "lower");
  EXPECT_EQ(content_opened_as("PS&D.cat"), "catalog");
  // The opened file carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(open_text_file("Ps&D.Cat")->name, "ps&d.CAT");
}

// Needs a file system that tells case apart; otherwise the three writes would land in one file.
TEST_F(LookupTest, ExactNameFirstThenFirstInByteOrder) {
  write_file("tarvo.dat", "lower");
  write_file("Tarvo.dat", "mixed");
  write_file("TARVO.DAT", "upper");
  EXPECT_EQ(content_opened_as("tarvo.dat"), "lower");
  EXPECT_EQ(content_opened_as("Tarvo.dat"), "mixed");
  EXPECT_EQ(content_opened_as("TARVO.DAT"), "upper");
  // "TARVO.DAT" < "Tarvo.dat" < "tarvo.dat" in byte order.
  EXPECT_EQ(content_opened_as("TARVO.dat"), "upper");
  // With the first candidate gone, the next in byte order must win, not the last one written.
  std::filesystem::remove("TARVO.DAT");
  EXPECT_EQ(content_opened_as("TARVO.dat"), "mixed");
}

TEST_F(LookupTest, OnlyLetterCaseMayDiffer) {
  // One name is longer before the point and the other after it, so a match on a mere prefix or a
  // cut-off extension would show here.
  write_file("TARVO1.DAT", "1");
  write_file("TARVO.DATX", "2");
  EXPECT_EQ(code_of([] { open_text_file("TARVO.DAT"); }), 53);
}

TEST_F(LookupTest, DirectoryIsNoFile) {
  std::filesystem::create_directory("TARVO.DAT");
  EXPECT_EQ(code_of([] { open_text_file("TARVO.DAT"); }), 53);
  // Now the exact name and the earlier candidate in byte order are both directories; the lookup
  // must pass over both and reach the plain file.
  std::filesystem::create_directory("Tarvo.dat");
  write_file("tarvo.dat", "file");
  EXPECT_EQ(content_opened_as("TARVO.DAT"), "file");
}

TEST_F(LookupTest, ClosingReleasesTheFile) {
  write_file("A.TXT", "AB");
  auto file = open_text_file("A.TXT");
  // Noted before closing, because close_text_file resets the pointer.
  int descriptor = file->state->descriptor;
  ASSERT_GE(descriptor, 0);
  close_text_file(file);
  EXPECT_EQ(file, nullptr);
  // Cleared so that EBADF below can only come from fcntl.
  errno = 0;
  EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
}

// A name that cannot be read like a file: the socket does not answer an open.
TEST_F(LookupTest, SocketIsADriveNotReady) {
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = (folder_ / "SOCK.DAT").string();
  // The test is >= because the path needs room for its ending NUL, which the zeroed address
  // supplies.
  if (path.size() >= sizeof(address.sun_path)) GTEST_SKIP() << "fixture path too long for a socket";
  path.copy(address.sun_path, path.size());
  // Binding creates the directory entry SOCK.DAT, which stays after the socket is closed. It is
  // then asked for in lower case, so the failure comes from the entry found by the case-blind
  // lookup.
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  auto failure = failure_at(94, [] { open_text_file("sock.dat"); });
  ::close(s);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::disk_not_ready);
  EXPECT_EQ(failure->statement, 94);
}

// A file that opens but fails when it is read: this process's own memory,
// whose first page is not mapped, answers a read with an input/output error.
TEST_F(LookupTest, ReadErrorIsADiskMediaError) {
  // The open follows the link, so the failure appears only at the first read, at offset 0.
  std::filesystem::create_symlink("/proc/self/mem", "MEM.DAT");
  std::unique_ptr<TextFile> file;
  if (code_of([&] { file = open_text_file("MEM.DAT"); }) != 0)
    GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  auto failure = failure_at(101, [&] { read_text_field(*file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::disk_media_error);
  EXPECT_EQ(failure->statement, 101);
  // The end test must raise the failure rather than report a file that cannot be read as ended.
  EXPECT_EQ(code_of([&] { at_end_of_file(*file); }), 72) << "testing the end reads ahead too";
}

TEST_F(LookupTest, UnreadableFileIsADiskMediaError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  write_file("SECRET.DAT", "1");
  std::filesystem::permissions("SECRET.DAT", std::filesystem::perms::none);
  // The file exists, so it must not be reported as missing: the denied open gives EACCES, a media
  // error in the table below.
  EXPECT_EQ(code_of([] { open_text_file("SECRET.DAT"); }), 72);
}

// Checks the mapping directly, since conditions such as a missing medium cannot readily be
// produced in a folder. No file is touched, so no fixture is needed.
TEST(DiskFailureCode, NotReadyOrMediaError) {
  struct Row {
    int errno_value;
    ErrorCode code;
  };
  const Row rows[] = {
      {ENOMEDIUM, ErrorCode::disk_not_ready}, {ENODEV, ErrorCode::disk_not_ready},
      {ENXIO, ErrorCode::disk_not_ready},     {ETIMEDOUT, ErrorCode::disk_not_ready},
      {EAGAIN, ErrorCode::disk_not_ready},    {EBUSY, ErrorCode::disk_not_ready},
      {ESTALE, ErrorCode::disk_not_ready},    {EHOSTDOWN, ErrorCode::disk_not_ready},
      {EIO, ErrorCode::disk_media_error},     {EACCES, ErrorCode::disk_media_error},
      {EPERM, ErrorCode::disk_media_error},   {EMFILE, ErrorCode::disk_media_error},
      {ELOOP, ErrorCode::disk_media_error},   {EUCLEAN, ErrorCode::disk_media_error},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.errno_value));
    EXPECT_EQ(disk_failure_code(row.errno_value), row.code);
  }
}

// A catalog of more than 100 MB: its first 500 lines are read and the file is
// not read much beyond them. The file is sparse, so it costs no disk space.
TEST_F(LookupTest, HugeFileIsReadOnlyAsFarAsNeeded) {
  std::string head;
  for (int i = 1; i <= 500; ++i) head += "CATALOG LINE " + std::to_string(i) + std::string(180, '.') + "\r\n";
  write_file("HUGE.CAT", head);
  // Extends the file with a hole that reads as zero bytes; the 500 lines at the front stay as they
  // are.
  std::filesystem::resize_file("HUGE.CAT", 100'000'000 + 123);
  auto file = open_text_file("HUGE.CAT");
  for (int i = 1; i <= 500; ++i) {
    ASSERT_FALSE(at_end_of_file(*file));
    ASSERT_EQ(read_text_field(*file), "CATALOG LINE " + std::to_string(i) + std::string(180, '.'));
  }
  // The position stands just after the last line end, so the field took its CR LF with it.
  EXPECT_EQ(file->state->read_position, head.size());
  // Moving by 0 from the current offset only reports it: how far the descriptor has been read,
  // buffered bytes included. At most one buffer beyond the 500 lines is allowed.
  off_t read_so_far = ::lseek(file->state->descriptor, 0, SEEK_CUR);
  EXPECT_LE(static_cast<std::size_t>(read_so_far), head.size() + kTextFileBufferSize);
}

}  // namespace
}  // namespace tarvo::testing
