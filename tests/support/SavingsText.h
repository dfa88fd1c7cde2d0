#pragma once

#include "GrowthEngine.h"
#include "MoneyText.h"

namespace tv::test {

// Savings inputs written as the boxes show them, in the boxes' order.
inline SavingsInputs Inputs(const char* lump, const char* annual, const char* rate, const char* years,
    const char* inflation, const char* increase)
{
    SavingsInputs in {};
    in.lumpSum = M(lump);
    in.annualAmount = M(annual);
    in.rate = M(rate);
    in.years = M(years);
    in.inflation = M(inflation);
    in.increase = M(increase);
    return in;
}

} // namespace tv::test
