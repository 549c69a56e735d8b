// Which texts Octave's ASCII load reads as the numbers they show.
#include "workspace/AsciiNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiNumbers, OnlyTextThatLoadsAsItStands)
{
    const struct {
        const char *Text;
        bool Loads;
    } cases[] = {
        {"7 8\n9 10", true},
        {"1.5\t2\r\n3\t0.1", true},
        {"1e5 .5 5. +3 1.e5 1E-3", true},
        {"NaN Inf -Inf nan inf NA", true},
        {"1,2,3", true},
        {"1\t2\t\r\n\r\n3\t4\t", true},
        {"", false},
        {" \r\n", false},
        // Octave's ASCII load reads these as other numbers or fewer of them.
        {"1+2i 3", false},
        {"1.0000+2.0000i\t3.5000-4.0000i", false},
        {"1;2", false},
        {"1 2 % note", false},
        // These it refuses itself.
        {"abc 1", false},
        {"True\tFalse", false},
        {"0x10 1d3", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAsciiNumberText(QString::fromLatin1(c.Text)), c.Loads) << c.Text;
}

TEST(AsciiNumbers, WholeNumbersUpToTwoToThe53ArriveExactly)
{
    const struct {
        const char *Text;
        bool Exact;
    } cases[] = {
        {"9007199254740992 -9007199254740992", true},
        {"0009007199254740992\t1.5\t1e300", true},
        {"9007199254740993", false},
        {"1 -9223372036854775807", false},
        {"18446744073709551615", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HoldsOnlyExactIntegers(QString::fromLatin1(c.Text)), c.Exact) << c.Text;
}

} // namespace
