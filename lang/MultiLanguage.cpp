/*
 * Holds the game's on-screen words and turns ids, result codes and numbers into display text. The
 * tables are plain constants; the private lists further down point at them, so that a catalog id
 * or a landing result code selects a table. The lookups go through one of two Lookup overloads,
 * which settle whether an entry exists, and end in Text, which settles whether the language slot
 * exists. The composing functions build new strings from those results, putting values into
 * patterns through Format. The tables get their contents during dynamic initialisation, so a
 * static initialiser in another source file can't count on finding them filled.
 */
#include "lang/MultiLanguage.h"

#include <iterator>

#include "common/ResultTable.h"

namespace {

using Table = MultiLanguage::Table;

// Only slot 0 is written; the other two slots stay empty until a translation exists.
Table English(const char* text) {
    // The text becomes a std::string here, so it must not be null. Slot order is the language
    // number that Text indexes with; a translation goes into its own position, and every language
    // must use the same position in every table.
    return Table{text, "", ""};
}

// The functions below return references, so a failed lookup needs a string that outlives the call.
// Returning "" directly would bind the reference to a temporary that is gone by the time the
// caller reads it.
const std::string EMPTY_TEXT;

}  // namespace

// Trick names and descriptions.
const Table MultiLanguage::FRONTFLIP_NAME = English("Frontflip");
const Table MultiLanguage::FRONTFLIP_DESC = English("Dive and flip head first and press to Tuck for faster flipping.");
const Table MultiLanguage::FRONTFLIP_PIKE_NAME = English("Frontflip Pike");
const Table MultiLanguage::FRONTFLIP_PIKE_DESC = English("Dive and flip Frontflip with Pike Tuck.");
const Table MultiLanguage::RESERVE_FRONTFLIP_NAME = English("Reserve Frontflip");
const Table MultiLanguage::RESERVE_FRONTFLIP_DESC = English("Dive and flip head first, but facing backwards.");
const Table MultiLanguage::RESERVE_FRONTFLIP_PIKE_NAME = English("Reserve Frontflip Pike");
const Table MultiLanguage::RESERVE_FRONTFLIP_PIKE_DESC =
    English("Dive and flip head first, but facing backwards with Pike Tuck.");
const Table MultiLanguage::BACKFLIP_NAME = English("Backflip");
const Table MultiLanguage::BACKFLIP_DESC = English("Dive and flip backwards and press to Tuck for faster flipping.");
const Table MultiLanguage::BACKFLIP_PIKE_NAME = English("Backflip Pike");
const Table MultiLanguage::BACKFLIP_PIKE_DESC = English("Dive and flip backwards with Pike Tuck.");
const Table MultiLanguage::LAYOUT_BACKFLIP_NAME = English("Layout Backflip");
const Table MultiLanguage::LAYOUT_BACKFLIP_DESC = English("Dive and flip backwards with Layout Tuck.");
const Table MultiLanguage::RESERVE_BACKFLIP_NAME = English("Reserve Backflip");
const Table MultiLanguage::RESERVE_BACKFLIP_DESC = English("Dive and flip backwards facing right.");
const Table MultiLanguage::RESERVE_BACKFLIP_PIKE_NAME = English("Reserve Backflip Pike");
const Table MultiLanguage::RESERVE_BACKFLIP_PIKE_DESC = English("Dive and flip backwards with Pike Tuck, facing right.");
const Table MultiLanguage::BACKFLIP_XOUT_NAME = English("Backflip XOut");
const Table MultiLanguage::BACKFLIP_XOUT_DESC = English("Dive and flip backwards with XOut Tuck.");
const Table MultiLanguage::BACKFLIP_GRAB_NAME = English("Backflip Grab");
const Table MultiLanguage::BACKFLIP_GRAB_DESC = English("Dive and flip backwards and grab your feet behind the back.");
const Table MultiLanguage::CANDLE_NAME = English("Candle");
const Table MultiLanguage::CANDLE_DESC = English("Dive straight feet first with no rotation.");
const Table MultiLanguage::STRAIGHT_DIVE_NAME = English("Straight Dive");
const Table MultiLanguage::STRAIGHT_DIVE_DESC = English("Dive straight head first with slow rotation.");
const Table MultiLanguage::BOMB_NAME = English("Bomb");
const Table MultiLanguage::BOMB_DESC = English("Dive straight feet first with Bomb Tuck with no rotation.");
const Table MultiLanguage::GAINER_BACKFLIP_NAME = English("Gainer Backflip");
const Table MultiLanguage::GAINER_BACKFLIP_DESC = English("One foot backflip dive.");
const Table MultiLanguage::GAINER_BACKFLIP_PIKE_NAME = English("Gainer Backflip Pike");
const Table MultiLanguage::GAINER_BACKFLIP_PIKE_DESC = English("One foot backflip dive with Pike Tuck.");
const Table MultiLanguage::RESERVE_GAINER_NAME = English("Reserve Gainer");
const Table MultiLanguage::RESERVE_GAINER_DESC = English("One foot backflip facing right. Use for long jumps.");
const Table MultiLanguage::RESERVE_GAINER_PIKE_NAME = English("Reserve Gainer Pike");
const Table MultiLanguage::RESERVE_GAINER_PIKE_DESC =
    English("One foot backflip facing right with Pike Tuck. Use for long jumps.");
