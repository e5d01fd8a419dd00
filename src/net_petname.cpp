/*
 * Makes a random two-word player name by seeding the C library's generator, drawing one entry from
 * each of two fixed word lists and joining them with a space.
 */
#include "net_petname.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

#include "m_misc.h"

namespace
{

constexpr const char *adjectives[] = {
    "Grumpy",        "Ecstatic",  "Surly",     "Prepared",  "Crafty",     "Alert",
    "Sluggish",      "Testy",     "Reluctant", "Languid",   "Passive",    "Pacifist",
    "Aggressive",    "Hostile",   "Bubbly",    "Giggly",    "Laughing",   "Crying",
    "Frowning",      "Torpid",    "Lethargic", "Manic",     "Patient",    "Protective",
    "Philosophical", "Enquiring", "Debating",  "Furious",   "Laid-Back",  "Easy-Going",
    "Cromulent",     "Excitable", "Tired",     "Exhausted", "Ruminating", "Redundant",
    "Sporty",        "Ginger",    "Scary",     "Posh",      "Baby",
};

// Creatures of the four games.
constexpr const char *nouns[] = {
    "Gremlin",  "Wyvern",   "Ghoul",   "Basilisk", "Golem",    "Harpy",    "Kobold",
    "Lurker",   "Marauder", "Wraith",  "Banshee",  "Cyclops",  "Drake",    "Imp",
    "Gargoyle", "Revenant", "Satyr",   "Troll",    "Scorpion", "Sentinel", "Phantom",
    "Minotaur", "Serpent",  "Chimera", "Warlock",
};

// The counts catch a lost comma, which would silently join two neighbouring words into one entry.
static_assert(std::size(adjectives) == 41);
static_assert(std::size(nouns) == 25);

void InitPetName()
{
    srand(static_cast<unsigned int>(time(nullptr)));
}

// N comes from the array itself, so the index stays within the list: a draw of 100 gives 100 % 41
// = 18, "Frowning".
template <size_t N> const char *PickFrom(const char *const (&list)[N])
{
    return list[static_cast<size_t>(rand()) % N];
}

} // namespace

char *NET_GetRandomPetName(void)
{
    InitPetName();
    // the adjective is drawn first
    const char *adjective = PickFrom(adjectives);
    // Kept as a separate statement because the order of two draws within one argument list would
    // be unspecified.
    const char *noun = PickFrom(nouns);
    return M_StringJoin(adjective, " ", noun, nullptr);
}
