/*
 * Tests the random name maker by replaying its random numbers. The generator seeds rand with the
 * current second, so a test that notes the same second can seed rand itself and predict the draws.
 * That holds only if the clock does not tick during the call, which is why the predicting tests
 * loop until the second is the same before and after.
 */
#include "net_petname.h"

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The caller owns the returned buffer, so it is copied and then freed.
std::string PetName()
{
    char *name = NET_GetRandomPetName();
    std::string copy = name;
    free(name);
    return copy;
}

// The adjectives in the order the generator's draw indexes them.
const std::vector<std::string> adjectives = {
    "Grumpy",        "Ecstatic",  "Surly",     "Prepared",  "Crafty",     "Alert",
    "Sluggish",      "Testy",     "Reluctant", "Languid",   "Passive",    "Pacifist",
    "Aggressive",    "Hostile",   "Bubbly",    "Giggly",    "Laughing",   "Crying",
    "Frowning",      "Torpid",    "Lethargic", "Manic",     "Patient",    "Protective",
    "Philosophical", "Enquiring", "Debating",  "Furious",   "Laid-Back",  "Easy-Going",
    "Cromulent",     "Excitable", "Tired",     "Exhausted", "Ruminating", "Redundant",
    "Sporty",        "Ginger",    "Scary",     "Posh",      "Baby",
};

TEST(NetPetName, TheAdjectiveIsTheFirstDrawOfTheClockSeededGenerator)
{
    time_t second;
    std::string name;
    do
    {
        second = time(nullptr);
        name = PetName();
    } while (time(nullptr) != second);

    srand(static_cast<unsigned int>(second));
    // The first draw modulo the 41 entries picks the adjective, so inserting or moving an entry
    // changes which name a seed gives.
    const std::string &adjective = adjectives[static_cast<size_t>(rand()) % adjectives.size()];
    // Must be fatal: the substr below throws if the name is shorter than the adjective and its
    // space.
    ASSERT_EQ(name.substr(0, adjective.size() + 1), adjective + " ") << name;
    EXPECT_TRUE(std::regex_match(name.substr(adjective.size() + 1), std::regex("[A-Z][a-z]+")))
        << name;
}

TEST(NetPetName, IsAnAdjectiveASpaceAndANoun)
{
    // The hyphen admits adjectives such as "Laid-Back"; the noun may not have one.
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
    // Discards the adjective and noun draws. The third draw must match next_rand, because the
    // second call seeded again and so wiped out the draws of the first.
    rand();
    rand();
    EXPECT_EQ(rand(), next_rand);
}

} // namespace
