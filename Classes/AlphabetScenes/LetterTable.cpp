/*
 * Maps a letter's index to its scene class, its scene factory and the names of its sounds, all
 * from one constant table. The lookups by index go through letterEntry, which checks the range,
 * while the search by class name runs the other way.
 */
#include "LetterTable.h"

#include <cctype>

#include "Airoplane.h"
#include "Ball.h"
#include "Car.h"
#include "Duck.h"
#include "Elephant.h"
#include "Flower.h"
#include "Goat.h"
#include "Hen.h"
#include "IceCream.h"
#include "JellyFish.h"
#include "Kite.h"
#include "Lion.h"
#include "Monkey.h"
#include "Nest.h"
#include "Owl.h"
#include "Parrot.h"
#include "Queen.h"
#include "Rocket.h"
#include "Spider.h"
#include "Truck.h"
#include "Umbrella.h"
#include "Violin.h"
#include "Whale.h"
#include "Xylophone.h"
#include "Yatch.h"
#include "Zebra.h"

namespace {
// The position is the index less one, so the rows must stay in alphabetical order. A missing row
// would still compile and leave null pointers at the end.
const LetterEntry kLetters[kLetterCount] = {
    {'A', "Airoplane", Airoplane::scene},     {'B', "Ball", Ball::scene},
    {'C', "Car", Car::scene},                 {'D', "Duck", Duck::scene},
    {'E', "Elephant", Elephant::scene},       {'F', "Flower", Flower::scene},
    {'G', "Goat", Goat::scene},               {'H', "Hen", Hen::scene},
    {'I', "IceCream", IceCream::scene},       {'J', "JellyFish", JellyFish::scene},
    {'K', "Kite", Kite::scene},               {'L', "Lion", Lion::scene},
    {'M', "Monkey", Monkey::scene},           {'N', "Nest", Nest::scene},
    {'O', "Owl", Owl::scene},                 {'P', "Parrot", Parrot::scene},
    {'Q', "Queen", Queen::scene},             {'R', "Rocket", Rocket::scene},
    {'S', "Spider", Spider::scene},           {'T', "Truck", Truck::scene},
    {'U', "Umbrella", Umbrella::scene},       {'V', "Violin", Violin::scene},
    {'W', "Whale", Whale::scene},             {'X', "Xylophone", Xylophone::scene},
    {'Y', "Yatch", Yatch::scene},             {'Z', "Zebra", Zebra::scene},
};
}  // namespace

// 11 gives the row at 10, Kite; 0 and 27 give null.
const LetterEntry* letterEntry(int index) { return isLetterIndex(index) ? &kLetters[index - 1] : nullptr; }

// The match is exact, including case: "Kite" gives 11, "kite" gives 0, which letterEntry in turn
// answers with null.
int letterIndexOfClass(const std::string& className) {
    for (int i = kFirstLetter; i <= kLetterCount; ++i)
        if (className == kLetters[i - 1].className) return i;
    return 0;
}

// The index must be 1 to 26, as the entry is read without a null test. 11 gives "letter_k".
std::string letterNameEffect(int index) {
    return std::string("letter_") + static_cast<char>(std::tolower(letterEntry(index)->letter));
}

// Needs a valid index too. The letter becomes a string first, because adding a char to a literal
// would move a pointer instead of joining text.
std::string letterTuneEffect(int index) {
    return std::string(1, static_cast<char>(std::tolower(letterEntry(index)->letter))) + "_bg";
}
