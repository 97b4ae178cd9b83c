/*
 * Turns a league's players into numbered speech clips and the per-player name records that point
 * at them. MkNames_Players picks the players and gives each a record index, and MkNames_Plan takes
 * that list, numbers the clips, fills the records and collects the text rows in two catalogues,
 * commentary and PA. Clip numbers come from a player's place in the list, his surname's place in
 * sorted order or his rank as a star, so a change in the players can renumber clips.
 * MkNames_Unspoken works on a finished plan and sets the references to one clip to -1.
 */
#include "tools/mkdisc/audio/MkNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>

#include "tools/mkdisc/league/League.h"

namespace
{

// Ids 0 to 1839 take the first 1840 records and ids 4000 to 4027 the last 28, which makes 1868.
// Must stay in step with MkNames_Record.
constexpr int kNameRecords = 1868;

// Comment kinds (bit 15 - kind of a record's mask).
enum _tKind
{
    // The values are used in arithmetic: they select the mask bit (0 gives 0x8000, 12 gives
    // 0x0008) and are added to a star's first colour clip number. Renumbering a kind therefore
    // changes both the mask and the clips.
    kRelief = 0,
    kCaughtStealing = 1,
    kDouble = 2,
    kHomeRun = 3,
    kHomeRunFromKeyBatter = 4,
    kBigPlay = 5,
    kFirstAtBat = 6,
    kPerformanceGood = 7,
    kTaunt = 8,
    kChallengeRound = 9,
    kBatterIntro = 10,
    kStartOfGame = 11,
    kEndOfGame = 12,
    kKinds = 13,
};

// The stands' calls: three in turn per kind, heard as c, c + 1, c + 2.
constexpr std::array<int, 4> kStandsKinds = {kHomeRunFromKeyBatter, kFirstAtBat, kPerformanceGood,
                                             kTaunt};

using _tLines = std::array<const char*, 3>;

// The colour voice's lines by kind; a star takes one of the three by his place in the list.
const std::map<int, _tLines>& _ColourLines()
{
    // Built on the first call and then shared. The four kinds of kStandsKinds have no entry here,
    // and any other kind that _StarKinds returns needs one, since MkNames_Plan looks lines up with
    // at(), which throws on a missing key.
    static const std::map<int, _tLines> s_lines = {
        {kRelief,
         {{"Here comes {full} out of the bullpen. He has been as steady as they come.",
           "{full} takes the ball in relief. Hitters just do not pick up that arm.",
           "The call goes to {last}, and that is the man you want out there right now."}}},
        {kCaughtStealing,
         {{"Nobody runs on {last}. What an arm behind the plate!",
           "{last} throws him out, and he makes that look easy.",
           "You do not test {full}, and now they know why."}}},
        {kDouble,
         {{"That is what {last} does, he sprays doubles all over the park.",
           "{full} with a double. He lives in those gaps.",
           "Another two-bagger for {last}. He just keeps hitting it hard."}}},
        {kHomeRun,
         {{"{last} got all of that one. That is his swing.",
           "When {full} connects like that, the ball just does not come back.",
           "That is the power everybody talks about with {last}."}}},
        {kBigPlay,
         {{"{last} comes through again. That is why he is the heart of this line-up.",
           "Big moment, big player. {full} delivers.",
           "You want {last} up in that spot, and he did not let them down."}}},
        {kChallengeRound,
         {{"{last} put on quite a show in that round.",
           "That is a strong round from {full}. The crowd loved it.",
           "{last} will be hard to beat after a round like that."}}},
        {kBatterIntro,
         {{"Here is {full}, one of the most dangerous bats in the league.",
           "{last} steps in, and pitchers around the league worry about this man.",
           "Now {full}. He can change a game with one swing."}}},
        {kStartOfGame,
         {{"Keep an eye on {full} today. He has been swinging a hot bat.",
           "A lot of this game will ride on {last}.", "{full} is the man to watch in this one."}}},
        {kEndOfGame,
         {{"{last} was a big part of that one.", "Another solid day at the office for {full}.",
           "They will be talking about {last} after this game."}}},
    };
    return s_lines;
}

// The stands' three calls by kind.
const std::map<int, _tLines>& _StandsLines()
{
    // Needs an entry for each kind in kStandsKinds, for the same at() lookup.
    static const std::map<int, _tLines> s_lines = {
        {kHomeRunFromKeyBatter,
         {{"Another one, {last}!", "Take him deep again, {last}!",
           "One more over the wall, {last}!"}}},
        {kFirstAtBat,
         {{"Let's go, {last}!", "{last}! {last}! {last}!", "This is your game, {last}!"}}},
        {kPerformanceGood,
         {{"You're on fire, {last}!", "Do it again, {last}!", "Nobody can get {last} out today!"}}},
        {kTaunt,
         {{"You're overrated, {last}!", "Hey {last}, swing and miss!",
           "We're not scared of you, {last}!"}}},
    };
    return s_lines;
}

// Replaces each "{full}" and then each "{last}" in the line, working on its own copy. A line may
// use a key several times, as "{last}! {last}! {last}!" does.
std::string _Fill(std::string s, const MkNames_tPlayer& p)
{
    for (const auto& [sKey, sValue] : {std::pair<std::string, std::string>{"{full}", p.sFull},
                                       std::pair<std::string, std::string>{"{last}", p.sLast}})
    {
        for (size_t at = s.find(sKey); at != std::string::npos; at = s.find(sKey, at))
        {
            s.replace(at, sKey.size(), sValue);
            // Searching goes on behind the inserted name, so a name that itself held the key could
            // not make the loop run forever.
            at += sValue.size();
        }
    }
    return s;
}

// The kinds a star is talked about in: pitchers by their own kinds, the rest as batters.
std::vector<int> _StarKinds(const MkNames_tPlayer& p)
{
    // Kinds are added in ascending order. MkNames_Plan appends one clip per kind in this order, so
    // a record's comments line up with its mask bits from the highest down: a pitcher with role
    // 'S' gets kinds 11 and 12, mask 0x0018 and two comments.
    std::vector<int> kinds;
    if (p.iPosition == 1)
    {
        if (p.cRole != 'S')
        {
            kinds.push_back(kRelief);
        }
        kinds.push_back(kStartOfGame);
        kinds.push_back(kEndOfGame);
        return kinds;
    }
    if (p.iPosition == 2)
    {
        kinds.push_back(kCaughtStealing);
    }
    for (const int k :
         {kDouble, kHomeRun, kHomeRunFromKeyBatter, kBigPlay, kFirstAtBat, kPerformanceGood, kTaunt,
          kChallengeRound, kBatterIntro, kStartOfGame, kEndOfGame})
    {
        kinds.push_back(k);
    }
    return kinds;
}

MkCatalogue_tEntry _Row(int iNumber, MkSpeech_eSpeaker eSpeaker, const std::string& sLine,
                        const std::string& sWhere)
{
    return MkCatalogue_tEntry{iNumber, MKCATALOGUE_CLIP, eSpeaker, {sLine}, sWhere};
}

}  // namespace

