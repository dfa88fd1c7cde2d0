/*
 * Checks that ArrayName puts the index in parentheses after the name.
 */
#include "Controls.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(ArrayName, IndexInParentheses)
{
    EXPECT_EQ(ArrayName("IRFactor", 3), "IRFactor(3)");
}

} // namespace
} // namespace tv
