// Decimal rounding of a double.
#pragma once

// Half away from zero to nDecimales places (none for 0 or fewer), through a 32-bit integer: a
// scaled value beyond that range stops at its limit.
double MATH_dArrondi(int nDecimales, double dValeur);