// Maps a player id to his record index, closing the gap between the two id ranges: 4000 becomes
// 1840 and 4027 becomes 1867. Any other id gives -1, and MkNames_Players leaves that player out.
int MkNames_Record(int iId)
{
    if (iId >= 0 && iId <= 1839)
    {
        return iId;
    }
    if (iId >= 4000 && iId <= 4027)
    {
        return iId - 2160;
    }
    return -1;
}

std::vector<MkNames_tPlayer> MkNames_Players(const MkLeague_tLeague& league)
{
    std::vector<MkNames_tPlayer> out;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        // Team -1 is kept as a player without a club; he gets name clips but cannot become a star,
        // because MkNames_Plan wants a team of 0 or more there.
        const bool bClubOrFree =
            (p.s8GEN_TEAMINX >= 0 && p.s8GEN_TEAMINX < MKLEAGUE_CLUB_CNT) || p.s8GEN_TEAMINX == -1;
        const int iRecord = MkNames_Record(p.s16GENERAL_ID);
        if (!bClubOrFree || p.cIS_BUILD_A_PLAYER_SLOT == 'Y' || p.s8GEN_IS_GENERATED_PLAYER != 0 ||
            iRecord < 0)
        {
            continue;
        }
        // strnlen stops at the end of the array, so a name that fills the whole field without a
        // terminating zero is still read correctly.
        const std::string sFull(p.aGEN_NAME, strnlen(p.aGEN_NAME, sizeof p.aGEN_NAME));
        const size_t uSpace = sFull.rfind(' ');
        // The last name is what follows the last space; a name without a space serves as both full
        // and last name.
        out.push_back({p.s16GENERAL_ID, iRecord, sFull,
                       uSpace == std::string::npos ? sFull : sFull.substr(uSpace + 1),
                       p.s8GEN_TEAMINX, p.s8GEN_POSITION, char(p.cPITCH_ROLE), p.s8GEN_RATING});
    }
    return out;
}

