#include "net_petname.h"

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace
{

std::string PetName()
{
    char *name = NET_GetRandomPetName();
    std::string copy = name;
    free(name);
    return copy;
}

TEST(NetPetName, IsAnAdjectiveASpaceAndANoun)
{
    const std::regex shape("[A-Z][A-Za-z-]+ [A-Z][a-z]+");
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(std::regex_match(PetName(), shape));
    }
}

TEST(NetPetName, CallsInTheSameSecondAgreeAndReseedTheSharedGenerator)
{
    time_t second;
    std::string first, again;
    int next_rand;
    // retried when the clock ticks over in between
    do
    {
        second = time(nullptr);
        first = PetName();
        again = PetName();
        next_rand = rand();
    } while (time(nullptr) != second);

    EXPECT_EQ(first, again);
    // two draws were taken from a generator seeded with the time
    srand(static_cast<unsigned int>(second));
    rand();
    rand();
    EXPECT_EQ(rand(), next_rand);
}

} // namespace