const Table MultiLanguage::RUSSIAN_FRONTFLIP_NAME = English("Russian Frontflip");
const Table MultiLanguage::RUSSIAN_FRONTFLIP_DESC = English("Dive head first with Russian takeoff.");
const Table MultiLanguage::RUSSIAN_FRONTFLIP_PIKE_NAME = English("Russian Frontflip Pike");
const Table MultiLanguage::RUSSIAN_FRONTFLIP_PIKE_DESC = English("Dive head first with Russian takeoff with Pike Tuck.");
const Table MultiLanguage::RESERVE_RUSSIAN_NAME = English("Reserve Russian");
const Table MultiLanguage::RESERVE_RUSSIAN_DESC =
    English("Dive and flip head first with Russian takeoff. Facing left.");
const Table MultiLanguage::RESERVE_RUSSIAN_PIKE_NAME = English("Reserve Russian Pike");
const Table MultiLanguage::RESERVE_RUSSIAN_PIKE_DESC =
    English("Dive and flip head first with Russian takeoff. Facing left with Pike Tuck.");

// Stickman names and descriptions.
const Table MultiLanguage::SIMPLE_STICKMAN_NAME = English("Simple Stickman");
const Table MultiLanguage::SIMPLE_STICKMAN_DESC = English("Simple boy. Easy to handle.");
const Table MultiLanguage::FAT_STICKMAN_NAME = English("Fat Stickman");
const Table MultiLanguage::FAT_STICKMAN_DESC = English("Fat dude. Jump and boom!");
const Table MultiLanguage::ZOMBIE_STICKMAN_NAME = English("Zombie Stickman");
const Table MultiLanguage::ZOMBIE_STICKMAN_DESC = English("No brain zombie. Jump!");
const Table MultiLanguage::FEMALE_STICKMAN_NAME = English("Female Stickman");
const Table MultiLanguage::BODYBUILDER_STICKMAN_NAME = English("Bodybuilder Stickman");
const Table MultiLanguage::BUSSINESS_STICKMAN_NAME = English("Bussiness Stickman");
const Table MultiLanguage::WORKER_STICKMAN_NAME = English("Worker Stickman");
const Table MultiLanguage::FIREFIGHTER_STICKMAN_NAME = English("Fire Fighter Stickman");
const Table MultiLanguage::MUMMY_STICKMAN_NAME = English("Mummy Stickman");
const Table MultiLanguage::SANTA_STICKMAN_NAME = English("Santa Stickman");
const Table MultiLanguage::FARMER_STICKMAN_NAME = English("Farmer Stickman");
const Table MultiLanguage::STUDENT_STICKMAN_NAME = English("Student Stickman");

// Map names.
const Table MultiLanguage::MAP_01 = English("POOL SEA");
// The number in the constant's name is one more than the map id: MAP_02 is the name of map 1.
const Table MultiLanguage::MAP_02 = English("LIGHT HOUSE");
const Table MultiLanguage::MAP_03 = English("HOT AIR BALLOON");
const Table MultiLanguage::MAP_04 = English("THE GIANT TREE");
const Table MultiLanguage::MAP_05 = English("THE CASTLE");
const Table MultiLanguage::MAP_06 = English("ROPE SWING");
const Table MultiLanguage::MAP_07 = English("ROUGH CLIFF");
const Table MultiLanguage::MAP_08 = English("MARITIME PORT");
const Table MultiLanguage::MAP_09 = English("THE CASTLE 2");
const Table MultiLanguage::MAP_10 = English("THE LAKESHORE");

