// The scouting report's phrases. A few rows are fixed texts; the rest are built once from small
// templates: a sentence frame per phrase index and a descriptor per rating group, so every phrase
// of a group differs from the others and each group reads as its rating.

#include "src/season/ScoutTables.h"

#include <array>
#include <string>

#include "src/season/Scout.h"

// Supplies the report's sentences and the place names for prospects. On the first request for a
// built phrase, _T constructs one _tTables object, whose constructor joins sentence frames with
// descriptors and then replaces a few entries with fixed texts. The accessors check their indexes
// and answer a pointer into those strings, or to a literal for defense and scrub phrases; a bad
// index answers an empty text. The answers serve as printf formats, so the number and order of %s
// in a phrase must fit the name and position that _Say passes.
const char* const Locations_List[SCOUT_LOCATION_CNT] = {
    "San Pedro de Macoris, DR",
    "Santo Domingo, DR",
    "Santiago, DR",
    "La Romana, DR",
    "Bani, DR",
    "Puerto Plata, DR",
    "Monterrey, Mexico",
    "Hermosillo, Mexico",
    "Culiacan, Mexico",
    "Mazatlan, Mexico",
    "Mexicali, Mexico",
    "Veracruz, Mexico",
    "Seoul, Korea",
    "Busan, Korea",
    "Incheon, Korea",
    "Daegu, Korea",
    "Gwangju, Korea",
    "Tokyo, Japan",
    "Osaka, Japan",
    "Fukuoka, Japan",
    "Hiroshima, Japan",
    "Nagoya, Japan",
    "Sapporo, Japan",
    "Caracas, Venezuela",
    "Maracaibo, Venezuela",
    "Valencia, Venezuela",
    "Barquisimeto, Venezuela",
    "Puerto La Cruz, Venezuela",
    "Maracay, Venezuela",
    "Independent Leagues",
    "Perth, Australia",
    "Brisbane, Australia",
    "Adelaide, Australia",
    "Melbourne, Australia",
    "Sydney, Australia",
};

