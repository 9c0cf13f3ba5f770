// The ten catalog files shipped in data/: present under their exact names,
// written for the field rules (CR LF lines under 80 characters, 30 to 120
// of them, no line starting with a blank or a double quote), and each paged
// to its end by the program without a report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/catalog/catalog_flow.h"

namespace tarvo::testing {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file that ends every line with CR LF; fails the test when a
// CR or an LF stands alone or the last line has no line end.
std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ADD_FAILURE() << "lone " << (c == '\r' ? "CR" : "LF") << " after line " << lines.size();
    } else {
      line.push_back(c);
    }
  }
  EXPECT_TRUE(line.empty()) << "the last line has no line end: " << line;
  return lines;
}

class ShippedCatalogFile : public ::testing::TestWithParam<CatalogArea> {};

TEST_P(ShippedCatalogFile, MeetsTheContentRules) {
  const CatalogArea& a = GetParam();
  // The exact name, not only one that differs in letter case.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
    names.insert(entry.path().filename().string());
  }
  ASSERT_TRUE(names.count(std::string(a.file_name))) << a.file_name;

  const std::string bytes = read_bytes(data_dir() / std::string(a.file_name));
  const std::vector<std::string> lines = crlf_lines(bytes);
  EXPECT_GE(lines.size(), 30u);
  EXPECT_LE(lines.size(), 120u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_LT(line.size(), 80u);
    if (!line.empty()) {
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.front(), '"');
      EXPECT_NE(line.back(), ' ');
    }
    for (const char c : line) {
      const auto code = static_cast<unsigned char>(c);
      EXPECT_TRUE(code >= 32 && code != 127) << "control code " << int(code);
    }
  }
}

TEST_P(ShippedCatalogFile, IsPagedToItsEndAndTheMenuReturns) {
  const CatalogArea& a = GetParam();
  const std::vector<std::string> lines = crlf_lines(read_bytes(data_dir() / std::string(a.file_name)));
  ASSERT_FALSE(lines.empty());

  const RunResult first = run_tarvo(catalog_keys(std::string(1, a.key)), data_dir());
  EXPECT_TRUE(first.script_ran_out);
  EXPECT_EQ(first.row(1), lines.front());
  EXPECT_EQ(first.row(24), "         Press any key to continue or an <ESC> to exit =>>");

  // More keys than the file has pages; the rest only rewrite the menu prompt.
  const RunResult last = run_tarvo(catalog_keys(std::string(1, a.key) + std::string(12, ' ')), data_dir());
  EXPECT_TRUE(at_catalog_menu(last));
  EXPECT_EQ(last.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedCatalogFile, ::testing::ValuesIn(catalog_areas),
                         [](const auto& param_info) {
                           return std::string(param_info.param.area == "Dealers" ? "Dealers" : "Area") +
                                  std::string(1, param_info.param.key);
                         });

TEST(ShippedCatalogFiles, SomeFilePagesAndSomeLineSplitsAtACommaButNoDealerLine) {
  bool longer_than_a_page = false;
  bool holds_a_comma = false;
  for (const CatalogArea& a : catalog_areas) {
    const std::string bytes = read_bytes(data_dir() / std::string(a.file_name));
    const std::vector<std::string> lines = crlf_lines(bytes);
    longer_than_a_page = longer_than_a_page || lines.size() > 23;
    const bool comma = bytes.find(',') != std::string::npos;
    holds_a_comma = holds_a_comma || comma;
    if (a.file_name == "INDEPREP.CAT") {
      EXPECT_FALSE(comma) << "an address would split";
    }
  }
  EXPECT_TRUE(longer_than_a_page);
  EXPECT_TRUE(holds_a_comma);
}

TEST(ShippedCatalogFiles, ACommaLineShowsAsSeveralScreenLines) {
  // The requirements line of the first area's catalog splits at its commas.
  const std::vector<std::string> lines = crlf_lines(read_bytes(data_dir() / "PS&D.cat"));
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find(',') == std::string::npos) ++at;
  ASSERT_LT(at, lines.size());
  // It is the first comma of the file and sits on the second page.
  ASSERT_GE(at, 23u);
  ASSERT_LT(at, 46u);

  const RunResult r = run_tarvo(catalog_keys("1x"), data_dir());
  const std::string& line = lines[at];
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    std::string field = line.substr(start, comma == std::string::npos ? comma : comma - start);
    field.erase(0, field.find_first_not_of(' '));
    fields.push_back(field);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  ASSERT_GE(fields.size(), 2u);
  const int first_row = static_cast<int>(at) - 23 + 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(r.row(first_row + static_cast<int>(i)), fields[i]);
  }
}

}  // namespace
}  // namespace tarvo::testing
