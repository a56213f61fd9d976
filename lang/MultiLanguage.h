#pragma once

#include <array>
#include <cstdint>
#include <string>

// Every word the game's code puts on screen, as static read-only tables of three language slots.
// Slot 0 holds the English text; slots 1 and 2 are empty in every table. Nothing creates objects of this class.
//
// Language slots: a slot outside 0..2 (a damaged stored `Language` setting) reads as the empty string, exactly
// like the two unfilled slots, so a bad setting blanks the texts instead of indexing out of the table.
// There is no fallback from an empty slot to slot 0.
class MultiLanguage {
public:
    using Table = std::array<std::string, 3>;

    MultiLanguage() = delete;

    // Trick names and descriptions; the trick id is the position in this list (0 to 21).
    static const Table FRONTFLIP_NAME, FRONTFLIP_DESC;
    static const Table FRONTFLIP_PIKE_NAME, FRONTFLIP_PIKE_DESC;
    static const Table RESERVE_FRONTFLIP_NAME, RESERVE_FRONTFLIP_DESC;
    static const Table RESERVE_FRONTFLIP_PIKE_NAME, RESERVE_FRONTFLIP_PIKE_DESC;
    static const Table BACKFLIP_NAME, BACKFLIP_DESC;
    static const Table BACKFLIP_PIKE_NAME, BACKFLIP_PIKE_DESC;
    static const Table LAYOUT_BACKFLIP_NAME, LAYOUT_BACKFLIP_DESC;
    static const Table RESERVE_BACKFLIP_NAME, RESERVE_BACKFLIP_DESC;
    static const Table RESERVE_BACKFLIP_PIKE_NAME, RESERVE_BACKFLIP_PIKE_DESC;
    static const Table BACKFLIP_XOUT_NAME, BACKFLIP_XOUT_DESC;
    static const Table BACKFLIP_GRAB_NAME, BACKFLIP_GRAB_DESC;
    static const Table CANDLE_NAME, CANDLE_DESC;
    static const Table STRAIGHT_DIVE_NAME, STRAIGHT_DIVE_DESC;
    static const Table BOMB_NAME, BOMB_DESC;
    static const Table GAINER_BACKFLIP_NAME, GAINER_BACKFLIP_DESC;
    static const Table GAINER_BACKFLIP_PIKE_NAME, GAINER_BACKFLIP_PIKE_DESC;
    static const Table RESERVE_GAINER_NAME, RESERVE_GAINER_DESC;
    static const Table RESERVE_GAINER_PIKE_NAME, RESERVE_GAINER_PIKE_DESC;
    static const Table RUSSIAN_FRONTFLIP_NAME, RUSSIAN_FRONTFLIP_DESC;
    static const Table RUSSIAN_FRONTFLIP_PIKE_NAME, RUSSIAN_FRONTFLIP_PIKE_DESC;
    static const Table RESERVE_RUSSIAN_NAME, RESERVE_RUSSIAN_DESC;
    static const Table RESERVE_RUSSIAN_PIKE_NAME, RESERVE_RUSSIAN_PIKE_DESC;

    // Stickman names (ids 0 to 11); only stickmen 0 to 2 have a description.
    static const Table SIMPLE_STICKMAN_NAME, SIMPLE_STICKMAN_DESC;
    static const Table FAT_STICKMAN_NAME, FAT_STICKMAN_DESC;
    static const Table ZOMBIE_STICKMAN_NAME, ZOMBIE_STICKMAN_DESC;
    static const Table FEMALE_STICKMAN_NAME;
    static const Table BODYBUILDER_STICKMAN_NAME;
    static const Table BUSSINESS_STICKMAN_NAME;
    static const Table WORKER_STICKMAN_NAME;
    static const Table FIREFIGHTER_STICKMAN_NAME;
    static const Table MUMMY_STICKMAN_NAME;
    static const Table SANTA_STICKMAN_NAME;
    static const Table FARMER_STICKMAN_NAME;
    static const Table STUDENT_STICKMAN_NAME;

    // Map names (ids 0 to 9).
    static const Table MAP_01, MAP_02, MAP_03, MAP_04, MAP_05, MAP_06, MAP_07, MAP_08, MAP_09, MAP_10;

    // Stickman card words.
    static const Table DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD;
    static const Table JUMP_UNSTABLE, JUMP_LEAPING, JUMP_ATHLETIC;
    static const Table ROTATE_NORMAL, ROTATE_BLOODYFAST, ROTATE_SLUGGISH;
    static const Table INGAME_DIFFICULTY, INGAME_JUMPTYPE, INGAME_ROTATE;

    // Landing result titles (by ResultCode) and the second lines of the self-explaining failures.
    static const Table NOTI_MISSEDLANDING, NOTI_MISSEDLANDING_DESC;
    static const Table NOTI_GOTHIT, NOTI_GOTHIT_DESC;
    static const Table NOTI_NOTTUCK, NOTI_NOTTUCK_DESC;
    static const Table NOTI_BACKFLOP;
    static const Table NOTI_BELLYFLOP;
    static const Table NOTI_STILLTUCK, NOTI_STILLTUCK_DESC;
    static const Table NOTI_OK, NOTI_GOOD, NOTI_COOL, NOTI_AWESOME, NOTI_AMAZING;
    static const Table NOTI_PERFECT, NOTI_UNBELIEVABLE, NOTI_RIGHTON;

