#pragma once

#include "Money.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tv::test {

// A money value written as the program writes it ("1234.5678", "-0.5"). A
// mistyped value stops the test instead of reading as something else.
inline Money M(std::string_view text)
{
    const auto value = Money::parse(text);
    if (!value)
        throw std::invalid_argument("not a plain decimal: " + std::string(text));
    return *value;
}

} // namespace tv::test
