#pragma once
// Where the program looks for its files besides the current directory: the
// user's own folder and the data folder of an installed program, worked out
// from the environment and from where the program's own file is.

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// How an installation is laid out: the folder the program file is installed
// in (below the prefix, or absolute) and the data folder as seen from there.
struct InstallLayout {
  std::string_view bin_dir;
  std::string_view data_from_bin;
};

// The layout this build installs with ("bin", "../share/tarvo" by default).
InstallLayout this_install_layout();

// The user's own folder of files: $XDG_CONFIG_HOME/tarvo when that is an
// absolute path, else $HOME/.config/tarvo when HOME is one; "" when neither
// is (unset, empty or relative). Either argument may be null (unset).
std::string user_folder(const char* xdg_config_home, const char* home);

// The shipped data folder of a program installed as program_path (absolute):
// data_from_bin from the program's folder, when that folder is the layout's
// bin_dir (its last components, or all of it when bin_dir is absolute); ""
// otherwise, as for a program run where it was built.
std::string installed_data_folder(std::string_view program_path, const InstallLayout& layout);

// The running program's own file as an absolute path: /proc/self/exe, or,
// where that cannot be read, argv0 itself when it holds a '/', else the first
// executable file of that name on PATH; "" when none of them tells.
std::string own_program_path(const char* argv0);

// The folders searched after the current directory, in order: the user's
// folder, then the installed data folder, each left out when "".
std::vector<std::string> program_search_folders(const char* xdg_config_home, const char* home,
                                                std::string_view program_path, const InstallLayout& layout);

}  // namespace tarvo
