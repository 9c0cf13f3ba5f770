#include "command/convert_query.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/failure.h"
#include "console/line_editor.h"
#include "console/parse_number.h"

namespace tarvo {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The words of a text: where each begins and ends.
struct Word {
  std::size_t begin, end;
};

std::vector<Word> words_of(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const std::size_t begin = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > begin) words.push_back({begin, i});
  }
  return words;
}

}  // namespace

bool plain_decimal(std::string_view text) {
  if (text.empty() || text.size() > 30) return false;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The characters an amount text may hold: digits, blanks, signs, the point,
// the type marks, the exponent letters, the &H and &O marks and the
// hexadecimal digits, and the quote and comma of the item rule.
constexpr std::array<bool, 256> kAmountCharacters = [] {
  std::array<bool, 256> in{};
  for (const char c : std::string_view("0123456789 \t+-.%!#&\",eEdDhHoOaAbBcCfF")) {
    in[static_cast<unsigned char>(c)] = true;
  }
  return in;
}();

bool never_in_an_amount(char c) { return !kAmountCharacters[static_cast<unsigned char>(c)]; }

bool reads_as_amount(std::string_view text) {
  if (plain_decimal(text)) return true;
  if (text.size() > max_entry_length) return false;
  if (std::any_of(text.begin(), text.end(), never_in_an_amount)) return false;
  const std::optional<std::string> item = take_item(text);
  if (!item) return false;
  try {
    const NumberExtent extent = number_extent(*item);
    return extent.has_digits && extent.length == item->size();
  } catch (const Failure&) {
    return true;  // an &H or &O number too large: an amount that overflows
  }
}

Names split_names(std::string_view text, const NameTest& names_unit) {
  const std::vector<Word> words = words_of(text);
  Names out;
  std::size_t i = 0;
  while (i < words.size()) {
    std::size_t taken = 0;
    std::string name;
    for (std::size_t j = words.size(); j > i; --j) {
      std::string run;
      for (std::size_t k = i; k < j; ++k) {
        if (k > i) run += ' ';
        run.append(text.substr(words[k].begin, words[k].end - words[k].begin));
      }
      if (names_unit(run, out.names.size())) {
        taken = j - i;
        name = std::move(run);
        break;
      }
    }
    if (taken == 0) {
      out.all_name_units = false;
      taken = 1;
      name = std::string(text.substr(words[i].begin, words[i].end - words[i].begin));
    }
    out.names.push_back(std::move(name));
    i += taken;
  }
  return out;
}

std::optional<Query> split_before(std::string_view text, std::string_view rest, const Names& names) {
  if (!names.all_name_units || rest.empty() || text.size() <= rest.size() || !text.ends_with(rest)) {
    return std::nullopt;
  }
  std::size_t e = text.size() - rest.size();
  if (!blank(text[e - 1])) return std::nullopt;
  const auto first_word_end = std::find_if(rest.begin(), rest.end(), blank);
  if (std::none_of(rest.begin(), first_word_end, never_in_an_amount)) return std::nullopt;
  while (e > 0 && blank(text[e - 1])) --e;
  if (e == 0 || !reads_as_amount(text.substr(0, e))) return std::nullopt;
  return Query{text.substr(0, e), text.substr(text.size() - rest.size()), &names};
}

Query split_query(std::string_view text, const std::function<const Names&(std::string_view)>& names_of) {
  // Calls `visit` on each split (the amount before a blank run, the rest
  // from the word after it), longest amount first, until it returns true.
  auto each_split = [&](auto&& visit) {
    std::size_t e = text.size();
    while (e > 0 && blank(text[e - 1])) --e;
    for (;;) {
      while (e > 0 && !blank(text[e - 1])) --e;
      const std::size_t rest = e;
      while (e > 0 && blank(text[e - 1])) --e;
      if (e == 0) return false;
      if (visit(Query{text.substr(0, e), text.substr(rest), nullptr})) return true;
    }
  };
  Query found;
  std::optional<Query> amount_reads;
  if (each_split([&](Query q) {
        if (!reads_as_amount(q.amount)) return false;
        q.names = &names_of(q.rest);
        if (q.names->all_name_units) {
          found = q;
          return true;
        }
        if (!amount_reads) amount_reads = q;
        return false;
      })) {
    return found;
  }
  if (amount_reads) return *amount_reads;
  std::optional<Query> first_word;
  if (each_split([&](Query q) {
        q.names = &names_of(q.rest);
        first_word = q;  // the last one visited has the shortest amount
        if (!q.names->all_name_units) return false;
        found = q;
        return true;
      })) {
    return found;
  }
  if (first_word) return *first_word;
  return Query{text, {}, nullptr};
}

}  // namespace tarvo
