// The sample disc as built: every catalogue clip and bank of the spoken clip files is there,
// captioned with its words, and sounds as a clip should (length, peak, lead-in, the announcer's
// echo); the sounds the sfx tool played are read back through the WAV reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Wav.h"
#include "src/audio/AudioCaptions.h"
#include "src/audio/AudioPATables.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkCatalogue.h"
#include "tools/mkdisc/audio/MkMusic.h"
#include "tools/mkdisc/audio/MkNames.h"
#include "tools/mkdisc/audio/MkSpoken.h"
#include "tools/mkdisc/league/League.h"

namespace
{

// Full scale 32767 times 10^(-1/20) is about 29203.6, rounded up to 29204. The level test uses
// this as the ceiling for a clip's peak and half of it, 14602, as the floor.
constexpr int kPeakLimit = 29204;  // -1 dBFS

// Fixture that loads the built disc once and shares it between its tests. The static helpers turn
// the raw bytes into usable views in a fixed chain: Member cuts a table out of a directory file,
// Table or Banks parses it, and Clip or Caption then follows a sector number to the sound or to
// its words. The tests compare those views with the catalogue rows the disc was made from, so they
// must treat the shared data as read-only.
class SpokenDisc : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, because reading the image and planning the
    // names for each test would repeat the same work. The order matters: the captions are parsed
    // from the script just read, and the planned name rows are appended after the catalogue
    // folders have been read.
    static void SetUpTestSuite()
    {
        s_pDisc = new Disc();
        Disc& d = *s_pDisc;
        CdvdIso_tImage iso;
        ASSERT_TRUE(CdvdIso_Open(&iso, SPOKEN_TEST_IMAGE));
        // Copies one file of the image into memory. The bytes go out through a pointer because
        // gtest's ASSERT macros only compile in a function that returns void.
        auto read = [&](const char* pszPath, std::vector<uint8_t>* pOut)
        {
            CdvdIso_tFile file{};
            ASSERT_TRUE(CdvdIso_FindFile(&iso, pszPath, &file)) << pszPath;
            // Reads work in whole 2048-byte sectors, so the buffer is rounded up: a file of 2049
            // bytes gives (2049 + 2047) / 2048 = 2 sectors, or 4096 bytes.
            std::vector<uint8_t> sectors(size_t((file.uiSize + 2047) / 2048 * 2048));
            ASSERT_TRUE(CdvdIso_ReadSectors(&iso, file.uiLsn, uint32_t(sectors.size() / 2048),
                                            sectors.data()));
            // Drops the padding of the last sector, so that later bounds and size checks see the
            // file's true length.
            sectors.resize(file.uiSize);
            *pOut = std::move(sectors);
        };
        read("\\AUDIO\\ORGANPA.BIN", &d.paBin);
        read("\\AUDIO\\ORGANPA.DIR", &d.paDir);
        read("\\AUDIO\\COMMENT.BIN", &d.commentBin);
        read("\\AUDIO\\COMMENT.DIR", &d.commentDir);
        read("\\AUDIO\\SCRIPT.BIN", &d.script);
        // The image can be closed here since the files' bytes now live in the Disc's own vectors.
        CdvdIso_Close(&iso);
        std::string sError;
        ASSERT_TRUE(
            MkCatalogue_ReadFolder(SPOKEN_TEST_CATALOGUES "/ballpark", &d.ballpark, &sError))
            << sError;
        ASSERT_TRUE(
            MkCatalogue_ReadFolder(SPOKEN_TEST_CATALOGUES "/commentary", &d.commentary, &sError))
            << sError;
        ASSERT_EQ(AudioCaptions_Read(d.script.data(), uint32_t(d.script.size()), &d.captions), 1);
        // The league's names and its stars' comments are rows of the files as well.
        d.plan = MkNames_Plan(MkNames_Players(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED)));
        d.ballpark.insert(d.ballpark.end(), d.plan.organPa.begin(), d.plan.organPa.end());
        d.commentary.insert(d.commentary.end(), d.plan.comment.begin(), d.plan.comment.end());
        // The organ's tunes are clips of the announcer's file too (captioned, not spoken).
        for (const MkMusic_tTune& tune : MkMusic_OrganTunes())
        {
            // The tunes stay in a list of their own instead of joining the ballpark rows. The
            // presence test adds them in, while the length, peak and lead-in test walks the
            // ballpark rows and so leaves music out.
            d.organ.push_back(
                {tune.iClip, MKCATALOGUE_CLIP, MKSPEECH_ORGAN, {tune.sCaption}, tune.sName});
        }
    }
    static void TearDownTestSuite()
    {
        delete s_pDisc;
        s_pDisc = nullptr;
    }

    struct Disc
    {
        // The five files byte for byte as on the disc: the clip data, the directory archives that
        // hold its tables, and the caption script.
        std::vector<uint8_t> paBin, paDir, commentBin, commentDir, script;
        std::vector<MkCatalogue_tEntry> ballpark, commentary, organ;
        AudioCaptions_tManifest captions{};
        MkNames_tPlan plan;
    };
    // Static because gtest makes a new fixture object for each test, while the loaded disc has to
    // outlive them. It is set in SetUpTestSuite and freed in TearDownTestSuite.
    static Disc* s_pDisc;

    // A member of an archive, whole.
    static std::vector<uint8_t> Member(const std::vector<uint8_t>& dir, const char* pszName)
    {
        // An unreadable table or an unknown name gives an empty vector and records no test failure
        // here.
        std::vector<ClDirectoryEntry> entries;
        if (!ClDir_ReadTable(dir.data(), dir.size(), "archive", &entries))
        {
            return {};
        }
        const ClDirectoryEntry* pEntry =
            ClDir_FindEntry(entries.data(), uint32_t(entries.size()), pszName);
        if (pEntry == nullptr)
        {
            return {};
        }
        // An entry's position counts 2048-byte sectors from the start of the same file that holds
        // the directory table, so sector 3 begins at byte 6144. The size is in bytes and need not
        // fill its last sector.
        const size_t uAt = size_t(pEntry->mSector) * 2048;
        return std::vector<uint8_t>(dir.begin() + long(uAt),
                                    dir.begin() + long(uAt + pEntry->mByteSize));
    }

    // Where a clip lies in its data file. The byte count covers the sound data alone, without the
    // clip header, and sector 0 is the shared silent clip.
    struct Place
    {
        uint32_t uiSector;
        uint32_t uiBytes;
    };
    // The clip location table's records (a file without pointers: byte 8 to the end).
    static std::vector<Place> Table(const std::vector<uint8_t>& macro)
    {
        std::vector<Place> out;
        // The word at byte 4 must be zero, which marks a file without pointers. Only then do the
        // records start right at byte 8.
        EXPECT_EQ(Le_Read32(&macro[4]), 0u);
        // Records are 12 bytes, of which the first two words are used here. A record's position in
        // the result is its clip number. A file of 32 bytes gives two records, at 8 and 20, and a
        // tail shorter than a record is ignored.
        for (size_t at = 8; at + 12 <= macro.size(); at += 12)
        {
            out.push_back({Le_Read32(&macro[at]), Le_Read32(&macro[at + 4])});
        }
        return out;
    }
    // The bank table's clip indices by bank, following its stored offsets (relocated at 0).
    static std::vector<std::vector<int>> Banks(const std::vector<uint8_t>& bank)
    {
        std::vector<std::vector<int>> out;
        // The header holds the number of banks at byte 8 and the offset of their records at byte
        // 12. Offsets count from the start of the table, so they index the vector directly.
        const uint32_t uiCount = Le_Read32(&bank[8]);
        const uint32_t uiRecords = Le_Read32(&bank[12]);
        for (uint32_t b = 0; b < uiCount; ++b)
        {
            // A bank record is 8 bytes: a signed clip count, a signed 16-bit field that must start
            // at -1, and the offset of the clip list. With records at 16, bank 2 is read from byte
            // 32.
            const uint8_t* pRecord = &bank[uiRecords + 8 * b];
            std::vector<int> clips;
            const uint32_t uiClips = Le_Read32(pRecord + 4);
            for (int c = 0; c < int16_t(Le_Read16(pRecord)); ++c)
            {
                // Each list entry takes 4 bytes and the clip number is its second half, hence the
                // extra 2.
                clips.push_back(int16_t(Le_Read16(&bank[uiClips + 4 * size_t(c) + 2])));
            }
            EXPECT_EQ(int16_t(Le_Read16(pRecord + 2)), -1) << "bank " << b << " starts unused";
            out.push_back(clips);
        }
        return out;
    }

    // A clip's samples, checked against its header.
    static std::vector<int16_t> Clip(const std::vector<uint8_t>& bin, const Place& place,
                                     int iNumber)
    {
        const size_t uAt = size_t(place.uiSector) * 2048;
        // The bounds test must come first: the magic is compared only once header and data are
        // known to lie inside the file.
        if (uAt + MKAUDIO_CLIP_HEADER_BYTES + place.uiBytes > bin.size() ||
            std::memcmp(&bin[uAt], MKAUDIO_CLIP_MAGIC, 4) != 0)
        {
            ADD_FAILURE() << "clip " << iNumber << " is not in its file";
            return {};
        }
        // The clip header repeats the byte count of the location table, so a disagreement between
        // the two shows up here. The next word is the sample rate, which the tests rely on when
        // they divide by 24000 to get seconds.
        EXPECT_EQ(Le_Read32(&bin[uAt + 4]), place.uiBytes);
        EXPECT_EQ(Le_Read32(&bin[uAt + 8]), 24000u);
        const auto* pData = &bin[uAt + MKAUDIO_CLIP_HEADER_BYTES];
        return MkAudio_Decode(std::vector<uint8_t>(pData, pData + place.uiBytes));
    }

    // Looks a caption up by file and sector, not by clip number, so clips that share a sector
    // share a caption. The file name must carry the ";1" version suffix, as the callers pass it.
    // Without a caption the result is "(none)" and *piSpeaker is left alone, which is why callers
    // start it at -1.
    static std::string Caption(const char* pszFile, uint32_t uiSector, int* piSpeaker = nullptr)
    {
        AudioCaptions_tCaption caption{};
        if (AudioCaptions_Find(&s_pDisc->captions, pszFile, uiSector, &caption) == 0)
        {
            return "(none)";
        }
        if (piSpeaker != nullptr)
        {
            *piSpeaker = caption.eSpeaker;
        }
        return std::string(caption.pText, caption.uiLength);
    }
};
SpokenDisc::Disc* SpokenDisc::s_pDisc = nullptr;

