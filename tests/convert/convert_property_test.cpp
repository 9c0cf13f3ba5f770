// A property test of the conversions: for seeded random (category, unit,
// amount) triples across every category and the whole number range, the
// convert command's texts equal the numbers the category screen shows when
// the same amount is typed headless, and both equal an independent reference
// that follows the conversion rules with exact big-integer arithmetic,
// rounding each operation once to single precision. Overflows must fail at
// the same statement in all three, with the same results shown before. The
// terse form with random targets (and now and then the amount and the unit
// as one operand) shows the same digits for those units, in their order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "command/convert_command.h"
#include "console/number_text.h"
#include "console/single.h"
#include "pc/cp437.h"
#include "tests/convert/convert_flow.h"
#include "tests/numbers/big_int.h"
#include "tests/numbers/reference.h"
#include "unit_names/unit_lookup.h"

namespace tarvo::testing {
namespace {

// ---- Exact arithmetic on single-precision values ----

// An exact value: (-1)^negative * mag * 2^exp.
struct Exact {
  bool negative = false;
  BigInt mag;
  int exp = 0;
};

Exact exact(Single s) {
  const double d = s.to_double();
  if (d == 0) return {};
  int e = 0;
  const double fraction = std::frexp(std::fabs(d), &e);
  return {d < 0, BigInt(static_cast<std::uint64_t>(std::ldexp(fraction, 53))), e - 53};
}

// Rounded once to single precision; nothing when it is too large.
std::optional<Single> to_single(const Exact& x) {
  if (x.mag.is_zero()) return Single();
  Rounded r = round_ratio(x.mag, BigInt(1), 24);
  r.exponent += x.exp;
  return single_of(r, x.negative);
}

using Step = std::optional<Single>;

Step add(Single a, Single b) {
  const Exact x = exact(a), y = exact(b);
  if (x.mag.is_zero()) return b;
  if (y.mag.is_zero()) return a;
  const int e = std::min(x.exp, y.exp);
  BigInt p = x.mag, q = y.mag;
  p.shift_left(x.exp - e);
  q.shift_left(y.exp - e);
  if (x.negative == y.negative) return to_single({x.negative, p + q, e});
  const int order = compare(p, q);
  if (order == 0) return Single();
  return order > 0 ? to_single({x.negative, p - q, e}) : to_single({y.negative, q - p, e});
}

Step multiply(Single a, Single b) {
  const Exact x = exact(a), y = exact(b);
  return to_single({x.negative != y.negative, x.mag * y.mag, x.exp + y.exp});
}

Step divide(Single a, Single b) {
  const Exact x = exact(a), y = exact(b);
  if (x.mag.is_zero()) return Single();
  Rounded r = round_ratio(x.mag, y.mag, 24);
  r.exponent += x.exp - y.exp;
  return single_of(r, x.negative != y.negative);
}

// The single nearest to a decimal text with an optional minus sign; nothing
// when it is too large.
std::optional<Single> nearest_to_text(std::string text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  BigInt digits;
  int power = 0;
  split_decimal(text, &digits, &power);
  return nearest_single(digits, power, negative);
}

Single constant(const char* text) { return nearest_to_text(text).value(); }

// ---- The conversion rules, one operation at a time ----

// The statement numbers of each category's amount, division and products.
struct Statements {
  int amount, division, products;
};
constexpr Statements kStatements[17] = {
    {},
    {631, 633, 636},
    {1031, 1033, 1036},
    {1431, 1433, 1436},
    {1831, 1833, 1836},
    {731, 733, 736},
    {1131, 1133, 1136},
    {1531, 1533, 1536},
    {1931, 1933, 1936},
    {831, 834, 837},
    {1232, 1235, 1237},
    {1631, 1634, 1637},
    {2031, 2034, 2037},
    {931, 934, 937},
    {1331, 1334, 1337},
    {1731, 1734, 1737},
    {2131, 2134, 2137},
};
constexpr int kPressure = 9;
constexpr int kTemperature = 10;
constexpr int kTime = 11;
constexpr int kFahrenheitFormula = 1242;
constexpr int kCentigradeFormula = 1253;

struct Computed {
  GridPos cell;
  Single value;
};

// What the rules give for one amount: the results in the order they are
// computed, or the statement of the operation that overflowed.
struct Expected {
  bool refused = false;
  std::optional<int> failed_at;
  std::vector<Computed> pass;  // the results pass, up to a failure
  std::vector<Computed> own;   // gauge pressure, or Fahrenheit and Centigrade

