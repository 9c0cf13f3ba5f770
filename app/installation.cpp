/*
 * Works out the program's folders from environment values, build constants and the path of its own
 * file. Results are plain strings in which "" means no answer, so a source that fails simply drops
 * out of the search. program_search_folders combines user_folder and installed_data_folder, and
 * the latter needs the absolute path that own_program_path supplies. Only own_program_path and its
 * helpers ask the file system; the rest is work on text.
 */
#include "app/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/build_info.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

// A path's text without the '/' that ends a folder's name ("/usr/share/tarvo").
std::string without_trailing_slash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The size test keeps the root: "///" ends as "/", and "" stays "".
  return path;
}

// True when folder's last components are those of tail ("/usr/bin" ends with "bin").
bool ends_with_components(const fs::path& folder, const fs::path& tail) {
  std::vector<fs::path> folder_parts(folder.begin(), folder.end());
  std::vector<fs::path> tail_parts;
  for (const fs::path& part : tail) {
    // A tail written "bin/" has an empty last component, which would match no folder name.
    if (!part.empty()) tail_parts.push_back(part);
  }
  // Without the size test, std::equal would read past the start of a shorter folder.
  if (tail_parts.empty() || tail_parts.size() > folder_parts.size()) return false;
  return std::equal(tail_parts.rbegin(), tail_parts.rend(), folder_parts.rbegin());
}

// The absolute path of an existing file, links resolved; "" when there is none.
std::string real_path(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return "";
  return resolved;
}

bool is_executable_file(const std::string& path) {
  struct stat status {};
  // Folders can pass the X_OK test too, hence the check for a regular file; stat follows links, so
  // a link to a program counts.
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

InstallLayout this_install_layout() { return {build_info::bin_dir, build_info::data_from_bin}; }

std::string user_folder(const char* xdg_config_home, const char* home) {
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
    return without_trailing_slash(xdg_config_home) + "/tarvo";
  }
  if (home != nullptr && home[0] == '/') {
    std::string base = without_trailing_slash(home);
    // With HOME "/" this gives "/.config/tarvo", not "//.config/tarvo".
    if (base == "/") base.clear();
    return base + "/.config/tarvo";
  }
  return "";
}

std::string installed_data_folder(std::string_view program_path, const InstallLayout& layout) {
  const fs::path program(program_path);
  if (!program.is_absolute() || layout.bin_dir.empty() || layout.data_from_bin.empty()) return "";
  const fs::path folder = program.parent_path().lexically_normal();
  const fs::path bin_dir = fs::path(layout.bin_dir).lexically_normal();
  const bool installed = bin_dir.is_absolute() ? folder == bin_dir : ends_with_components(folder, bin_dir);
  if (!installed) return "";
  // For /usr/bin/tarvo with "bin" and "../share/tarvo", /usr/bin/../share/tarvo becomes
  // /usr/share/tarvo. An absolute data_from_bin replaces folder altogether.
  return without_trailing_slash((folder / layout.data_from_bin).lexically_normal().string());
}

std::string own_program_path(const char* argv0) {
  // With an error code, a missing /proc leads on to argv0 instead of throwing.
  std::error_code error;
  std::string exe = fs::read_symlink("/proc/self/exe", error).string();
  // A program file replaced while it runs is still where it was.
  constexpr std::string_view deleted = " (deleted)";
  if (!error && exe.ends_with(deleted)) exe.resize(exe.size() - deleted.size());
  if (!error && !exe.empty() && exe.front() == '/') return exe;
  if (argv0 == nullptr || argv0[0] == '\0') return "";
  const std::string name = argv0;
  // A relative name is resolved against the current folder, so this must run before any change of
  // folder.
  if (name.find('/') != std::string::npos) return real_path(name);
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry, as between the colons of "/usr/bin::/bin", means the current folder.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (is_executable_file(candidate)) return real_path(candidate);
  }
  return "";
}

std::vector<std::string> program_search_folders(const char* xdg_config_home, const char* home,
                                                std::string_view program_path, const InstallLayout& layout) {
  std::vector<std::string> folders;
  // Taken by value because the list's elements are const: the move below empties only this copy.
  for (std::string folder :
       {user_folder(xdg_config_home, home), installed_data_folder(program_path, layout)}) {
    if (!folder.empty()) folders.push_back(std::move(folder));
  }
  return folders;
}

}  // namespace tarvo
