/*
 * Turns a command's arguments into options and operands in one pass from left to right, guided by
 * the command's own table. Long names and single letters are looked up separately, but both are
 * recorded under the table's long name, so later queries need only that. A bad argument ends the
 * pass with a UsageError, and no partial result is returned.
 */
#include "command/command_line.h"

#include <algorithm>

namespace tarvo {

namespace {

// True for an argument that begins like a number: a negative amount, not an option.
bool looks_like_amount(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char c = arg[1];
  return (c >= '0' && c <= '9') || c == '.' || c == '&';
}

// The option a long name (before any '=') stands for: the exact name, else
// the one option whose name it begins.
const CommandOption& find_long(std::string_view name, std::span<const CommandOption> options) {
  // Prefix matches are collected while the search goes on, because an exact name later in the
  // table must still win.
  std::vector<const CommandOption*> matches;
  for (const CommandOption& option : options) {
    if (option.long_name == name) return option;
    if (option.long_name.starts_with(name)) matches.push_back(&option);
  }
  if (matches.size() == 1) return *matches.front();
  if (matches.empty()) throw UsageError("unrecognized option '--" + std::string(name) + "'");
  std::string message = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
  for (const CommandOption* option : matches) message += " '--" + std::string(option->long_name) + "'";
  throw UsageError(message);
}

const CommandOption& find_short(char letter, std::span<const CommandOption> options) {
  auto it = std::find_if(options.begin(), options.end(),
                         [letter](const CommandOption& option) { return option.short_name == letter; });
  if (it == options.end()) throw UsageError("invalid option -- '" + std::string(1, letter) + "'");
  return *it;
}

}  // namespace

bool ParsedArguments::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(), [name](const GivenOption& o) { return o.name == name; });
}

std::optional<std::string> ParsedArguments::value(std::string_view name) const {
  // Searching from the back makes the last occurrence win: after "--format=tsv --format=json" the
  // value is "json".
  const auto last =
      std::find_if(options.rbegin(), options.rend(), [name](const GivenOption& o) { return o.name == name; });
  if (last == options.rend()) return std::nullopt;
  return last->value;
}

ParsedArguments parse_arguments(std::span<const std::string> args, std::span<const CommandOption> options) {
  ParsedArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // This test must come before the long-option branch, where "--" would be an empty name that
    // begins every option.
    if (arg == "--") {
      parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             args.end());
      break;
    }
    if (arg.size() < 2 || arg[0] != '-' || looks_like_amount(arg)) {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg[1] == '-') {
      const std::string_view body = std::string_view(arg).substr(2);
      const std::size_t equals = body.find('=');
      // Without '=', equals is npos and substr takes the whole body.
      const CommandOption& option = find_long(body.substr(0, equals), options);
      const std::string shown = "--" + std::string(option.long_name);
      if (equals != std::string_view::npos) {
        if (!option.takes_value) throw UsageError("option '" + shown + "' doesn't allow an argument");
        // The recorded name is a view of the table's text, so that text must outlive the result.
        // An empty value, as in "--name=", is accepted here.
        parsed.options.push_back({option.long_name, std::string(body.substr(equals + 1))});
      } else if (option.takes_value) {
        if (i + 1 == args.size()) throw UsageError("option '" + shown + "' requires an argument");
        // The next argument is taken whatever it looks like, even "--" or "-x"; advancing i keeps
        // it from being parsed again.
        parsed.options.push_back({option.long_name, args[++i]});
      } else {
        parsed.options.push_back({option.long_name, ""});
      }
      continue;
    }
    // One or more letters after a single dash; a letter that takes a value
    // takes the rest of the argument, or the next argument.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const CommandOption& option = find_short(arg[k], options);
      if (!option.takes_value) {
        parsed.options.push_back({option.long_name, ""});
        continue;
      }
      if (k + 1 < arg.size()) {
        parsed.options.push_back({option.long_name, arg.substr(k + 1)});
      } else if (i + 1 < args.size()) {
        parsed.options.push_back({option.long_name, args[++i]});
      } else {
        throw UsageError("option requires an argument -- '" + std::string(1, arg[k]) + "'");
      }
      // The value has used up the rest of the argument, so its characters must not be read as
      // letters.
      break;
    }
  }
  return parsed;
}

std::vector<std::string> argument_list(int argc, char** argv, int first) {
  std::vector<std::string> out;
  // Yields an empty list when first is not below argc.
  for (int i = first; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}

}  // namespace tarvo