  // The value a cell shows after a conversion that did not fail.
  Single shown(GridPos p) const {
    Single v;
    for (const Computed& c : pass)
      if (c.cell == p) v = c.value;
    for (const Computed& c : own)
      if (c.cell == p) v = c.value;
    return v;
  }
};

Expected expected_conversion(int number, GridPos chosen, const std::string& amount_text) {
  const UnitTable& units = tables().categories[number].units;
  const Statements& st = kStatements[number];
  Expected e;
  const std::optional<Single> amount = nearest_to_text(amount_text);
  if (!amount) {
    e.failed_at = st.amount;
    return e;
  }
  const Single x = *amount;
  if (number == kTime ? (x.is_zero() || x.is_negative())
                      : (number != kPressure && number != kTemperature && x.is_zero())) {
    e.refused = true;
    return e;
  }
  auto factor = [&](GridPos p) { return units.unit_factors[p.row][p.col]; };

  // The working amount and the cell whose factor forms the ratio.
  Single working = x;
  GridPos ratio = chosen;
  if (number == kPressure && chosen == GridPos{1, 1}) {
    working = add(x, constant("14.696")).value();
    ratio = {2, 1};
  } else if (number == kTemperature && chosen.row == 1) {
    working = add(x, constant("459.67")).value();
    ratio = {3, 1};
  } else if (number == kTemperature && chosen.row == 2) {
    working = add(x, constant("273.15")).value();
    ratio = {4, 1};
  }
  const Step base = divide(working, factor(ratio));
  if (!base) {
    e.failed_at = st.division;
    return e;
  }
  for (int row = 1; row <= units.grid_rows; ++row) {
    for (int col = 1; col <= units.grid_cols; ++col) {
      const Step v = multiply(factor({row, col}), *base);
      if (!v) {
        e.failed_at = st.products;
        return e;
      }
      e.pass.push_back({{row, col}, *v});
    }
  }
  if (number == kPressure) {
    const Single gauge = chosen == GridPos{1, 1} ? x : add(e.shown({2, 1}), constant("-14.696")).value();
    e.own.push_back({{1, 1}, gauge});
  }
  if (number == kTemperature) {
    Single f = chosen.row == 1 ? x : add(e.shown({3, 1}), constant("-459.67")).value();
    if (chosen.row == 2) {
      const Step times9 = multiply(x, Single::from_int(9));
      const Step over5 = times9 ? divide(*times9, Single::from_int(5)) : Step();
      const Step plus32 = over5 ? add(*over5, Single::from_int(32)) : Step();
      if (!plus32) {
        e.failed_at = kFahrenheitFormula;
        return e;
      }
      f = *plus32;
    }
    Single c = chosen.row == 2 ? x : add(e.shown({4, 1}), constant("-273.15")).value();
    if (chosen.row == 1) {
      const Step times5 = multiply(x, Single::from_int(5));
      const Step less160 = times5 ? add(*times5, Single::from_int(-160)) : Step();
      const Step over9 = less160 ? divide(*less160, Single::from_int(9)) : Step();
      if (!over9) {
        e.failed_at = kCentigradeFormula;
        return e;
      }
      c = *over9;
    }
    if (f == Single::from_int(32)) c = Single();
    if (c.is_zero()) f = Single::from_int(32);
    e.own.push_back({{1, 1}, f});
    e.own.push_back({{2, 1}, c});
  }
  return e;
}

// ---- Random triples ----

struct Triple {
  int category;
  GridPos unit;
  std::string amount;
};

std::ostream& operator<<(std::ostream& os, const Triple& t) {
  return os << "category " << t.category << ", unit " << t.unit << ", amount \"" << t.amount << "\"";
}

// Amounts where the rules meet their edges: freezing and boiling points,
// absolute zero, gauge zero, the largest amounts that still convert.
const char* const kEdgeAmounts[] = {
    "0",       "1",       "-1",     "32",      "-40",      "100",       "212",  "273.15", "491.67",
    "-459.67", "-273.15", "14.696", "-14.696", "31.99997", "-17.77778", "1e-7", "1.7e38", "-1.7e38",
};

// An amount text: a single anywhere in the range written with nine digits,
// a whole number, a short decimal, a large or a tiny one, an edge amount,
// or now and then a text too large to read.
std::string random_amount(std::mt19937_64& rng) {
  char buf[64];
  const char* sign = rng() % 2 == 0 ? "-" : "";
  const unsigned digits = static_cast<unsigned>(rng() % 9999999) + 1;
  const int pick = static_cast<int>(rng() % 20);
  if (pick < 6) {
    const std::uint32_t m = (1u << 23) | static_cast<std::uint32_t>(rng() % (1u << 23));
    const int p = static_cast<int>(rng() % 255) - 128;  // 2^-128 to 2^126
    std::snprintf(buf, sizeof buf, "%s%.9g", sign, std::ldexp(double(m), p - 23));
  } else if (pick < 10) {
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(rng() % 2001) - 1000);
  } else if (pick < 13) {
    std::snprintf(buf, sizeof buf, "%s%u.%ue%d", sign, digits / 1000, digits % 1000,
                  static_cast<int>(rng() % 25) - 12);
  } else if (pick < 16) {
    std::snprintf(buf, sizeof buf, "%s%u.%ue%d", sign, digits % 9 + 1, digits % 100,
                  34 + static_cast<int>(rng() % 5));
  } else if (pick < 17) {
    std::snprintf(buf, sizeof buf, "%s%u.%ue%d", sign, digits % 9 + 1, digits % 1000,
                  -30 - static_cast<int>(rng() % 16));
  } else if (pick < 19) {
    return kEdgeAmounts[rng() % std::size(kEdgeAmounts)];
  } else {
    return rng() % 2 == 0 ? "1.8e38" : "-3e38";
  }
  return buf;
}

// A category (PRESSURE and TEMPERATURE, with rules of their own, more often
// than the others), one of its units, and an amount.
Triple random_triple(std::mt19937_64& rng) {
  const int pick = static_cast<int>(rng() % 20);
  const int number = pick < 5 ? kTemperature : pick < 8 ? kPressure : static_cast<int>(rng() % 16) + 1;
  const std::vector<UnitRef> units = units_of(tables(), number);
  const UnitRef& u = units[rng() % units.size()];
  return {number, {u.row, u.col}, random_amount(rng)};
}

// The edges worth meeting every run: the freezing-point rule from each side,
// absolute zero, gauge zero, overflows in each formula and the division.
const Triple kEdgeTriples[] = {
    {kTemperature, {4, 1}, "273.15"},
    {kTemperature, {3, 1}, "491.67"},
    {kTemperature, {1, 1}, "32"},
    {kTemperature, {2, 1}, "0"},
    {kTemperature, {2, 1}, "-40"},
    {kTemperature, {2, 1}, "100"},
    {kTemperature, {4, 1}, "0"},
    {kTemperature, {1, 1}, "0"},
    {kTemperature, {2, 1}, "5e37"},
    {kTemperature, {1, 1}, "5e37"},
    {kTemperature, {3, 1}, "1.7e38"},
    {kPressure, {1, 1}, "0"},
    {kPressure, {2, 1}, "0"},
    {kPressure, {4, 1}, "2"},
    {kPressure, {4, 1}, "1"},
    {kPressure, {1, 1}, "-1.7e38"},
    {5, {1, 2}, "1e38"},
    {5, {3, 2}, "1e38"},
    {1, {2, 3}, "1"},
    {kTime, {1, 1}, "-2"},
    {kTime, {1, 1}, "0"},
    {16, {2, 3}, "1"},
    {7, {1, 1}, "1e-39"},
    {5, {1, 1}, "1.8e38"},
};

// ---- The two paths ----

struct CommandOutcome {
  int status = -1;
  std::vector<std::pair<std::string, std::string>> lines;  // unit, value text
  std::string err;
};

// Runs the command; each output line becomes (unit, value text): the tab
// separated last two fields of a TSV line, or a terse line as the value.
CommandOutcome run_args(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  CommandOutcome o;
  o.status = convert_command(args, in, out, err);
  o.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const std::size_t a = line.find('\t'), b = line.rfind('\t');
    if (a == std::string::npos) {
      o.lines.push_back({"", line});
    } else {
      o.lines.push_back({line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
  }
  return o;
}

std::string unit_of(const Triple& t) {
  return utf8_text(tables().categories[t.category].units.unit_names[t.unit.row][t.unit.col]);
}

CommandOutcome run_command(const Triple& t) {
  return run_args(
      {"--format", "tsv", "--category", category_label(tables(), t.category), t.amount, unit_of(t)});
}

// The command's terse form with targets: --terse, the category, the amount
// and the unit (as one operand "AMOUNT UNIT" when `one_operand`), then the
// targets; the values it printed, one a line.
CommandOutcome run_terse(const Triple& t, const std::vector<UnitRef>& targets, bool one_operand) {
  std::vector<std::string> args = {"--terse", "--category", category_label(tables(), t.category)};
  if (one_operand) {
    args.push_back(t.amount + " " + unit_of(t));
  } else {
    args.insert(args.end(), {t.amount, unit_of(t)});
  }
  for (const UnitRef& u : targets) args.push_back(utf8_text(unit_name(tables(), u)));
  return run_args(args);
}

// One to four units of the category, in any order, now and then one twice.
std::vector<UnitRef> random_targets(std::mt19937_64& rng, int category) {
  const std::vector<UnitRef> units = units_of(tables(), category);
  std::vector<UnitRef> targets;
  const std::size_t count = rng() % 4 + 1;
  for (std::size_t i = 0; i < count; ++i) targets.push_back(units[rng() % units.size()]);
  return targets;
}

// number_text without its sign blank, as the command writes it.
std::string command_text(Single v) {
  std::string text = number_text(v);
  return text[0] == ' ' ? text.substr(1) : text;
}

// The result field of a cell on the screen, as the command would write it
// ("" when the field is empty).
std::string screen_value(const RunResult& r, GridPos p) {
  std::string field = result_field(r, p);
  return !field.empty() && field[0] == ' ' ? field.substr(1) : field;
}

constexpr int kTriples = 3000;

TEST(ConversionProperty, CommandScreenAndReferenceAgree) {
  std::mt19937_64 rng(20261222);
  std::mt19937_64 target_rng(20261223);  // apart, so that the triples stay those of the seed
  int converted = 0, overflowed = 0, refused = 0;
  for (int i = 0; i < kTriples + static_cast<int>(std::size(kEdgeTriples)); ++i) {
    const Triple t = i < static_cast<int>(std::size(kEdgeTriples)) ? kEdgeTriples[i] : random_triple(rng);
    SCOPED_TRACE(::testing::PrintToString(t));
    const UnitTable& units = tables().categories[t.category].units;
    const Expected want = expected_conversion(t.category, t.unit, t.amount);
    const CommandOutcome cmd = run_command(t);
    const RunResult screen = run(convert_amount(t.category, t.unit, t.amount));
    const std::vector<UnitRef> cells = units_of(tables(), t.category);
    const std::vector<UnitRef> targets = random_targets(target_rng, t.category);
    const CommandOutcome terse = run_terse(t, targets, target_rng() % 2 == 0);
    EXPECT_EQ(terse.status, cmd.status) << terse.err;

    if (want.refused) {
      ++refused;
      EXPECT_EQ(cmd.status, 1);
      EXPECT_NE(cmd.err.find("refused amount"), std::string::npos) << cmd.err;
      EXPECT_TRUE(cmd.lines.empty());
      EXPECT_TRUE(terse.lines.empty());
      // The screen asks again and shows nothing.
      EXPECT_TRUE(screen.script_ran_out);
      for (const UnitRef& u : cells) EXPECT_EQ(screen_value(screen, {u.row, u.col}), "");
      continue;
    }
    if (want.failed_at) {
      ++overflowed;
      const std::string where = "(line " + std::to_string(*want.failed_at) + ")";
      EXPECT_EQ(cmd.status, 1);
      EXPECT_TRUE(cmd.lines.empty());
      EXPECT_TRUE(terse.lines.empty());
      EXPECT_EQ(terse.err, cmd.err);
      EXPECT_NE(cmd.err.find("overflow"), std::string::npos) << cmd.err;
      EXPECT_NE(cmd.err.find(where), std::string::npos) << cmd.err;
      EXPECT_EQ(screen.exit_status, 1);
      EXPECT_NE(row_with(screen, "Overflow in line " + std::to_string(*want.failed_at)), 0);
      // The results shown before the failure: the pass's cells of factor not 0.
      for (const UnitRef& u : cells) {
        const GridPos p{u.row, u.col};
        std::string shown;
        for (const Computed& c : want.pass) {
          if (c.cell == p && !units.unit_factors[p.row][p.col].is_zero()) shown = command_text(c.value);
        }
        EXPECT_EQ(screen_value(screen, p), shown) << p;
      }
      continue;
    }
    ++converted;
    EXPECT_EQ(cmd.status, 0) << cmd.err;
    EXPECT_TRUE(screen.script_ran_out);
    ASSERT_EQ(cmd.lines.size(), cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const GridPos p{cells[k].row, cells[k].col};
      const std::string reference = command_text(want.shown(p));
      EXPECT_EQ(cmd.lines[k].first, utf8_text(units.unit_names[p.row][p.col]));
      EXPECT_EQ(cmd.lines[k].second, reference) << p;
      EXPECT_EQ(screen_value(screen, p), reference) << p;
    }
    // The targets alone, in their order, with the same digits.
    ASSERT_EQ(terse.lines.size(), targets.size()) << terse.err;
    for (std::size_t k = 0; k < targets.size(); ++k) {
      const GridPos p{targets[k].row, targets[k].col};
      EXPECT_EQ(terse.lines[k].second, command_text(want.shown(p))) << "target " << p;
      EXPECT_EQ(terse.lines[k].second, screen_value(screen, p)) << "target " << p;
    }
    if (::testing::Test::HasFailure()) break;  // one triple's failures are enough to read
  }
  // The seed reaches all three outcomes.
  EXPECT_GT(converted, kTriples / 2);
  EXPECT_GT(overflowed, 50);
  EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace tarvo::testing