MkNames_tPlan MkNames_Plan(const std::vector<MkNames_tPlayer>& players)
{
    MkNames_tPlan plan;
    // All records exist from the start, so those of ids without a listed player keep their default
    // values. Each iRecord must lie within this size, as those from MkNames_Players do.
    plan.records.assign(kNameRecords, MkAudio_tNameRecord{});
    std::map<std::string, int> surnames;
    for (const MkNames_tPlayer& p : players)
    {
        // A surname shared by several players is entered once, so they share its two clips.
        surnames.emplace(p.sLast, 0);
    }
    // Surname clips follow the block of full names. With 3 players and 2 surnames, full names take
    // offsets 0 to 2 from MKNAMES_COMMENT_NAMES and the surnames, in sorted order, 3 and 4, then 5
    // and 6.
    int iNext = MKNAMES_COMMENT_NAMES + int(players.size());
    for (auto& [sLast, iClip] : surnames)
    {
        iClip = iNext;
        iNext += 2;
        plan.comment.push_back(_Row(iClip, MKSPEECH_NAME, sLast, "last name \"" + sLast + "\""));
        plan.comment.push_back(
            _Row(iClip + 1, MKSPEECH_NAME_EXCITED, sLast, "excited last name \"" + sLast + "\""));
    }
    for (size_t k = 0; k < players.size(); ++k)
    {
        const MkNames_tPlayer& p = players[k];
        const std::string sWho = "player id " + std::to_string(p.iId);
        const int iFull = MKNAMES_COMMENT_NAMES + int(k);
        const int iPa = MKNAMES_PA_NAMES + 2 * int(k);
        plan.comment.push_back(_Row(iFull, MKSPEECH_NAME, p.sFull, sWho + " full name"));
        plan.organPa.push_back(_Row(iPa, MKSPEECH_PA_NAME, p.sFull, sWho + " announced"));
        plan.organPa.push_back(
            _Row(iPa + 1, MKSPEECH_PA_NAME_EXCITED, p.sFull, sWho + " announced, excited"));
        MkAudio_tNameRecord& r = plan.records[size_t(p.iRecord)];
        // The records hold 16-bit numbers, so clip numbers must not exceed 32767.
        r.s16FullName = int16_t(iFull);
        r.s16LastName = int16_t(surnames[p.sLast]);
        r.s16LastNameHI = int16_t(surnames[p.sLast] + 1);
        r.s16PAName = int16_t(iPa);
        r.s16PANameHI = int16_t(iPa + 1);
    }

    // Stars: the best-rated club players, at most a few a club, best first (ties by id).
    std::vector<const MkNames_tPlayer*> byRating;
    for (const MkNames_tPlayer& p : players)
    {
        if (p.iTeam >= 0)
        {
            byRating.push_back(&p);
        }
    }
    std::stable_sort(byRating.begin(), byRating.end(),
                     [](const MkNames_tPlayer* a, const MkNames_tPlayer* b) {
                         // The id breaks ties, so the order of stars, and with it their clip
                         // numbers, does not depend on the order of the players.
                         return a->iRating != b->iRating ? a->iRating > b->iRating
                                                         : a->iId < b->iId;
                     });
    std::map<int, int> perClub;
    for (const MkNames_tPlayer* pStar : byRating)
    {
        if (int(plan.stars.size()) == MKNAMES_STARS)
        {
            break;
        }
        if (perClub[pStar->iTeam] == MKNAMES_STARS_PER_CLUB)
        {
            // A full club only skips this player; the search goes on to lower-rated players of
            // other clubs until MKNAMES_STARS is reached.
            continue;
        }
        ++perClub[pStar->iTeam];
        const int s = int(plan.stars.size());
        plan.stars.push_back(pStar->iId);
        const MkNames_tPlayer& p = *pStar;
        const std::string sWho = "star id " + std::to_string(p.iId);
        MkAudio_tNameRecord& r = plan.records[size_t(p.iRecord)];
        for (const int iKind : _StarKinds(p))
        {
            int iClip = 0;
            const auto stands = std::find(kStandsKinds.begin(), kStandsKinds.end(), iKind);
            if (stands != kStandsKinds.end())
            {
                // Each star has 12 numbers here, four kinds of three calls. For star 2 and kTaunt,
                // the fourth kind, the offset is 24 + 9 = 33, and the calls take 33 to 35. Only
                // the first number goes into the record.
                iClip = MKNAMES_PA_STARS + 12 * s + 3 * int(stands - kStandsKinds.begin());
                const _tLines& lines = _StandsLines().at(iKind);
                for (int j = 0; j < 3; ++j)
                {
                    MkCatalogue_tEntry row =
                        _Row(iClip + j, MKSPEECH_CHATTER, _Fill(lines[size_t(j)], p),
                             sWho + " stands kind " + std::to_string(iKind));
                    plan.organPa.push_back(row);
                }
            }
            else
            {
                // Each star has a block of 16 numbers, so a kind must stay below 16 or it would
                // run into the next star's block. Star 2 with kDouble gets offset 34 and line (2 +
                // 2) % 3 = 1, the second of the three.
                iClip = MKNAMES_COMMENT_STARS + 16 * s + iKind;
                const _tLines& lines = _ColourLines().at(iKind);
                plan.comment.push_back(_Row(iClip, MKSPEECH_COLOUR,
                                            _Fill(lines[size_t((s + iKind) % 3)], p),
                                            sWho + " colour kind " + std::to_string(iKind)));
            }
            r.u16CommentMask = uint16_t(r.u16CommentMask | (0x8000u >> iKind));
            r.comments.push_back(int16_t(iClip));
        }
    }
    return plan;
}