// Stickman card words.
const Table MultiLanguage::DIFFICULTY_EASY = English("Easy");
const Table MultiLanguage::DIFFICULTY_MEDIUM = English("Medium");
const Table MultiLanguage::DIFFICULTY_HARD = English("Hard");
const Table MultiLanguage::JUMP_UNSTABLE = English("Unstatble");
const Table MultiLanguage::JUMP_LEAPING = English("Leaping");
const Table MultiLanguage::JUMP_ATHLETIC = English("Athletic");
const Table MultiLanguage::ROTATE_NORMAL = English("Normal");
const Table MultiLanguage::ROTATE_BLOODYFAST = English("Bloody Fast");
const Table MultiLanguage::ROTATE_SLUGGISH = English("Sluggish");
// The three captions are stored without a colon, because CardCaption appends it. A colon in the
// text would show twice.
const Table MultiLanguage::INGAME_DIFFICULTY = English("Difficulty");
const Table MultiLanguage::INGAME_JUMPTYPE = English("Jump");
const Table MultiLanguage::INGAME_ROTATE = English("Rotate");

// Landing result words.
const Table MultiLanguage::NOTI_MISSEDLANDING = English("MISSED LANDING!");
const Table MultiLanguage::NOTI_MISSEDLANDING_DESC = English("Out of landing zone!");
const Table MultiLanguage::NOTI_GOTHIT = English("GOT HIT!");
const Table MultiLanguage::NOTI_GOTHIT_DESC = English("You got hit!");
const Table MultiLanguage::NOTI_NOTTUCK = English("YOU DID NOT TUCK!");
const Table MultiLanguage::NOTI_NOTTUCK_DESC = English("Touch and release at once!");
const Table MultiLanguage::NOTI_BACKFLOP = English("BACKFLOP!");
const Table MultiLanguage::NOTI_BELLYFLOP = English("BELLYFLOP!");
const Table MultiLanguage::NOTI_STILLTUCK = English("STILL TUCKING!");
const Table MultiLanguage::NOTI_STILLTUCK_DESC = English("Release your finger!");
const Table MultiLanguage::NOTI_OK = English("OK!");
const Table MultiLanguage::NOTI_GOOD = English("GOOD!");
const Table MultiLanguage::NOTI_COOL = English("COOL!");
const Table MultiLanguage::NOTI_AWESOME = English("AWESOME!");
const Table MultiLanguage::NOTI_AMAZING = English("AMAZING!");
const Table MultiLanguage::NOTI_PERFECT = English("PERFECT!");
const Table MultiLanguage::NOTI_UNBELIEVABLE = English("UNBELIEVABLE!");
const Table MultiLanguage::NOTI_RIGHTON = English("RIGHT ON!");

// The replay's explanation of an entry.
const Table MultiLanguage::ENTRY_TILT = English("{0}\u00b0 from vertical");
const Table MultiLanguage::ENTRY_UNDER = English("under {0}\u00b0 would be");
const Table MultiLanguage::ENTRY_BEST = English("the best grade there is");
const Table MultiLanguage::ENTRY_BY_TILT = English("a head, hand or foot first is graded by the tilt");
const Table MultiLanguage::ENTRY_HEAD = English("head first");
const Table MultiLanguage::ENTRY_HAND = English("hand first");
const Table MultiLanguage::ENTRY_SHIN = English("shin first");
const Table MultiLanguage::ENTRY_FOOT = English("feet first");
const Table MultiLanguage::ENTRY_TORSO = English("torso first");
const Table MultiLanguage::ENTRY_UPPER_ARM = English("upper arm first");
const Table MultiLanguage::ENTRY_THIGH = English("thigh first");
const Table MultiLanguage::ENTRY_NOTHING = English("nothing in the water");