// Maps the voice that speaks a row to the speaker shown with its caption. Plain and excited name
// readings count as the same speaker as that person's other lines. A voice not listed falls
// through to the crowd, and that includes the organ's tunes.
int _CaptionSpeaker(MkSpeech_eSpeaker e)
{
    return e == MKSPEECH_PLAY_BY_PLAY || e == MKSPEECH_NAME || e == MKSPEECH_NAME_EXCITED
               ? AUDIOCAPTIONS_PLAY_BY_PLAY
           : e == MKSPEECH_COLOUR ? AUDIOCAPTIONS_COLOUR
           : e == MKSPEECH_ANNOUNCER || e == MKSPEECH_PA_NAME || e == MKSPEECH_PA_NAME_EXCITED
               ? AUDIOCAPTIONS_ANNOUNCER
           : e == MKSPEECH_UMPIRE ? AUDIOCAPTIONS_UMPIRE
                                  : AUDIOCAPTIONS_CROWD;
}

TEST_F(SpokenDisc, EveryCatalogueClipIsPresentAndCaptioned)
{
    const Disc& d = *s_pDisc;
    // One row per clip file. The clip count is a lower bound, while the bank count must match
    // exactly; the ballpark file has no banks. The entries are copies, so the organ's rows can be
    // added below without changing the shared disc.
    struct
    {
        const std::vector<uint8_t>* pBin;
        const std::vector<uint8_t>* pDir;
        const char* pszMacro;
        const char* pszBank;
        const char* pszFile;
        std::vector<MkCatalogue_tEntry> entries;
        size_t uMinClips;
        size_t uBanks;
    } files[] = {
        {&d.paBin, &d.paDir, "OrganPAMacro.xml.bin", "OrganPABank.xml.bin",
         "\\AUDIO\\ORGANPA.BIN;1", d.ballpark, MKSPOKEN_PA_CLIPS, 0},
        {&d.commentBin, &d.commentDir, "CommentMacro.xml.bin", "CommentBank.xml.bin",
         "\\AUDIO\\COMMENT.BIN;1", d.commentary, MKSPOKEN_COMMENT_CLIPS, MKSPOKEN_COMMENT_BANKS},
    };
    files[0].entries.insert(files[0].entries.end(), d.organ.begin(), d.organ.end());
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.pszFile);
        const std::vector<Place> table = Table(Member(*f.pDir, f.pszMacro));
        const std::vector<std::vector<int>> banks = Banks(Member(*f.pDir, f.pszBank));
        ASSERT_GE(table.size(), f.uMinClips);
        // Marks the clip numbers that some row accounts for, whether directly or through a bank.
        // What is left unmarked must be the silent clip.
        std::vector<bool> spoken(table.size(), false);
        std::map<int, const MkCatalogue_tEntry*> bankRows;
        for (const MkCatalogue_tEntry& entry : f.entries)
        {
            SCOPED_TRACE(entry.sWhere);
            if (entry.eKind == MKCATALOGUE_BANK)
            {
                // Bank rows are set aside and compared when the banks are walked below. The
                // pointers stay valid because the entries no longer change. If two rows had the
                // same bank number, the later one would be used.
                bankRows[entry.iNumber] = &entry;
                continue;
            }
            // The cast also catches a negative number, which becomes a huge unsigned value and
            // fails the comparison before it can be used as an index.
            ASSERT_LT(size_t(entry.iNumber), table.size());
            const Place& place = table[size_t(entry.iNumber)];
            int iSpeaker = -1;
            EXPECT_EQ(Caption(f.pszFile, place.uiSector, &iSpeaker), entry.lines[0]);
            EXPECT_EQ(iSpeaker, _CaptionSpeaker(entry.eSpeaker));
            // The header word at byte 12 holds the clip's own number. This catches a table record
            // that points at the wrong clip even when both clips carry the same words.
            EXPECT_EQ(Le_Read32(&(*f.pBin)[size_t(place.uiSector) * 2048 + 12]),
                      uint32_t(entry.iNumber));
            spoken[size_t(entry.iNumber)] = true;
        }
        // The shared silent clip leads the file.
        const Place silent{0, Le_Read32(&(*f.pBin)[4])};
        // Banks: their rows' lines in order; every other bank the one silent clip.
        EXPECT_EQ(banks.size(), f.uBanks);
        for (size_t b = 0; b < banks.size(); ++b)
        {
            const auto it = bankRows.find(int(b));
            if (it == bankRows.end())
            {
                // A bank without a row still needs exactly one clip, and that clip must sit at
                // sector 0.
                ASSERT_EQ(banks[b].size(), 1u) << "bank " << b;
                ASSERT_LT(size_t(banks[b][0]), table.size());
                EXPECT_EQ(table[size_t(banks[b][0])].uiSector, 0u) << "bank " << b;
                continue;
            }
            // The sizes must agree before the loop, because the lines are then compared position
            // by position.
            ASSERT_EQ(banks[b].size(), it->second->lines.size()) << "bank " << b;
            for (size_t c = 0; c < banks[b].size(); ++c)
            {
                ASSERT_LT(size_t(banks[b][c]), table.size());
                EXPECT_EQ(Caption(f.pszFile, table[size_t(banks[b][c])].uiSector),
                          it->second->lines[c]);
                // A clip reached through a bank counts as spoken too, or the sweep below would
                // expect it to be silent.
                spoken[size_t(banks[b][c])] = true;
            }
        }
        // Every index nothing speaks plays the shared silent clip at sector 0, uncaptioned.
        for (size_t i = 0; i < table.size(); ++i)
        {
            if (!spoken[i])
            {
                EXPECT_EQ(table[i].uiSector, silent.uiSector) << "clip " << i;
                EXPECT_EQ(table[i].uiBytes, silent.uiBytes) << "clip " << i;
            }
        }
        EXPECT_EQ(Caption(f.pszFile, 0), "(none)");
        // The -1 is only a label for the failure message, as the silent clip has no number of its
        // own.
        const std::vector<int16_t> quiet = Clip(*f.pBin, silent, -1);
        EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t s) { return s == 0; }));
    }

    // The announcer's ballpark table names only spoken chatter.
    const std::vector<Place> pa = Table(Member(d.paDir, "OrganPAMacro.xml.bin"));
    for (const auto& park : _tStadiumSpecific)
    {
        for (const int iClip : park)
        {
            // Negative entries in the park table name no clip and are skipped.
            if (iClip >= 0)
            {
                int iSpeaker = -1;
                EXPECT_NE(Caption("\\AUDIO\\ORGANPA.BIN;1", pa[size_t(iClip)].uiSector, &iSpeaker),
                          "(none)");
                EXPECT_EQ(iSpeaker, AUDIOCAPTIONS_CROWD) << iClip;
            }
        }
    }
}