namespace
{
// Replaces the first "{}" of the frame with the descriptor.
std::string _Fill(const char* pszFrame, const char* pszWord)
{
    std::string s(pszFrame);
    // Just the first marker is replaced, so a frame with two is filled by two calls, left to
    // right. The words put in must hold neither a marker, which the next call would fill, nor a
    // percent sign, which would later be read as part of the format.
    const size_t n = s.find("{}");
    if (n != std::string::npos)
        s.replace(n, 2, pszWord);
    return s;
}

// Descriptors by overall group: the singular with its article, the plural.
constexpr const char* _aOverallOne[SCOUT_RATING_GROUP_CNT] = {
    "a franchise-caliber",
    "an all-star caliber",
    "a first-rate",
    "a very good",
    "a solid",
    "a dependable",
    "an average",
    "a below-average",
    "a fringe",
    "a minor-league level",
};
// Rows match _aOverallOne and the cut-offs of _GetRatingGroup, best first. Each entry brings its
// own article, so it reads on after "one of" as well as after "with".
constexpr const char* _aOverallMany[SCOUT_RATING_GROUP_CNT] = {
    "the very best", "the elite",   "the finest", "the better", "the solid",
    "the steady",    "the average", "the weaker", "the fringe", "the least ready",
};
// Frames 0..2 name the position in the plural, 3..9 in the singular.
constexpr const char* _aOverallFrames[SCOUT_OVERALL_CNT] = {
    "%s is one of {} %s in the league today.  ",
    "%s ranks right there with {} %s I have seen.  ",
    "%s belongs with {} %s in the game.  ",
    "%s is {} %s.  ",
    "%s has the makings of {} %s.  ",
    "Make no mistake, %s is {} %s.  ",
    "From what I've seen, %s is {} %s.  ",
    "%s projects as {} %s at this level.  ",
    "Every report I get says %s is {} %s.  ",
    "%s has shown himself to be {} %s.  ",
};

constexpr const char* _aPotentialWords[2] = {"still has some room to grow",
                                             "has the tools to become a star"};
// A descriptor follows either the name or "he", so it must begin with a verb in the third person.
constexpr const char* _aPotentialFrames[SCOUT_POTENTIAL_CNT / 2] = {
    "%s {}.  ",
    "I believe %s {}.  ",
    "Keep an eye on %s: he {}.  ",
    "Our people agree that %s {}.  ",
    "Be patient with %s, because he {}.  ",
    "Don't sell %s short; he {}.  ",
    "Between you and me, %s {}.  ",
    "The word on %s is that he {}.  ",
    "Watch %s closely, since he {}.  ",
    "Everything tells me %s {}.  ",
};

// Row 0 is for figures of 83 and up, row 7 for those below 30, in the order of
// _aHittingGroupCutoffs.
constexpr const char* _aHitWords[SCOUT_HITTING_GROUP_CNT] = {
    "hits for a high average",    "hits for a good average",    "makes steady contact",
    "hits for a fair average",    "makes contact now and then", "struggles to make contact",
    "rarely squares the ball up", "can't hit a lick",
};
constexpr const char* _aPowerWords[SCOUT_POWER_GROUP_CNT] = {
    "has tremendous power", "has plenty of power", "has good pop",        "has some pop",
    "has modest power",     "has little power",    "has almost no power", "has no power at all",
};
// {} the hitting words, then {} the power words.
constexpr const char* _aSluggerFrames[SCOUT_SLUGGER_CNT] = {
    "He {} and {}.  ",
    "At the plate he {}, and he {}.  ",
    "This guy {} and {}.  ",
    "As a hitter he {}; he also {}.  ",
    "Our scouting says he {} and {}.  ",
    "Offensively he {} and {}.  ",
};
// The sentences that say more about one side of his bat, in words of their own.
constexpr const char* _aHitMoreWords[SCOUT_HITTING_GROUP_CNT] = {
    "sprays line drives to every field",        "handles good pitching well",
    "puts the ball in play consistently",       "holds his own against most pitchers",
    "has trouble with good breaking balls",     "chases too many bad pitches",
    "swings through a lot of hittable pitches", "looks overmatched against big-league pitching",
};
// Each row must agree in strength with the same row of _aPowerWords, since one report can use both
// for the same power group.
constexpr const char* _aPowerMoreWords[SCOUT_POWER_GROUP_CNT] = {
    "can hit the ball out of any park",
    "drives the ball with real authority",
    "has enough pop to keep pitchers honest",
    "runs into one now and then",
    "hits more doubles than homers",
    "won't clear many fences",
    "is a singles hitter",
    "couldn't hit one out with a tailwind",
};
// No %s here: these follow a sentence that has already named the player.
constexpr const char* _aHittingFrames[SCOUT_HITTING_CNT] = {
    "With the bat he {}.  ",
    "As a hitter he {}.  ",
    "Day in and day out he {}.  ",
    "Over a full season he {}.  ",
};
constexpr const char* _aPowerFrames[SCOUT_POWER_CNT] = {
    "As for power, he {}.  ",
    "In the power department he {}.  ",
    "When it comes to the long ball he {}.  ",
    "In batting practice he {}.  ",
};

// Phrase j names the position as _GetPositionName does for index j: plural below 3.
constexpr std::array<const char*, SCOUT_DEFENSE_CNT> _aDefense = {
    "%s is as good with the glove as any of the %s I've seen.  ",
    "%s ranks with the finest defensive %s in baseball.  ",
    "%s plays defense better than just about all the other %s in the league.  ",
    "When it comes to defense, %s might be the best overall %s in the game today.",
};

// The report passes rows 0, 1 and 3 as fixed numbers, so moving an entry would change which
// catching range it describes.
constexpr const char* _aFieldingWords[SCOUT_FIELDING_GROUP_CNT] = {
    "has the surest hands around",
    "has soft, reliable hands",
    "catches what he gets to",
    "has trouble holding on to the ball",
};
constexpr const char* _aFieldingFrames[SCOUT_FIELDING_CNT] = {
    "%s {}.  ",
    "In the field %s {}.  ",
    "Defensively, %s {}.  ",
    "With the glove, %s {}.  ",
};

// Whole sentences with one %s and no marker, so they are answered as they stand without being
// built.
constexpr std::array<const char*, SCOUT_SCRUB_CNT> _aScrub = {
    "%s rates as marginal in just about every category imaginable.  Go ahead, see for yourself.",
    "%s doesn't do anything well enough to help a big-league club.  ",
    "I can't find a single tool that stands out in %s.  ",
    "%s is roster filler and nothing more.  ",
    "There's not much to like about %s's game.  ",
    "%s would struggle to stick on most minor-league rosters.  ",
    "Honestly, %s is a marginal ballplayer at best.  ",
    "%s has had his chances and hasn't done much with them.  ",
    "The numbers on %s tell the whole story, and it's not pretty.  ",
    "%s is the kind of player you replace the first chance you get.  ",
};

// Noun phrases with their article, since the frames put them after "is", "call" or "looks to be".
// Row 0 is a rating of 96 and up, row 10 one below 50.
constexpr const char* _aPitchWords[SCOUT_PITCH_GROUP_CNT] = {
    "one of the most dominant arms around",
    "an ace-quality pitcher",
    "a top-of-the-rotation arm",
    "a very effective pitcher",
    "a reliable big-league arm",
    "a solid pitcher",
    "a serviceable arm",
    "an average pitcher at best",
    "a below-average pitcher",
    "a fringe big-league arm",
    "a long way from big-league ready",
};
constexpr const char* _aPitchFrames[SCOUT_PITCHER_CNT] = {
    "%s is {}.",
    "Our reports say %s is {}.",
    "I'd call %s {}.",
    "Make no mistake: %s is {}.",
    "Every scout agrees %s is {}.",
    "From the stands, %s looks to be {}.",
    "Right now %s is {}.",
    "Against big-league hitters %s is {}.",
    "On the mound %s is {}.",
    "By any measure %s is {}.",
    "Take it from me, %s is {}.",
    "The radar gun and the box scores say %s is {}.",
};

// Holds each built phrase as a string of its own. Nothing changes after the constructor, which is
// what keeps the c_str pointers handed out valid.
struct _tTables
{
    std::array<std::array<std::string, SCOUT_OVERALL_CNT>, SCOUT_RATING_GROUP_CNT> overall;
    std::array<std::string, SCOUT_POTENTIAL_CNT> potential;
    std::array<std::array<std::array<std::string, SCOUT_SLUGGER_CNT>, SCOUT_POWER_GROUP_CNT>,
               SCOUT_HITTING_GROUP_CNT>
        slugger;
    std::array<std::array<std::string, SCOUT_HITTING_CNT>, SCOUT_HITTING_GROUP_CNT> hitting;
    std::array<std::array<std::string, SCOUT_POWER_CNT>, SCOUT_POWER_GROUP_CNT> power;
    std::array<std::array<std::string, SCOUT_FIELDING_CNT>, SCOUT_FIELDING_GROUP_CNT> fielding;
    std::array<std::array<std::string, SCOUT_PITCHER_CNT>, SCOUT_PITCH_GROUP_CNT> pitcher;