// Menu, pause and prompt words.
const Table MultiLanguage::MENU_1PLAYER = English("1 PLAYER");
const Table MultiLanguage::MENU_2PLAYERS = English("2 PLAYERS");
const Table MultiLanguage::MENU_SELECT_MAP = English("SELECT MAP");
const Table MultiLanguage::MENU_REWARD = English("REWARD");
const Table MultiLanguage::MENU_OK = English("OK");
const Table MultiLanguage::MENU_1PLAY = English("1 PLAYERS");
const Table MultiLanguage::MENU_2PLAY = English("2 PLAYERS");
const Table MultiLanguage::MENU_PAUSETITLE = English("GAME PAUSED");
const Table MultiLanguage::MENU_RESUME = English("RESUME");
const Table MultiLanguage::MENU_TOMENU = English("TO MENU");
const Table MultiLanguage::MENU_HELPJUMP = English("Touch here and release to jump");
const Table MultiLanguage::MENU_HELPTUCK = English("Touch again to tuck");
const Table MultiLanguage::MENU_DAY = English("Day ");
const Table MultiLanguage::MENU_TITLE = English("SPLORNA");
const Table MultiLanguage::MENU_TAGLINE = English("STICKMAN DIVING");
const Table MultiLanguage::MENU_SETTINGS = English("SETTINGS");
const Table MultiLanguage::MENU_SOUND = English("Sound");
const Table MultiLanguage::MENU_MUSIC = English("Music");
const Table MultiLanguage::MENU_REPLAY = English("Replay");
const Table MultiLanguage::MENU_LANGUAGE = English("Language");
const Table MultiLanguage::MENU_LANGUAGE_NAME = English("English");
const Table MultiLanguage::MENU_DAILYBONUS = English("DAILY BONUS");
const Table MultiLanguage::MENU_COLLECT = English("COLLECT");
const Table MultiLanguage::MENU_PLAY = English("PLAY");
const Table MultiLanguage::MENU_LOADING = English("LOADING");
const Table MultiLanguage::MENU_NO_VIDEO = English("NO VIDEO");
const Table MultiLanguage::RATE_TITLE = English("ENJOYING SPLORNA?");
const Table MultiLanguage::RATE_TEXT = English("Tap a star to rate the game");
const Table MultiLanguage::RATE_BUTTON = English("RATE");
const Table MultiLanguage::RATE_NEVER = English("NEVER");
const Table MultiLanguage::RATE_LATER = English("LATER");
const Table MultiLanguage::CRATE_TITLE = English("BONUS FREE");
const Table MultiLanguage::CRATE_DOUBLEUP = English("X2 FREE");
// Stored without colon or percent sign; TrickCardDescription adds both around the number.
const Table MultiLanguage::FLIP_COIN_BONUS = English("Flip coin bonus");
const Table MultiLanguage::SHOP_NEED_MORE = English("need {0} more");
// The same English words as MENU_NO_VIDEO, but a separate table, so changing one leaves the other
// as it is.
const Table MultiLanguage::VIDEO_NONE = English("NO VIDEO");
const Table MultiLanguage::MENU_SHOP = English("STICKMEN & TRICKS");

// The save notice.
const Table MultiLanguage::SAVE_NOT_SAVED = English("Progress is not being saved: {0}.");
// This and the reasons after it, up to SAVE_DISK_ERROR, are put in the middle of SAVE_NOT_SAVED,
// which supplies the colon before and the full stop after. They therefore begin in lower case and
// carry no full stop: "Progress is not being saved: the disk is full."
const Table MultiLanguage::SAVE_DISK_FULL = English("the disk is full");
const Table MultiLanguage::SAVE_NO_PERMISSION = English("no permission to write the save file");
const Table MultiLanguage::SAVE_UNREADABLE =
    English("the save file cannot be read, so this game starts anew and the file is left as it is");
const Table MultiLanguage::SAVE_TOO_MANY_FILES = English("too many files are open");
const Table MultiLanguage::SAVE_LOCKED = English("the save file is locked by another program");
const Table MultiLanguage::SAVE_OUT_OF_MEMORY = English("the computer is out of memory");
const Table MultiLanguage::SAVE_CANNOT_OPEN = English("the save file cannot be opened");
const Table MultiLanguage::SAVE_DISK_ERROR = English("the disk reports an error");
const Table MultiLanguage::SAVE_RECOVERED = English("Your save file was damaged: {0} values were recovered.");
// No full stop follows the placeholder, so none can be mistaken for a part of the path.
const Table MultiLanguage::SAVE_COPY_KEPT = English("A copy of the damaged file is kept at {0}");
const Table MultiLanguage::LINK_OPEN_BY_HAND = English("No browser could be started. Open this address yourself: {0}");

// In-game words.
const Table MultiLanguage::INGAME_ROUND = English("ROUND");
const Table MultiLanguage::INGAME_BEST = English("Best");
const Table MultiLanguage::INGAME_COLLECTED = English("Collected");
const Table MultiLanguage::INGAME_FROMFLIPS = English("From flips");
const Table MultiLanguage::INGAME_VIEW_VIDEO = English("FREE");
const Table MultiLanguage::INGAME_JUMPS = English("Jumps");
const Table MultiLanguage::INGAME_TOTALFLIPS = English("Total Flips");
const Table MultiLanguage::INGAME_FLIPS = English("Flips");
const Table MultiLanguage::INGAME_SELECT_TRICK = English("SELECT TRICK");
const Table MultiLanguage::INGAME_SELECT_STICKMAN = English("SELECT STICKMAN");
// The line break is part of the text, so a label showing it needs room for two lines.
const Table MultiLanguage::INGAME_NEWRECORD = English("New\nRecord!");
const Table MultiLanguage::INGAME_TITLE_EXIT = English("EXIT GAME");
const Table MultiLanguage::INGAME_CONTENT_EXIT = English("Are you sure want to exit game?");
const Table MultiLanguage::INGAME_EXIT = English("EXIT");
const Table MultiLanguage::INGAME_CONTENT_TO_MENU = English("Leave this run for the menu?");
const Table MultiLanguage::INGAME_CONTINUE = English("CONTINUE");
const Table MultiLanguage::INGAME_CONTENT_CRATE = English("You have received {0} coins!");
const Table MultiLanguage::INGAME_SAVEME = English("SAVE ME!");