TEST_F(SpokenDisc, NameListNamesEveryLeaguePlayerAndItsCommentsFitAnyRoster)
{
    const std::vector<uint8_t> names = Member(s_pDisc->commentDir, "UniqueNameList.xml.bin");
    // A 12-byte header and 16 bytes for each record are the least the list can take. This is
    // asserted first because the reads below index into it without further checks.
    ASSERT_GE(names.size(), 12u + 16u * MKSPOKEN_NAME_RECORDS);
    const uint32_t uiRecords = Le_Read32(&names[8]);
    // The same seed as in the suite's setup gives the same players as those the name plan was made
    // from.
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::vector<bool> named(MKSPOKEN_NAME_RECORDS, false);
    int iNamed = 0;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        const int iRecord = MkNames_Record(p.s16GENERAL_ID);
        ASSERT_GE(iRecord, 0) << p.s16GENERAL_ID;
        // A name record is 16 bytes: five signed clip numbers at bytes 0 to 9, the comment mask at
        // 10 and the offset of the comments at 12.
        const uint8_t* pRecord = &names[uiRecords + 16 * size_t(iRecord)];
        // Players in a build slot and generated players are called by their uniform number, so all
        // five name fields must be negative. For anyone else all five must hold a clip number, and
        // a half-filled record fails.
        const bool bByNumber = p.cIS_BUILD_A_PLAYER_SLOT == 'Y' || p.s8GEN_IS_GENERATED_PLAYER != 0;
        for (int f = 0; f < 5; ++f)
        {
            EXPECT_EQ(int16_t(Le_Read16(pRecord + 2 * f)) < 0, bByNumber)
                << p.aGEN_NAME << " field " << f;
        }
        iNamed += bByNumber ? 0 : 1;
        named[size_t(iRecord)] = true;
    }
    EXPECT_EQ(iNamed, MKLEAGUE_CLUB_CNT * (MKLEAGUE_MAJORS_PER_CLUB + MKLEAGUE_MINORS_MADE) +
                          MKLEAGUE_FREE_AGENTS_MADE);
    // Records of no player say nothing; every mask holds as many clips as its bits, and the
    // stars' comments of any 25 players (any 8 contestants) fit the game's copies.
    std::vector<int> counts;
    for (int r = 0; r < MKSPOKEN_NAME_RECORDS; ++r)
    {
        const uint8_t* pRecord = &names[uiRecords + 16 * size_t(r)];
        const uint16_t uMask = Le_Read16(pRecord + 10);
        const uint32_t uiComments = Le_Read32(pRecord + 12);
        if (!named[size_t(r)])
        {
            EXPECT_EQ(int16_t(Le_Read16(pRecord)), -1) << "record " << r;
        }
        // Mask and offset go together: a record has both or neither.
        EXPECT_EQ(uMask == 0, uiComments == 0) << "record " << r;
        // The lowest three bits must stay clear, which leaves 13 bits a record may use.
        EXPECT_EQ(uMask & 0x0007, 0) << "record " << r;
        // The number of set bits is the number of comments: a mask of 0x0058 has bits 3, 4 and 6
        // set and counts as three.
        counts.push_back(__builtin_popcount(uMask));
    }
    // Sorting through reverse iterators puts the largest counts first. The sums of the first 25
    // and the first 8 are then the worst case for any choice of players, so no combinations need
    // to be tried.
    std::sort(counts.rbegin(), counts.rend());
    EXPECT_EQ(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; }),
              MKNAMES_STARS);
    int iTeam = 0, iContestants = 0;
    for (size_t i = 0; i < 25; ++i)
    {
        iTeam += counts[i];
        iContestants += i < 8 ? counts[i] : 0;
    }
    // With 13 usable bits a record, eight contestants can reach at most 104 comments, well below
    // 192. Twenty-five players could reach 325, so the limit of 300 is the one that a change to
    // the stars' comments can break.
    EXPECT_LE(iTeam, 300);
    EXPECT_LE(iContestants, 192);
}

