// The alias table. An alias is only ever given for a unit the tables have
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
    {"ha", "hectare", kSymbol},
    // ENERGY
    {"J", "abs joule", kSymbol},
    {"kJ", "abs kjoule", kSymbol},
    {"kWh", "kW-hr", kSymbol},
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
    {"mi", "mi (U. S. stat)", kSymbol},
    {"mile", "mi (U. S. stat)", kWord},
    {"nmi", "mi (int. naut)", kSymbol},
    // POWER: hp is the British horsepower, as GNU units reads it.
    {"W", "Joule/sec", kSymbol},
    {"kW", "kWatt", kSymbol},
    {"hp", "hp (Brit)", kAbbreviation},
    // PRESSURE
    {"psi", "psia", kAbbreviation},
    {"psig", "psi (gauge)", kAbbreviation},
    {"kPa", "kpascal", kSymbol},
    {"atmosphere", "atm", kWord},
    {"inHg",
     "in Hg (32\xF8"
     "F)",
     kSymbol},
    {"inH2O",
     "in water (60\xF8"
     "F)",
     kSymbol, kWater60},
    {"ftH2O",
     "ft water (60\xF8"
     "F)",
     kSymbol, kWater60},
    // TEMPERATURE
    {"F", "Fahrenheit", kSymbol},
    {"\xF8"
     "F",
     "Fahrenheit", kSymbol},
    {"C", "Centigrade", kSymbol},
    {"\xF8"
     "C",
     "Centigrade", kSymbol},
    {"celsius", "Centigrade", kWord},
    {"K", "Kelvin", kSymbol},
    {"R", "Rankine", kSymbol},
    {"\xF8"
     "R",
     "Rankine", kSymbol},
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
    {"km/h", "km/hr", kSymbol},
    {"kph", "km/hr", kAbbreviation},
    {"ft/s", "ft/sec", kSymbol},
    {"m/s", "m/sec", kSymbol},
    // VISCOSITY
    {"cP", "centipoise", kSymbol},
    // VOLUME, dry and liquid alike where both have the unit
    {"L", "liter", kSymbol},
    {"l", "liter", kSymbol},
    {"liters", "liter", kWord},
    {"litre", "liter", kWord},
    {"mL", "cm3 or ml", kSymbol},
    {"ml", "cm3 or ml", kSymbol},
    {"cc", "cm3 or ml", kSymbol},
    {"qt", "quart", kSymbol},
    {"quarts", "quart", kWord},
    {"pt", "pint", kSymbol},
    {"pints", "pint", kWord},
    {"gallon", "gal", kWord},
    {"floz", "fl oz", kSymbol},
    {"bbl", "barrel (petro.)", kSymbol},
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
