#pragma once
// An amount and the unit names after it in one text, as in
// tarvo convert '2 atm' psia and in the lines AMOUNT UNIT [TARGET]... of
// standard input. The amount reader alone would take too much ("5 e" of
// "5 erg" reads as 5), so the text is split at a blank, not where the
// number ends.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The unit names of a text of words separated by blanks.
struct Names {
  std::vector<std::string> names;  // words joined by one blank
  bool all_name_units = true;      // false when a word is in no name
};

// Says whether a name names a unit as the first name of its text (`first`)
// or as one after it: names after the first are all read alike.
using NameTest = std::function<bool(std::string_view name, bool first)>;

// Reads the words as names from the left, each the longest run of words
// that the test accepts ("ft water (60°F) psia" is two names); a word that
// begins no accepted run is a name of its own. Runs of more than
// `most_words` words are not tried: the test accepts none.
Names split_names(std::string_view text, const NameTest& names_unit, std::size_t most_words);

// The unit parts of texts as split_query reads them.
class RestNames {
 public:
  virtual ~RestNames() = default;
  // The names of a rest; what it gives must outlive the query (it may be remembered).
  virtual const Names& names_of(std::string_view rest) = 0;
  // The names of a rest if they are known already without any work, else nothing.
  virtual const Names* known(std::string_view rest) = 0;
  // Whether a name, the first of its rest or one after it, names a unit;
  // names_of's names are read_names of the rest.
  virtual bool names_unit(std::string_view name, bool first) = 0;
  virtual std::size_t most_words() const = 0;

  // Names given apart (the operands after an amount) as names_unit reads
  // them: a run of them that together form a name is one, joined by a blank
  // ("fl", "oz" is "fl oz"), the longest run first, from the left; a run of
  // more than most_words words is not tried. Each name given stays whole.
  Names join(std::span<const std::string> given);

 protected:
  // split_names of a rest by names_unit and most_words.
  Names read_names(std::string_view rest);
};

// A text split into its amount and its names.
struct Query {
  std::string_view amount;
  std::string_view rest;         // the text after the amount, from its first word ("" for none)
  const Names* names = nullptr;  // what names_of gave for the rest; nothing for no rest
};

// Splits a text at a blank: the longest amount that reads as one and is
// followed by names that all name units. When there is none: an amount
// written together with the name after it ("2atm", "100degF psia": the
// longest amount, within the first word, whose rest is all names; not an
// &H or &O amount, whose digits take letters); else the longest amount
// that reads, with its names; else the longest split whose names all name
// units (so the amount is the fault); else the first word and the names
// after it. A text of one word that is no amount and name together is all
// amount, with no names.
// Whether every rest names units is worked out once for the whole text, a
// word at a time from its end, so a line of many words costs a name test a
// word and run of words, not one a split; names_of is asked only for the
// rest of the split chosen.
Query split_query(std::string_view text, RestNames& rests);

// What split_query gives when the text ends with `rest` after a blank, the
// rest's names all name units and its first word holds a character that no
// amount holds (so no longer amount can reach into it), and the text before
// the rest reads as an amount: that amount and the rest. Nothing when any of
// it does not hold. For lines that repeat the last line's unit part.
std::optional<Query> split_before(std::string_view text, std::string_view rest, const Names& names);

}  // namespace tarvo