    _tTables()
    {
        // The split at 3 must match _GetPositionName. Group 4 with frame 3 becomes "%s is a solid
        // %s.", with frame 0 "%s is one of the solid %s in the league today."
        for (int g = 0; g < SCOUT_RATING_GROUP_CNT; ++g)
            for (int i = 0; i < SCOUT_OVERALL_CNT; ++i)
                overall[g][i] =
                    _Fill(_aOverallFrames[i], i < 3 ? _aOverallMany[g] : _aOverallOne[g]);
        // Fixed texts go in after the loop, which would otherwise overwrite them. This one keeps
        // two %s, and index 0 brings a plural position name.
        overall[0][0] = "%s is easily one of the best %s in all of baseball.  ";
        // One %s alone: the position passed as second text is ignored.
        overall[9][0] = "%s is light years away from playing at the big league level.  ";
        // The 10 is half of SCOUT_POTENTIAL_CNT and has to change with it; h = 1 and i = 3 fill
        // entry 13.
        for (int h = 0; h < 2; ++h)
            for (int i = 0; i < SCOUT_POTENTIAL_CNT / 2; ++i)
                potential[h * 10 + i] = _Fill(_aPotentialFrames[i], _aPotentialWords[h]);
        // Entry 10 opens the second half, so this is said of a gain of 21 or more.
        potential[10] = "Listen, %s's got loads of potential just waiting to be tapped.  ";
        for (int h = 0; h < SCOUT_HITTING_GROUP_CNT; ++h)
        {
            for (int w = 0; w < SCOUT_POWER_GROUP_CNT; ++w)
                for (int i = 0; i < SCOUT_SLUGGER_CNT; ++i)
                    slugger[h][w][i] =
                        _Fill(_Fill(_aSluggerFrames[i], _aHitWords[h]).c_str(), _aPowerWords[w]);
            for (int i = 0; i < SCOUT_HITTING_CNT; ++i)
                hitting[h][i] = _Fill(_aHittingFrames[i], _aHitMoreWords[h]);
        }
        slugger[0][0][0] =
            "You wanna talk about a pitcher's nightmare - this guy can absolutely mash the ball.  ";
        for (int w = 0; w < SCOUT_POWER_GROUP_CNT; ++w)
            for (int i = 0; i < SCOUT_POWER_CNT; ++i)
                power[w][i] = _Fill(_aPowerFrames[i], _aPowerMoreWords[w]);
        // The one power phrase with a %s; it works because the report passes the name first to
        // power phrases too.
        power[0][3] = "Pitchers had better be careful with %s: he has tremendous power.  ";
        for (int g = 0; g < SCOUT_FIELDING_GROUP_CNT; ++g)
            for (int i = 0; i < SCOUT_FIELDING_CNT; ++i)
                fielding[g][i] = _Fill(_aFieldingFrames[i], _aFieldingWords[g]);
        // It needs no trailing spaces, because a fielding sentence is the last one a report can
        // hold.
        fielding[3][0] = "Fielding is his Achilles' heel.";
        for (int g = 0; g < SCOUT_PITCH_GROUP_CNT; ++g)
            for (int i = 0; i < SCOUT_PITCHER_CNT; ++i)
                pitcher[g][i] = _Fill(_aPitchFrames[i], _aPitchWords[g]);
        pitcher[0][0] = "%s is one of the most dominant pitchers in the game today.";
    }
};

const _tTables& _T()
{
    // Built when first asked for and just once, even if two threads ask together.
    static const _tTables t;
    return t;
}

bool _In(int i, int n)
{
    return i >= 0 && i < n;
}
}  // namespace