// Takes one clip out of the plan's records. bPa tells which catalogue iClip belongs to, so an
// equal number in the other one is left alone. A surname clip is cleared for all players who share
// it.
void MkNames_Unspoken(int iClip, bool bPa, MkNames_tPlan* pPlan)
{
    for (MkAudio_tNameRecord& r : pPlan->records)
    {
        int16_t* aFields[] = {&r.s16FullName, &r.s16LastName, &r.s16LastNameHI, &r.s16PAName,
                              &r.s16PANameHI};
        for (size_t f = 0; f < 5; ++f)
        {
            const bool bPaField = f >= 3;
            if (bPaField == bPa && *aFields[f] == iClip)
            {
                *aFields[f] = -1;
            }
        }
        for (int16_t& c : r.comments)
        {
            // Stands calls are the announcer's; colour lines the commentary's.
            const bool bPaComment = c >= MKNAMES_PA_STARS;
            // A stands entry stands for three clips, so losing any one drops the whole entry: with
            // c = 100, clips 100, 101 and 102 clear it and 103 does not. Telling the catalogues
            // apart by number requires colour clips to stay below MKNAMES_PA_STARS.
            if (bPaComment == bPa && (c == iClip || (bPa && c <= iClip && iClip < c + 3)))
            {
                // The entry is overwritten, not erased, and the mask is left as it is, so the
                // later comments keep their places relative to the mask bits.
                c = -1;
            }
        }
    }
}
