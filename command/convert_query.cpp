#include "command/convert_query.h"

#include <algorithm>
#include <array>
#include <optional>

#include "internal/amount_text.h"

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

namespace {

// A run of words of a text joined by one blank: words [begin, end).
std::string run_of(std::string_view text, const std::vector<Word>& words, std::size_t begin,
                   std::size_t end) {
  std::string run;
  for (std::size_t k = begin; k < end; ++k) {
    if (k > begin) run += ' ';
    run.append(text.substr(words[k].begin, words[k].end - words[k].begin));
  }
  return run;
}

// The end of the longest run of words from `begin` (of most_words at the
// most) that the test accepts, or nothing.
template <typename Test>
std::optional<std::size_t> longest_name(std::string_view text, const std::vector<Word>& words,
                                        std::size_t begin, std::size_t most_words, Test&& test) {
  for (std::size_t end = std::min(words.size(), begin + most_words); end > begin; --end) {
    if (test(run_of(text, words, begin, end))) return end;
  }
  return std::nullopt;
}

}  // namespace

Names split_names(std::string_view text, const NameTest& names_unit, std::size_t most_words) {
  const std::vector<Word> words = words_of(text);
  Names out;
  std::size_t i = 0;
  while (i < words.size()) {
    const bool first = out.names.empty();
    const std::optional<std::size_t> end = longest_name(
        text, words, i, most_words, [&](const std::string& run) { return names_unit(run, first); });
    if (!end) out.all_name_units = false;
    const std::size_t taken_to = end ? *end : i + 1;
    out.names.push_back(run_of(text, words, i, taken_to));
    i = taken_to;
  }
  return out;
}

Names RestNames::join(std::span<const std::string> given) {
  // The words of a name given, one at least: an empty one too stands in a run.
  auto words_in = [](std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) n += !blank(text[i]) && (i == 0 || blank(text[i - 1]));
    return std::max<std::size_t>(n, 1);
  };
  auto run_of_given = [&](std::size_t begin, std::size_t end) {
    std::string run;
    for (std::size_t k = begin; k < end; ++k) {
      if (k > begin) run += ' ';
      run += given[k];
    }
    return run;
  };
  Names out;
  std::size_t i = 0;
  while (i < given.size()) {
    const bool first = out.names.empty();
    // The runs from i of most_words words at most, the longest first.
    std::size_t last = i + 1, words = words_in(given[i]);
    while (last < given.size() && words + words_in(given[last]) <= most_words())
      words += words_in(given[last++]);
    std::size_t taken_to = i + 1;
    bool named = false;
    for (std::size_t end = last; end > i && !named; --end) {
      named = names_unit(run_of_given(i, end), first);
      if (named) taken_to = end;
    }
    out.all_name_units = out.all_name_units && named;
    out.names.push_back(run_of_given(i, taken_to));
    i = taken_to;
  }
  return out;
}

Names RestNames::read_names(std::string_view rest) {
  return split_names(
      rest, [this](std::string_view name, bool first) { return names_unit(name, first); }, most_words());
}

namespace {

// Whether the words of a text from each word on all name units as
// split_names reads them: the names after the first are read alike from
// wherever they begin, so what follows a name is worked out once, from the
// text's end towards its beginning.
class AllNames {
 public:
  AllNames(std::string_view text, RestNames& rests) : text_(text), rests_(rests) {}

  // Whether the rest that begins at text offset `at` (a word's beginning) is
  // all unit names; `names` is set to its names when they are known already.
  bool from(std::size_t at, const Names*& names) {
    names = rests_.known(text_.substr(at));
    if (names != nullptr) return names->all_name_units;
    if (!read_) {  // the words are read only for a text whose rests are new
      read_ = true;
      words_ = words_of(text_);
      tail_.assign(words_.size() + 1, false);
      tail_[words_.size()] = true;
      tail_from_ = words_.size();
    }
    const auto word = std::lower_bound(words_.begin(), words_.end(), at,
                                       [](const Word& w, std::size_t a) { return w.begin < a; });
    const std::optional<std::size_t> end = longest(static_cast<std::size_t>(word - words_.begin()), true);
    return end && tail(*end);
  }

 private:
  std::optional<std::size_t> longest(std::size_t begin, bool first) {
    return longest_name(text_, words_, begin, rests_.most_words(),
                        [&](const std::string& run) { return rests_.names_unit(run, first); });
  }

  // Whether the words from `begin` on, read as names after the first, all name units.
  bool tail(std::size_t begin) {
    while (tail_from_ > begin) {
      --tail_from_;
      const std::optional<std::size_t> end = longest(tail_from_, false);
      tail_[tail_from_] = end && tail_[*end];
    }
    return tail_[begin];
  }

  std::string_view text_;
  RestNames& rests_;
  bool read_ = false;
  std::vector<Word> words_;
  std::vector<bool> tail_;  // tail_[i] is known for i >= tail_from_
  std::size_t tail_from_ = 0;
};

}  // namespace

std::optional<Query> split_before(std::string_view text, std::string_view rest, const Names& names) {
  if (!names.all_name_units || rest.empty() || text.size() <= rest.size() || !text.ends_with(rest)) {
    return std::nullopt;
  }
  std::size_t e = text.size() - rest.size();
  if (!blank(text[e - 1])) return std::nullopt;
  const auto first_word_end = std::find_if(rest.begin(), rest.end(), blank);
  if (std::all_of(rest.begin(), first_word_end, amount_character)) return std::nullopt;
  while (e > 0 && blank(text[e - 1])) --e;
  if (e == 0 || !reads_as_amount(text.substr(0, e))) return std::nullopt;
  return Query{text.substr(0, e), text.substr(text.size() - rest.size()), &names};
}

Query split_query(std::string_view text, RestNames& rests) {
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
      if (visit(Query{text.substr(0, e), text.substr(rest), nullptr}, rest)) return true;
    }
  };
  AllNames all_names(text, rests);
  auto with_names = [&](Query q) {
    if (q.names == nullptr) q.names = &rests.names_of(q.rest);
    return q;
  };
  Query found;
  std::optional<Query> amount_reads;
  if (each_split([&](Query q, std::size_t at) {
        if (!reads_as_amount(q.amount)) return false;
        const bool names_units = all_names.from(at, q.names);
        if (names_units) {
          found = q;
          return true;
        }
        if (!amount_reads) amount_reads = q;
        return false;
      })) {
    return with_names(found);
  }
  // An amount and a name in one word: the longest amount within the first
  // word whose rest is all names.
  const std::size_t start = std::find_if_not(text.begin(), text.end(), blank) - text.begin();
  const std::size_t word_end =
      std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), blank) - text.begin();
  if (text.substr(start, word_end - start).find('&') == std::string_view::npos) {
    for (std::size_t e = word_end - 1; e > start && e < word_end; --e) {
      const Query q{text.substr(0, e), text.substr(e), nullptr};
      if (!reads_as_amount(q.amount)) continue;
      const Names& names = rests.names_of(q.rest);
      if (names.all_name_units) return Query{q.amount, q.rest, &names};
    }
  }
  if (amount_reads) return with_names(*amount_reads);
  std::optional<Query> first_word;
  if (each_split([&](Query q, std::size_t at) {
        const bool names_units = all_names.from(at, q.names);
        first_word = q;  // the last one visited has the shortest amount
        if (!names_units) return false;
        found = q;
        return true;
      })) {
    return with_names(found);
  }
  if (first_word) return with_names(*first_word);
  return Query{text, {}, nullptr};
}

}  // namespace tarvo