// Ties the sizes to the stated total: 100 + 20 + 384 + 32 + 32 + 4 + 16 + 10 + 132 = 730. A
// changed count needs a new SCOUT_PHRASE_CNT, or the build stops.
static_assert(SCOUT_RATING_GROUP_CNT * SCOUT_OVERALL_CNT + SCOUT_POTENTIAL_CNT +
                  SCOUT_HITTING_GROUP_CNT * SCOUT_POWER_GROUP_CNT * SCOUT_SLUGGER_CNT +
                  SCOUT_HITTING_GROUP_CNT * SCOUT_HITTING_CNT +
                  SCOUT_POWER_GROUP_CNT * SCOUT_POWER_CNT + SCOUT_DEFENSE_CNT +
                  SCOUT_FIELDING_GROUP_CNT * SCOUT_FIELDING_CNT + SCOUT_SCRUB_CNT +
                  SCOUT_PITCH_GROUP_CNT * SCOUT_PITCHER_CNT ==
              SCOUT_PHRASE_CNT);

// Both indexes are checked before _T is called, so a bad one neither builds the tables nor reads
// outside them. The empty answer, used as a format, adds nothing to the report.
const char* ScoutTables_Overall(int iGroup, int i)
{
    return _In(iGroup, SCOUT_RATING_GROUP_CNT) && _In(i, SCOUT_OVERALL_CNT)
               ? _T().overall[iGroup][i].c_str()
               : "";
}

const char* ScoutTables_Potential(int i)
{
    return _In(i, SCOUT_POTENTIAL_CNT) ? _T().potential[i].c_str() : "";
}

const char* ScoutTables_Slugger(int iHitting, int iPower, int i)
{
    return _In(iHitting, SCOUT_HITTING_GROUP_CNT) && _In(iPower, SCOUT_POWER_GROUP_CNT) &&
                   _In(i, SCOUT_SLUGGER_CNT)
               ? _T().slugger[iHitting][iPower][i].c_str()
               : "";
}

const char* ScoutTables_Hitting(int iHitting, int i)
{
    return _In(iHitting, SCOUT_HITTING_GROUP_CNT) && _In(i, SCOUT_HITTING_CNT)
               ? _T().hitting[iHitting][i].c_str()
               : "";
}

const char* ScoutTables_Power(int iPower, int i)
{
    return _In(iPower, SCOUT_POWER_GROUP_CNT) && _In(i, SCOUT_POWER_CNT)
               ? _T().power[iPower][i].c_str()
               : "";
}

// Answers a literal, so this call doesn't build the tables.
const char* ScoutTables_Defense(int i)
{
    return _In(i, SCOUT_DEFENSE_CNT) ? _aDefense[i] : "";
}

const char* ScoutTables_Fielding(int iGroup, int i)
{
    return _In(iGroup, SCOUT_FIELDING_GROUP_CNT) && _In(i, SCOUT_FIELDING_CNT)
               ? _T().fielding[iGroup][i].c_str()
               : "";
}

const char* ScoutTables_Scrub(int i)
{
    return _In(i, SCOUT_SCRUB_CNT) ? _aScrub[i] : "";
}

// The group must come from _GetPitchRatingGroup, not _GetRatingGroup: a 62 is row 7 for a pitcher
// but row 6 for other players.
const char* ScoutTables_Pitcher(int iGroup, int i)
{
    return _In(iGroup, SCOUT_PITCH_GROUP_CNT) && _In(i, SCOUT_PITCHER_CNT)
               ? _T().pitcher[iGroup][i].c_str()
               : "";
}
