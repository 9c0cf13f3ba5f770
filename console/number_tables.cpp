/*
 * Defines the constant data that the numbers library scales with: powers of ten at two precisions,
 * and for each binary power of a single the decimal scale that goes with it. The 56-bit powers,
 * the single-precision powers and the scales are written out as literals. The combined step table
 * is computed from the first and the third, so a change to either carries into it at the next
 * build. The order of definitions matters, because that computation reads both tables during
 * constant evaluation and needs them complete and constexpr before it.
 */
#include "internal/number_tables.h"

// The tables below are exact constants; tests/numbers recomputes every entry
// with big integers.

namespace tarvo {

// The header declares this table extern, and that earlier declaration is what gives the constexpr
// definition external linkage; without it the table would be private to this source. Bit 55 is set
// in every significand, so 10^1 is 0xA0000000000000 * 2^(3 - 55) = 10. Entries from 10^0 to 10^24
// are exact, since 5^24 is below 2^56; the others are rounded. Position alone ties an entry to its
// power: a dropped row would shift all later ones and leave a zero entry at the end, with no
// compile error.
constexpr std::array<PowerOfTen56, kPowerOfTenMax - kPowerOfTenMin + 1> kPowersOfTen56 = {{
    {0xA2425FF75E14FCULL, -100},  // 10^-30
    {0xCAD2F7F5359A3BULL, -97},   // 10^-29
    {0xFD87B5F28300CAULL, -94},   // 10^-28
    {0x9E74D1B791E07EULL, -90},   // 10^-27
    {0xC612062576589EULL, -87},   // 10^-26
    {0xF79687AED3EEC5ULL, -84},   // 10^-25
    {0x9ABE14CD44753BULL, -80},   // 10^-24
    {0xC16D9A0095928AULL, -77},   // 10^-23
    {0xF1C90080BAF72DULL, -74},   // 10^-22
    {0x971DA05074DA7CULL, -70},   // 10^-21
    {0xBCE5086492111BULL, -67},   // 10^-20
    {0xEC1E4A7DB69562ULL, -64},   // 10^-19
    {0x9392EE8E921D5DULL, -60},   // 10^-18
    {0xB877AA3236A4B4ULL, -57},   // 10^-17
    {0xE69594BEC44DE1ULL, -54},   // 10^-16
    {0x901D7CF73AB0ADULL, -50},   // 10^-15
    {0xB424DC35095CD8ULL, -47},   // 10^-14
    {0xE12E13424BB40EULL, -44},   // 10^-13
    {0x8CBCCC096F5089ULL, -40},   // 10^-12
    {0xAFEBFF0BCB24ABULL, -37},   // 10^-11
    {0xDBE6FECEBDEDD6ULL, -34},   // 10^-10
    {0x89705F4136B4A6ULL, -30},   // 10^-9
    {0xABCC77118461CFULL, -27},   // 10^-8
    {0xD6BF94D5E57A43ULL, -24},   // 10^-7
    {0x8637BD05AF6C6AULL, -20},   // 10^-6
    {0xA7C5AC471B4784ULL, -17},   // 10^-5
    {0xD1B71758E21965ULL, -14},   // 10^-4
    {0x83126E978D4FDFULL, -10},   // 10^-3
    {0xA3D70A3D70A3D7ULL, -7},    // 10^-2
    {0xCCCCCCCCCCCCCDULL, -4},    // 10^-1
    {0x80000000000000ULL, 0},     // 10^0
    {0xA0000000000000ULL, 3},     // 10^1
    {0xC8000000000000ULL, 6},     // 10^2
    {0xFA000000000000ULL, 9},     // 10^3
    {0x9C400000000000ULL, 13},    // 10^4
    {0xC3500000000000ULL, 16},    // 10^5
    {0xF4240000000000ULL, 19},    // 10^6
    {0x98968000000000ULL, 23},    // 10^7
    {0xBEBC2000000000ULL, 26},    // 10^8
    {0xEE6B2800000000ULL, 29},    // 10^9
    {0x9502F900000000ULL, 33},    // 10^10
    {0xBA43B740000000ULL, 36},    // 10^11
    {0xE8D4A510000000ULL, 39},    // 10^12
    {0x9184E72A000000ULL, 43},    // 10^13
    {0xB5E620F4800000ULL, 46},    // 10^14
    {0xE35FA931A00000ULL, 49},    // 10^15
    {0x8E1BC9BF040000ULL, 53},    // 10^16
    {0xB1A2BC2EC50000ULL, 56},    // 10^17
    {0xDE0B6B3A764000ULL, 59},    // 10^18
    {0x8AC7230489E800ULL, 63},    // 10^19
    {0xAD78EBC5AC6200ULL, 66},    // 10^20
    {0xD8D726B7177A80ULL, 69},    // 10^21
    {0x878678326EAC90ULL, 73},    // 10^22
    {0xA968163F0A57B4ULL, 76},    // 10^23
    {0xD3C21BCECCEDA1ULL, 79},    // 10^24
    {0x84595161401485ULL, 83},    // 10^25
    {0xA56FA5B99019A6ULL, 86},    // 10^26
    {0xCECB8F27F4200FULL, 89},    // 10^27
    {0x813F3978F8940AULL, 93},    // 10^28
    {0xA18F07D736B90CULL, 96},    // 10^29
    {0xC9F2C9CD04674FULL, 99},    // 10^30
    {0xFC6F7C40458123ULL, 102},   // 10^31
    {0x9DC5ADA82B70B6ULL, 106},   // 10^32
    {0xC5371912364CE3ULL, 109},   // 10^33
    {0xF684DF56C3E01CULL, 112},   // 10^34
    {0x9A130B963A6C11ULL, 116},   // 10^35
    {0xC097CE7BC90716ULL, 119},   // 10^36
    {0xF0BDC21ABB48DBULL, 122},   // 10^37
    {0x96769950B50D89ULL, 126},   // 10^38
    {0xBC143FA4E250EBULL, 129},   // 10^39
    {0xEB194F8E1AE526ULL, 132},   // 10^40
    {0x92EFD1B8D0CF38ULL, 136},   // 10^41
    {0xB7ABC627050306ULL, 139},   // 10^42
    {0xE596B7B0C643C7ULL, 142},   // 10^43
    {0x8F7E32CE7BEA5CULL, 146},   // 10^44
    {0xB35DBF821AE4F4ULL, 149},   // 10^45
    {0xE0352F62A19E30ULL, 152},   // 10^46
    {0x8C213D9DA502DEULL, 156},   // 10^47
    {0xAF298D050E4396ULL, 159},   // 10^48
    {0xDAF3F04651D47BULL, 162},   // 10^49
    {0x88D8762BF324CDULL, 166},   // 10^50
    {0xAB0E93B6EFEE00ULL, 169},   // 10^51
    {0xD5D238A4ABE980ULL, 172},   // 10^52
    {0x85A36366EB71F0ULL, 176},   // 10^53
    {0xA70C3C40A64E6CULL, 179},   // 10^54
    {0xD0CF4B50CFE207ULL, 182},   // 10^55
}};

// Each literal is a 24-bit whole number times a power of two, and that power is the exponent of
// the 56-bit table less 23: 10^10 has 33 there and p+10 here. Rounding can go either way. 10^11
// drops a tail below one half and keeps 0xBA43B7, while 10^14 goes up from 0xB5E620 to 0xB5E621.
const std::array<double, kSinglePowerMax + 1> kSinglePowersOfTen = {
    0x800000.0p-23,   // 10^0
    0xA00000.0p-20,   // 10^1
    0xC80000.0p-17,   // 10^2
    0xFA0000.0p-14,   // 10^3
    0x9C4000.0p-10,   // 10^4
    0xC35000.0p-7,    // 10^5
    0xF42400.0p-4,    // 10^6
    0x989680.0p+0,    // 10^7
    0xBEBC20.0p+3,    // 10^8
    0xEE6B28.0p+6,    // 10^9
    0x9502F9.0p+10,   // 10^10
    0xBA43B7.0p+13,   // 10^11
    0xE8D4A5.0p+16,   // 10^12
    0x9184E7.0p+20,   // 10^13
    0xB5E621.0p+23,   // 10^14
    0xE35FA9.0p+26,   // 10^15
    0x8E1BCA.0p+30,   // 10^16
    0xB1A2BC.0p+33,   // 10^17
    0xDE0B6B.0p+36,   // 10^18
    0x8AC723.0p+40,   // 10^19
    0xAD78EC.0p+43,   // 10^20
    0xD8D727.0p+46,   // 10^21
    0x878678.0p+50,   // 10^22
    0xA96816.0p+53,   // 10^23
    0xD3C21C.0p+56,   // 10^24
    0x845951.0p+60,   // 10^25
    0xA56FA6.0p+63,   // 10^26
    0xCECB8F.0p+66,   // 10^27
    0x813F39.0p+70,   // 10^28
    0xA18F08.0p+73,   // 10^29
    0xC9F2CA.0p+76,   // 10^30
    0xFC6F7C.0p+79,   // 10^31
    0x9DC5AE.0p+83,   // 10^32
    0xC53719.0p+86,   // 10^33
    0xF684DF.0p+89,   // 10^34
    0x9A130C.0p+93,   // 10^35
    0xC097CE.0p+96,   // 10^36
    0xF0BDC2.0p+99,   // 10^37
    0x967699.0p+103,  // 10^38
};

// Taking the smallest k keeps 2^p * 10^k at 2^24 or above and below ten times that. For p = 0 the
// entry is 8, because 10^7 is less than 16777216. For p = 4 it is still 7, because 16 * 10^6 =
// 16000000 just misses the bound; p = 5 is the first to get 6.
constexpr std::array<std::int8_t, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> kDigitScale = {
    46,  46,  46,  45,  45,  45,  44,  44,  44,  44,  43,  43,  43,  42,  42,  42,  41,  41,  41,  41,
    40,  40,  40,  39,  39,  39,  38,  38,  38,  38,  37,  37,  37,  36,  36,  36,  35,  35,  35,  35,
    34,  34,  34,  33,  33,  33,  32,  32,  32,  32,  31,  31,  31,  30,  30,  30,  29,  29,  29,  28,
    28,  28,  28,  27,  27,  27,  26,  26,  26,  25,  25,  25,  25,  24,  24,  24,  23,  23,  23,  22,
    22,  22,  22,  21,  21,  21,  20,  20,  20,  19,  19,  19,  19,  18,  18,  18,  17,  17,  17,  16,
    16,  16,  16,  15,  15,  15,  14,  14,  14,  13,  13,  13,  13,  12,  12,  12,  11,  11,  11,  10,
    10,  10,  10,  9,   9,   9,   8,   8,   8,   7,   7,   7,   7,   6,   6,   6,   5,   5,   5,   4,
    4,   4,   4,   3,   3,   3,   2,   2,   2,   1,   1,   1,   0,   0,   0,   0,   -1,  -1,  -1,  -2,
    -2,  -2,  -3,  -3,  -3,  -3,  -4,  -4,  -4,  -5,  -5,  -5,  -6,  -6,  -6,  -6,  -7,  -7,  -7,  -8,
    -8,  -8,  -9,  -9,  -9,  -9,  -10, -10, -10, -11, -11, -11, -12, -12, -12, -12, -13, -13, -13, -14,
    -14, -14, -15, -15, -15, -15, -16, -16, -16, -17, -17, -17, -18, -18, -18, -18, -19, -19, -19, -20,
    -20, -20, -21, -21, -21, -21, -22, -22, -22, -23, -23, -23, -24, -24, -24, -24, -25, -25, -25, -26,
    -26, -26, -27, -27, -27, -27, -28, -28, -28, -29, -29, -29, -30, -30, -30,
};

// Built at compile time from the two tables above, so that nothing is
// written twice.
constexpr std::array<DigitStep, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> digit_steps() {
  std::array<DigitStep, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> steps{};
  // Both ends are included, so all 255 slots are filled and none keeps its initial zeros.
  for (int p = kSinglePowerOfTwoMin; p <= kSinglePowerOfTwoMax; ++p) {
    const int k =
        kDigitScale[p - kSinglePowerOfTwoMin];  // NOLINT(bugprone-signed-char-misuse): small numbers
    // The scales run from 46 down to -30, so the index stays between 0 and 76. The last scale
    // lands exactly on the first power held, which means kPowerOfTenMin cannot be raised without
    // losing an entry this loop needs.
    const PowerOfTen56& ten = kPowersOfTen56[k - kPowerOfTenMin];
    DigitStep& step = steps[p - kSinglePowerOfTwoMin];
    // Dropping 24 of the 56 bits leaves exactly 32 with the top one set, which fills the field
    // without overflow. The low bits are cut off, not rounded: 10^8 gives 0xBEBC2000.
    step.top = static_cast<std::uint32_t>(ten.significand >> 24);
    // Since 2^p * 10^k lies from 2^24 to below 10 * 2^24, p + ten.exponent is 24 to 27 and the
    // shift 2 to 5, never negative, so the unsigned cast is exact. For p = 1, k is 7 and the shift
    // is 1 + 23 - 22 = 2.
    step.shift = static_cast<std::uint8_t>(p + ten.exponent - 22);
    step.scale = static_cast<std::int8_t>(k);
  }
  return steps;
}

// Being constexpr, this forces the whole loop to run in the compiler, so an index outside either
// table stops the build instead of reading stray memory, and no start-up code has to run before
// the table is used.
constexpr std::array<DigitStep, kSinglePowerOfTwoMax - kSinglePowerOfTwoMin + 1> kDigitSteps = digit_steps();

}  // namespace tarvo