// Two-player words.
const Table MultiLanguage::UI2P_TIMELEFT = English("Time left");
const Table MultiLanguage::UI2P_SEC = English("sec");
const Table MultiLanguage::UI2P_ENTRY = English("Entry");
const Table MultiLanguage::UI2P_TOTALPOINTS = English("Total points");
const Table MultiLanguage::UI2P_UI2PTITLE = English("TWO PLAYER DIVING");
const Table MultiLanguage::UI2P_TOUCH = English("Touch on this side of the screen");

// Goal phrases.
const Table MultiLanguage::GOAL_JUMP = English("Make {0} successful jumps");
const Table MultiLanguage::GOAL_FLIP = English("Make {0} flips");
// GoalDescription puts the blank between phrases itself, so the goal phrases have none at either
// end.
const Table MultiLanguage::GOAL_CHARACTER = English("with {0}");
// Used when a stickman phrase comes before the trick, where a second "with" would read badly;
// GOAL_TRICKW serves when the trick stands alone.
const Table MultiLanguage::GOAL_TRICKA = English("and {0}");
const Table MultiLanguage::GOAL_TRICKW = English("with {0}");
const Table MultiLanguage::GOAL_INONEJUMP = English("in one jump");

namespace {

// Position in each list is the catalog id. Pointers to the tables are constants, so these lists are ready
// before any dynamic initialisation runs.
const Table* const TUCK_NAMES[] = {
    &MultiLanguage::FRONTFLIP_NAME,          &MultiLanguage::FRONTFLIP_PIKE_NAME,
    &MultiLanguage::RESERVE_FRONTFLIP_NAME,  &MultiLanguage::RESERVE_FRONTFLIP_PIKE_NAME,
    &MultiLanguage::BACKFLIP_NAME,           &MultiLanguage::BACKFLIP_PIKE_NAME,
    &MultiLanguage::LAYOUT_BACKFLIP_NAME,    &MultiLanguage::RESERVE_BACKFLIP_NAME,
    &MultiLanguage::RESERVE_BACKFLIP_PIKE_NAME, &MultiLanguage::BACKFLIP_XOUT_NAME,
    &MultiLanguage::BACKFLIP_GRAB_NAME,      &MultiLanguage::CANDLE_NAME,
    &MultiLanguage::STRAIGHT_DIVE_NAME,      &MultiLanguage::BOMB_NAME,
    &MultiLanguage::GAINER_BACKFLIP_NAME,    &MultiLanguage::GAINER_BACKFLIP_PIKE_NAME,
    &MultiLanguage::RESERVE_GAINER_NAME,     &MultiLanguage::RESERVE_GAINER_PIKE_NAME,
    &MultiLanguage::RUSSIAN_FRONTFLIP_NAME,  &MultiLanguage::RUSSIAN_FRONTFLIP_PIKE_NAME,
    &MultiLanguage::RESERVE_RUSSIAN_NAME,    &MultiLanguage::RESERVE_RUSSIAN_PIKE_NAME,
};

// Must keep the order of TUCK_NAMES, entry for entry, because one id indexes both: id 4 is
// BACKFLIP_NAME there and BACKFLIP_DESC here. The assertion below compares lengths only, so two
// swapped entries would compile and show the wrong description.
const Table* const TUCK_DESCS[] = {
    &MultiLanguage::FRONTFLIP_DESC,          &MultiLanguage::FRONTFLIP_PIKE_DESC,
    &MultiLanguage::RESERVE_FRONTFLIP_DESC,  &MultiLanguage::RESERVE_FRONTFLIP_PIKE_DESC,
    &MultiLanguage::BACKFLIP_DESC,           &MultiLanguage::BACKFLIP_PIKE_DESC,
    &MultiLanguage::LAYOUT_BACKFLIP_DESC,    &MultiLanguage::RESERVE_BACKFLIP_DESC,
    &MultiLanguage::RESERVE_BACKFLIP_PIKE_DESC, &MultiLanguage::BACKFLIP_XOUT_DESC,
    &MultiLanguage::BACKFLIP_GRAB_DESC,      &MultiLanguage::CANDLE_DESC,
    &MultiLanguage::STRAIGHT_DIVE_DESC,      &MultiLanguage::BOMB_DESC,
    &MultiLanguage::GAINER_BACKFLIP_DESC,    &MultiLanguage::GAINER_BACKFLIP_PIKE_DESC,
    &MultiLanguage::RESERVE_GAINER_DESC,     &MultiLanguage::RESERVE_GAINER_PIKE_DESC,
    &MultiLanguage::RUSSIAN_FRONTFLIP_DESC,  &MultiLanguage::RUSSIAN_FRONTFLIP_PIKE_DESC,
    &MultiLanguage::RESERVE_RUSSIAN_DESC,    &MultiLanguage::RESERVE_RUSSIAN_PIKE_DESC,
};

// Inserting an entry anywhere but at the end shifts the ids after it, and any id already stored or
// used elsewhere would then name another stickman.
const Table* const STICKMAN_NAMES[] = {
    &MultiLanguage::SIMPLE_STICKMAN_NAME,      &MultiLanguage::FAT_STICKMAN_NAME,
    &MultiLanguage::ZOMBIE_STICKMAN_NAME,      &MultiLanguage::FEMALE_STICKMAN_NAME,
    &MultiLanguage::BODYBUILDER_STICKMAN_NAME, &MultiLanguage::BUSSINESS_STICKMAN_NAME,
    &MultiLanguage::WORKER_STICKMAN_NAME,      &MultiLanguage::FIREFIGHTER_STICKMAN_NAME,
    &MultiLanguage::MUMMY_STICKMAN_NAME,       &MultiLanguage::SANTA_STICKMAN_NAME,
    &MultiLanguage::FARMER_STICKMAN_NAME,      &MultiLanguage::STUDENT_STICKMAN_NAME,
};

// Shorter than STICKMAN_NAMES on purpose: ids 3 to 11 fall past its end, and Lookup answers them
// with the empty text. A description for a later id needs the gap before it filled, and nullptr
// will do for that, since Lookup accepts it.
const Table* const STICKMAN_DESCS[] = {
    &MultiLanguage::SIMPLE_STICKMAN_DESC,
    &MultiLanguage::FAT_STICKMAN_DESC,
    &MultiLanguage::ZOMBIE_STICKMAN_DESC,
};

// Indexed from 0, so id 0 gives MAP_01 and id 9 gives MAP_10.
const Table* const MAP_NAMES[] = {
    &MultiLanguage::MAP_01, &MultiLanguage::MAP_02, &MultiLanguage::MAP_03, &MultiLanguage::MAP_04,
    &MultiLanguage::MAP_05, &MultiLanguage::MAP_06, &MultiLanguage::MAP_07, &MultiLanguage::MAP_08,
    &MultiLanguage::MAP_09, &MultiLanguage::MAP_10,
};

// Lowest code first, as ResultCode::ALL lists them. Null marks a code without a second line.
constexpr ResultTable<const Table*> RESULT_TITLES(
    &MultiLanguage::NOTI_STILLTUCK,     // -6
    &MultiLanguage::NOTI_BELLYFLOP,     // -5
    &MultiLanguage::NOTI_BACKFLOP,      // -4
    &MultiLanguage::NOTI_NOTTUCK,       // -3
    &MultiLanguage::NOTI_GOTHIT,        // -2
    &MultiLanguage::NOTI_MISSEDLANDING, // -1
    &MultiLanguage::NOTI_OK,            // 0
    &MultiLanguage::NOTI_GOOD,          // 1
    &MultiLanguage::NOTI_COOL,          // 2
    &MultiLanguage::NOTI_AWESOME,       // 3
    &MultiLanguage::NOTI_AMAZING,       // 4
    &MultiLanguage::NOTI_PERFECT,       // 5
    &MultiLanguage::NOTI_UNBELIEVABLE,  // 6
    &MultiLanguage::NOTI_RIGHTON        // 7
);

// Entries are matched to codes by position alone, in the same order as RESULT_TITLES. The nulls
// must stay, as they hold the places: dropping the one for -5 would move every later line to the
// wrong code. The codes from 0 up are successful landings, whose title says enough.
constexpr ResultTable<const Table*> RESULT_SECOND_LINES(
    &MultiLanguage::NOTI_STILLTUCK_DESC,     // -6
    nullptr,                                 // -5 bellyflop
    nullptr,                                 // -4 backflop
    &MultiLanguage::NOTI_NOTTUCK_DESC,       // -3
    &MultiLanguage::NOTI_GOTHIT_DESC,        // -2
    &MultiLanguage::NOTI_MISSEDLANDING_DESC, // -1
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr  // 0 to 7
);

// Stops the build when a trick is added to one list and not the other. Without it the longer list
// would still work, and the extra id would quietly show a blank in the other.
static_assert(std::size(TUCK_NAMES) == 22 && std::size(TUCK_DESCS) == 22);
// These counts are the id ranges promised in the header, so a new stickman or map means changing
// the list, the number here and the header's comments together.
static_assert(std::size(STICKMAN_NAMES) == 12 && std::size(MAP_NAMES) == 10);

// The text at position index of a list of tables, or "" outside the list or for a missing entry.
template <std::size_t N>
const std::string& Lookup(const Table* const (&tables)[N], int index, int language) {
    // The order of the tests matters: the entry may be read only once the index is known to lie
    // inside the list. N is cast to int so that both sides of the comparison are signed. For
    // STICKMAN_DESCS N is 3, so id 2 passes and id 3 already stops at the second test.
    if (index < 0 || index >= static_cast<int>(N) || tables[index] == nullptr) {
        return EMPTY_TEXT;
    }
    // The language is left unchecked here because Text does that for every path.
    return MultiLanguage::Text(*tables[index], language);
}

// The text of a result code, or "" for a number that is no code and for a code without an entry.
const std::string& Lookup(const ResultTable<const Table*>& tables, int code, int language) {
    // The table stores pointers and Find gives the address of the stored one, hence the two
    // levels: the outer pointer tells whether the code is known, the inner one whether it has a
    // text.
    const Table* const* table = tables.Find(code);
    // The outer pointer must be tested first, since the second test reads through it. In the
    // second-line table, code -5 passes the first test and stops at the second.
    if (table == nullptr || *table == nullptr) {
        return EMPTY_TEXT;
    }
    return MultiLanguage::Text(**table, language);
}

}  // namespace

