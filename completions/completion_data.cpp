// What the shells' completion scripts know, in each shell's words: the
// program's and the convert command's options, the output formats, the
// categories and how --category may name them, every unit's name and
// aliases, by category; all of it taken from the program's own tables.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "completions/completion_data.h"

#include "app/usage.h"
#include "command/command_line.h"
#include "command/convert_command.h"
#include "console/exit_status.h"
#include "pc/ascii_case.h"
#include "pc/cp437.h"
#include "unit_names/unit_lookup.h"
#include "units/unit_tables.h"

namespace {

using tarvo::CommandOption;

// One spelling of a unit that completion offers, with what it stands for.
struct Spelling {
  std::string text;         // UTF-8
  std::string description;  // "PRESSURE", or "alias of psia, PRESSURE"
};

// One option of a command, with every spelling the parser takes for it.
struct Option {
  std::string name;                   // the long name
  std::string short_form, long_form;  // "-c", "--category"
  std::string summary;
  std::string value;                   // what it takes: "category", "format" or "" for nothing
  std::vector<std::string> spellings;  // "-c", "--c", "--ca", ... "--category"
};

// Everything the scripts are made from.
struct Data {
  std::vector<Option> program_options, convert_options;
  std::vector<std::string> formats;
  std::vector<std::string> categories;                     // labels, by category number from 1
  std::vector<std::string> category_words;                 // the labels, then the sub-labels' last words
  std::map<std::string, std::vector<int>> category_names;  // lower-case spelling -> categories
  std::vector<Spelling> units;                             // every name and alias once
  std::vector<std::vector<Spelling>> category_units;       // [n - 1]: the names and aliases of category n
  // The categories of a unit's name or alias as UNIT, for the targets: the
  // names, abbreviations and words in lower case (looked up so), and the
  // symbols as spelled ("L", "mL"), each spelling also with "deg" and "o"
  // for its degree sign.
  std::map<std::string, std::vector<int>> unit_categories;
  std::map<std::string, std::vector<int>> symbol_categories;
};

std::vector<Option> options_of(std::span<const CommandOption> declared) {
  std::vector<Option> out;
  for (const CommandOption& given : declared) {
    Option o;
    o.name = std::string(given.long_name);
    o.long_form = "--" + o.name;
    if (given.short_name != '\0') o.short_form = std::string("-") + given.short_name;
    o.summary = std::string(given.summary);
    if (given.takes_value) o.value = o.name;  // the convert command's values are named as their options
    if (!o.short_form.empty()) o.spellings.push_back(o.short_form);
    // Every beginning of the long name that no other option shares.
    for (std::size_t n = 1; n <= o.name.size(); ++n) {
      const std::string_view begin = std::string_view(o.name).substr(0, n);
      const bool unique = std::none_of(declared.begin(), declared.end(), [&](const CommandOption& other) {
        return other.long_name != given.long_name && other.long_name.starts_with(begin);
      });
      if (unique) o.spellings.push_back("--" + std::string(begin));
    }
    out.push_back(std::move(o));
  }
  return out;
}

Data collect(const tarvo::UnitTables& tables) {
  Data d;
  d.program_options = options_of(tarvo::program_options);
  d.convert_options = options_of(tarvo::convert_options());
  for (const Option& o : d.convert_options) {
    if (!o.value.empty() && o.value != "category" && o.value != "format") {
      throw std::runtime_error("no completion is known for the value of --" + o.name);
    }
  }
  for (const std::string_view f : tarvo::convert_formats()) d.formats.emplace_back(f);

  // The categories, and the words --category takes for each: its label,
  // menu name and sub-label, and every word of them, as far as the lookup
  // finds categories by them.
  std::set<std::string> words;
  for (int n = 1; n <= tables.category_count(); ++n) {
    const std::string label = tarvo::category_label(tables, n);
    d.categories.push_back(label);
    words.insert(tarvo::ascii_lower(label));
    std::istringstream split(label);
    for (std::string w; split >> w;) words.insert(tarvo::ascii_lower(w));
    const std::size_t open = label.find(" (");
    if (open != std::string::npos)
      words.insert(tarvo::ascii_lower(label.substr(open + 2, label.size() - open - 3)));
  }
  for (const std::string& w : words) {
    const std::vector<int> found = tarvo::find_categories(tables, w);
    if (!found.empty()) d.category_names[w] = found;
  }
  // What --category and --list offer: the labels, and the words that tell
  // the two DENSITY and the two VOLUME categories apart ("dry").
  d.category_words = d.categories;
  // The sub-labels in the menu's order, then those of categories the menu
  // does not show.
  std::vector<std::string> sub_labels(tables.sub_labels.items);
  for (const tarvo::ConversionCategory& c : tables.categories.items) {
    if (c.menu_row == 0 && !c.sub_label_text.empty()) sub_labels.push_back(c.sub_label_text);
  }
  for (const std::string& sub : sub_labels) d.category_words.push_back(sub.substr(sub.rfind(' ') + 1));

  // The units: in category order, each category's names in grid order, then
  // its aliases in the order of the alias table (a word's plural, and
  // "degF" beside "\u00b0F", too).
  d.category_units.resize(static_cast<std::size_t>(tables.category_count()));
  std::set<std::string> offered;
  std::vector<Spelling> aliases;
  auto add_key = [](std::map<std::string, std::vector<int>>& keys, const std::string& key, int n) {
    std::vector<int>& found = keys[key];
    if (std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
  };
  for (int n = 1; n <= tables.category_count(); ++n) {
    const std::string label = tarvo::category_label(tables, n);
    std::vector<Spelling>& mine = d.category_units[static_cast<std::size_t>(n - 1)];
    for (const tarvo::UnitSpelling& u : tarvo::unit_spellings(tables, n)) {
      const std::string text = tarvo::utf8_text(u.text);
      std::string description = label;
      if (u.alias)
        description = "alias of " + tarvo::utf8_text(tarvo::unit_name(tables, u.unit)) + ", " + label;
      const Spelling s{text, std::move(description)};
      mine.push_back(s);
      if (offered.insert(text).second) (u.alias ? aliases : d.units).push_back(s);
      // The keys it is looked up by, its degree sign also as deg and o.
      const bool symbol = u.alias && u.kind == tarvo::NameKind::symbol;
      std::vector<std::string> keys = {text};
      const std::string degree = "\u00b0";
      if (const std::size_t at = text.find(degree); at != std::string::npos) {
        for (const char* spelt : {"deg", "o"})
          keys.push_back(text.substr(0, at) + spelt + text.substr(at + degree.size()));
      }
      for (const std::string& key : keys) {
        if (symbol) {
          add_key(d.symbol_categories, key, n);
        } else {
          add_key(d.unit_categories, tarvo::ascii_lower(key), n);
        }
      }
    }
  }
  d.units.insert(d.units.end(), aliases.begin(), aliases.end());
  return d;
}

// ---- Quoting for each shell ----

// A word in single quotes for bash and zsh.
std::string sh_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A word in single quotes for fish, where \ and ' are escaped inside.
std::string fish_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

template <typename Quote>
std::string words(const std::vector<std::string>& list, Quote&& quote, std::string_view separator = " ") {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += separator;
    out += quote(list[i]);
  }
  return out;
}

std::vector<std::string> texts(const std::vector<Spelling>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const Spelling& s : list) out.push_back(s.text);
  return out;
}

