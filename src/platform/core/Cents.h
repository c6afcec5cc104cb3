#pragma once
// Amounts in whole cents: the one rounding of the program. A double is read as the shortest
// decimal text that gives it back (1.005 is "1.005", not the binary value just below it) and
// rounded half away from zero at the second decimal (1.005 → 101, 2.675 → 268, -0.005 → -1).
// RoundToCents (SysUtils.h) gives the same figure back in pesos.
#include <cstdint>

// Cents of an amount; 0 for NaN and infinities, saturated beyond ±9e16 cents.
std::int64_t AmountToCents(double v);
// The amount of a number of cents: the double nearest to its decimal value (0 for -0), so that
// it prints, compares and goes into SQL as that figure.
double CentsToAmount(std::int64_t cents);
// Cents of quantity × unit price, computed on the quantity's decimal digits, so 0.57 × 350
// cents is 199.5 → 200 (the doubles' product, 1.99499…, would give 199).
std::int64_t CentsOfProduct(double quantity, std::int64_t unitCents);