// Returns a reference into the table itself, without copying. That holds for the static tables,
// which last as long as the program; a caller passing a temporary Table must not keep the result.
const std::string& MultiLanguage::Text(const Table& table, int language) {
    // Comparing with the table's own size keeps this check right if Table ever gets more slots.
    if (language < 0 || language >= static_cast<int>(table.size())) {
        return EMPTY_TEXT;
    }
    // The cast to an unsigned index is valid only after the check above; a slot of -1 would
    // otherwise become a huge position.
    return table[static_cast<std::size_t>(language)];
}

const std::string& MultiLanguage::TuckName(int id, int language) {
    // An array argument picks the template overload of Lookup, which takes the length N from the
    // array's type, so no count has to be passed or kept up to date.
    return Lookup(TUCK_NAMES, id, language);
}

const std::string& MultiLanguage::TuckDesc(int id, int language) {
    return Lookup(TUCK_DESCS, id, language);
}

const std::string& MultiLanguage::StickmanName(int id, int language) {
    return Lookup(STICKMAN_NAMES, id, language);
}

const std::string& MultiLanguage::StickmanDesc(int id, int language) {
    // Blank for most stickmen that have a name, so a screen must cope with an empty description
    // next to a filled name.
    return Lookup(STICKMAN_DESCS, id, language);
}

