// Writes the shells' completion scripts for tarvo: each template with the
// line "# @TARVO_DATA@" replaced by what the program itself knows
// (completion_data.h), written in that shell's words.
//
//   make_completions TEMPLATE_DIR OUTPUT_DIR
//
// reads tarvo.bash.in, _tarvo.in and tarvo.fish.in and writes tarvo (bash),
// _tarvo (zsh) and tarvo.fish. Run by the build, so the scripts can never
// name a unit the program does not know.

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "completions/completion_data.h"
#include "console/exit_status.h"
#include "units/unit_tables.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_script(const std::string& template_path, const std::string& out_path, const std::string& data) {
  std::string text = read_file(template_path);
  const std::string mark = "# @TARVO_DATA@\n";
  const std::size_t at = text.find(mark);
  if (at == std::string::npos) throw std::runtime_error(template_path + " has no line \"# @TARVO_DATA@\"");
  text.replace(at, mark.size(), data);
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + out_path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_completions TEMPLATE_DIR OUTPUT_DIR\n";
    return tarvo::exit_usage;
  }
  try {
    const std::string in = argv[1], out = argv[2];
    const tarvo::CompletionData data = tarvo::completion_data(tarvo::unit_tables());
    write_script(in + "/tarvo.bash.in", out + "/tarvo", data.bash);
    write_script(in + "/_tarvo.in", out + "/_tarvo", data.zsh);
    write_script(in + "/tarvo.fish.in", out + "/tarvo.fish", data.fish);
  } catch (const std::exception& e) {
    std::cerr << "make_completions: " << e.what() << "\n";
    return tarvo::exit_failure;
  }
  return tarvo::exit_normal;
}
