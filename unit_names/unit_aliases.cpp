// The alias table. A one-letter alias is a symbol, matched as spelled, and
// so is one whose letter case says another unit ("mL" is no megaliter, "cal"
// no kilocalorie, "kPa" as the SI writes it); a longer abbreviation only
// one unit has is matched in any case ("KWH", "M/S", "QT", "\xF8c").
// An alias is only ever given for a unit the tables have
// (there is no pascal, so no "Pa": unit_names/foreign_names.cpp refuses
// it), and never spells a unit's own name, another alias or a foreign name:
// the names win over aliases, and a test holds the table to these rules.

#include "unit_names/unit_aliases.h"

namespace tarvo {

namespace {

constexpr NameKind kSymbol = NameKind::symbol;
constexpr NameKind kAbbreviation = NameKind::abbreviation;
constexpr NameKind kWord = NameKind::word;

// The water columns of the tables are those of water at 60 degrees F.
constexpr std::string_view kWater60 =
    "water at 60\xF8"
    "F, about 0.1 % below the column of 4\xF8"
    "C water";

constexpr UnitAlias kAliases[] = {
    // AREA
    {"ha", "hectare", kAbbreviation},
    // ENERGY
    {"J", "abs joule", kSymbol},
    {"kJ", "abs kjoule", kAbbreviation},
    {"kWh", "kW-hr", kAbbreviation},
    {"cal", "calorie", kSymbol},
    // FORCE
    {"N", "newton", kSymbol},
    // LENGTH
    {"m", "meter", kSymbol},
    {"meters", "meter", kWord},
    {"metre", "meter", kWord},
    {"foot", "ft", kWord},
    {"feet", "ft", kWord},
    {"inch", "in", kWord},
    {"yard", "yd", kWord},
    {"millimeter", "mm", kWord},
    {"millimetre", "mm", kWord},
    {"centimeter", "cm", kWord},
    {"centimetre", "cm", kWord},
    {"kilometer", "km", kWord},
    {"kilometre", "km", kWord},
    {"mi", "mi (U. S. stat)", kAbbreviation},
    {"mile", "mi (U. S. stat)", kWord},
    {"nmi", "mi (int. naut)", kAbbreviation},
    // POWER: hp is the British horsepower, as GNU units reads it.
    {"W", "Joule/sec", kSymbol},
    {"kW", "kWatt", kAbbreviation},
    {"hp", "hp (Brit)", kAbbreviation},
    // PRESSURE
    {"psi", "psia", kAbbreviation},
    {"psig", "psi (gauge)", kAbbreviation},
    {"kPa", "kpascal", kSymbol},
    {"atmosphere", "atm", kWord},
    {"inHg",
     "in Hg (32\xF8"
     "F)",
     kAbbreviation},
    {"inH2O",
     "in water (60\xF8"
     "F)",
     kAbbreviation, kWater60},
    {"ftH2O",
     "ft water (60\xF8"
     "F)",
     kAbbreviation, kWater60},
    // TEMPERATURE
    {"F", "Fahrenheit", kSymbol},
    {"\xF8"
     "F",
     "Fahrenheit", kAbbreviation},
    {"C", "Centigrade", kSymbol},
    {"\xF8"
     "C",
     "Centigrade", kAbbreviation},
    {"celsius", "Centigrade", kWord},
    {"K", "Kelvin", kSymbol},
    {"R", "Rankine", kSymbol},
    {"\xF8"
     "R",
     "Rankine", kAbbreviation},
    // TIME
    {"s", "sec", kSymbol},
    {"second", "sec", kWord},
    {"minute", "min", kWord},
    {"h", "hr", kSymbol},
    {"hour", "hr", kWord},
    {"days", "day", kWord},
    {"week", "wk", kWord},
    // VELOCITY
    {"mph", "mi/hr", kAbbreviation},
    {"km/h", "km/hr", kAbbreviation},
    {"kph", "km/hr", kAbbreviation},
    {"ft/s", "ft/sec", kAbbreviation},
    {"m/s", "m/sec", kAbbreviation},
    // VISCOSITY
    {"cP", "centipoise", kAbbreviation},
    // VOLUME, dry and liquid alike where both have the unit
    {"L", "liter", kSymbol},
    {"l", "liter", kSymbol},
    {"liters", "liter", kWord},
    {"litre", "liter", kWord},
    {"mL", "cm3 or ml", kSymbol},
    {"ml", "cm3 or ml", kSymbol},
    {"cc", "cm3 or ml", kAbbreviation},
    {"qt", "quart", kAbbreviation},
    {"quarts", "quart", kWord},
    {"pt", "pint", kAbbreviation},
    {"pints", "pint", kWord},
    {"gallon", "gal", kWord},
    {"floz", "fl oz", kAbbreviation},
    {"bbl", "barrel (petro.)", kAbbreviation},
    // WEIGHT
    {"pound", "lb", kWord},
    {"lbs", "lb", kAbbreviation},
    {"kilogram", "kg", kWord},
    {"gram", "g", kWord},
    {"t", "metric ton", kSymbol},
    {"tonne", "metric ton", kWord},
};

}  // namespace

std::span<const UnitAlias> unit_aliases() { return kAliases; }

}  // namespace tarvo