// The banks and clips the commentary's built handlers name: each is on the disc and says
// something (no bank falls back on the silent clip). Handlers built later add their rows.
TEST_F(SpokenDisc, EveryBankAndClipTheCommentaryNamesIsSpoken)
{
    // A group of numbers with a label for failure messages. Banks and clips are numbered
    // separately, so bBank decides which table a number is looked up in.
    struct Named
    {
        const char* pszWho;
        std::vector<int> numbers;
        bool bBank;
    };
    // Both ends are included. A step of 2 from 14996 to 15194 gives the 100 uniform-number clips.
    auto range = [](int iFirst, int iLast, int iStep = 1)
    {
        std::vector<int> out;
        for (int i = iFirst; i <= iLast; i += iStep)
        {
            out.push_back(i);
        }
        return out;
    };
    // Strings the parts together in order without removing duplicates; a number that appears twice
    // is merely checked twice.
    auto Join = [](const std::vector<std::vector<int>>& parts)
    {
        std::vector<int> out;
        for (const std::vector<int>& part : parts)
        {
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    const std::vector<Named> named = {
        {"ground balls through the infield", {2330, 2331, 2332}, true},
        {"injuries", {10337, 10338, 10339}, true},
        {"uniform numbers", range(14996, 14996 + 2 * 99, 2), false},
        {"run-scored calls",
         {1885, 1888, 1891, 1894, 1900, 1902, 1903, 1905, 1906, 1908, 1909, 1913,
          1915, 1916, 1917, 1921, 1929, 1930, 1931, 1933, 1934, 1935, 1936, 1937,
          1942, 1945, 1946, 1948, 1949, 1954, 1955, 1956, 1958, 1959, 1960, 1962,
          1963, 1967, 1969, 1970, 1973, 1977, 1979, 1980, 1982, 1984, 1989},
         true},
        {"run-scored colour",
         {7832, 7833, 7834, 7835, 7836, 7837, 7838, 7839, 7840, 7841, 7845, 7846,
          7847, 7848, 7849, 7850, 7851, 7852, 7853, 7854, 7857, 7858, 7859, 7860,
          7861, 7862, 7863, 7864, 7865, 7866, 7870, 7871, 7872, 7873, 7874, 7875},
         true},
        {"squeezes", {8744, 8745, 8749, 8750}, true},
        {"the ground-rule double", {1761}, true},
        {"the situation",
         {1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1552, 1553, 1554,
          1555, 1556, 1557, 1558, 1559, 1560, 1561, 1567, 1568, 1569, 1570, 1571},
         true},
        {"batter introductions",
         Join({{2, 1820, 9406, 9407, 9429, 9430, 9455, 9456, 9457, 9458},
               range(9018, 9051),
               range(9055, 9079),
               range(9408, 9428),
               range(9431, 9435),
               range(9437, 9441),
               range(9443, 9447),
               range(9469, 9483)}),
         true},
        {"batter introductions: clips", Join({range(3764, 3767), range(4881, 4906)}), false},
        {"half-inning summaries",
         Join({range(9634, 9666),
               range(9677, 9691),
               range(9700, 9715),
               range(9725, 9741),
               {9752, 9753},
               range(9757, 9764),
               range(9780, 9792),
               range(9794, 9798)}),
         true},
        {"where the game stands and the score",
         Join({range(1603, 1608),
               range(1612, 1621),
               range(1626, 1634),
               range(9799, 9903),
               {9907, 9908},
               range(9910, 9920),
               range(9922, 10003)}),
         true},
        {"summaries, scores and the field: clips",
         Join({range(13267, 13275), range(13685, 13695), range(13817, 13823), range(3261, 3360),
               range(3362, 3461), range(12788, 12820)}),
         false},
        {"club names",
         {0,    1,    232,  233,  492,  493,  663,  664,  837,  838,  1117, 1118, 1422, 1423,
          1776, 1777, 2168, 2169, 2499, 2500, 2793, 2794, 3588, 3589, 3858, 3859, 3987, 3988,
          4193, 4194, 4244, 4245, 4454, 4455, 4694, 4695, 4810, 4811, 4844, 4845, 4876, 4877,
          5019, 5020, 5053, 5054, 5087, 5088, 5119, 5120, 5153, 5154, 5185, 5186, 5217, 5218,
          5252, 5253, 5285, 5286, 5317, 5318, 5349, 5350, 5381, 5382},
         false},
        {"the start and end of the game",
         Join({{8545},
               range(8547, 8571),
               {8575, 8580, 8581, 8582, 8583, 8597, 8598, 8608, 8609},
               range(8610, 8630),
               range(8634, 8636),
               {8638, 8639, 8640, 8680, 8683},
               range(9203, 9246),
               range(9318, 9334)}),
         true},
        {"the start and end of the game: clips",
         Join({range(2798, 2833),
               range(2835, 2870),
               range(2872, 2907),
               range(2947, 2949),
               range(2951, 2954),
               range(2956, 2960),
               range(2965, 2969),
               range(2972, 3000),
               range(3007, 3039),
               range(3096, 3128),
               {3463},
               range(3464, 3533),
               range(3538, 3575),
               range(4715, 4716),
               range(12287, 12289),
               {12539, 12541, 12543, 12544, 12545, 12547, 12548, 12549, 12550},
               {12551, 12552, 12553, 12555, 12556, 12557, 12560, 12561},
               range(12609, 12610),
               range(12612, 12682, 2),
               range(12774, 12786)}),
         false},
        {"substitutions",
         Join({{1533, 1534, 1535, 1539, 10336, 10343, 10346, 8428, 8429, 8431, 8432, 8433, 8435,
                8473},
               range(8436, 8441),
               range(8445, 8447),
               range(8452, 8471)}),
         true},
    };
    const Disc& d = *s_pDisc;
    const std::vector<Place> table = Table(Member(d.commentDir, "CommentMacro.xml.bin"));
    const std::vector<std::vector<int>> banks = Banks(Member(d.commentDir, "CommentBank.xml.bin"));
    auto spoken = [&](int iClip)
    {
        // The tests run from left to right, so the range check guards the table lookups after it.
        // A clip at sector 0 is the silent one and does not count as spoken.
        return iClip >= 0 && size_t(iClip) < table.size() && table[size_t(iClip)].uiSector != 0 &&
               Caption("\\AUDIO\\COMMENT.BIN;1", table[size_t(iClip)].uiSector).size() > 0 &&
               Caption("\\AUDIO\\COMMENT.BIN;1", table[size_t(iClip)].uiSector) != "(none)";
    };
    for (const Named& n : named)
    {
        SCOPED_TRACE(n.pszWho);
        for (const int iNumber : n.numbers)
        {
            if (!n.bBank)
            {
                EXPECT_TRUE(spoken(iNumber)) << "clip " << iNumber;
                continue;
            }
            ASSERT_LT(size_t(iNumber), banks.size()) << "bank " << iNumber;
            const std::vector<int>& clips = banks[size_t(iNumber)];
            // Without this check an empty bank would pass, since the loop over its clips would
            // have nothing to fail on.
            EXPECT_FALSE(clips.empty()) << "bank " << iNumber;
            for (const int iClip : clips)
            {
                EXPECT_TRUE(spoken(iClip)) << "bank " << iNumber << " clip " << iClip;
            }
        }
    }
}

// Normalised autocorrelation of a clip at a lag.
double _Correlation(const std::vector<int16_t>& s, size_t uLag)
{
    // Multiplies each sample by the one uLag later and divides by the energy of both stretches.
    // The result lies between -1 and 1 whatever the loudness: 1, 0, 1, 0 at lag 2 gives 1.0.
    // Silence, or a lag as long as the clip, gives 0 instead of a division by zero.
    double dXY = 0.0, dXX = 0.0, dYY = 0.0;
    for (size_t i = 0; i + uLag < s.size(); ++i)
    {
        const double x = s[i], y = s[i + uLag];
        dXY += x * y;
        dXX += x * x;
        dYY += y * y;
    }
    return dXX > 0.0 && dYY > 0.0 ? dXY / std::sqrt(dXX * dYY) : 0.0;
}

// The strongest echo lag (seconds) between dFrom and dTo, and its correlation.
std::pair<double, double> _EchoPeak(const std::vector<int16_t>& s, int iRate, double dFrom,
                                    double dTo)
{
    std::pair<double, double> best{0.0, -1.0};
    // Tries each lag in the window, one sample at a time: 0.095 to 0.125 seconds at 24000 Hz is
    // about lag 2280 to 3000. Each lag goes over the whole clip again, so the cost grows with both
    // the window and the clip, and callers keep the windows narrow.
    for (size_t uLag = size_t(dFrom * iRate); uLag <= size_t(dTo * iRate); ++uLag)
    {
        const double r = _Correlation(s, uLag);
        // The strict comparison keeps the shortest lag when two are equally strong.
        if (r > best.second)
        {
            best = {double(uLag) / iRate, r};
        }
    }
    return best;
}

TEST_F(SpokenDisc, ClipsHaveTheirLengthPeakLeadInAndEcho)
{
    const Disc& d = *s_pDisc;
    const std::vector<Place> pa = Table(Member(d.paDir, "OrganPAMacro.xml.bin"));
    const std::vector<Place> comment = Table(Member(d.commentDir, "CommentMacro.xml.bin"));
    const std::vector<std::vector<int>> banks = Banks(Member(d.commentDir, "CommentBank.xml.bin"));
    struct Item
    {
        const std::vector<uint8_t>* pBin;
        Place place;
        int iNumber;
        MkSpeech_eSpeaker eSpeaker;
    };
    std::vector<Item> items;
    for (const MkCatalogue_tEntry& e : d.ballpark)
    {
        items.push_back({&d.paBin, pa[size_t(e.iNumber)], e.iNumber, e.eSpeaker});
    }
    for (const MkCatalogue_tEntry& e : d.commentary)
    {
        // A clip row names its clip directly. A bank row stands for the clips in its bank, and
        // each of them takes the row's speaker.
        if (e.eKind == MKCATALOGUE_CLIP)
        {
            items.push_back({&d.commentBin, comment[size_t(e.iNumber)], e.iNumber, e.eSpeaker});
        }
        else
        {
            for (const int iClip : banks[size_t(e.iNumber)])
            {
                items.push_back({&d.commentBin, comment[size_t(iClip)], iClip, e.eSpeaker});
            }
        }
    }
    // Guards against a nearly empty list, with which the loop below would pass having checked
    // little.
    ASSERT_GT(items.size(), 700u);
    for (const Item& item : items)
    {
        SCOPED_TRACE(item.iNumber);
        const std::vector<int16_t> s = Clip(*item.pBin, item.place, item.iNumber);
        const double dSeconds = double(s.size()) / 24000.0;
        // A short surname said quickly may be a little shorter than any phrase.
        const bool bName = item.eSpeaker == MKSPEECH_NAME || item.eSpeaker == MKSPEECH_NAME_EXCITED;
        // Only the commentary's name voices get the lower limit; the ballpark announcer's names
        // must meet the ordinary 0.25 seconds.
        EXPECT_GE(dSeconds, bName ? 0.2 : 0.25);
        EXPECT_LE(dSeconds, 6.0);
        int iPeak = 0;
        for (const int16_t v : s)
        {
            // The sample is widened to int before the absolute value, so -32768 becomes 32768 and
            // does not overflow.
            iPeak = std::max(iPeak, std::abs(int(v)));
        }
        EXPECT_LE(iPeak, kPeakLimit);
        EXPECT_GE(iPeak, kPeakLimit / 2);
        // Speech counts as started at the first sample above a twentieth of the peak: with a peak
        // of 20000, the first one above 1000. It must come within 0.05 seconds, which is 1200
        // samples.
        const auto it = std::find_if(s.begin(), s.end(),
                                     [&](int16_t v) { return std::abs(int(v)) * 20 > iPeak; });
        EXPECT_LE(double(it - s.begin()) / 24000.0, 0.05) << "lead-in";
    }

    // The announcer's park echo: correlation peaks near 110 and 230 ms, which the umpire lacks.
    for (const int iClip : {3683, 3700, 3749, 3791})
    {
        SCOPED_TRACE(iClip);
        const std::vector<int16_t> s = Clip(d.paBin, pa[size_t(iClip)], iClip);
        // The windows reach 15 ms to either side of the expected delays, wider than the 4 ms
        // tolerance below. A correlation that merely rises towards an edge of the window therefore
        // fails the position check.
        const auto first = _EchoPeak(s, 24000, 0.095, 0.125);
        const auto second = _EchoPeak(s, 24000, 0.215, 0.245);
        EXPECT_NEAR(first.first, 0.110, 0.004);
        EXPECT_NEAR(second.first, 0.230, 0.004);
        // The second echo is the fainter one, so its floor is lower.
        EXPECT_GT(first.second, 0.2);
        EXPECT_GT(second.second, 0.06);
    }
    const std::vector<int16_t> ump = Clip(d.paBin, pa[4038], 4038);
    // The umpire's strongest correlation around 110 ms must stay under 0.15, below the 0.2 that
    // the announcer's first echo has to exceed.
    EXPECT_LT(_EchoPeak(ump, 24000, 0.105, 0.115).second, 0.15);
}

TEST_F(SpokenDisc, FilesStayWithinTheirBudgets)
{
    // The per-park and per-club lines of the broadcast's opening and close take some 12 MB, the
    // last-play and batter-on-base colour's 341 short banks some 9 MB.
    EXPECT_LE(s_pDisc->commentBin.size(), 135u * 1000u * 1000u);
    // The names' share of each clip file: every sector their clips take (the silent clip at
    // sector 0 stands for the numbers no name uses).
    auto bytes = [](const std::vector<uint8_t>& dir, const char* pszMacro, int iFrom, int iTo)
    {
        const std::vector<Place> table = Table(Member(dir, pszMacro));
        uint64_t u = 0;
        // The range excludes iTo, so the first clip number of the next block serves as the end of
        // this one. It also stops at the end of the table.
        for (int i = iFrom; i < iTo && i < int(table.size()); ++i)
        {
            if (table[size_t(i)].uiSector != 0)
            {
                // Adds the header and rounds up to whole sectors for each clip, because clips
                // start on sector boundaries: 5000 bytes in all count as 3 sectors, or 6144.
                u += (MKAUDIO_CLIP_HEADER_BYTES + table[size_t(i)].uiBytes + 2047) / 2048 * 2048;
            }
        }
        return u;
    };
    // The commentary's 1,470 full names and 1,309 surnames said twice: sector-aligned clips of
    // speech at a pace still easy to follow.
    EXPECT_LE(bytes(s_pDisc->commentDir, "CommentMacro.xml.bin", MKNAMES_COMMENT_NAMES,
                    MKNAMES_COMMENT_STARS),
              38u * 1000u * 1000u);
    EXPECT_LE(bytes(s_pDisc->paDir, "OrganPAMacro.xml.bin", MKNAMES_PA_NAMES, MKNAMES_PA_STARS),
              45u * 1000u * 1000u);
    // The suite's setup closed the image after reading its five files, so it is opened again here
    // for the full listing.
    CdvdIso_tImage iso;
    ASSERT_TRUE(CdvdIso_Open(&iso, SPOKEN_TEST_IMAGE));
    std::vector<CdvdIso_tFile> files;
    ASSERT_TRUE(CdvdIso_ListFiles(&iso, &files));
    CdvdIso_Close(&iso);
    uint64_t u64Bytes = 0;
    for (const CdvdIso_tFile& f : files)
    {
        u64Bytes += f.uiSize;
    }
    // The total adds up the files' own sizes, without sector padding or the image's directory
    // data.
    EXPECT_LE(u64Bytes, 400u * 1000u * 1000u);
}

// What sfx played (the tests that run it come first): the umpire's strike, a welcome with the
// park's echo and a uniform number, each heard whole in the 48 kHz mix.
TEST(SfxWav, PlayedClipsAreHeardWhole)
{
    // The shortest time each sound must be heard, and whether the park's echo should be in it. The
    // durations apply to the stretch left once the quiet at both ends is cut off.
    const struct
    {
        const char* pszFile;
        double dMinSeconds;
        bool bEcho;
    } cases[] = {
        {SPOKEN_TEST_OUT "/ump.wav", 0.3, false},
        {SPOKEN_TEST_OUT "/welcome.wav", 2.0, true},
        {SPOKEN_TEST_OUT "/number.wav", 0.6, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszFile);
        Wav_tFile wav;
        std::string sWhy;
        ASSERT_TRUE(Wav_Read(c.pszFile, &wav, &sWhy)) << sWhy;
        ASSERT_EQ(wav.iRate, 48000);
        ASSERT_EQ(wav.iChannels, 2);
        std::vector<int16_t> left;
        // The samples of the two channels alternate, so a step of 2 picks out the left one.
        for (size_t i = 0; i < wav.samples.size(); i += 2)
        {
            left.push_back(wav.samples[i]);
        }
        // The heard stretch: from the first to the last sample above a tenth of the peak.
        int iPeak = 0;
        for (const int16_t v : left)
        {
            iPeak = std::max(iPeak, std::abs(int(v)));
        }
        // An absolute floor is needed because the loudness test below is relative to the peak: in
        // a nearly silent file, faint noise would pass for sound.
        ASSERT_GT(iPeak, 3000);
        auto loud = [&](int16_t v) { return std::abs(int(v)) * 10 > iPeak; };
        const auto first = std::find_if(left.begin(), left.end(), loud);
        // Searching backwards and taking base() gives the position just past the last loud sample.
        // With loud samples at 10 and 19, first is 10, last is 20 and the length is 10.
        const auto last = std::find_if(left.rbegin(), left.rend(), loud).base();
        EXPECT_GE(double(last - first) / 48000.0, c.dMinSeconds);
        if (c.bEcho)
        {
            const std::vector<int16_t> heard(first, last);
            // The lag is measured in seconds, so the same 110 ms applies here although the mix
            // runs at 48 kHz: 5280 samples instead of the 2640 in the clip itself.
            EXPECT_NEAR(_EchoPeak(heard, 48000, 0.095, 0.125).first, 0.110, 0.004);
        }
    }
}

}  // namespace