const std::string& MultiLanguage::MapName(int id, int language) {
    return Lookup(MAP_NAMES, id, language);
}

const std::string& MultiLanguage::ResultTitle(int resultCode, int language) {
    // A ResultTable argument picks the other overload, which searches by code and so accepts the
    // negative codes of failed landings; the array overload would reject them as indexes.
    return Lookup(RESULT_TITLES, resultCode, language);
}

const std::string& MultiLanguage::ResultSecondLine(int resultCode, int language) {
    // An empty answer is normal here and does not mean that the code is unknown; ResultTitle is
    // the one that tells the two apart.
    return Lookup(RESULT_SECOND_LINES, resultCode, language);
}

// Turns a coin factor into the bonus shown to the player: 1.25f leaves 0.25f, which gives exactly
// 25. A factor of 1 gives 0, and one below 1 gives a negative percentage, so 0.75f shows -25. The
// result has to fit an int, as converting a larger float or a NaN is undefined.
int MultiLanguage::CoinBonusPercent(float coinBonusTuck) {
    // Kept in single precision step by step: 1.1f gives 10.0000019 and shows 10, 1.3f gives 29.9999962 and
    // shows 29, which is what the catalog's factors must be chosen against.
    const float fraction = coinBonusTuck - 1.0f;
    // Writing 100.0 instead would do the multiplication in double and could change which whole
    // number is shown.
    const float percent = fraction * 100.0f;
    // The cast drops the fraction and does not round. Rounding would turn the 29 of a 1.3f card
    // into 30.
    return static_cast<int>(percent);
}

