// The alias table. An alias is only ever given for a unit the tables have
// (there is no pascal, so no "Pa"), and never spells a unit's own name:
// the names win over aliases, and a test holds the table to both rules.

#include "unit_names/unit_aliases.h"

namespace tarvo {

namespace {

constexpr UnitAlias kAliases[] = {
    // ENERGY
    {"J", "abs joule"},
    {"kJ", "abs kjoule"},
    {"kWh", "kW-hr"},
    // FORCE
    {"N", "newton"},
    // LENGTH
    {"m", "meter"},
    {"meters", "meter"},
    {"metre", "meter"},
    {"metres", "meter"},
    {"foot", "ft"},
    {"feet", "ft"},
    {"inch", "in"},
    {"inches", "in"},
    {"yard", "yd"},
    {"yards", "yd"},
    {"mi", "mi (U. S. stat)"},
    {"mile", "mi (U. S. stat)"},
    {"miles", "mi (U. S. stat)"},
    // POWER: hp is the British horsepower, as GNU units reads it.
    {"W", "Joule/sec"},
    {"kW", "kWatt"},
    {"hp", "hp (Brit)"},
    // PRESSURE
    {"psi", "psia"},
    {"kPa", "kpascal"},
    // TEMPERATURE
    {"F", "Fahrenheit"},
    {"\xF8"
     "F",
     "Fahrenheit"},
    {"C", "Centigrade"},
    {"\xF8"
     "C",
     "Centigrade"},
    {"celsius", "Centigrade"},
    {"K", "Kelvin"},
    {"R", "Rankine"},
    {"\xF8"
     "R",
     "Rankine"},
    // TIME
    {"s", "sec"},
    {"second", "sec"},
    {"seconds", "sec"},
    {"minute", "min"},
    {"minutes", "min"},
    {"h", "hr"},
    {"hour", "hr"},
    {"hours", "hr"},
    {"days", "day"},
    {"week", "wk"},
    {"weeks", "wk"},
    // VELOCITY
    {"mph", "mi/hr"},
    {"km/h", "km/hr"},
    {"kph", "km/hr"},
    {"ft/s", "ft/sec"},
    {"m/s", "m/sec"},
    // VOLUME, dry and liquid alike where both have the unit
    {"L", "liter"},
    {"liters", "liter"},
    {"litre", "liter"},
    {"litres", "liter"},
    {"mL", "cm3 or ml"},
    {"qt", "quart"},
    {"quarts", "quart"},
    {"pt", "pint"},
    {"pints", "pint"},
    {"gallon", "gal"},
    {"gallons", "gal"},
    // WEIGHT
    {"pound", "lb"},
    {"pounds", "lb"},
};

}  // namespace

std::span<const UnitAlias> unit_aliases() { return kAliases; }

}  // namespace tarvo
