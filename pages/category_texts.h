#pragma once
// The three pages that describe the maker's program categories: constant
// text, one item per row from row 3 on.

#include <array>
#include <span>
#include <string_view>

namespace tarvo {

// What one row of a page holds: an area heading (menu colours), a line of
// description (text colours) or nothing.
enum class PageItemKind { heading, line, empty };

struct PageItem {
  PageItemKind kind;
  std::string_view text;
};

// One page: its title (row 1, column 25) and its items in row order.
struct CategoryPage {
  std::string_view title;
  std::span<const PageItem> items;
};

// The pages in the order they are shown.
extern const std::array<CategoryPage, 3> category_pages;

}  // namespace tarvo
