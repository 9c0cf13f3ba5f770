// Where the program looks besides the current directory: the user's folder
// from XDG_CONFIG_HOME or HOME, and the data folder of an installed program
// from the program's own path, for several install layouts.

#include "app/installation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Checks how the program works out its search folders, with each environment value and program
// path passed in as a plain argument. One table drives user_folder and another drives
// installed_data_folder, and in both an empty expected string means that no folder results. The
// last test then checks that program_search_folders puts the user's folder before the data folder
// and leaves out one that does not exist for the given input.
struct UserFolderCase {
  const char* label;
  const char* xdg_config_home;  // nullptr: unset
  const char* home;
  const char* folder;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of the struct; failures
// then print the label instead of raw bytes.
void PrintTo(const UserFolderCase& c, std::ostream* os) { *os << c.label; }

// A value counts only when it is an absolute path: "cfg" is passed over for HOME, and "home/u"
// gives nothing. The folder is joined with one slash, so "/cfg/" gives "/cfg/tarvo" and "/" gives
// "/.config/tarvo".
const UserFolderCase kUserFolderCases[] = {
    {"xdg_config_home", "/cfg", "/home/u", "/cfg/tarvo"},
    {"xdg_config_home_with_a_slash_at_its_end", "/cfg/", "/home/u", "/cfg/tarvo"},
    {"home_when_xdg_is_unset", nullptr, "/home/u", "/home/u/.config/tarvo"},
    {"home_when_xdg_is_empty", "", "/home/u", "/home/u/.config/tarvo"},
    {"home_when_xdg_is_relative", "cfg", "/home/u", "/home/u/.config/tarvo"},
    {"home_with_a_slash_at_its_end", nullptr, "/home/u/", "/home/u/.config/tarvo"},
    {"home_is_the_root", nullptr, "/", "/.config/tarvo"},
    {"xdg_without_home", "/cfg", nullptr, "/cfg/tarvo"},
    {"neither", nullptr, nullptr, ""},
    {"relative_xdg_and_no_home", "cfg", nullptr, ""},
    {"empty_home", nullptr, "", ""},
    {"relative_home", nullptr, "home/u", ""},
};

class UserFolder : public ::testing::TestWithParam<UserFolderCase> {};

TEST_P(UserFolder, FromTheEnvironment) {
  EXPECT_EQ(user_folder(GetParam().xdg_config_home, GetParam().home), GetParam().folder);
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Environment, UserFolder, ::testing::ValuesIn(kUserFolderCases),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

constexpr InstallLayout kDefault{"bin", "../share/tarvo"};
constexpr InstallLayout kGames{"games", "../share/games/tarvo"};
// The second path starts from the folder holding the program, so three steps up from
// /opt/lib/tarvo/bin reach /opt and give /opt/share/tarvo.
constexpr InstallLayout kDeepBin{"lib/tarvo/bin", "../../../share/tarvo"};
constexpr InstallLayout kAbsoluteBin{"/opt/tools", "../../usr/share/tarvo"};

struct DataFolderCase {
  const char* label;
  InstallLayout layout;
  const char* program;
  const char* folder;
};

void PrintTo(const DataFolderCase& c, std::ostream* os) { *os << c.label; }

// The program's folder must end in the layout's bin path by whole folder names, so /src/cabin does
// not match "bin". An absolute bin path must match from the root, which rules out
// /stage/opt/tools.
const DataFolderCase kDataFolderCases[] = {
    {"usr", kDefault, "/usr/bin/tarvo", "/usr/share/tarvo"},
    {"any_prefix", kDefault, "/home/u/.local/bin/tarvo", "/home/u/.local/share/tarvo"},
    {"staged_with_destdir", kDefault, "/tmp/stage/usr/local/bin/tarvo", "/tmp/stage/usr/local/share/tarvo"},
    {"unpacked_archive", kDefault, "/tmp/tarvo-2.0-Linux/bin/tarvo", "/tmp/tarvo-2.0-Linux/share/tarvo"},
    {"build_tree_has_none", kDefault, "/src/tarvo/build/tarvo", ""},
    {"folder_merely_ending_in_bin", kDefault, "/src/cabin/tarvo", ""},
    {"relative_path_says_nothing", kDefault, "bin/tarvo", ""},
    {"no_path", kDefault, "", ""},
    {"other_bin_folder", kGames, "/usr/games/tarvo", "/usr/share/games/tarvo"},
    {"other_bin_folder_not_there", kGames, "/usr/bin/tarvo", ""},
    {"deep_bin_folder", kDeepBin, "/opt/lib/tarvo/bin/tarvo", "/opt/share/tarvo"},
    {"deep_bin_folder_only_in_part", kDeepBin, "/opt/bin/tarvo", ""},
    {"absolute_bin_folder", kAbsoluteBin, "/opt/tools/tarvo", "/usr/share/tarvo"},
    {"absolute_bin_folder_elsewhere", kAbsoluteBin, "/stage/opt/tools/tarvo", ""},
};

class DataFolder : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolder, FromTheProgramsOwnPath) {
  EXPECT_EQ(installed_data_folder(GetParam().program, GetParam().layout), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFolder, ::testing::ValuesIn(kDataFolderCases),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST(SearchFolders, UserFolderThenDataFolderEachOnlyWhenThere) {
  EXPECT_EQ(program_search_folders("/cfg", "/home/u", "/usr/bin/tarvo", kDefault),
            (std::vector<std::string>{"/cfg/tarvo", "/usr/share/tarvo"}));
  EXPECT_EQ(program_search_folders(nullptr, nullptr, "/usr/bin/tarvo", kDefault),
            std::vector<std::string>{"/usr/share/tarvo"});
  // /src/build is no bin folder, so only the user's folder is left.
  EXPECT_EQ(program_search_folders(nullptr, "/home/u", "/src/build/tarvo", kDefault),
            std::vector<std::string>{"/home/u/.config/tarvo"});
  EXPECT_TRUE(program_search_folders(nullptr, nullptr, "/src/build/tarvo", kDefault).empty());
}

}  // namespace
}  // namespace tarvo
