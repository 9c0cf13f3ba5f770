// The texts of the program category pages.

#include "pages/category_texts.h"

namespace tarvo {

namespace {

// PageItem keeps only a view of the text, so these helpers need text that outlives the pages; the
// string literals passed below do.
constexpr PageItem heading(std::string_view text) { return {PageItemKind::heading, text}; }
constexpr PageItem line(std::string_view text) { return {PageItemKind::line, text}; }
// Takes the same branch in show_page as a line: its empty text is still printed, which keeps one
// row blank. Leaving it out would move the items below it up by a row.
constexpr PageItem empty{PageItemKind::empty, ""};

// The 18 items fill rows 3 to 20, as show_page starts at row 3 and gives each item one row.
// Paragraphs are broken by hand, one item per row.
constexpr PageItem page_1[] = {
    heading("PROCESS SIMULATION AND DESIGN"),
    line("Programs in this area are used in the basic design and evaluation of"),
    line("process units such as Chemical Plants, Refineries, and Gas Plants."),
    empty,
    line("TARSIM is our integrated process simulation program; it serves the"),
    line("design or evaluation of almost any process unit."),
    empty,
    line("TARCOST is our cost estimating program, which estimates the capital"),
    line("cost of the process equipment and also the profitability of the overall"),
    line("process"),
    empty,
    heading("PIPING DESIGN AND ANALYSIS"),
    line("Our piping programs fall into two major categories.  The first"),
    line("is hydraulics.  TARFLOW calculates the flow of liquids and gases"),
    line("in single lines of piping."),
    empty,
    line("The second category is pipe stress analysis.  TARSTRESS is the program"),
    line("used to design piping systems subjected to static and dynamic loads."),
};

// The empty item at the end keeps a blank row below the last line: 16 items, so rows 3 to 18.
constexpr PageItem page_2[] = {
    heading("MATHEMATICS AND STATISTICS"),
    line("TARVO offers several mathematical programs designed expressly for"),
    line("the engineer.  These include non-linear regression and continuous"),
    line("and integer optimization."),
    empty,
    heading("PETROLEUM EXPLORATION"),
    line("The programs in this area are used in planning and drilling an oil or gas"),
    line("well.  The TARDRILL/PC series of programs are the PC versions of the"),
    line("Corvane Drilling Company's well drilling software, which has a long"),
    line("history of successful use on mainframe systems."),
    empty,
    heading("PETROLEUM ECONOMICS"),
    line("Our petroleum economics programs analyze a petroleum reserve."),
    line("TARECON is a template for the TALLYSHEET spreadsheet program, and"),
    line("it is very easy to use, even for a first-time user."),
    empty,
};

// Ends without an empty item; its 11 items fill rows 3 to 13.
constexpr PageItem page_3[] = {
    heading("RELIABILITY & RISK ANALYSIS"),
    line("These programs are used to analyze the reliability of industrial processes"),
    line("and systems.  They identify areas at greatest risk and calculate the"),
    line("changes in equipment and personnel."),
    empty,
    line("These program were developed originally for use in the Nuclear and"),
    line("Aerospace industries."),
    empty,
    heading("INDUSTRIAL ENGINEERING"),
    line("These programs are used to analyze system reliability and to assist in"),
    line("maintenance scheduling and resource planning."),
};

}  // namespace

// Each array becomes a span that points into it and takes its length, so a row can be added above
// with no count to change here. The arrays must live as long as the pages, which holds at
// namespace scope.
const std::array<CategoryPage, 3> category_pages = {{
    {" PROGRAM CATEGORIES", page_1},
    {" PROGRAM CATEGORIES, (cont')", page_2},
    {" PROGRAM CATEGORIES, (cont')", page_3},
}};

}  // namespace tarvo
