// The folders searched after the current directory: their order, the same
// lookup in each, folders that do not exist, and failures that name the file
// and every folder looked in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/text_file.h"
#include "tests/files/file_fixture.h"

namespace tarvo::testing {
namespace {

namespace fs = std::filesystem;

// The current directory and two search folders, "user" and "data", each in
// the fixture folder.
class SearchFolderTest : public InFixtureFolder {
 protected:
  void SetUp() override {
    // Must come first: it sets folder_ and makes it the current directory, and the lines below
    // build on both.
    InFixtureFolder::SetUp();
    fs::create_directory(folder_ / "user");
    fs::create_directory(folder_ / "data");
    // The order of this list is the order of the search, "user" before "data".
    access.search_folders = {folder("user"), folder("data")};
  }
  // Where the files are opened: the two search folders after the current directory.
  FileAccess access;
  // Tests compare this text with the failure's file and looked_in, so it must be built the same
  // way as the entries of search_folders.
  std::string folder(const std::string& name) const { return (folder_ / name).string(); }
  // Writes bytes as the file name of a folder ("." the current directory).
  void write_in(const std::string& where, const std::string& name, std::string_view bytes) {
    // A bare name lands in the current directory, which is the fixture folder during a test.
    write_file(where == "." ? name : (folder_ / where / name).string(), bytes);
  }
};

// Files placed in the three places, and which of them the name opens.
struct OrderCase {
  const char* label;
  // Keyed by folder, so a case has at most one file in each. The map yields "data" before "user",
  // so files are not created in search order and creation order cannot explain a pass.
  std::map<std::string, std::string> files;  // folder ("." "user" "data") -> file name there
  const char* opened;                        // the folder whose file opens
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

// The cases named "in another case" with two files set a differently spelled name in an earlier
// folder against the exact name in a later one: the folder's place counts before the spelling.
const OrderCase kOrderCases[] = {
    {"only_data", {{"data", "TARVO.DAT"}}, "data"},
    {"only_user", {{"user", "TARVO.DAT"}}, "user"},
    {"user_before_data", {{"user", "TARVO.DAT"}, {"data", "TARVO.DAT"}}, "user"},
    {"current_before_all", {{".", "TARVO.DAT"}, {"user", "TARVO.DAT"}, {"data", "TARVO.DAT"}}, "."},
    {"current_in_another_case", {{".", "tarvo.dat"}, {"user", "TARVO.DAT"}}, "."},
    {"user_in_another_case", {{"user", "Tarvo.Dat"}, {"data", "TARVO.DAT"}}, "user"},
    {"data_in_another_case", {{"data", "tarvo.dat"}}, "data"},
};

class LookupOrder : public SearchFolderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LookupOrder, FirstFolderThatHasTheFileWins) {
  // Each file holds the name of its own folder, so the text read back tells which one was opened.
  for (const auto& [where, name] : GetParam().files) write_in(where, name, where);
  auto file = open_text_file("TARVO.DAT", access);
  EXPECT_EQ(read_text_field(*file), GetParam().opened);
  const std::string where = GetParam().opened;
  if (where == ".") {
    EXPECT_EQ(file->name.find('/'), std::string::npos) << "a file of the current directory is named alone";
  } else {
    // Only the parent is compared, as the last part has the spelling found on disk, such as
    // "Tarvo.Dat".
    EXPECT_EQ(fs::path(file->name).parent_path(), folder(where));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, LookupOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

// Finding one file in "user" must not tie the next lookup to that folder: the catalog is only in
// "data" and is still found.
TEST_F(SearchFolderTest, EachFileIsLookedUpOnItsOwn) {
  write_in("user", "TARVO.DAT", "mine");
  write_in("data", "TARVO.DAT", "shipped");
  write_in("data", "PS&D.cat", "shipped catalog");
  EXPECT_EQ(read_text_field(*open_text_file("TARVO.DAT", access)), "mine");
  EXPECT_EQ(read_text_field(*open_text_file("PS&D.cat", access)), "shipped catalog");
}

TEST_F(SearchFolderTest, MissingEverywhereNamesTheFileAndEveryFolder) {
  auto failure = failure_at(10000, [&] { open_text_file("TARVO.DAT", access); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::file_not_found);
  EXPECT_EQ(failure->statement, 10000);
  EXPECT_EQ(failure->file, "TARVO.DAT");
  // The current directory is listed as "." and comes first, then the search folders in their given
  // order and spelling.
  EXPECT_EQ(failure->looked_in, (std::vector<std::string>{".", folder("user"), folder("data")}));
}

TEST_F(SearchFolderTest, FolderThatDoesNotExistIsPassedOver) {
  write_file("NOTADIR", "a file, not a folder");
  // Covers two ways a search folder can be unusable, a path that does not exist and one that is a
  // plain file. Neither may end the search before "data".
  access.search_folders = {folder("never-made"), folder("NOTADIR"), folder("data")};
  write_in("data", "TARVO.DAT", "found");
  EXPECT_EQ(read_text_field(*open_text_file("TARVO.DAT", access)), "found");
  auto failure = failure_of([&] { open_text_file("PM.cat", access); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::file_not_found);
  // Folders that were passed over are still listed, so the message shows every place tried.
  EXPECT_EQ(failure->looked_in,
            (std::vector<std::string>{".", folder("never-made"), folder("NOTADIR"), folder("data")}));
}

TEST_F(SearchFolderTest, FolderOfTheNameIsNoFileThere) {
  // A directory with the exact name in an earlier folder must not stop the search or be opened.
  fs::create_directory(folder_ / "user" / "TARVO.DAT");
  write_in("data", "TARVO.DAT", "shipped");
  EXPECT_EQ(read_text_field(*open_text_file("TARVO.DAT", access)), "shipped");
}

TEST_F(SearchFolderTest, WithoutSearchFoldersOnlyTheCurrentDirectory) {
  access.search_folders = {};
  // The file is there in "data", so finding nothing proves that only the listed folders are
  // searched.
  write_in("data", "TARVO.DAT", "shipped");
  auto failure = failure_of([&] { open_text_file("TARVO.DAT", access); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::file_not_found);
  EXPECT_EQ(failure->looked_in, std::vector<std::string>{"."});
}

TEST_F(SearchFolderTest, ReadFailureNamesTheFileFound) {
  write_in("user", "TARVO.DAT", "7");
  auto file = open_text_file("TARVO.DAT", access);
  // Uses up the only number, so the next read runs past the end.
  EXPECT_EQ(read_number_field(*file).to_double(), 7.0);
  auto failure = failure_at(10000, [&] { read_number_field(*file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::input_past_end);
  EXPECT_EQ(failure->statement, 10000);
  EXPECT_EQ(failure->file, folder("user") + "/TARVO.DAT");
  // The list of folders belongs to a failed lookup; here the file was found, and its path says
  // enough.
  EXPECT_TRUE(failure->looked_in.empty());
}

TEST_F(SearchFolderTest, TooLargeANumberNamesTheFile) {
  // 1E39 is beyond the largest single, about 3.4E38. The file lies in the current directory, so
  // the failure names it without a folder.
  write_in(".", "TARVO.DAT", "1E39");
  auto file = open_text_file("TARVO.DAT", access);
  auto failure = failure_of([&] { read_number_field(*file); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::overflow);
  EXPECT_EQ(failure->file, "TARVO.DAT");
}

TEST_F(SearchFolderTest, UnreadableFileInASearchFolderIsADiskMediaErrorNamingIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  write_in("user", "TARVO.DAT", "1");
  fs::permissions(folder_ / "user" / "TARVO.DAT", fs::perms::none);
  // A file that is found but cannot be opened ends the search with its own failure, instead of
  // being passed over and reported as not found.
  auto failure = failure_of([&] { open_text_file("TARVO.DAT", access); });
  // Set back before the assertions, because a failing ASSERT_TRUE leaves the test at once.
  fs::permissions(folder_ / "user" / "TARVO.DAT", fs::perms::owner_all);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, ErrorCode::disk_media_error);
  EXPECT_EQ(failure->file, folder("user") + "/TARVO.DAT");
}

}  // namespace
}  // namespace tarvo::testing
