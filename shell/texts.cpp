// The program shell's own texts.

#include "shell/texts.h"

namespace tarvo::texts {

namespace {

// This array and the next three hold one support paragraph each. An element is one printed line
// with its own line end, so the line breaks are set by hand here.
constexpr std::string_view sales_paragraph[] = {
    "TARVO's programs cover the full range of engineering problems, from",
    "process design and piping to drilling, economics and reliability, and use",
    "the most current methods; many have long served on mainframe computers.",
};

constexpr std::string_view updates_paragraph[] = {
    "Update agreements are offered for many TARVO programs for an annual",
    "fee, which is renewable each year.  While an agreement is in force,",
    "every new release of the program is sent to you, and the cost of your",
    "updates stays fixed, however large the changes may be.",
};

constexpr std::string_view resident_staff_paragraph[] = {
    "Support is given by resident specialists in every field, and they are",
    "backed up at all times by the developers.",
};

// The longest paragraph, on rows 16-22 of the support screen. An eighth line would land on row 23,
// where press_any_key writes its prompt.
constexpr std::string_view terms_paragraph[] = {
    "Technical support is free of charge in the first month after a purchase.",
    "After the first month, support is charged at our standard hourly rate.",
    "Support contracts may also be obtained for an annual fee; each one",
    "gives you a monthly allowance of hours of support by telephone and",
    "in writing, and hours not used may be carried over to the next month.",
    "Technical support is also included at no charge in all update",
    "and maintenance contracts, for as long as each contract remains in effect.",
};

}  // namespace

// Drawn from column 9, so 60 characters reach column 68. The blanks hold the letters in line from
// row to row, so an edit must keep every column in place.
const std::array<std::string_view, 7> logo_pattern = {
    "##########      ####      ########     ##     ##     ###### ",
    "##########     ##  ##     ##     ##    ##     ##    ##    ##",
    "    ##        ##    ##    ##     ##    ##     ##    ##    ##",
    "    ##        ##    ##    ########      ##   ##     ##    ##",
    "    ##        ########    ##   ##       ##   ##     ##    ##",
    "    ##        ##    ##    ##    ##       ## ##      ##    ##",
    "    ##        ##    ##    ##     ##       ###        ###### ",
};

// Works on a copy, since the pattern is a read-only view. One byte replaces one byte, so the row
// keeps its width.
std::string block_letters(std::string_view pattern) {
  std::string row(pattern);
  for (char& c : row) {
    if (c == '#') c = '\xDB';
  }
  return row;
}

// Printed from row 5, one element a row, so 17 lines end on row 21, two above the pause prompt.
// The length is part of the type, so adding a line means changing the header as well.
const std::array<std::string_view, 17> disclaimer = {
    "LIMITED WARRANTY.  This licensed program is provided without war-",
    "ranty of any kind, either expressed or implied, including but not",
    "limited to the implied warranties of merchantability and fitness",
    "for a particular purpose.  The whole risk as to the quality and the",
    "performance of the program lies with you, the user.  Should it prove",
    "defective, you and not TARVO or its authorised dealers shall bear",
    "the entire cost of all necessary servicing, repair or correction.",
    "In no event will TARVO or any of its authorised dealers be liable",
    "to you for damages of any kind, including lost profits, lost sav-",
    "ings or other incidental or consequential damages arising from the",
    "use of or the inability to use this program, even if TARVO or such",
    "a dealer has been advised of the possibility of such damages, nor",
    "for any claim by any other party.  Some states and countries do not",
    "permit such limits, so they may not apply to you.  TARVO does not",
    "disclaim liability for personal injury caused by defects in the",
    "diskettes or in any other products that TARVO provides under the",
    "licence agreement.",
};

// The spans only view the arrays above, which last for the whole run. Each carries its own length:
// 3, 4, 2 and 7 lines, which with a blank row before each fill rows 3 to 22.
const std::array<std::span<const std::string_view>, 4> support_paragraphs = {
    std::span<const std::string_view>(sales_paragraph),
    std::span<const std::string_view>(updates_paragraph),
    std::span<const std::string_view>(resident_staff_paragraph),
    std::span<const std::string_view>(terms_paragraph),
};

// Printed in this order on consecutive rows. A row with an empty left side still gets 33 blanks,
// so its right side stays in the right column.
const std::array<ContactRow, 6> contact_block = {{
    {"TARVO/QUILLBARROW", "TARVO/Quillbarrow"},
    {"4410 Brambleton Drive, Suite 210", "1875 Harbourside Way, Box 412"},
    {"Calder Springs, Texas 77591", "Westbury Ridge, Alberta"},
    {"", "T3K 9Z2   CANADA"},
    {"In Texas:  (713) 555-0142", "Tel:  (403) 555-0176"},
    {"Outside Texas:  (800) 555-0199   ", ""},
}};

std::string contact_text(const ContactRow& row) {
  std::string text(row.left);
  if (!row.right.empty()) {
    // The 32 characters of "4410 Brambleton Drive, Suite 210" get one blank here. A left text
    // longer than 33 would be cut, so none may exceed that.
    text.resize(contact_left_width, ' ');
    text += row.right;
  }
  return text;
}

}  // namespace tarvo::texts
