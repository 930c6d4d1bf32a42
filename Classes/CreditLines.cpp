/*
 * Builds the text of the credits page once and hands out a reference to it. The first call of
 * creditLines() puts a fixed heading block in front and then turns each entry of the sound table
 * into one line; later calls return the same vector. The table's order is the order on the page,
 * so a new sound is credited by adding an entry there, and the page takes its line count from the
 * vector's size.
 */
#include "CreditLines.h"

namespace {

// Every sound of the game is made by the project's own recipes from committed sources; the
// spoken ones use the one voice named on the platform lines.
const char* const kSynthesised = "synthesised for Letterbloom";
const char* const kSpoken = "spoken by the SLT voice for Letterbloom";

// Both pointers must stay valid while the table is read, as string literals do.
struct SoundCredit {
    const char* label;
    const char* source;
};

// Labels need not be unique: "Car bg" stands here twice with different sources and gets two lines.
const SoundCredit kSoundCredits[] = {
    {"Airplane bg", kSynthesised},       {"Airplane hello", kSpoken},
    {"Ball bounce", kSynthesised},       {"Ball bg", kSynthesised},
    {"Car bg", kSynthesised},            {"Car bg", "made with sox"},
    {"Car horn", kSynthesised},          {"Duck quack", kSynthesised},
    {"Duck splash", kSynthesised},       {"Duck bg", kSynthesised},
    {"Elephant trunk", kSynthesised},    {"Elephant bg", kSynthesised},
    {"Flower tap", kSynthesised},        {"Flower bg", kSynthesised},
    {"Flower leaf", kSynthesised},       {"Goat bell", kSynthesised},
    {"Goat bleat", kSpoken},             {"Goat bg", kSynthesised},
    {"Hen tap", kSpoken},                {"Hen bg", kSynthesised},
    {"Hen egg bounce", kSynthesised},    {"Icecream licking", kSynthesised},
    {"Icecream bg", kSynthesised},       {"Jelly fish tap", kSynthesised},
    {"Jelly fish bg", kSynthesised},     {"Kite bg", kSynthesised},
    {"Kite boing", kSynthesised},        {"Lion roaring", kSynthesised},
    {"Lion tail", kSynthesised},         {"Lion bg", kSynthesised},
    {"Monkey tap", kSpoken},             {"Monkey swing", kSpoken},
    {"Monkey bg", kSynthesised},         {"Nest bg", kSynthesised},
    {"Nest egg bounce", kSynthesised},   {"Owl tap", kSynthesised},
    {"Owl leaf", kSynthesised},          {"Owl bg", kSynthesised},
    {"Parrot sound", kSpoken},           {"Parrot bg", kSynthesised},
    {"Queen bg", kSynthesised},          {"Queen metal sound 1", kSynthesised},
    {"Queen metal sound 2", kSynthesised}, {"Rocket bg", kSynthesised},
    {"Rocket tap", kSynthesised},        {"Spider tap", kSynthesised},
    {"Spider bg", kSynthesised},         {"Truck tap", kSynthesised},
    {"Truck bg", kSynthesised},          {"Umbrella tap", kSynthesised},
    {"Umbrella bg", kSynthesised},       {"Umbrella girl wink", kSpoken},
    {"Violin tap", kSynthesised},        {"Violin bg", kSynthesised},
    {"Whale bg", kSynthesised},          {"Whale tap", kSynthesised},
    {"Whale splash", kSynthesised},      {"Xylophone bg", kSynthesised},
    {"Yacht tap", kSynthesised},         {"Yacht splash", kSynthesised},
    {"Yacht bg", kSynthesised},          {"Zebra run", kSynthesised},
    {"Zebra bg", kSynthesised},          {"Splash screen", kSynthesised},
    {"Background music", kSynthesised},
};

std::vector<std::string> buildCreditLines() {
    // Empty strings count as lines and leave a gap of one row on the page; the seven here and the
    // 65 sounds make 72.
    std::vector<std::string> lines = {
        "Platform:",
        "",
        "sprig, Letterbloom's own engine, with Box2D physics (box2d.org)",
        "Font: Andika by SIL International, under the SIL Open Font License",
        "Voice: SLT (CMU ARCTIC, festival HTS), free licence of CMU and NITech",
        "Sound Credits:",
        "",
    };
    // The label becomes a std::string first because two plain char pointers cannot be added. The
    // first entry gives "Airplane bg:- synthesised for Letterbloom".
    for (const SoundCredit& credit : kSoundCredits) lines.push_back(std::string(credit.label) + ":- " + credit.source);
    return lines;
}

}  // namespace

const std::vector<std::string>& creditLines() {
    // A function-local static is initialised once, even if two threads make the first call
    // together.
    static const std::vector<std::string> lines = buildCreditLines();
    return lines;
}
