#include "command/convert_query.h"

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

bool reads_as_amount(std::string_view text) {
  if (text.size() > max_entry_length) return false;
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
