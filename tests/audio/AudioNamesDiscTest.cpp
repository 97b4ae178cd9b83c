// The players' names on the sample disc as the commentary says them: two clubs' rosters copied
// from the disc's name list at a game's start, each player named twice (his last name, then his
// full name), and every clip's caption is his.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/cdvd/CdvdIso.h"
#include "src/audio/AudioCaptions.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/DiscMap.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"
#include "tools/mkdisc/disc/DiscMapGen.h"
#include "tools/mkdisc/league/League.h"

namespace
{

// Checks the spoken player names against a disc image, by turning the clip numbers chosen by the
// commentary into caption text. SetUp reads the disc map and the captions script from the image,
// installs the map, heap and file system, and points the home and away teams at the fixture's own.
// A test then fills both rosters, has _ProcessNameList load the names, asks for clips and passes
// them to Caption. The order matters: the rosters must be complete before the name list is
// processed.
class AudioNamesDisc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CdvdIso_tImage iso;
        ASSERT_TRUE(CdvdIso_Open(&iso, NAMES_TEST_IMAGE));
        ASSERT_TRUE(MkDisc_ReadDiscMap(&iso, &rows_));
        CdvdIso_tFile file{};
        ASSERT_TRUE(CdvdIso_FindFile(&iso, "\\AUDIO\\SCRIPT.BIN", &file));
        // Reads are in whole sectors of 2048 bytes, so the size is rounded up: 5000 bytes become
        // 6144, or three sectors. After the read the buffer is cut back to the file's size to keep
        // the padding away from the captions reader.
        script_.resize(size_t((file.uiSize + 2047) / 2048 * 2048));
        ASSERT_TRUE(
            CdvdIso_ReadSectors(&iso, file.uiLsn, uint32_t(script_.size() / 2048), script_.data()));
        script_.resize(file.uiSize);
        CdvdIso_Close(&iso);
        ASSERT_EQ(AudioCaptions_Read(script_.data(), uint32_t(script_.size()), &captions_), 1);
        for (const MkDisc_tMapRow& r : rows_)
        {
            // The path pointers lead into rows_, so rows_ must stay unchanged while the map is
            // installed.
            map_.push_back({r.sPath.c_str(), r.uiStartSector, r.uiEndSector, r.uiSectorLength});
        }
        DiscMap_Install(map_.data(), int(map_.size()));
        Cdvd_SetImagePath(NAMES_TEST_IMAGE);
        Cdvd_Reset();
        FileSys_ResetAsync();
        Mem_InitAHeap(&heap_, "names", reinterpret_cast<uintptr_t>(memory_.data()), memory_.size(),
                      16, 0);
        Mem_SetActiveHeap(&heap_);
        ClRwFileSys::init();
        savedSettings_ = Game_game.psettings;
        savedHome_ = Team_pteamHome;
        savedAway_ = Team_pteamAway;
        Game_game.psettings = nullptr;
        // Side 1 is the home team and side 0 the away team, the same numbering as SetRoster's
        // iSide.
        Team_pteamHome = &teams_[1];
        Team_pteamAway = &teams_[0];
    }
    // The team pointers and the disc map refer to members of this fixture, so they are replaced
    // here, before those members are destroyed.
    void TearDown() override
    {
        _ForgetCommentTables();
        Game_game.psettings = savedSettings_;
        Team_pteamHome = savedHome_;
        Team_pteamAway = savedAway_;
        DiscMap_Install(nullptr, 0);
    }

    // The club's 25 major leaguers in the league's file order, as side iSide's roster.
    void SetRoster(int iSide, int iClub)
    {
        Team_tTeam& team = teams_[iSide];
        team = Team_tTeam{};
        int n = 0;
        for (Stats_tDBForm& s : league_.aPlayers)
        {
            // Keeps the first 25 matching players in file order and passes over the rest, so n
            // never runs past the quota.
            if (s.s8GEN_TEAMINX != iClub || n == MKLEAGUE_MAJORS_PER_CLUB)
            {
                continue;
            }
            Player_tPlayer& p = players_[iSide][size_t(n)];
            p = Player_tPlayer{};
            p.pteam = &team;
            p.iRosterID = n;
            // Points into league_ itself, which is why the loop takes its players by reference;
            // league_.aPlayers must not be resized while a roster is in use.
            p.pstats = &s;
            team.applayerRoster[n++] = &p;
        }
        team.iRosterSize = n;
    }

    std::string Caption(int iClip) const
    {
        // A missing clip or caption comes back as a text in brackets, so a failed comparison shows
        // which lookup went wrong.
        if (CommentCalls == nullptr || iClip < 0 || iClip >= AudioComment_NumClipLocations())
        {
            return "(no clip)";
        }
        AudioCaptions_tCaption caption{};
        // A caption is found by the file's path and the sector where the clip starts, not by the
        // clip number.
        if (AudioCaptions_Find(&captions_, "\\AUDIO\\COMMENT.BIN;1",
                               uint32_t(CommentCalls[iClip].s32Sector), &caption) == 0)
        {
            return "(no caption)";
        }
        return std::string(caption.pText, caption.uiLength);
    }

    // The league comes from the default seed, and its names must agree with those on the image for
    // the captions to match.
    MkLeague_tLeague league_ = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    Team_tTeam teams_[2]{};
    Player_tPlayer players_[2][TEAM_ROSTER_MAX]{};

private:
    std::vector<MkDisc_tMapRow> rows_;
    std::vector<_MAPFile> map_;
    std::vector<uint8_t> script_;
    AudioCaptions_tManifest captions_{};
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(8 * 1024 * 1024);
    Mem_tHeap heap_{};
    Game_tSettings* savedSettings_ = nullptr;
    Team_tTeam* savedHome_ = nullptr;
    Team_tTeam* savedAway_ = nullptr;
};

TEST_F(AudioNamesDisc, EveryRosterPlayerIsCalledByLastNameThenFullName)
{
    SetRoster(1, 3);
    SetRoster(0, 17);
    ASSERT_EQ(teams_[0].iRosterSize, 25);
    ASSERT_EQ(teams_[1].iRosterSize, 25);
    ASSERT_EQ(_ProcessNameList(), 1);
    int iByName = 0;
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        for (int i = 0; i < teams_[iSide].iRosterSize; ++i)
        {
            Player_tPlayer* p = teams_[iSide].applayerRoster[i];
            const std::string sFull = p->pstats->aGEN_NAME;
            SCOPED_TRACE(sFull);
            // Clears the memory of who was named last, so the first call below counts as a first
            // mention and gives the last name. The second call, for the same player, then gives
            // the full name.
            _ForgetLastNamedPlayer();
            const int iFirst = _getPlayerName(p);
            const int iSecond = _getPlayerName(p);
            if (AudioComment_DecideUsePlayerNumber(p) != 0)
            {
                // The few ids whose names are never said are called by their numbers.
                EXPECT_EQ(iFirst, _PlayerNumberClip(p->pstats));
                EXPECT_EQ(iSecond, iFirst);
                continue;
            }
            ++iByName;
            // Takes the text after the last space, so "First Last" gives "Last". A name without a
            // space is used whole, because npos + 1 wraps to 0.
            EXPECT_EQ(Caption(iFirst), sFull.substr(sFull.rfind(' ') + 1));
            EXPECT_EQ(Caption(iSecond), sFull);
            EXPECT_EQ(Caption(_getPlayerNameHI(p)), Caption(iFirst)) << "the excited last name";
        }
    }
    // At most 5 of the 50 players may be called by number, so the test cannot pass through the
    // number branch alone.
    EXPECT_GE(iByName, 45);
}

}  // namespace
