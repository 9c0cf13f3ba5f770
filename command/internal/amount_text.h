#pragma once
// An amount text as the amount prompt reads it, decided in one place: the
// item rule of line entry, then the number reader's own grammar. What the
// command converts, refuses, or takes for the amount of a query.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/number_grammar.h"
#include "console/single.h"

namespace tarvo {

// Whether a character may stand in an amount text: one of the number
// reader's grammar (number_character), or the quote and the comma of the
// item rule; a line feed, though the reader skips it, ends a line of the
// command's input and is none of the blanks between its words.
constexpr bool is_amount_character(char c) {
  return c == '"' || c == ',' || (c != '\n' && number_grammar::number_character(c));
}

// is_amount_character for every byte.
inline constexpr std::array<bool, 256> kAmountCharacters = [] {
  std::array<bool, 256> in{};
  for (std::size_t b = 0; b < in.size(); ++b) in[b] = is_amount_character(static_cast<char>(b));
  return in;
}();

inline bool amount_character(char c) { return kAmountCharacters[static_cast<unsigned char>(c)]; }

// True for a text of digits with one point at most and a sign before them
// at most: an amount as it stands, which the item rule keeps whole and the
// number reading reads to its end, and too short to overflow.
bool plain_decimal(std::string_view text);

// What a text is as an amount.
struct AmountText {
  enum class Reading {
    number,         // one item that reads whole as a number: `value`
    too_long,       // more than max_entry_length characters
    several_items,  // more than the one item (an unquoted comma, or more after a quote)
    not_a_number,   // an item without digits, or with more after its number: `item`
    overflow,       // an item whose number is too large for a single: `item`
  };
  Reading reading = Reading::not_a_number;
  Single value;
  std::string item;
  bool stray = false;  // holds a character that is no amount_character

  // Whether the text stands for an amount where a text is split into its
  // amount and its names: it reads as a number, or as one too large to
  // convert, and holds amount characters only.
  bool is_amount() const { return !stray && (reading == Reading::number || reading == Reading::overflow); }
};

// Reads a text as the amount prompt reads an entry: too long, or the one
// item of the entry (the item rule of take_item), read whole as a number
// (parse_number) or not.
AmountText read_amount_text(std::string_view text);

// read_amount_text(text).is_amount(), the same reading without working out
// the number's value.
bool reads_as_amount(std::string_view text);

}  // namespace tarvo
