// The rules of every options screen and the tables that list them: each rule an option with its
// label, its choices (texts, or a numeric range) and its value, shared by every table that shows
// it; each table one screen's rows with a default and a help note per row.

#include "src/shell/RuleS.h"

#include <cstdint>

namespace
{

// A numeric rule's number of choices, stored where a text would be.
const char* _Count(intptr_t n)
{
    // The number travels as the pointer's own bits and points at no text, so a reader has to cast
    // it back to an integer and must not print or dereference it. intptr_t is as wide as a pointer
    // needs, so nothing is cut off on the way. As this is a run-time cast, the lists that call it
    // may be filled at program start, and a static initializer in another source file can't count
    // on finding them ready.
    return reinterpret_cast<const char*>(n);
}

// A text list keeps its label in slot 0, its choices from slot 1 on, and a null pointer after the
// last one. A stored value counts choices from 0, so value n is the text in slot n + 1: here value
// 0 reads slot 1, "Off", and value 1 reads slot 2, "On". The closing null is the only mark of the
// list's length, so it has to stay last.
const char* _apActiveBullpen[] = {"Active Bullpen", "Off", "On", nullptr};
// "Custom" is value 4 and comes after the four named levels, so values 0 to 3 mean the same levels
// here as in the Game Difficulty list, which has no "Custom". A new level put in the middle would
// break that match and move the row defaults that point here.
const char* _apAiDifficulty[] = {"AI Sliders", "Rookie", "Pro",  "All-Star",
                                 "Legend",     "Custom", nullptr};
const char* _apAiPitcherCam[] = {"CPU Pitcher Camera", "Off", "On", nullptr};
const char* _apAllFictionalLeague[] = {"All Fictional Players", "Off", "On", nullptr};
// A numeric list has exactly three slots: the label, the marker and the number of choices. No null
// follows, so code that walks a list to its null must look for the marker in slot 1 first, or it
// would take the count for a text and run past the array. The 11 choices with a rule that starts
// at 0 give the volumes 0 to 10.
const char* _apAnnouncerVolume[] = {"Announcer", RuleS_kNumericMarker, _Count(11)};
const char* _apArmStrength[] = {"Arm Strength", RuleS_kNumericMarker, _Count(100)};
// Three states, not a switch: value 1 hands over minor injuries only and value 2 hands over all of
// them. Code that tests this value just for non-zero would treat both alike.
const char* _apAutoInjury[] = {"Injury Mgmt", "Always off", "Minor injuries only", "Always on",
                               nullptr};
const char* _apAutoLineups[] = {"Lineup Management", "Off", "On", nullptr};
const char* _apAutoMinors[] = {"Auto Minors Mgmt", "Off", "On", nullptr};
const char* _apAutoPitching[] = {"Pitching Rotation Mgmt", "Off", "On", nullptr};
// Both uniform lists hold the same texts in the same order, and "Home" is value 0 in each. A
// visiting team in its own away uniform therefore has value 1 here, not 0.
const char* _apAwayuniformType[] = {"Away Uniform", "Home",       "Away",        "Alternate",
                                    "Classic",      "Classic II", "Classic III", nullptr};
// The rule for this list starts at 1, so its 6 choices are the values 1 to 6 and 0 is not one of
// them.
const char* _apBackgroundMusic[] = {"Background Music", RuleS_kNumericMarker, _Count(6)};
// The order is what the rows' defaults rely on: 0 is Standard, 1 is Power Pro and 2 is Timed. The
// exhibition table starts from 0, the Big League Challenge table from 2 and its user options from
// 1, so a reordering here would have to be carried into all of those rows.
const char* _apBattingControl[] = {"Batting Control", "Standard Hitting", "Power Pro Hitting",
                                   "Timed Hitting", nullptr};
// Sizes run upwards from value 0, "Very Small", to value 3, "Large". A larger value is thus a
// larger cursor, and the default of 1 in the exhibition table is "Small".
const char* _apBattingCursor[] = {
    "Batting Cursor Size", "Very Small", "Small", "Medium", "Large", nullptr};
// The order is None, Left, Right, Both, so value 1 is the left hand and 3 is both. The wristband
// list orders the same four words differently, so a value must not be copied from one rule to the
// other.
const char* _apBattingGlove[] = {"Batting Gloves", "None", "Left", "Right", "Both", nullptr};
const char* _apBattingGloveColor[] = {"Batting Glove Color", "A", "B", "C", nullptr};
// The motion lists of create-a-player hold "NULL" where no motion is; the list never selects it.
const char* _apBattingStance[] = {"Batting Stance",
                                  "High",
                                  "Open",
                                  "NULL",
                                  "Closed",
                                  "NULL",
                                  "Medium",
                                  "NULL",
                                  "Low",
                                  "NULL",
                                  "NULL",
                                  "Tall Waggle",
                                  "Deep Coil",
                                  "Wide Lift",
                                  "Narrow Load",
                                  "Special 1",
                                  "Special 2",
                                  "Quiet Waggle",
                                  "Loose Coil",
                                  "Coiled Lift",
                                  "Upright Load",
                                  "Crouched Waggle",
                                  "Square Coil",
                                  "Leaning Lift",
                                  "Still Load",
                                  "Low Waggle",
                                  "Rocking Coil",
                                  "Tall Twist",
                                  "Special 3",
                                  "Deep Bend",
                                  "NULL",
                                  "Wide Hitch",
                                  "Narrow Rock",
                                  "Quiet Twist",
                                  "Special 4",
                                  "Special 5",
                                  "Loose Bend",
                                  "Coiled Hitch",
                                  "Upright Rock",
                                  "Crouched Twist",
                                  "Square Bend",
                                  "Leaning Hitch",
                                  "Still Rock",
                                  "Low Twist",
                                  "Rocking Bend",
                                  "Tall Tap",
                                  "Deep Sway",
                                  "Wide Bounce",
                                  "Narrow Step",
                                  "Quiet Tap",
                                  "Loose Sway",
                                  "Coiled Bounce",
                                  "Upright Step",
                                  "Crouched Tap",
                                  "Square Sway",
                                  "Leaning Bounce",
                                  "Still Step",
                                  "Low Tap",
                                  "Special 6",
                                  "Rocking Sway",
                                  "Special 7",
                                  "Special 8",
                                  "Tall Load",
                                  "Deep Waggle",
                                  "Wide Coil",
                                  "Narrow Lift",
                                  "Quiet Load",
                                  "Loose Waggle",
                                  "Coiled Coil",
                                  "Upright Lift",
                                  "Crouched Load",
                                  "Square Waggle",
                                  "Leaning Coil",
                                  "Still Lift",
                                  "Low Load",
                                  "Rocking Waggle",
                                  "Tall Rock",
                                  "Deep Twist",
                                  "Wide Bend",
                                  "Narrow Hitch",
                                  "Quiet Rock",
                                  "Loose Twist",
                                  "Coiled Bend",
                                  "Upright Hitch",
                                  "Crouched Rock",
                                  "Square Twist",
                                  "Leaning Bend",
                                  "Still Hitch",
                                  "Low Rock",
                                  "Rocking Twist",
                                  "Special 6",
                                  "Tall Step",
                                  "Deep Tap",
                                  "NULL",
                                  "NULL",
                                  "NULL",
                                  "Wide Sway",
                                  "Narrow Bounce",
                                  nullptr};
// Ten choices, "A" to "J", as values 0 to 9. The letters are only what is shown; the stored value
// is the position.
const char* _apBatColor[] = {"Bat Color", "A", "B", "C", "D", "E",
                             "F",         "G", "H", "I", "J", nullptr};
// The first three levels of the Game Difficulty list, kept as a list and rule of their own. Values
// 0 to 2 mean the same in both, but this one has no value 3, so a "Legend" setting from the other
// rule would land on this list's closing null.
const char* _apBlcGameDifficulty[] = {"Difficulty", "Rookie", "Pro", "All-Star", nullptr};
const char* _apCatcherMask[] = {"Catcher Mask", "Traditional", "Hockey", nullptr};
const char* _apChangeup[] = {"Change-Up", RuleS_kNumericMarker, _Count(100)};
// "Yes" comes first here, so value 0 means yes and value 1 means no. That is the reverse of the
// Off/On lists, where 0 is off, and a plain test for non-zero would read it backwards. The Scouts
// list has the same order.
const char* _apCoaches[] = {"Coaches", "Yes", "No", nullptr};
const char* _apComputerTrading[] = {"Computer Trading", "Off", "On", nullptr};
// The CPU sliders each have 100 choices and a rule that starts at 1, so they run from 1 to 100.
// The player ratings further on also have 100 choices, but their rules start at 0 and so run from
// 0 to 99.
const char* _apCpuBattingAverage[] = {"CPU Batting Average", RuleS_kNumericMarker, _Count(100)};
const char* _apCpuPitchAbility[] = {"CPU Pitching", RuleS_kNumericMarker, _Count(100)};
const char* _apCpuStealing[] = {"CPU Stealing", RuleS_kNumericMarker, _Count(100)};
const char* _apCpuSwingStrikes[] = {"CPU Batting Eye (Strikes)", RuleS_kNumericMarker, _Count(100)};
const char* _apCpuTakeBalls[] = {"CPU Batting Eye (Balls)", RuleS_kNumericMarker, _Count(100)};
const char* _apCpuThrowStrikes[] = {"CPU Throw Strikes", RuleS_kNumericMarker, _Count(100)};
const char* _apCrowdVolume[] = {"Crowd", RuleS_kNumericMarker, _Count(11)};
const char* _apCurveball[] = {"Curveball", RuleS_kNumericMarker, _Count(100)};
const char* _apCutter[] = {"Cutter", RuleS_kNumericMarker, _Count(100)};
const char* _apDefenceControl[] = {"Defence Control", "Manual Control", "AI Control", nullptr};
// Value 0 is not "off" here: it is the rule that depends on the home team's league. "Always On" is
// 1 and "Always Off" is 2, so the value can't be used as a yes or no.
const char* _apDh[] = {"Designated Hitter", "AL Home Team", "Always On", "Always Off", nullptr};
const char* _apElbowProtector[] = {"Elbow Protector", "No", "Yes", nullptr};
// The amount grows with the value, from 0, "Off", to 3, "Many". A default of 1, as in the
// exhibition table, therefore means "Few" and not simply that errors are on.
const char* _apErrors[] = {"Errors", "Off", "Few", "Normal", "Many", nullptr};
// There are 36 heads, chosen by number instead of by name. The rule starts at 0, so the values are
// 0 to 35.
const char* _apFaceGeometry[] = {"Head", RuleS_kNumericMarker, _Count(36)};
// Values 1 to 3 each name a way to hold the draft and 0 means there is none. Its rule starts at
// -1, which keeps "nothing chosen yet" apart from a deliberate "Off".
const char* _apFantasyDraft[] = {"Fantasy Draft", "Off",        "Random Order",
                                 "Fixed Order",   "Serpentine", nullptr};
const char* _apFastballAttr[] = {"Fastball", RuleS_kNumericMarker, _Count(100)};
const char* _apFieldingGlove[] = {
    "Fielding Glove Style", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", nullptr};
const char* _apFieldLock[] = {"Auto Field Lock", "Off", "On", nullptr};
// The same texts as the Injuries list, but behind a rule of its own. The franchise table uses this
// one and the season table the other, so a change of injuries in one mode leaves the other mode's
// value alone.
const char* _apFranInjuries[] = {"Injuries", "Off", "On", nullptr};
// The same choices as the AI Sliders list, held by a separate rule for the slider table. Value 4,
// "Custom", is the default there, next to sliders that can be set one by one.
const char* _apGameplayLevel[] = {"Gameplay Level", "Rookie", "Pro",  "All-Star",
                                  "Legend",         "Custom", nullptr};
const char* _apGameConditions[] = {"Game Conditions", "Day", "Night", nullptr};
// Four levels with no "Custom". The help note calls Pro the default, and the rows that list this
// rule agree with it: their default is 1, which is the second choice.
const char* _apGameDifficulty[] = {"Game Difficulty", "Rookie", "Pro",
                                   "All-Star",        "Legend", nullptr};
const char* _apGameFxVolume[] = {"Game FX", RuleS_kNumericMarker, _Count(11)};
// The rule starts at 1, so the 9 choices are 1 to 9 and the value is the number of innings itself.
// A default of 9 is thus the last valid value; had the rule started at 0, 9 would lie one past the
// end.
const char* _apGameLength[] = {"Length Of Game", RuleS_kNumericMarker, _Count(9)};
const char* _apHighTopShoes[] = {"High Top Shoes", "No", "Yes", nullptr};
const char* _apHomeuniformType[] = {"Home Uniform", "Home",       "Away",        "Alternate",
                                    "Classic",      "Classic II", "Classic III", nullptr};
const char* _apIngameEjections[] = {"In-game Ejections", "Off", "On", nullptr};
const char* _apInjuries[] = {"Injuries", "Off", "On", nullptr};
const char* _apInterruptTrades[] = {"CPU Trade Proposals", "Off", "On", nullptr};
const char* _apKnuckleball[] = {"Knuckleball", RuleS_kNumericMarker, _Count(100)};
const char* _apKZone[] = {"Strike Zone", "Off", "On", nullptr};
// "Random" is value 0 and "Standard" is value 1, so the franchise row's default of 1 is not the
// first choice. Since 0 is a real choice, the rule uses -1 to say that none has been made.
const char* _apLeagueBudgets[] = {"League Budgets", "Random", "Standard", "Custom", nullptr};
const char* _apMusicVolume[] = {"Music", RuleS_kNumericMarker, _Count(11)};
const char* _apOverallHitting[] = {"Hitting", RuleS_kNumericMarker, _Count(100)};
const char* _apPaAnnouncerVolume[] = {"PA Announcer", RuleS_kNumericMarker, _Count(11)};
const char* _apPitcherFatigue[] = {"Pitcher Fatigue", "Off", "On", nullptr};
const char* _apPitchCursor[] = {"Pitch Cursor", "Off", "On", nullptr};
// The choices widen with the value: 0 is down the middle, 1 is any strike away from the edge, and
// 2 lets balls through as well. Both challenge tables start from 0.
const char* _apPitchLocation[] = {"Pitch Location", "Perfect Strikes", "All Strikes",
                                  "Balls and Strikes", nullptr};
const char* _apPitchPreview[] = {"Pitch Preview", "Off", "On", nullptr};
// Speeds go up with the value, from 0, "Slow", to 3, "Very Fast". The exhibition default of 1 is
// "Medium", while the user options row starts from 0, the slowest.
const char* _apPitchSpeed[] = {"Pitch Speed", "Slow", "Medium", "Fast", "Very Fast", nullptr};
// The 28 is how many choices there are, not the highest age. The rule starts at 0, so the stored
// value runs from 0 to 27 and is a position in the range instead of an age in years.
const char* _apPlayerAge[] = {"Age", RuleS_kNumericMarker, _Count(28)};
// Left is 0 and Right is 1, the same as in the Throws list, so the two can be compared directly.
// Switch is 2 and exists only on the batting side.
const char* _apPlayerBats[] = {"Bats", "Left", "Right", "Switch", nullptr};
// The rule starts at 1, so the value is the number of people itself, from 1 to 30. This agrees
// with the "up to 30 players" of the season table's help note, which must change along with the
// count.
const char* _apPlayerCnt[] = {"Number Of Players", RuleS_kNumericMarker, _Count(30)};
const char* _apPlayerFatigue[] = {"Hitter Fatigue", "Off", "On", nullptr};
// One entry per inch with no gaps, from 5'0" as value 0 to 6'11" as value 23, so the height in
// inches is 60 plus the value. For example, 6'0" is value 12, and 60 + 12 is 72. Leaving out or
// adding a height in the middle would break this for the heights after it.
const char* _apPlayerHeight[] = {"Height", "5'0\"", "5'1\"",  "5'2\"",  "5'3\"",  "5'4\"",  "5'5\"",
                                 "5'6\"",  "5'7\"", "5'8\"",  "5'9\"",  "5'10\"", "5'11\"", "6'0\"",
                                 "6'1\"",  "6'2\"", "6'3\"",  "6'4\"",  "6'5\"",  "6'6\"",  "6'7\"",
                                 "6'8\"",  "6'9\"", "6'10\"", "6'11\"", nullptr};
// The label is followed by a single choice, so there is nothing to step through and value 0 is the
// only valid one. The last name's list has the same form. The entry still has to be there, as
// without it the closing null would sit where the first choice is read.
const char* _apPlayerInitials[] = {"First Name", "", nullptr};
const char* _apPlayerName[] = {"Last Name", "", nullptr};
// With 100 choices from 0, the value runs from 0 to 99 and is the uniform number itself, so no
// offset is needed.
const char* _apPlayerNumbers[] = {"Uniform Number", RuleS_kNumericMarker, _Count(100)};
// The order is that of baseball's scoring numbers, so the value plus one is the scorer's number
// for the position: Pitcher is value 0 and number 1, Shortstop is value 5 and number 6, Right
// Fielder is value 8 and number 9. Sorting the list another way would lose this.
const char* _apPlayerPositions[] = {"Player Position", "Pitcher",       "Catcher",   "1st Baseman",
                                    "2nd Baseman",     "3rd Baseman",   "Shortstop", "Left Fielder",
                                    "Center Fielder",  "Right Fielder", nullptr};
// The grades rise from "F" as value 0 to "A" as value 11, so two players' potentials can be
// compared by value alone. "B-" is value 7, for instance, just above "C+" at 6.
const char* _apPlayerPotential[] = {"Potential", "F",  "D-", "D",  "D+", "C-", "C",
                                    "C+",        "B-", "B",  "B+", "A-", "A",  nullptr};
const char* _apPlayerThrows[] = {"Throws", "Left", "Right", nullptr};
// The 161 choices start at 0, so the stored value is a step from 0 to 160 and not a weight in
// pounds. The count alone doesn't say where the shown range begins.
const char* _apPlayerWeight[] = {"Weight (lbs)", RuleS_kNumericMarker, _Count(161)};
const char* _apPower[] = {"Power", RuleS_kNumericMarker, _Count(100)};
// "Custom" is value 3 and "Standard" is 0. The rule for this list has a handler of its own,
// different from the one the volume rules share.
const char* _apPresentation[] = {"Presentation", "Standard", "TV Broadcast",
                                 "At the Park",  "Custom",   nullptr};
const char* _apRandomizePotential[] = {"Randomize Potential", "Off", "On", nullptr};
const char* _apRulesHeading[] = {"", "General", "Pitching", "Batting", nullptr};
const char* _apRumblePack[] = {"Vibration", "Off", "On", nullptr};
// Like the Coaches list, this starts with "Yes", so value 0 means yes.
const char* _apScouts1[] = {"Scouts", "Yes", "No", nullptr};
const char* _apScrewball[] = {"Screwball", RuleS_kNumericMarker, _Count(100)};
// The lengths are not evenly spaced, so the value has to be looked up and can't be turned into
// games by a sum: 0 is 10 games, 3 is 82 and 5 is 162. The season and franchise tables both
// default to 5, the full season.
const char* _apSeasonLength[] = {"Season Length", "10 Games",  "20 Games",  "40 Games",
                                 "82 Games",      "120 Games", "162 Games", nullptr};
const char* _apShinGuard[] = {"Shin Guard", "No", "Yes", nullptr};
const char* _apSinker[] = {"Sinker", RuleS_kNumericMarker, _Count(100)};
const char* _apSlider[] = {"Slider", RuleS_kNumericMarker, _Count(100)};
// Two independent things are packed in one value: what is seen and whether it is hidden. Values 0
// and 1 are the hidden socks and stirrups, and 2 and 3 are the same two worn over the pants.
const char* _apSockType[] = {"Sock Type",        "Hidden Socks",        "Hidden Stirrups",
                             "Socks Over Pants", "Stirrups Over Pants", nullptr};
const char* _apSpeed[] = {"Speed", RuleS_kNumericMarker, _Count(100)};
const char* _apSplitter[] = {"Splitter", RuleS_kNumericMarker, _Count(100)};
// "NULL" here is a text of four letters, not a null pointer, so it doesn't end the list. Values 1
// to 4 are such gaps and "Quick Slide" is value 5. The gaps hold the later motions at their
// positions; if they were removed, "Quick Slide" would become value 1 and each value stored for a
// later motion would pick another one.
const char* _apStretchAnim[] = {
    "Stretch",       "Three Quarter",   "NULL",           "NULL",          "NULL",
    "NULL",          "Quick Slide",     "Set Glance",     "Low Kick",      "Special",
    "Sharp Pause",   "Calm Drop",       "Side Lean",      "Compact Step",  "Fast Set",
    "Patient Slide", "Balanced Glance", "Quick Lean",     "Set Step",      "Low Set",
    "Sharp Slide",   "Calm Glance",     "Side Kick",      "Compact Pause", "Fast Drop",
    "Patient Lean",  "Balanced Step",   "Quick Kick",     "Set Pause",     "Low Drop",
    "Sharp Lean",    "Calm Step",       "Side Set",       "Compact Slide", "Fast Glance",
    "Patient Kick",  "Balanced Pause",  "Quick Set",      "Set Slide",     "Low Glance",
    "Special 2",     "Sharp Kick",      "Calm Pause",     "Side Drop",     "Compact Lean",
    "Fast Step",     "Patient Set",     "Balanced Slide", "Special 3",     nullptr};
const char* _apSwingInfo[] = {"Swing Feedback", "Off", "On", nullptr};
// The value is a position and not the count: 0 is 2 teams, 1 is 4 and 2 is 8, which is 2 shifted
// left by the value. The three playoff tables each give this rule the default that fits their own
// size.
const char* _apTeamCnt[] = {"Team Count", "2", "4", "8", nullptr};
const char* _apTradeDeadline[] = {"Trade Deadline", "Off", "On", nullptr};
// With two teams there is one round, so each text is the length of a single series. Value 3, the
// row's default, is "7 Games".
const char* _apTrnyFormat2Teams[] = {"Playoff Format", "1 Game",  "3 Games",
                                     "5 Games",        "7 Games", nullptr};
// One number per round, so four teams need two numbers: the semifinals' series length, then the
// final's. Value 5, the default in the 4-team table, is "5-7". No text makes a later round shorter
// than an earlier one.
const char* _apTrnyFormat4Teams[] = {
    "Playoff Format", "1-1", "1-3", "3-3", "3-5", "5-5", "5-7", "7-7", nullptr};
// Eight teams play three rounds, so each text has three series lengths. Not every possible mix is
// listed: "1-1-3" is value 1 and "1-3-5" is value 2, with no "1-3-3" between them. The rounds
// therefore have to be found by position and can't be worked out from the value. The default of 9
// is "5-7-7".
const char* _apTrnyFormat8Teams[] = {"Playoff Format", "1-1-1", "1-1-3", "1-3-5", "3-3-3",
                                     "3-3-5",          "3-5-5", "3-5-7", "5-5-5", "5-5-7",
                                     "5-7-7",          "7-7-7", nullptr};
const char* _apUmpireVolume[] = {"Umpire", RuleS_kNumericMarker, _Count(11)};
const char* _apUnderShirt[] = {"Undershirt Style", "Long", "Short", nullptr};
// The camera heights go up with the value, and 0, the default in the tables that list it, is the
// low one.
const char* _apUserCameraViews[] = {"Camera Views", "Catcher Low", "Catcher Med", "Catcher High",
                                    nullptr};
// A strength and not a switch, although the help notes speak of turning it "On". Value 1, the
// exhibition default, is "Low", and 3 is the strongest.
const char* _apVariablePitchCursor[] = {
    "Variable Pitching", "Off", "Low", "Medium", "High", nullptr};
const char* _apWind[] = {"Wind", "Off", "On", nullptr};
// As in the stretch list, the "NULL" texts are gaps that keep the later motions at their
// positions. "Stretch Only" is value 0, "Overhead" is 1, the gaps are 2 to 5 and "High Kick" is 6.
// A new motion is best added just before the closing null, where it moves no existing value.
const char* _apWindupAnim[] = {
    "Windup",       "Stretch Only",  "Overhead",       "NULL",          "NULL",
    "NULL",         "NULL",          "High Kick",      "Slow Drive",    "Quick Pump",
    "Full Turn",    "Special",       "Easy Tuck",      "Long Leg Lift", "Short Sweep",
    "Smooth Reach", "Hard Kick",     "Twisting Drive", "High Leg Lift", "Slow Sweep",
    "Quick Reach",  "Full Kick",     "Easy Drive",     "Long Pump",     "Short Turn",
    "Smooth Tuck",  "Hard Leg Lift", "Twisting Sweep", "High Pump",     "Slow Turn",
    "Quick Tuck",   "Full Leg Lift", "Special 2",      "Easy Sweep",    "Long Reach",
    "Short Kick",   "Smooth Drive",  "Hard Pump",      "Twisting Turn", "High Reach",
    "Special 3",    nullptr};
// The order is None, Both, Left, Right, so value 1 is both wrists. In the Batting Gloves list
// value 1 is the left hand and both is 3, so the two need separate handling.
const char* _apWristBand[] = {"Wristband Style", "None", "Both", "Left", "Right", nullptr};
const char* _apWristBandColor[] = {"Wristband Color", "A", "B", "C", nullptr};

}  // namespace

// A new franchise reads its league rules with no choice made (-1) as their defaults, until the
// franchise set-up screen sets them from its table.
RuleS_tRule ACTIVE_BULLPENRule = {_apActiveBullpen, 0, -1, -1, 0, nullptr};
// Each rule holds the address of its list, so it doesn't matter whether a numeric list has been
// filled in yet when the rule is set up. The first number is where the values begin, 0 for a text
// list; the last number is the value at program start, and the final member is a handler or null.
// The rules are not const, and each is a single object, so a value changed through one table is
// changed for the others that list it.
RuleS_tRule AI_DIFFICULTYRule = {_apAiDifficulty, 0, -1, -1, 0, nullptr};
RuleS_tRule AI_PITCHER_CAMRule = {_apAiPitcherCam, 0, -1, -1, 0, nullptr};
RuleS_tRule ALL_FICTIONAL_LEAGUERule = {_apAllFictionalLeague, 0, -1, -1, 0, nullptr};
// The volume rules share one handler, _SetPresentationOption, unlike the plain options, which have
// null there. Code that calls the handler therefore has to test it for null first, as most rules
// have none.
RuleS_tRule ANNOUNCER_VOLUMERule = {_apAnnouncerVolume, 0, -1, -1, 0, _SetPresentationOption};
RuleS_tRule ARM_STRENGTHRule = {_apArmStrength, 0, -1, -1, 0, nullptr};
RuleS_tRule AUTO_INJURYRule = {_apAutoInjury, 0, -1, -1, 0, nullptr};
RuleS_tRule AUTO_LINEUPSRule = {_apAutoLineups, 0, -1, -1, 0, nullptr};
RuleS_tRule AUTO_MINORSRule = {_apAutoMinors, 0, -1, -1, 0, nullptr};
RuleS_tRule AUTO_PITCHINGRule = {_apAutoPitching, 0, -1, -1, 0, nullptr};
RuleS_tRule AWAYUNIFORM_TYPERule = {_apAwayuniformType, 0, -1, -1, 0, nullptr};
// It starts at 1 and also holds 1 at program start, so the first value is already within the
// range. Its third number is 0 where the other rules here have -1, so it should not be overwritten
// with the common pattern.
RuleS_tRule BACKGROUND_MUSICRule = {_apBackgroundMusic, 1, -1, 0, 1, nullptr};
RuleS_tRule BATTING_CONTROLRule = {_apBattingControl, 0, -1, -1, 0, nullptr};
RuleS_tRule BATTING_CURSORRule = {_apBattingCursor, 0, -1, -1, 0, nullptr};
RuleS_tRule BATTING_GLOVERule = {_apBattingGlove, 0, -1, -1, 0, nullptr};
RuleS_tRule BATTING_GLOVE_COLORRule = {_apBattingGloveColor, 0, -1, -1, 0, nullptr};
RuleS_tRule BATTING_STANCERule = {_apBattingStance, 0, -1, -1, 0, nullptr};
RuleS_tRule BAT_COLORRule = {_apBatColor, 0, -1, -1, 0, nullptr};
RuleS_tRule BLC_GAME_DIFFICULTYRule = {_apBlcGameDifficulty, 0, -1, -1, 0, nullptr};
RuleS_tRule CATCHER_MASKRule = {_apCatcherMask, 0, -1, -1, 0, nullptr};
RuleS_tRule CHANGEUPRule = {_apChangeup, 0, -1, -1, 0, nullptr};
// The -1 at the end lies outside the list's values. Read through the usual slot n + 1 it would
// give slot 0, the label, so it has to be caught before the value is turned into a text.
RuleS_tRule COACHESRule = {_apCoaches, 0, -1, -1, -1, nullptr};
// This rule is listed by the season table as well as the franchise table, and there is one value
// for both. A season that has not yet set it thus also finds -1, not "Off".
RuleS_tRule COMPUTER_TRADINGRule = {_apComputerTrading, 0, -1, -1, -1, nullptr};
// A rule that begins at 1 also starts with the value 1. Left at 0 it would sit below its own range
// until a table's default or the user replaced it. The other CPU sliders, the game length and the
// number of players follow the same pattern.
RuleS_tRule CPU_BATTING_AVERAGERule = {_apCpuBattingAverage, 1, -1, -1, 1, nullptr};
RuleS_tRule CPU_PITCH_ABILITYRule = {_apCpuPitchAbility, 1, -1, -1, 1, nullptr};
RuleS_tRule CPU_STEALINGRule = {_apCpuStealing, 1, -1, -1, 1, nullptr};
RuleS_tRule CPU_SWING_STRIKESRule = {_apCpuSwingStrikes, 1, -1, -1, 1, nullptr};
RuleS_tRule CPU_TAKE_BALLSRule = {_apCpuTakeBalls, 1, -1, -1, 1, nullptr};
RuleS_tRule CPU_THROW_STRIKESRule = {_apCpuThrowStrikes, 1, -1, -1, 1, nullptr};
RuleS_tRule CROWD_VOLUMERule = {_apCrowdVolume, 0, -1, -1, 0, _SetPresentationOption};
RuleS_tRule CURVEBALLRule = {_apCurveball, 0, -1, -1, 0, nullptr};
RuleS_tRule CUTTERRule = {_apCutter, 0, -1, -1, 0, nullptr};
RuleS_tRule DEFENCE_CONTROLRule = {_apDefenceControl, 0, -1, -1, 0, nullptr};
RuleS_tRule DHRule = {_apDh, 0, -1, -1, 0, nullptr};
RuleS_tRule ELBOW_PROTECTORRule = {_apElbowProtector, 0, -1, -1, 0, nullptr};
RuleS_tRule ERRORSRule = {_apErrors, 0, -1, -1, 0, nullptr};
RuleS_tRule FACE_GEOMETRYRule = {_apFaceGeometry, 0, -1, -1, 0, nullptr};
// At -1 this is still undecided, which differs from 0, a draft that has been turned off. Code that
// tests the value for non-zero would take -1 as a draft being wanted.
RuleS_tRule FANTASY_DRAFTRule = {_apFantasyDraft, 0, -1, -1, -1, nullptr};
RuleS_tRule FASTBALL_ATTRRule = {_apFastballAttr, 0, -1, -1, 0, nullptr};
RuleS_tRule FIELDING_GLOVERule = {_apFieldingGlove, 0, -1, -1, 0, nullptr};
RuleS_tRule FIELD_LOCKRule = {_apFieldLock, 0, -1, -1, 0, nullptr};
// Starts at -1, while INJURIESRule starts at 0. The two look alike on screen, but only this one
// can say that no choice has been made.
RuleS_tRule FRAN_INJURIESRule = {_apFranInjuries, 0, -1, -1, -1, nullptr};
RuleS_tRule GAMEPLAY_LEVELRule = {_apGameplayLevel, 0, -1, -1, 0, nullptr};
RuleS_tRule GAME_CONDITIONSRule = {_apGameConditions, 0, -1, -1, 0, nullptr};
RuleS_tRule GAME_DIFFICULTYRule = {_apGameDifficulty, 0, -1, -1, 0, nullptr};
RuleS_tRule GAME_FX_VOLUMERule = {_apGameFxVolume, 0, -1, -1, 0, _SetPresentationOption};
RuleS_tRule GAME_LENGTHRule = {_apGameLength, 1, -1, -1, 1, nullptr};
RuleS_tRule HIGH_TOP_SHOESRule = {_apHighTopShoes, 0, -1, -1, 0, nullptr};
RuleS_tRule HOMEUNIFORM_TYPERule = {_apHomeuniformType, 0, -1, -1, 0, nullptr};
RuleS_tRule INGAME_EJECTIONSRule = {_apIngameEjections, 0, -1, -1, 0, nullptr};
RuleS_tRule INJURIESRule = {_apInjuries, 0, -1, -1, 0, nullptr};
RuleS_tRule INTERRUPT_TRADESRule = {_apInterruptTrades, 0, -1, -1, 0, nullptr};
RuleS_tRule KNUCKLEBALLRule = {_apKnuckleball, 0, -1, -1, 0, nullptr};
RuleS_tRule K_ZONERule = {_apKZone, 0, -1, -1, 0, nullptr};
RuleS_tRule LEAGUE_BUDGETSRule = {_apLeagueBudgets, 0, -1, -1, -1, nullptr};
RuleS_tRule MUSIC_VOLUMERule = {_apMusicVolume, 0, -1, -1, 0, _SetPresentationOption};
// A blank row for the tables. It has no list at all, so a table's reader has to check for that
// before it fetches a label or a choice. It is a real rule with an address and so doesn't end a
// table; only a row whose rule pointer is null does that.
RuleS_tRule NULL_RULERule = {nullptr, -1, -1, -1, 0, nullptr};
RuleS_tRule OVERALL_HITTINGRule = {_apOverallHitting, 0, -1, -1, 0, nullptr};
RuleS_tRule PA_ANNOUNCER_VOLUMERule = {_apPaAnnouncerVolume, 0, -1, -1, 0, _SetPresentationOption};
RuleS_tRule PITCHER_FATIGUERule = {_apPitcherFatigue, 0, -1, -1, 0, nullptr};
RuleS_tRule PITCH_CURSORRule = {_apPitchCursor, 0, -1, -1, 0, nullptr};
RuleS_tRule PITCH_LOCATIONRule = {_apPitchLocation, 0, -1, -1, 0, nullptr};
RuleS_tRule PITCH_PREVIEWRule = {_apPitchPreview, 0, -1, -1, 0, nullptr};
RuleS_tRule PITCH_SPEEDRule = {_apPitchSpeed, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_AGERule = {_apPlayerAge, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_BATSRule = {_apPlayerBats, 0, -1, -1, 0, nullptr};
// Starts at 1, the lowest value of its range, since a count of 0 people isn't among the choices.
RuleS_tRule PLAYER_CNTRule = {_apPlayerCnt, 1, -1, -1, 1, nullptr};
RuleS_tRule PLAYER_FATIGUERule = {_apPlayerFatigue, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_HEIGHTRule = {_apPlayerHeight, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_INITIALSRule = {_apPlayerInitials, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_NAMERule = {_apPlayerName, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_NUMBERSRule = {_apPlayerNumbers, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_POSITIONSRule = {_apPlayerPositions, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_POTENTIALRule = {_apPlayerPotential, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_THROWSRule = {_apPlayerThrows, 0, -1, -1, 0, nullptr};
RuleS_tRule PLAYER_WEIGHTRule = {_apPlayerWeight, 0, -1, -1, 0, nullptr};
RuleS_tRule POWERRule = {_apPower, 0, -1, -1, 0, nullptr};
// The only rule with this handler. The volume rules' handler is a different function, so moving a
// rule from one group to the other means changing its last member too.
RuleS_tRule PRESENTATIONRule = {_apPresentation, 0, -1, -1, 0, _SetPresentation};
RuleS_tRule RANDOMIZE_POTENTIALRule = {_apRandomizePotential, 0, -1, -1, -1, nullptr};
RuleS_tRule RULES_HEADINGRule = {_apRulesHeading, 0, -1, -1, 0, nullptr};
RuleS_tRule RUMBLE_PACKRule = {_apRumblePack, 0, -1, -1, 0, nullptr};
RuleS_tRule SCOUTS1Rule = {_apScouts1, 0, -1, -1, -1, nullptr};
RuleS_tRule SCREWBALLRule = {_apScrewball, 0, -1, -1, 0, nullptr};
// This one starts at 0 and not at -1, although the franchise table lists it too. Before a table's
// default is applied, its value therefore reads as "10 Games".
RuleS_tRule SEASON_LENGTHRule = {_apSeasonLength, 0, -1, -1, 0, nullptr};
RuleS_tRule SHIN_GUARDRule = {_apShinGuard, 0, -1, -1, 0, nullptr};
RuleS_tRule SINKERRule = {_apSinker, 0, -1, -1, 0, nullptr};
RuleS_tRule SLIDERRule = {_apSlider, 0, -1, -1, 0, nullptr};
RuleS_tRule SOCK_TYPERule = {_apSockType, 0, -1, -1, 0, nullptr};
RuleS_tRule SPEEDRule = {_apSpeed, 0, -1, -1, 0, nullptr};
RuleS_tRule SPLITTERRule = {_apSplitter, 0, -1, -1, 0, nullptr};
RuleS_tRule STRETCH_ANIMRule = {_apStretchAnim, 0, -1, -1, 0, nullptr};
RuleS_tRule SWING_INFORule = {_apSwingInfo, 0, -1, -1, 0, nullptr};
// Its value has to agree with the playoff table on show. Value 1, four teams, belongs with
// TRNY_FORMAT_4_TEAMSRule, and each team count has its own format rule because the lists differ in
// length and in rounds.
RuleS_tRule TEAM_CNTRule = {_apTeamCnt, 0, -1, -1, 0, nullptr};
RuleS_tRule TRADE_DEADLINERule = {_apTradeDeadline, 0, -1, -1, 0, nullptr};
RuleS_tRule TRNY_FORMAT_2_TEAMSRule = {_apTrnyFormat2Teams, 0, -1, -1, 0, nullptr};
RuleS_tRule TRNY_FORMAT_4_TEAMSRule = {_apTrnyFormat4Teams, 0, -1, -1, 0, nullptr};
RuleS_tRule TRNY_FORMAT_8_TEAMSRule = {_apTrnyFormat8Teams, 0, -1, -1, 0, nullptr};
RuleS_tRule UMPIRE_VOLUMERule = {_apUmpireVolume, 0, -1, -1, 0, _SetPresentationOption};
RuleS_tRule UNDER_SHIRTRule = {_apUnderShirt, 0, -1, -1, 0, nullptr};
RuleS_tRule USER_CAMERA_VIEWSRule = {_apUserCameraViews, 0, -1, -1, 0, nullptr};
RuleS_tRule VARIABLE_PITCH_CURSORRule = {_apVariablePitchCursor, 0, -1, -1, 0, nullptr};
RuleS_tRule WINDRule = {_apWind, 0, -1, -1, 0, nullptr};
RuleS_tRule WINDUP_ANIMRule = {_apWindupAnim, 0, -1, -1, 0, nullptr};
RuleS_tRule WRIST_BANDRule = {_apWristBand, 0, -1, -1, 0, nullptr};
RuleS_tRule WRIST_BAND_COLORRule = {_apWristBandColor, 0, -1, -1, 0, nullptr};

// Each row is a rule, the default value for this table, and the help note. The row with a null
// rule ends the table; no length is stored, so a row added after it would not be reached. Defaults
// use the rule's own counting: 0 for the presentation is its first text, "Standard", while 1 for
// the background music is the lowest number, as that rule starts at 1.
RuleS_tRules GAME_OPTIONSRules[] = {
    {&PRESENTATIONRule, 0, ("Choose between Standard, TV Broadcast, At the Park, and Custom.")},
    {&ANNOUNCER_VOLUMERule, 0, ("Adjust the volume of the play by play from the broadcast booth.")},
    {&PA_ANNOUNCER_VOLUMERule, 0, "Adjust the volume of the stadium announcer."},
    {&MUSIC_VOLUMERule, 0, ("Crank up the music or turn it down.  It's your party.")},
    {&CROWD_VOLUMERule, 0, "The crowd will roar quietly if you like."},
    {&UMPIRE_VOLUMERule, 0, ("You won't get ejected if you tell the umpire to shut up.")},
    {&GAME_FX_VOLUMERule, 0, ("Adjust the volume of sound effects such as the crack of the bat. ")},
    {&RUMBLE_PACKRule, 0, "Turn controller vibration on or off."},
    {&BACKGROUND_MUSICRule, 1,
     ("Don't like the default background music? Change it to something else.")},
    {nullptr, 0, nullptr}};

// The defaults belong to the rows and not to the rules, so one rule can start differently in other
// tables. Here 1 means "Pro" for the difficulty, "Medium" for the pitch speed and "Small" for the
// cursor, while the game length of 9 is nine innings. Long notes are split into neighbouring
// literals that the language joins without a gap, so the space before a closing quote is what
// keeps two words apart.
RuleS_tRules EXHIBITIONRules[] = {
    {&GAME_DIFFICULTYRule, 1,
     ("Rookie is the easiest, Pro is the default, All-Star is for experienced players, and Legend "
      "is for the insane.")},
    {&AI_DIFFICULTYRule, 1,
     ("Rookie is the easiest, Pro is the default, All-Star is for experienced players, and Legend "
      "is for the insane. You can use custom settings as well.")},
    {&PITCH_SPEEDRule, 1,
     ("Ball not moving fast enough for you?  Speed it up! Or slow it down for an easier time.")},
    {&BATTING_CURSORRule, 1,
     ("Want to launch home runs like Rusty Quillfeather? Make the batting cursor larger.")},
    {&PITCH_CURSORRule, 1,
     ("Ready for a tougher pitching experience?  Turn off the pitch cursor and you'll be pitching "
      "blind.")},
    {&K_ZONERule, 0, "Turns the Strike Zone display on or off."},
    {&ACTIVE_BULLPENRule, 1,
     ("Don't want to bother with warming a pitcher up? Then turn this option off.")},
    {&GAME_LENGTHRule, 9, ("It's not regulation, but shorter games are allowed.")},
    {&GAME_CONDITIONSRule, 0, ("What time do you want to play the game?  Day or Night?")},
    {&DHRule, 0, ("Have an opinion on the DH rule?  Now is your chance to make it count.")},
    {&ERRORSRule, 1, ("Everyone makes mistakes, right?  Not if you turn errors off.")},
    {&WINDRule, 1,
     ("Wind could be a factor in outdoor ballparks, depending on how you set this option.")},
    {&INGAME_EJECTIONSRule, 1,
     ("Do you want to hit batters with no consequences? Turn this option off.")},
    {&PITCHER_FATIGUERule, 1,
     ("With fatigue \"On\", a pitcher loses accuracy, velocity, and movement as he gets tired.  "
      "Turn it \"Off\" and a pitcher can throw until his arm falls off.")},
    {&VARIABLE_PITCH_CURSORRule, 1,
     ("Turning this option \"On\" makes pitching more realistic.  Pitches will not always be "
      "thrown exactly where the pitching cursor is placed.")},
    {&SWING_INFORule, 0,
     ("Getting caught swinging? Turn this on for text feedback every time you whiff.")},
    {&PITCH_PREVIEWRule, 1,
     ("Pitch Preview allows you to see where the ball will be pitched. This is purely for the "
      "Rookies.")},
    {&BATTING_CONTROLRule, 0,
     ("Standard hitting uses a batting cursor and swing buttons.  Power Pro Hitting adds a power "
      "meter.  Timed Hitting is no aiming, and no meter. It's just about timing.")},
    {&FIELD_LOCKRule, 0,
     ("With this turned \"On\", your fielder will lock on to the ball when he is within range.")},
    {&AI_PITCHER_CAMRule, 0,
     ("With this option \"On\", the batting camera will be in center field when you pitch against "
      "the CPU. Just like a TV broadcast.")},
    {&USER_CAMERA_VIEWSRule, 0,
     ("Don't like the default camera? Try out the other camera angles.")},
    {nullptr, 0, nullptr}};

// The exhibition rows with the same defaults, but without the day or night choice. The rows after
// the game length therefore sit one place higher: the designated hitter is row 9 in the exhibition
// table, counted from 0, and row 8 here. A row number can't be carried from one table to the
// other. The rules are the same objects, so a change to a default has to be made in both tables if
// they are to stay alike.
RuleS_tRules SEASON_GAMEOPTIONSRules[] = {
    {&GAME_DIFFICULTYRule, 1,
     ("Rookie is the easiest, Pro is the default, All-Star is for experienced players, and Legend "
      "is for the insane.")},
    {&AI_DIFFICULTYRule, 1,
     ("Rookie is the easiest, Pro is the default, All-Star is for experienced players, and Legend "
      "is for the insane. You can use custom settings as well.")},
    {&PITCH_SPEEDRule, 1,
     ("Ball not moving fast enough for you?  Speed it up! Or slow it down for an easier time.")},
    {&BATTING_CURSORRule, 1,
     ("Want to launch home runs like Rusty Quillfeather? Make the batting cursor larger.")},
    {&PITCH_CURSORRule, 1,
     ("Ready for a tougher pitching experience?  Turn off the pitch cursor and you'll be pitching "
      "blind.")},
    {&K_ZONERule, 0, "Turns the Strike Zone display on or off."},
    {&ACTIVE_BULLPENRule, 1,
     ("Don't want to bother with warming a pitcher up? Then turn this option off.")},
    {&GAME_LENGTHRule, 9, ("It's not regulation, but shorter games are allowed.")},
    {&DHRule, 0, ("Have an opinion on the DH rule?  Now is your chance to make it count.")},
    {&ERRORSRule, 1, ("Everyone makes mistakes, right?  Not if you turn errors off.")},
    {&WINDRule, 1,
     ("Wind could be a factor in outdoor ballparks, depending on how you set this option.")},
    {&INGAME_EJECTIONSRule, 1,
     ("Do you want to hit batters with no consequences? Turn this option off.")},
    {&PITCHER_FATIGUERule, 1,
     ("With fatigue \"On\", a pitcher loses accuracy, velocity, and movement as he gets tired.  "
      "Turn it \"Off\" and a pitcher can throw until his arm falls off.")},
    {&VARIABLE_PITCH_CURSORRule, 1,
     ("Turning this option \"On\" makes pitching more realistic.  Pitches will not always be "
      "thrown exactly where the pitching cursor is placed.")},
    {&SWING_INFORule, 0,
     ("Getting caught swinging? Turn this on for text feedback every time you whiff.")},
    {&PITCH_PREVIEWRule, 1,
     ("Pitch Preview allows you to see where the ball will be pitched. This is purely for the "
      "Rookies.")},
    {&BATTING_CONTROLRule, 0,
     ("Standard hitting uses a batting cursor and swing buttons.  Power Pro Hitting adds a power "
      "meter.  Timed Hitting is no aiming, and no meter. It's just about timing.")},
    {&FIELD_LOCKRule, 0,
     ("With this turned \"On\", your fielder will lock on to the ball when he is within range.")},
    {&AI_PITCHER_CAMRule, 0,
     ("With this option \"On\", the batting camera will be in center field when you pitch against "
      "the CPU. Just like a TV broadcast.")},
    {&USER_CAMERA_VIEWSRule, 0,
     ("Don't like the default camera? Try out the other camera angles.")},
    {nullptr, 0, nullptr}};

// Just two of the exhibition rows, on the same rules. Their defaults of 0 are "Day" and "Catcher
// Low".
RuleS_tRules KSCRules[] = {
    {&GAME_CONDITIONSRule, 0, ("What time do you want to play the game?  Day or Night?")},
    {&USER_CAMERA_VIEWSRule, 0,
     ("Don't like the default camera? Try out the other camera angles.")},
    {nullptr, 0, nullptr}};

// Many of the exhibition rules with other defaults. The errors, fatigue and pitch cursor rows
// start at 0, "Off", where the exhibition table has 1, while the pitch preview stays at 1, "On".
// As the rules hold one value each, applying this table's defaults replaces what the exhibition
// screen had set.
RuleS_tRules USER_OPTIONSRules[] = {
    {&AI_DIFFICULTYRule, 1,
     ("Rookie is the easiest, Pro is the default, All-Star is for experienced players, and Legend "
      "is for the insane. You can use custom settings as well.")},
    {&ERRORSRule, 0, ("Everyone makes mistakes, right?  Not if you turn errors off.")},
    {&PITCHER_FATIGUERule, 0,
     ("With fatigue \"On\" a pitcher loses accuracy, velocity, and movement as he gets tired.  "
      "Turn it \"Off\" and a pitcher can throw until his arm falls off.")},
    {&K_ZONERule, 0, "Turns the Strike Zone display on or off."},
    {&PITCH_CURSORRule, 0,
     ("Ready for a tougher pitching experience?  Turn off the pitch cursor and you'll be pitching "
      "blind.")},
    {&BATTING_CURSORRule, 0,
     ("Want to launch home runs like Rusty Quillfeather? Make the batting cursor larger.")},
    {&PITCH_SPEEDRule, 0,
     ("Ball not moving fast enough for you?  Speed it up! Or slow it down for an easier time.")},
    {&VARIABLE_PITCH_CURSORRule, 0,
     ("Turning this option \"On\" makes pitching more realistic.  Pitches will not always be "
      "thrown exactly where the pitching cursor is placed.")},
    {&SWING_INFORule, 0,
     ("Getting caught swinging? Turn this on for text feedback every time you whiff.")},
    {&PITCH_PREVIEWRule, 1,
     ("Pitch Preview allows you to see where the ball will be pitched. This is purely for the "
      "Rookies.")},
    {&BATTING_CONTROLRule, 0,
     ("Standard hitting uses a batting cursor and swing buttons.  Power Pro Hitting adds a power "
      "meter.  Timed Hitting is no aiming, and no meter. It's just about timing.")},
    {&FIELD_LOCKRule, 0, "Fielders auto lock on fly balls."},
    {nullptr, 0, nullptr}};

// The level's default of 4 is "Custom", the last of its five choices, and so goes with sliders
// that are set by hand. Each slider's 40 is the value itself on a range of 1 to 100, as those
// rules start at 1. The notes are empty texts and not null, so only the last row has null
// pointers.
RuleS_tRules GAMEPLAY_SLIDERSRules[] = {
    {&GAMEPLAY_LEVELRule, 4, ""},       {&CPU_PITCH_ABILITYRule, 40, ""},
    {&CPU_BATTING_AVERAGERule, 40, ""}, {&CPU_TAKE_BALLSRule, 40, ""},
    {&CPU_SWING_STRIKESRule, 40, ""},   {&CPU_THROW_STRIKESRule, 40, ""},
    {&CPU_STEALINGRule, 40, ""},        {nullptr, 0, nullptr}};

// The game length's 5 is five innings, but the other numbers are positions: the batting control's
// 2 is "Timed Hitting", and the pitch location's 0 is "Perfect Strikes". The difficulty uses the
// shorter three-level list, so a default of 3 would not be valid in its row.
RuleS_tRules BIG_LEAGUE_CHALLENGERules[] = {
    {&BLC_GAME_DIFFICULTYRule, 0,
     ("Rookie is for inexperienced players.  Pro provides a worthy challenge. All-Star is only for "
      "seasoned veterans.")},
    {&GAME_LENGTHRule, 5, "How many innings should a slugging contest go?"},
    {&WINDRule, 1,
     ("Wind could be a factor in outdoor ballparks, depending on how you set this option.")},
    {&BATTING_CURSORRule, 2, ("Keep the cursor large to keep the home runs coming.")},
    {&PITCH_LOCATIONRule, 0,
     ("Perfect Strikes is every pitch down the middle, All Strikes is all strikes but never on the "
      "edge of the strike zone, Balls and Strikes allows any location and speed.")},
    {&BATTING_CONTROLRule, 2,
     ("Standard hitting uses a batting cursor and swing buttons.  Power Pro Hitting adds a power "
      "meter.  Timed Hitting is no aiming, and no meter. It's just about timing.")},
    {&PITCH_SPEEDRule, 0,
     ("Ball not moving fast enough for you?  Speed it up! Or slow it down for an easier time.")},
    {nullptr, 0, nullptr}};

// The challenge rows without the game length and the wind, and with two other defaults: the
// difficulty starts at "Pro" instead of "Rookie", and the batting control at "Power Pro Hitting"
// instead of "Timed Hitting". The rules are shared, so the defaults applied last are the ones in
// force.
RuleS_tRules BLC_USER_OPTIONSRules[] = {
    {&BLC_GAME_DIFFICULTYRule, 1,
     ("Rookie is for inexperienced players.  Pro provides a worthy opponent. All-Star is only for "
      "seasoned veterans.")},
    {&BATTING_CURSORRule, 2, ("Keep the cursor large to keep the home runs coming.")},
    {&PITCH_LOCATIONRule, 0,
     ("Perfect Strikes is every pitch down the middle, All Strikes is all strikes but never on the "
      "edge of the strike zone, Balls and Strikes allows any location and speed.")},
    {&BATTING_CONTROLRule, 1,
     ("Standard hitting uses a batting cursor and swing buttons.  Power Pro Hitting adds a power "
      "meter.  Timed Hitting is no aiming, and no meter. It's just about timing.")},
    {&PITCH_SPEEDRule, 0,
     ("Ball not moving fast enough for you?  Speed it up! Or slow it down for an easier time.")},
    {nullptr, 0, nullptr}};

// The number of players is a count from 1, while the season length's 5 is a position, "162 Games".
// The playoff format's 9 is "5-7-7" in the eight-team list, the same default as in the 8-team
// playoff table. Injuries use INJURIESRule here, not the franchise's own rule.
RuleS_tRules SEASONRules[] = {
    {&PLAYER_CNTRule, 1,
     ("How many humans are playing this season? Are we talking about the entire floor at the dorm "
      "or what? Up to 30 players.")},
    {&SEASON_LENGTHRule, 5, ("Set the number of games played in the season using this option.")},
    {&FANTASY_DRAFTRule, 0,
     ("Use this option to jump directly into the season with no draft.  Or, assemble the best team "
      "in the league with a draft of your choosing.")},
    {&INJURIESRule, 1, ("Injuries are a part of the game, unless you turn them off.")},
    {&COMPUTER_TRADINGRule, 1,
     ("This determines whether or not the opposition will attempt trades with each other and the "
      "user.")},
    {&INTERRUPT_TRADESRule, 1,
     ("Automatically interrupt simulation when the computer wants to offer you a trade.")},
    {&TRADE_DEADLINERule, 1, "Enforces the July 31st trade deadline"},
    {&ALL_FICTIONAL_LEAGUERule, 0, "Play with an entire league of fictional players."},
    {&PLAYER_FATIGUERule, 1,
     ("With fatigue turned On, hitter performance deteriorates on a game to game basis.")},
    {&TRNY_FORMAT_8_TEAMSRule, 9,
     ("Decide how the playoffs should be run. How many games should be played in each bracket?")},
    {&AUTO_INJURYRule, 0,
     ("Let the computer decide what to do with injured players. Selecting \"Minor injuries only\" "
      "only auto manages injuries that are less than 15 days in duration.")},
    {&AUTO_LINEUPSRule, 0, ("Let the computer automatically optimize your lineup.")},
    {&AUTO_PITCHINGRule, 0, ("Let the computer automatically set your pitching rotation.")},
    {&AUTO_MINORSRule, 0,
     ("Let the computer automatically decide when you should promote a minor leaguer.")},
    {nullptr, 0, nullptr}};

// Close to the season table, with these differences: there is no number of players, the budgets
// and the random potential are added, and the injuries come from FRAN_INJURIESRule. Applying the
// defaults also replaces the -1 of the rules that start undecided, for example the budgets, which
// go from -1 to 1, "Standard". The remaining rules are shared with the season table and keep no
// separate value for the franchise.
RuleS_tRules FRANCHISERules[] = {
    {&SEASON_LENGTHRule, 5, "Sets the number of games played in a season."},
    {&FANTASY_DRAFTRule, 0,
     ("Use this option to jump directly into the season with no draft.  Or, assemble the best team "
      "in the league with a draft of your choosing.")},
    {&LEAGUE_BUDGETSRule, 1,
     ("Standard is enough to cover the cost of current players.  Custom will allow the user to set "
      "the budgets. Random will randomize the budgets for every team.")},
    {&COMPUTER_TRADINGRule, 1,
     ("This determines whether or not the opposition will attempt trades with each other and the "
      "user.")},
    {&INTERRUPT_TRADESRule, 1,
     ("Automatically interrupt simulation when the computer wants to offer you a trade.")},
    {&TRADE_DEADLINERule, 1, "Enforces the July 31st trade deadline"},
    {&FRAN_INJURIESRule, 1, ("Injuries are a part of the game, unless you turn them off.")},
    {&ALL_FICTIONAL_LEAGUERule, 0, "Play with an entire league of fictional players."},
    {&PLAYER_FATIGUERule, 1,
     ("Hitter performance deteriorates with fatigue on a game to game basis.")},
    {&RANDOMIZE_POTENTIALRule, 0, "Randomizes the initial potential of all players"},
    {&TRNY_FORMAT_8_TEAMSRule, 9,
     ("Decide how the playoffs should be run. How many games should be played in each bracket?")},
    {&AUTO_INJURYRule, 0,
     ("Let the computer decide what to do with injured players. Selecting \"Minor injuries only\" "
      "only auto manages injuries that are less than 15 days in duration.")},
    {&AUTO_LINEUPSRule, 0, ("Let the computer automatically optimize your lineup.")},
    {&AUTO_PITCHINGRule, 0, ("Let the computer automatically set your pitching rotation.")},
    {&AUTO_MINORSRule, 0,
     ("Let the computer automatically decide when you should promote a minor leaguer.")},
    {nullptr, 0, nullptr}};

// These are the very rules that the season and franchise tables list, with the same defaults, so
// changing one here changes the season's or the franchise's setting and not a copy of it. It also
// means that applying this table's defaults would reset choices made when the season was set up.
RuleS_tRules MANAGERRules[] = {
    {&AUTO_INJURYRule, 0,
     ("Let the computer decide what to do with injured players. Selecting \"Minor injuries only\" "
      "only auto manages injuries that are less than 15 days in duration.")},
    {&AUTO_LINEUPSRule, 0, ("Let the computer automatically optimize your lineup.")},
    {&AUTO_PITCHINGRule, 0, ("Let the computer automatically set your pitching rotation.")},
    {&AUTO_MINORSRule, 0,
     ("Let the computer automatically decide when you should promote a minor leaguer.")},
    {&INTERRUPT_TRADESRule, 1, ("Notifies you of potential trades initiated by other teams.")},
    {nullptr, 0, nullptr}};

// The team count's default is the position of this table's own size, 0 for 2 teams, and the row
// below holds the format rule for that size. The two rows have to be changed together. The
// format's 3 is "7 Games", the last of its four choices.
RuleS_tRules TRNY_2_TEAMSRules[] = {
    {&TEAM_CNTRule, 0, "Set the number of teams in the playoffs.  "},
    {&TRNY_FORMAT_2_TEAMSRule, 3,
     ("Decide how the playoffs should be run. How many games should be played in each bracket?")},
    {nullptr, 0, nullptr}};

// Here the team count is 1, the position of "4". The format's 5 is "5-7" and is only valid for
// this list; in the two-team list, which ends at value 3, it would lie past the closing null.
RuleS_tRules TRNY_4_TEAMSRules[] = {
    {&TEAM_CNTRule, 1, "Set the number of teams in the playoffs.  "},
    {&TRNY_FORMAT_4_TEAMSRule, 5,
     ("Decide how the playoffs should be run. How many games should be played in each bracket?")},
    {nullptr, 0, nullptr}};

// Here the team count is 2, the position of "8". The format rule is the one that the season and
// franchise tables also list, so the playoff format chosen on one of these screens is seen on the
// others.
RuleS_tRules TRNY_8_TEAMSRules[] = {
    {&TEAM_CNTRule, 2, "Set the number of teams in the playoffs.  "},
    {&TRNY_FORMAT_8_TEAMSRule, 9,
     ("Decide how the playoffs should be run. How many games should be played in each bracket?")},
    {nullptr, 0, nullptr}};

// The first row is the blank rule, so the real options begin at row 1 and a row number is one more
// than the option's place among them. The volume rules are those of the game options table, so a
// volume changed here is changed there as well. Only the help notes differ.
RuleS_tRules HUD_OPTIONSRules[] = {
    {&NULL_RULERule, 0, "Note goes here..."},
    {&ANNOUNCER_VOLUMERule, 0, "Adjust the volume of the announcer's voice."},
    {&PA_ANNOUNCER_VOLUMERule, 0, ("Adjust the volume of the stadium announcer's voice.")},
    {&MUSIC_VOLUMERule, 0, "Adjust the volume of the background music."},
    {&CROWD_VOLUMERule, 0, "Adjust the volume of the crowd."},
    {&UMPIRE_VOLUMERule, 0, "Adjust the volume of the umpire."},
    {&GAME_FX_VOLUMERule, 0, "Adjust the volume of the sound effects."},
    {&RUMBLE_PACKRule, 0, "Turn vibration on or off."},
    {&AI_PITCHER_CAMRule, 0, "Turn on the Pitcher camera"},
    {&USER_CAMERA_VIEWSRule, 0, "Change the camera views"},
    {nullptr, 0, nullptr}};

// The same rows as the table above, without the CPU pitcher camera. That row stood just before the
// camera views, so the rows up to the vibration keep their numbers and the camera views move from
// row 9 to row 8.
RuleS_tRules KSC_HUD_OPTIONSRules[] = {
    {&NULL_RULERule, 0, "Note goes here..."},
    {&ANNOUNCER_VOLUMERule, 0, "Adjust the volume of the announcer's voice."},
    {&PA_ANNOUNCER_VOLUMERule, 0, ("Adjust the volume of the stadium announcer's voice.")},
    {&MUSIC_VOLUMERule, 0, "Adjust the volume of the background music."},
    {&CROWD_VOLUMERule, 0, "Adjust the volume of the crowd."},
    {&UMPIRE_VOLUMERule, 0, "Adjust the volume of the umpire."},
    {&GAME_FX_VOLUMERule, 0, "Adjust the volume of the sound effects."},
    {&RUMBLE_PACKRule, 0, "Turn vibration on or off."},
    {&USER_CAMERA_VIEWSRule, 0, "Change the camera views"},
    {nullptr, 0, nullptr}};

// The umpire's volume is replaced by a blank row instead of being left out, so the game effects
// stay at row 6 and the vibration at row 7, as in the two tables above. Removing the blank would
// shift the rows after it.
RuleS_tRules HR_DERBY_HUD_OPTIONSRules[] = {
    {&NULL_RULERule, 0, "Note goes here..."},
    {&ANNOUNCER_VOLUMERule, 0, "Adjust the volume of the announcer's voice."},
    {&PA_ANNOUNCER_VOLUMERule, 0, ("Adjust the volume of the stadium announcer's voice.")},
    {&MUSIC_VOLUMERule, 0, "Adjust the volume of the background music."},
    {&CROWD_VOLUMERule, 0, "Adjust the volume of the crowd."},
    {&NULL_RULERule, 0, ""},
    {&GAME_FX_VOLUMERule, 0, "Adjust the volume of the sound effects."},
    {&RUMBLE_PACKRule, 0, "Turn vibration on or off."},
    {&USER_CAMERA_VIEWSRule, 0, "Change the camera views"},
    {nullptr, 0, nullptr}};

// The first two rows have no choices to step through, as their lists hold a single entry; the
// others are ordinary lists or ranges. The default of 0 is a position in each of them: the player
// is at first a "Pitcher" who throws and bats "Left", is 5'0" tall and has a potential of "F".
RuleS_tRules CREATE_PLAYERRules[] = {{&PLAYER_INITIALSRule, 0, "Note goes here..."},
                                     {&PLAYER_NAMERule, 0, "Note goes here..."},
                                     {&PLAYER_POSITIONSRule, 0, "Note goes here..."},
                                     {&PLAYER_NUMBERSRule, 0, "Note goes here..."},
                                     {&PLAYER_THROWSRule, 0, "Note goes here..."},
                                     {&PLAYER_BATSRule, 0, "Note goes here..."},
                                     {&PLAYER_HEIGHTRule, 0, "Note goes here..."},
                                     {&PLAYER_WEIGHTRule, 0, "Note goes here..."},
                                     {&PLAYER_AGERule, 0, "Note goes here..."},
                                     {&PLAYER_POTENTIALRule, 0, "Note goes here..."},
                                     {nullptr, 0, nullptr}};

// The ratings for players who don't pitch. Hitting, power and speed are rows 0 to 2 here and in
// the pitchers' table, on the same rules, so these three can be handled alike for both.
RuleS_tRules PLAYER_ATTRRules[] = {
    {&OVERALL_HITTINGRule, 0,
     ("Overall Hitting is a measure of a player's ability to hit for average.")},
    {&POWERRule, 0,
     ("Power is a measure of a player's ability to hit extra-base hits, including home runs.")},
    {&SPEEDRule, 0, "Speed: it's in the player, not the shoes."},
    {&ARM_STRENGTHRule, 0, ("Do  you want to have a rocket arm or throw marshmallows?")},
    {nullptr, 0, nullptr}};

// Begins with the same three rows as the table above; from row 3 on it has one rating per kind of
// pitch in place of the arm strength. Each rating runs from 0 to 99, so the default of 0 is the
// bottom of the range.
RuleS_tRules PITCHER_ATTRRules[] = {
    {&OVERALL_HITTINGRule, 0,
     ("Overall Hitting is a measure of a player's ability to hit for average.")},
    {&POWERRule, 0,
     ("Power is a measure of a player's ability to hit extra-base hits, including home runs.")},
    {&SPEEDRule, 0, "Speed: it's in the player, not the shoes."},
    {&FASTBALL_ATTRRule, 0,
     ("Everyone has a fastball.  The only question is how effective it is.")},
    {&SLIDERRule, 0,
     ("The slider is a pitch that breaks sharply away from the pitcher's throwing hand.")},
    {&CURVEBALLRule, 0,
     ("One of the slower pitches, curves break down and away from the pitcher's throwing hand")},
    {&CHANGEUPRule, 0, ("Changeups are slow pitches that can throw off a batter's timing.")},
    {&SCREWBALLRule, 0,
     ("A screwball? Don't be surprised if you destroy your arm trying to throw this odd pitch.")},
    {&KNUCKLEBALLRule, 0,
     ("Varying from wildly unpredictable to fat and juicy, the knuckleball is a difficult pitch to "
      "master.")},
    {&SINKERRule, 0, ("Also known as a 4-seam fastball, the sinker is slower than a fastball")},
    {&CUTTERRule, 0, "Cutters ..."},
    {&SPLITTERRule, 0,
     ("Prepare to have your glove routinely searched for sandpaper if your split-fingered fastball "
      "is TOO good.")},
    {nullptr, 0, nullptr}};

// Thirteen rows, which the tables for catchers, pitchers and first basemen match in number. From
// row 9, the bat color, to row 12, the shin guard, all of them have the same rules in the same
// places; the rows above that differ by position.
RuleS_tRules PLAYER_APPEARANCERules[] = {{&BATTING_STANCERule, 0, "Note goes here..."},
                                         {&FACE_GEOMETRYRule, 0, "Note goes here..."},
                                         {&UNDER_SHIRTRule, 0, "Note goes here..."},
                                         {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
                                         {&FIELDING_GLOVERule, 0, "Note goes here..."},
                                         {&BATTING_GLOVERule, 0, "Note goes here..."},
                                         {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
                                         {&WRIST_BANDRule, 0, "Note goes here..."},
                                         {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
                                         {&BAT_COLORRule, 0, "Note goes here..."},
                                         {&SOCK_TYPERule, 0, "Note goes here..."},
                                         {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
                                         {&SHIN_GUARDRule, 0, "Note goes here..."},
                                         {nullptr, 0, nullptr}};

// The mask is put in at row 1 and the fielding glove is left out, so the head, undershirt and
// elbow protector each move down by one, and the batting gloves are back at row 5 as in the table
// above.
RuleS_tRules CATCHER_APPEARANCERules[] = {{&BATTING_STANCERule, 0, "Note goes here..."},
                                          {&CATCHER_MASKRule, 0, "Note goes here..."},
                                          {&FACE_GEOMETRYRule, 0, "Note goes here..."},
                                          {&UNDER_SHIRTRule, 0, "Note goes here..."},
                                          {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
                                          {&BATTING_GLOVERule, 0, "Note goes here..."},
                                          {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
                                          {&WRIST_BANDRule, 0, "Note goes here..."},
                                          {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
                                          {&BAT_COLORRule, 0, "Note goes here..."},
                                          {&SOCK_TYPERule, 0, "Note goes here..."},
                                          {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
                                          {&SHIN_GUARDRule, 0, "Note goes here..."},
                                          {nullptr, 0, nullptr}};

// Two motion rows, windup and stretch, are added after the stance, and the two wristband rows are
// left out. The rows between them move down by two, and the bat color is again at row 9.
RuleS_tRules PITCHER_APPEARANCERules[] = {{&BATTING_STANCERule, 0, "Note goes here..."},
                                          {&WINDUP_ANIMRule, 0, "Note goes here..."},
                                          {&STRETCH_ANIMRule, 0, "Note goes here..."},
                                          {&FACE_GEOMETRYRule, 0, "Note goes here..."},
                                          {&UNDER_SHIRTRule, 0, "Note goes here..."},
                                          {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
                                          {&FIELDING_GLOVERule, 0, "Note goes here..."},
                                          {&BATTING_GLOVERule, 0, "Note goes here..."},
                                          {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
                                          {&BAT_COLORRule, 0, "Note goes here..."},
                                          {&SOCK_TYPERule, 0, "Note goes here..."},
                                          {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
                                          {&SHIN_GUARDRule, 0, "Note goes here..."},
                                          {nullptr, 0, nullptr}};

// A blank row stands in place of a fielding glove choice and keeps the table at thirteen rows. It
// is at row 3, with the elbow protector after it at row 4, and the batting gloves are at row 5 as
// for the other fielders.
RuleS_tRules FIRSTBASE_APPEARANCERules[] = {{&BATTING_STANCERule, 0, "Note goes here..."},
                                            {&FACE_GEOMETRYRule, 0, "Note goes here..."},
                                            {&UNDER_SHIRTRule, 0, "Note goes here..."},
                                            {&NULL_RULERule, 0, "Note goes here..."},
                                            {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
                                            {&BATTING_GLOVERule, 0, "Note goes here..."},
                                            {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
                                            {&WRIST_BANDRule, 0, "Note goes here..."},
                                            {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
                                            {&BAT_COLORRule, 0, "Note goes here..."},
                                            {&SOCK_TYPERule, 0, "Note goes here..."},
                                            {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
                                            {&SHIN_GUARDRule, 0, "Note goes here..."},
                                            {nullptr, 0, nullptr}};

// The general table with the head row blanked and not removed, so the undershirt is still row 2
// and the rows below keep their numbers. The same code can then serve both tables by row, as long
// as it passes over a rule without a list.
RuleS_tRules PLAYER_APPEARANCE_NO_HEADRules[] = {{&BATTING_STANCERule, 0, "Note goes here..."},
                                                 {&NULL_RULERule, 0, "Note goes here..."},
                                                 {&UNDER_SHIRTRule, 0, "Note goes here..."},
                                                 {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
                                                 {&FIELDING_GLOVERule, 0, "Note goes here..."},
                                                 {&BATTING_GLOVERule, 0, "Note goes here..."},
                                                 {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
                                                 {&WRIST_BANDRule, 0, "Note goes here..."},
                                                 {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
                                                 {&BAT_COLORRule, 0, "Note goes here..."},
                                                 {&SOCK_TYPERule, 0, "Note goes here..."},
                                                 {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
                                                 {&SHIN_GUARDRule, 0, "Note goes here..."},
                                                 {nullptr, 0, nullptr}};

// Two blanks: row 1 for the head and row 4 for the fielding glove. The rows match the table above
// one for one except for the glove, so the elbow protector is at row 3 here.
RuleS_tRules FIRSTBASE_APPEARANCE_NO_HEADRules[] = {
    {&BATTING_STANCERule, 0, "Note goes here..."},
    {&NULL_RULERule, 0, "Note goes here..."},
    {&UNDER_SHIRTRule, 0, "Note goes here..."},
    {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
    {&NULL_RULERule, 0, "Note goes here..."},
    {&BATTING_GLOVERule, 0, "Note goes here..."},
    {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
    {&WRIST_BANDRule, 0, "Note goes here..."},
    {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
    {&BAT_COLORRule, 0, "Note goes here..."},
    {&SOCK_TYPERule, 0, "Note goes here..."},
    {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
    {&SHIN_GUARDRule, 0, "Note goes here..."},
    {nullptr, 0, nullptr}};

// The catcher's table with a blank for the head. Because the mask comes first, the blank is at row
// 2 and not at row 1, so the head's place can't be assumed to be the same for each position.
RuleS_tRules CATCHER_APPEARANCE_NO_HEADRules[] = {
    {&BATTING_STANCERule, 0, "Note goes here..."},
    {&CATCHER_MASKRule, 0, "Note goes here..."},
    {&NULL_RULERule, 0, "Note goes here..."},
    {&UNDER_SHIRTRule, 0, "Note goes here..."},
    {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
    {&BATTING_GLOVERule, 0, "Note goes here..."},
    {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
    {&WRIST_BANDRule, 0, "Note goes here..."},
    {&WRIST_BAND_COLORRule, 0, "Note goes here..."},
    {&BAT_COLORRule, 0, "Note goes here..."},
    {&SOCK_TYPERule, 0, "Note goes here..."},
    {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
    {&SHIN_GUARDRule, 0, "Note goes here..."},
    {nullptr, 0, nullptr}};

// The pitcher's table with a blank for the head, which is at row 3 here, after the stance and the
// two motion rows. A row added to the pitcher's table has to be added at the same place in this
// one too, or the row numbers of the two would no longer agree.
RuleS_tRules PITCHER_APPEARANCE_NO_HEADRules[] = {
    {&BATTING_STANCERule, 0, "Note goes here..."},
    {&WINDUP_ANIMRule, 0, "Note goes here..."},
    {&STRETCH_ANIMRule, 0, "Note goes here..."},
    {&NULL_RULERule, 0, "Note goes here..."},
    {&UNDER_SHIRTRule, 0, "Note goes here..."},
    {&ELBOW_PROTECTORRule, 0, "Note goes here..."},
    {&FIELDING_GLOVERule, 0, "Note goes here..."},
    {&BATTING_GLOVERule, 0, "Note goes here..."},
    {&BATTING_GLOVE_COLORRule, 0, "Note goes here..."},
    {&BAT_COLORRule, 0, "Note goes here..."},
    {&SOCK_TYPERule, 0, "Note goes here..."},
    {&HIGH_TOP_SHOESRule, 0, "Note goes here..."},
    {&SHIN_GUARDRule, 0, "Note goes here..."},
    {nullptr, 0, nullptr}};