std::string numbers(const std::vector<int>& list) {
  std::string out;
  for (const int n : list) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n);
  }
  return out;
}

// The unit names and aliases grouped by the categories that have them
// ("14 15" for the names both VOLUME categories have), for the shells'
// case statements.
std::map<std::string, std::vector<std::string>> names_by_categories(
    const std::map<std::string, std::vector<int>>& categories) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& [name, found] : categories) out[numbers(found)].push_back(name);
  return out;
}

std::vector<std::string> option_forms(const std::vector<Option>& options) {
  std::vector<std::string> out;
  for (const Option& o : options) {
    if (!o.short_form.empty()) out.push_back(o.short_form);
    out.push_back(o.long_form);
  }
  return out;
}

// ---- bash ----

std::string bash_data(const Data& d) {
  std::ostringstream s;
  s << "_tarvo_program_options=(" << words(option_forms(d.program_options), sh_quoted) << ")\n";
  s << "_tarvo_convert_options=(" << words(option_forms(d.convert_options), sh_quoted) << ")\n";
  s << "_tarvo_formats=(" << words(d.formats, sh_quoted) << ")\n";
  s << "_tarvo_categories=(" << words(d.category_words, sh_quoted, "\n  ") << ")\n";
  s << "_tarvo_units=(" << words(texts(d.units), sh_quoted, "\n  ") << ")\n\n";

  s << "# The long name of a convert option, from any spelling the command takes;\n"
       "# _tarvo_value: what its value is (category, format, or nothing).\n"
       "_tarvo_option() {\n  _tarvo_value=\n  case $1 in\n";
  for (const Option& o : d.convert_options) {
    s << "    " << words(o.spellings, sh_quoted, "|") << ") REPLY=" << o.name;
    if (!o.value.empty()) s << " _tarvo_value=" << o.value;
    s << " ;;\n";
  }
  s << "    *) REPLY= ;;\n  esac\n}\n\n";

  s << "# The categories --category means by a name (in lower case).\n"
       "_tarvo_category_numbers() {\n  case $1 in\n";
  for (const auto& [name, found] : d.category_names) {
    s << "    " << sh_quoted(name) << ") REPLY='" << numbers(found) << "' ;;\n";
  }
  s << "    *) REPLY= ;;\n  esac\n}\n\n";

  s << "# The categories that have a unit of this name, abbreviation or word (in\n"
       "# lower case).\n"
       "_tarvo_name_categories() {\n  case $1 in\n";
  for (const auto& [found, names] : names_by_categories(d.unit_categories)) {
    s << "    " << words(names, sh_quoted, "|") << ") REPLY='" << found << "' ;;\n";
  }
  s << "    *) REPLY= ;;\n  esac\n}\n\n";
  s << "# The categories that have a unit of this symbol (as spelled).\n"
       "_tarvo_symbol_categories() {\n  case $1 in\n";
  for (const auto& [found, names] : names_by_categories(d.symbol_categories)) {
    s << "    " << words(names, sh_quoted, "|") << ") REPLY='" << found << "' ;;\n";
  }
  s << "    *) REPLY= ;;\n  esac\n}\n\n";

  s << "# The names and aliases of the units of category $1, in _tarvo_list.\n"
       "_tarvo_category_units() {\n  case $1 in\n";
  for (std::size_t n = 0; n < d.category_units.size(); ++n) {
    s << "    " << n + 1 << ") _tarvo_list=(" << words(texts(d.category_units[n]), sh_quoted) << ") ;;\n";
  }
  s << "    *) _tarvo_list=() ;;\n  esac\n}\n";
  return s.str();
}

