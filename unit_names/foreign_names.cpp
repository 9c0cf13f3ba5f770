// The known foreign names. None spells a unit's name or an alias, and each
// one's nearest units are units of one category of the tables: a test holds
// the table to both.

#include "unit_names/foreign_names.h"

namespace tarvo {

namespace {

constexpr NameKind kSymbol = NameKind::symbol;
constexpr NameKind kWord = NameKind::word;

constexpr ForeignName kForeign[] = {
    // ENERGY
    {"therm", kWord, "100000 Btu", {"kBtu", "Btu"}},
    {"Wh", kSymbol, "the watt-hour, 0.001 kWh", {"kW-hr", ""}},
    {"MWh", kSymbol, "the megawatt-hour, 1000 kWh", {"kW-hr", ""}},
    {"MJ", kSymbol, "the megajoule, 1000 kJ", {"abs kjoule", ""}},
    {"GJ", kSymbol, "the gigajoule, 1000000 kJ", {"abs kjoule", ""}},
    // FORCE
    {"kN", kSymbol, "the kilonewton, 1000 N", {"newton", ""}},
    {"lbf", kSymbol, "the pound-force, about 32.174 poundal", {"poundal", "newton"}},
    {"kgf", kSymbol, "the kilogram-force, 1000 g (force)", {"g (force)", "newton"}},
    // LENGTH
    {"mil", kWord, "a thousandth of an inch", {"in", ""}},
    {"thou", kWord, "a thousandth of an inch", {"in", ""}},
    // PRESSURE
    {"Pa", kSymbol, "the pascal, 0.001 kPa", {"kpascal", "dyne/cm2"}},
    {"pascal", kWord, "0.001 kPa", {"kpascal", "dyne/cm2"}},
    {"hPa", kSymbol, "the hectopascal, 0.1 kPa", {"kpascal", "bar"}},
    {"MPa", kSymbol, "the megapascal, 1000 kPa", {"kpascal", "bar"}},
    {"GPa", kSymbol, "the gigapascal, 1000000 kPa", {"kpascal", "bar"}},
    {"mbar", kSymbol, "the millibar, 0.001 bar", {"bar", "kpascal"}},
    {"torr", kWord, "1/760 atm, about 1 mmHg", {"mmHg", ""}},
    {"at", kSymbol, "the technical atmosphere, 1 kg(f)/cm2", {"kg(f)/cm2", "atm"}},
    {"ata", kSymbol, "the technical atmosphere absolute, 1 kg(f)/cm2", {"kg(f)/cm2", "atm"}},
    // VELOCITY
    {"knot", kWord, "a nautical mile an hour", {"mi/hr", "km/hr"}},
    {"kn", kSymbol, "the knot, a nautical mile an hour", {"mi/hr", "km/hr"}},
    // VISCOSITY
    {"cSt",
     kSymbol,
     "the centistokes, a kinematic viscosity (the tables have dynamic ones)",
     {"centipoise", ""}},
    // VOLUME (U. S. liquid)
    {"cup", kWord, "the U. S. cup, 8 fl oz", {"fl oz", "pint"}},
    {"tbsp", kSymbol, "the tablespoon, 1/2 fl oz", {"fl oz", "cm3 or ml"}},
    {"tablespoon", kWord, "1/2 fl oz", {"fl oz", "cm3 or ml"}},
    {"tsp", kSymbol, "the teaspoon, 1/6 fl oz", {"fl oz", "cm3 or ml"}},
    {"teaspoon", kWord, "1/6 fl oz", {"fl oz", "cm3 or ml"}},
    // WEIGHT
    {"stone", kWord, "14 lb", {"lb", ""}},
};

}  // namespace

std::span<const ForeignName> foreign_names() { return kForeign; }

}  // namespace tarvo