std::string MultiLanguage::TrickCardDescription(int tuckid, float coinBonusTuck, int language) {
    // TuckDesc returns a std::string, which makes each + build a new string and leaves the table
    // untouched. Trick 6 with 1.25f in slot 0 gives "Dive and flip backwards with Layout Tuck.", a
    // line break and "Flip coin bonus: 25%". The punctuation and the number come from the code, so
    // they still appear when the slot is empty or the id unknown.
    return TuckDesc(tuckid, language) + "\n" + Text(FLIP_COIN_BONUS, language) + ": " +
           std::to_string(CoinBonusPercent(coinBonusTuck)) + "%";
}

std::string MultiLanguage::MapBanner(int round, int language) {
    // The round is printed as passed, so a caller counting from 0 must add 1 first. The blank is
    // added here because INGAME_ROUND, unlike MENU_DAY, does not end in one.
    return Text(INGAME_ROUND, language) + " " + std::to_string(round);
}

std::string MultiLanguage::CardCaption(const Table& caption, int language) {
    // With an unfilled language slot a lone ":" remains.
    return Text(caption, language) + ":";
}

std::string MultiLanguage::DailyBonusDay(int day, int language) {
    // The table text ends in the blank that separates the number.
    return Text(MENU_DAY, language) + std::to_string(day);
}

std::string MultiLanguage::CrateText(std::int64_t coins, int language) {
    // The number is plain digits without grouping, whatever the locale. When the slot is empty the
    // pattern has no placeholder, so the result is empty too and the amount is not shown.
    return Format(Text(INGAME_CONTENT_CRATE, language), std::to_string(coins));
}

std::string MultiLanguage::NeedMoreText(std::int64_t missing, int language) {
    // The amount still lacking is worked out by the caller; a negative one would be printed with
    // its minus sign.
    return Format(Text(SHOP_NEED_MORE, language), std::to_string(missing));
}

// Builds the sentence in a fixed order: amount, stickman, trick, one-jump condition. A flip goal
// of 10 with stickman 1, trick 13 and one jump reads "Make 10 flips with Fat Stickman and Bomb in
// one jump". With no stickman it reads "Make 10 flips with Bomb in one jump". The word order lives
// in this code, so a translation can change the phrases but not their sequence.
std::string MultiLanguage::GoalDescription(bool isFlip, int amount, int stickmanId, int trickId, bool isOneJump,
                                           int language) {
    std::string text = Format(Text(isFlip ? GOAL_FLIP : GOAL_JUMP, language), std::to_string(amount));
    // Id 0 is a real stickman, so the test has to include it. The answer is kept because the trick
    // phrase depends on it as well.
    const bool namesStickman = stickmanId >= 0;
    if (namesStickman) {
        // An id past the last stickman still adds the phrase, with an empty name after "with ",
        // because StickmanName answers it with the empty text.
        text += " " + Format(Text(GOAL_CHARACTER, language), StickmanName(stickmanId, language));
    }
    if (trickId >= 0) {
        // Both tables are static, so holding a reference to the chosen one is enough and nothing
        // is copied.
        const Table& phrase = namesStickman ? GOAL_TRICKA : GOAL_TRICKW;
        text += " " + Format(Text(phrase, language), TuckName(trickId, language));
    }
    if (isOneJump) {
        // This phrase has no placeholder and is appended directly, without Format.
        text += " " + Text(GOAL_INONEJUMP, language);
    }
    return text;
}

// Works in one pass from left to right. For "need {0} more" and "150" the placeholder is found at
// 5, so "need " and "150" are appended and the scan goes on at 8; nothing more is found, and the
// tail " more" completes "need 150 more".
std::string MultiLanguage::Format(const std::string& pattern, const std::string& value) {
    // A function-local static is built on the first call, so Format does not depend on the order
    // in which the file's globals are initialised.
    static const std::string placeholder = "{0}";
    std::string result;
    // The first character of the pattern not yet copied to the result.
    std::size_t start = 0;
    // Scans the pattern only, so a value that itself holds "{0}" is inserted as it is.
    for (std::size_t found = pattern.find(placeholder); found != std::string::npos;
         found = pattern.find(placeholder, start)) {
        // Copies the literal text between the previous placeholder and this one; the length is 0
        // when the pattern begins with a placeholder or two of them touch.
        result.append(pattern, start, found - start);
        result += value;
        // Moves past the whole placeholder. Without this step the next search would find the same
        // one again and the loop would never end.
        start = found + placeholder.size();
    }
    // Adds what follows the last placeholder. For a pattern without one, start is still 0 and the
    // whole pattern is copied, with the value left out. For one that ends in a placeholder, such
    // as "with {0}", start equals the length, which append accepts and which adds nothing.
    result.append(pattern, start, std::string::npos);
    return result;
}
