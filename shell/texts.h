#pragma once
// The program shell's own texts: the logo, the disclaimer, the support page
// and the contact block of the farewell screen. Texts are code page 437 bytes.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tarvo::texts {

// The block-letter TARVO logo: seven rows of 60 characters, '#' for a full
// block and blanks elsewhere.
extern const std::array<std::string_view, 7> logo_pattern;

// A logo row as it is shown: every '#' becomes the full block (code 219).
std::string block_letters(std::string_view pattern);

// The limited-warranty notice of the version screen, 17 lines.
extern const std::array<std::string_view, 17> disclaimer;

// The four paragraphs of the support screen, in order.
extern const std::array<std::span<const std::string_view>, 4> support_paragraphs;

// One row of the farewell screen's contact block: the left column, and the
// right column that begins 33 characters further on (empty for none).
struct ContactRow {
  std::string_view left;
  std::string_view right;
};

// The contact block, rows 16 to 21 of the farewell screen.
extern const std::array<ContactRow, 6> contact_block;

// Width of the contact block's left column.
inline constexpr std::size_t contact_left_width = 33;

// A contact row as one text: the left column padded to its width, then the
// right column; a row without a right column is its left column as written.
std::string contact_text(const ContactRow& row);

}  // namespace tarvo::texts