    // The replay's explanation of an entry: the torso's tilt ("{0}" its degrees), the part that led, and how far
    // the grade reaches ("{0}" the degrees of the next better grade, followed by its title).
    static const Table ENTRY_TILT, ENTRY_UNDER, ENTRY_BEST, ENTRY_BY_TILT;
    static const Table ENTRY_HEAD, ENTRY_HAND, ENTRY_SHIN, ENTRY_FOOT;
    static const Table ENTRY_TORSO, ENTRY_UPPER_ARM, ENTRY_THIGH, ENTRY_NOTHING;

    // Menu, pause and prompt words.
    static const Table MENU_1PLAYER, MENU_2PLAYERS, MENU_SELECT_MAP, MENU_REWARD, MENU_OK;
    static const Table MENU_1PLAY, MENU_2PLAY;
    static const Table MENU_PAUSETITLE, MENU_RESUME, MENU_TOMENU;
    static const Table MENU_HELPJUMP, MENU_HELPTUCK;
    static const Table MENU_DAY;
    // The shell's own words: title, settings, daily bonus, rate-us, loading. MENU_LANGUAGE_NAME names the slot.
    static const Table MENU_TITLE, MENU_TAGLINE, MENU_SETTINGS, MENU_SOUND, MENU_MUSIC, MENU_REPLAY;
    static const Table MENU_LANGUAGE, MENU_LANGUAGE_NAME, MENU_DAILYBONUS, MENU_COLLECT, MENU_PLAY, MENU_LOADING;
    static const Table MENU_NO_VIDEO;  // on a reward button while no video is available
    static const Table RATE_TITLE, RATE_TEXT, RATE_BUTTON, RATE_NEVER, RATE_LATER;
    static const Table CRATE_TITLE, CRATE_DOUBLEUP;
    static const Table FLIP_COIN_BONUS;
    // A purchase refused for want of coins ("need {0} more"), and a video double with no video to show.
    static const Table SHOP_NEED_MORE, VIDEO_NONE;
    static const Table MENU_SHOP;  // the menu's button to the stickmen and tricks

    // In-game words.
    static const Table INGAME_ROUND, INGAME_BEST, INGAME_COLLECTED, INGAME_FROMFLIPS, INGAME_VIEW_VIDEO;
    static const Table INGAME_JUMPS, INGAME_TOTALFLIPS, INGAME_FLIPS;
    static const Table INGAME_SELECT_TRICK, INGAME_SELECT_STICKMAN, INGAME_NEWRECORD;
    static const Table INGAME_TITLE_EXIT, INGAME_CONTENT_EXIT, INGAME_EXIT, INGAME_CONTINUE;
    // The exit question of a run, whose button leads to the menu (not out of the game).
    static const Table INGAME_CONTENT_TO_MENU;
    static const Table INGAME_CONTENT_CRATE, INGAME_SAVEME;

    // Two-player words.
    static const Table UI2P_TIMELEFT, UI2P_SEC, UI2P_ENTRY, UI2P_TOTALPOINTS, UI2P_UI2PTITLE, UI2P_TOUCH;

    // Goal phrases; "{0}" stands for the value named by the goal.
    static const Table GOAL_JUMP, GOAL_FLIP, GOAL_CHARACTER, GOAL_TRICKA, GOAL_TRICKW, GOAL_INONEJUMP;

    // The save notice: "{0}" is the reason (one of the SAVE_ reasons), the count of values or the folder.
    static const Table SAVE_NOT_SAVED;
    static const Table SAVE_DISK_FULL, SAVE_NO_PERMISSION, SAVE_UNREADABLE, SAVE_TOO_MANY_FILES, SAVE_LOCKED;
    static const Table SAVE_OUT_OF_MEMORY, SAVE_CANNOT_OPEN, SAVE_DISK_ERROR;
    static const Table SAVE_RECOVERED, SAVE_COPY_KEPT;
    // An outside page no browser could open: "{0}" is its address.
    static const Table LINK_OPEN_BY_HAND;

    // The text of one table in one slot; "" for a slot outside 0..2.
    static const std::string& Text(const Table& table, int language);

    // Lookups by catalog id: "" for an id without a row or a slot outside 0..2.
    static const std::string& TuckName(int id, int language);        // ids 0 to 21
    static const std::string& TuckDesc(int id, int language);        // ids 0 to 21
    static const std::string& StickmanName(int id, int language);    // ids 0 to 11
    static const std::string& StickmanDesc(int id, int language);    // ids 0 to 2 only
    static const std::string& MapName(int id, int language);         // ids 0 to 9

    // Landing result words by result code (ResultCode); "" for any other number and for codes without a second line.
    static const std::string& ResultTitle(int resultCode, int language);
    static const std::string& ResultSecondLine(int resultCode, int language);

    // Composed texts, joined the same way on every screen.
    // Trick card: description, a line break, "Flip coin bonus: P%" with P = (coinBonusTuck - 1) * 100 in single
    // precision, truncated toward zero (1.25 shows 25, 1.1 shows 10).
    static std::string TrickCardDescription(int tuckid, float coinBonusTuck, int language);
    static int CoinBonusPercent(float coinBonusTuck);
    static std::string MapBanner(int round, int language);              // "ROUND 3"
    static std::string CardCaption(const Table& caption, int language); // "Difficulty:"
    static std::string DailyBonusDay(int day, int language);            // "Day 4"
    static std::string CrateText(std::int64_t coins, int language);     // "You have received 50 coins!"
    static std::string NeedMoreText(std::int64_t missing, int language); // "need 150 more"
    // A stickman or trick id below 0 means "any" and adds no phrase.
    static std::string GoalDescription(bool isFlip, int amount, int stickmanId, int trickId, bool isOneJump,
                                       int language);

    // Replaces every "{0}" in pattern by value (the one placeholder the tables use).
    static std::string Format(const std::string& pattern, const std::string& value);
};