// ---- zsh ----

std::string zsh_described(const std::string& text, const std::string& description) {
  std::string escaped;
  for (const char c : text) {
    if (c == ':' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return sh_quoted(escaped + ":" + description);
}

std::string zsh_data(const Data& d) {
  std::ostringstream s;
  auto described = [](const std::vector<Option>& options) {
    std::vector<std::string> out;
    for (const Option& o : options) {
      if (!o.short_form.empty()) out.push_back(zsh_described(o.short_form, o.summary));
      out.push_back(zsh_described(o.long_form, o.summary));
    }
    return out;
  };
  auto identity = [](const std::string& w) { return w; };
  s << "typeset -ga _tarvo_program_options=(" << words(described(d.program_options), identity, "\n  ")
    << ")\n";
  s << "typeset -ga _tarvo_convert_options=(" << words(described(d.convert_options), identity, "\n  ")
    << ")\n";
  s << "typeset -ga _tarvo_formats=(" << words(d.formats, sh_quoted) << ")\n";
  s << "typeset -ga _tarvo_categories=(" << words(d.category_words, sh_quoted, "\n  ") << ")\n";
  std::vector<std::string> units;
  for (const Spelling& u : d.units) units.push_back(zsh_described(u.text, u.description));
  s << "typeset -ga _tarvo_units=(" << words(units, identity, "\n  ") << ")\n";
  for (std::size_t n = 0; n < d.category_units.size(); ++n) {
    std::vector<std::string> mine;
    for (const Spelling& u : d.category_units[n]) mine.push_back(zsh_described(u.text, u.description));
    s << "typeset -ga _tarvo_units_" << n + 1 << "=(" << words(mine, identity, "\n  ") << ")\n";
  }
  s << "typeset -gA _tarvo_option_names=(";
  for (const Option& o : d.convert_options) {
    for (const std::string& spelling : o.spellings) s << "\n  " << sh_quoted(spelling) << " " << o.name;
  }
  s << ")\ntypeset -gA _tarvo_option_values=(";
  for (const Option& o : d.convert_options) {
    if (!o.value.empty()) s << "\n  " << o.name << " " << o.value;
  }
  s << ")\ntypeset -gA _tarvo_category_numbers=(";
  for (const auto& [name, found] : d.category_names)
    s << "\n  " << sh_quoted(name) << " '" << numbers(found) << "'";
  s << ")\ntypeset -gA _tarvo_name_categories=(";
  for (const auto& [name, found] : d.unit_categories)
    s << "\n  " << sh_quoted(name) << " '" << numbers(found) << "'";
  s << ")\ntypeset -gA _tarvo_symbol_categories=(";
  for (const auto& [name, found] : d.symbol_categories)
    s << "\n  " << sh_quoted(name) << " '" << numbers(found) << "'";
  s << ")\n";
  return s.str();
}

// ---- fish ----

std::string fish_data(const Data& d) {
  std::ostringstream s;
  s << "# The options of tarvo itself and of tarvo convert.\n";
  for (const Option& o : d.program_options) {
    s << "complete -c tarvo -n '__tarvo_at_command'";
    if (!o.short_form.empty()) s << " -s " << o.short_form.substr(1);
    s << " -l " << o.name << " -d " << fish_quoted(o.summary) << "\n";
  }
  for (const Option& o : d.convert_options) {
    s << "complete -c tarvo -n '__tarvo_in_convert'";
    if (!o.short_form.empty()) s << " -s " << o.short_form.substr(1);
    s << " -l " << o.name;
    if (o.value == "category") s << " -x -a '(__tarvo_categories)'";
    if (o.value == "format")
      s << " -x -a " << fish_quoted(words(d.formats, [](const std::string& w) { return w; }));
    s << " -d " << fish_quoted(o.summary) << "\n";
  }
  s << "\nfunction __tarvo_categories\n";
  for (const std::string& c : d.category_words) s << "    echo " << fish_quoted(c) << "\n";
  s << "end\n\n";

  s << "# The long name of a convert option that takes a value, from any spelling.\n"
       "function __tarvo_value_option\n    switch $argv[1]\n";
  for (const Option& o : d.convert_options) {
    if (o.value.empty()) continue;
    s << "        case " << words(o.spellings, fish_quoted) << "\n            echo " << o.name << "\n";
  }
  s << "    end\nend\n\n";
  s << "# True for a spelling of --list.\nfunction __tarvo_is_list\n    contains -- $argv[1]";
  for (const Option& o : d.convert_options) {
    if (o.name == "list") s << " " << words(o.spellings, fish_quoted);
  }
  s << "\nend\n\n";

  s << "# The categories --category means by a name (in lower case).\n"
       "function __tarvo_category_numbers\n    switch $argv[1]\n";
  for (const auto& [name, found] : d.category_names) {
    s << "        case " << fish_quoted(name) << "\n            echo " << numbers(found) << "\n";
  }
  s << "    end\nend\n\n";

  s << "# The categories that have a unit of this name, abbreviation or word (in\n"
       "# lower case).\n"
       "function __tarvo_name_categories\n    switch $argv[1]\n";
  for (const auto& [found, names] : names_by_categories(d.unit_categories)) {
    s << "        case " << words(names, fish_quoted) << "\n            echo " << found << "\n";
  }
  s << "    end\nend\n\n";
  s << "# The categories that have a unit of this symbol (as spelled).\n"
       "function __tarvo_symbol_categories\n    switch $argv[1]\n";
  for (const auto& [found, names] : names_by_categories(d.symbol_categories)) {
    s << "        case " << words(names, fish_quoted) << "\n            echo " << found << "\n";
  }
  s << "    end\nend\n\n";

  auto lines = [&](const std::vector<Spelling>& list) {
    std::string out;
    for (const Spelling& u : list) out += "    echo " + fish_quoted(u.text + "\t" + u.description) + "\n";
    return out;
  };
  s << "# Every unit name and alias, with what it is.\nfunction __tarvo_all_units\n"
    << lines(d.units) << "end\n\n";
  s << "# The names and aliases of the units of one category.\n"
       "function __tarvo_category_units\n    switch $argv[1]\n";
  for (std::size_t n = 0; n < d.category_units.size(); ++n) {
    s << "        case " << n + 1 << "\n";
    std::string body = lines(d.category_units[n]);
    std::string indented;
    std::istringstream split(body);
    for (std::string l; std::getline(split, l);) indented += "        " + l + "\n";
    s << indented;
  }
  s << "    end\nend\n";
  return s.str();
}

}  // namespace

namespace tarvo {

CompletionData completion_data(const UnitTables& tables) {
  const Data d = collect(tables);
  return {bash_data(d), zsh_data(d), fish_data(d)};
}

}  // namespace tarvo
