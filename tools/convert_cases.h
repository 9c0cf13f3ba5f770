#pragma once
// A seeded set of argument lists and standard inputs for tarvo convert: the
// same set for the same seed and names on every machine, to hold the
// command's bytes to what they were (the recorded digests of the command
// tests, and compare_convert against another build of the program).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::check {

// The names the command knows, as its --list gives them (UTF-8).
struct ConvertNames {
  struct Unit {
    std::string name;
    std::vector<std::string> aliases;
  };
  std::vector<std::string> categories;   // the labels, in --list's order
  std::vector<std::vector<Unit>> units;  // each category's units, in the same order
};

// The names from the command's own listings: `list(args)` runs the command
// on `args` and gives its standard output ("--list", then "--list LABEL
// --format tsv" for each label).
ConvertNames convert_names(const std::function<std::string(const std::vector<std::string>&)>& list);

// One run of the command: the arguments after "convert" and standard input.
struct ConvertCase {
  std::vector<std::string> args;
  std::string input;
};

// Case `index` of the set of `seed`: amounts of every shape (plain, with
// exponents, &H and &O, blanks, quotes, commas, too long, too large, no
// number at all), names whole, by aliases, by beginnings, in other cases, with
// typos, or none at all, targets, every option and many wrong ones, one
// operand or several, amounts and query lines on standard input (CR LF, a
// byte-order mark, empty and overlong lines, bytes that are not UTF-8).
ConvertCase convert_case(const ConvertNames& names, std::uint64_t seed, std::size_t index);

// A digest of one run: the exit status, standard output, and each write of
// standard error as it was made (FNV-1a, 64 bits).
std::uint64_t run_digest(int status, const std::string& out, const std::vector<std::string>& err_writes);

// The case as a C++ string literal list, for a report: {"2", "atm"} << "input".
std::string describe(const ConvertCase& c);

}  // namespace tarvo::check
