// The disc writers: DIR archives, the content registry and the sample image with its map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "src/core/file/DiscMap.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/disc/DiscLayout.h"
#include "tools/mkdisc/disc/DiscMapGen.h"
#include "tools/mkdisc/disc/IsoWriter.h"

namespace
{

// The name is stored in a fixed field of CLRWFILESYS_NAME_SIZE bytes. strnlen stops at the first
// zero or at the end of the field, so a name that fills the field with no terminator is still read
// without running past it.
std::string EntryName(const ClDirectoryEntry& e)
{
    return std::string(e.mFileName, strnlen(e.mFileName, CLRWFILESYS_NAME_SIZE));
}

// Byte i is (i + seed) modulo 256, so Bytes(3000, 2) starts 2, 3, 4 and wraps after 255. The same
// arguments give the same bytes again, so a test can rebuild the expected contents instead of
// keeping a copy.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i + seed);
    return v;
}

TEST(DirWriter, MembersStartOnSectorsAndReadBack)
{
    std::vector<uint8_t> inner, outer;
    ASSERT_TRUE(MkDisc_BuildDir({{"a.bin", Bytes(10, 1)}}, &inner));
    // The inner archive goes in as plain bytes, just like any other member; the zero-length member
    // checks that an entry without data still gets its row in the table.
    ASSERT_TRUE(
        MkDisc_BuildDir({{"First", Bytes(3000, 2)}, {"Nested.dir", inner}, {"Empty", {}}}, &outer));
    EXPECT_EQ(outer.size() % 2048, 0u);
    EXPECT_EQ(std::memcmp(outer.data(), "DIRF", 4), 0);
    std::vector<ClDirectoryEntry> entries;
    ASSERT_TRUE(ClDir_ReadTable(outer.data(), outer.size(), "outer", &entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mSector, 1) << "the table fills the first sector";
    // Sectors count from the start of the archive: the first member begins at 1 and occupies
    // sectors 1 and 2, so the next free one is 3.
    EXPECT_EQ(entries[1].mSector, 3) << "3,000 bytes take two sectors";
    EXPECT_EQ(entries[0].mByteSize, 3000u);
    EXPECT_EQ(std::memcmp(outer.data() + 2048, Bytes(3000, 2).data(), 3000), 0);
    // The member was written as "Nested.dir" and is looked up in capitals, so the search has to
    // ignore case.
    const ClDirectoryEntry* pNested =
        ClDir_FindEntry(entries.data(), uint32_t(entries.size()), "NESTED.DIR");
    ASSERT_NE(pNested, nullptr);
    std::vector<ClDirectoryEntry> innerEntries;
    // The nested table's own sector numbers count from the nested archive's start, not the outer
    // one's. The reader is therefore given a pointer to sector 3, byte 6,144 of the outer image,
    // and the member's size as its limit.
    ASSERT_TRUE(ClDir_ReadTable(outer.data() + pNested->mSector * 2048, pNested->mByteSize,
                                "nested", &innerEntries));
    ASSERT_EQ(innerEntries.size(), 1u);
    EXPECT_EQ(EntryName(innerEntries[0]), "a.bin");
}

TEST(DirWriter, RefusesBadNames)
{
    std::vector<uint8_t> out;
    // 24 characters is the longest name accepted; one more is refused, as is an empty name.
    EXPECT_TRUE(MkDisc_BuildDir({{std::string(24, 'N'), {1}}}, &out));
    EXPECT_FALSE(MkDisc_BuildDir({{std::string(25, 'N'), {1}}}, &out));
    EXPECT_FALSE(MkDisc_BuildDir({{"", {1}}}, &out));
    // Lookup ignores case, so two names that differ only in case would both answer to one search.
    EXPECT_FALSE(MkDisc_BuildDir({{"Same.BIN", {1}}, {"SAME.bin", {2}}}, &out));
    // The game's name rule ends a name at a space: it could never tell these two apart.
    EXPECT_FALSE(MkDisc_BuildDir({{"PARK 1", {1}}, {"park", {2}}}, &out));
}

TEST(DirWriter, ParseRefusesDamagedArchives)
{
    std::vector<uint8_t> good;
    ASSERT_TRUE(MkDisc_BuildDir({{"A", Bytes(100, 0)}}, &good));
    std::vector<ClDirectoryEntry> entries;
    // Each damaged copy starts again from the good archive, so one refusal comes from one kind of
    // damage. The read of the untouched archive at the end shows that the refusals are not caused
    // by the archive itself.
    auto bad = good;
    bad[12] = 200;  // 200 entries cannot fit
    EXPECT_FALSE(ClDir_ReadTable(bad.data(), bad.size(), "count", &entries));
    bad = good;
    bad[36] = 0xFF;
    bad[37] = 0xFF;  // member size past the end
    EXPECT_FALSE(ClDir_ReadTable(bad.data(), bad.size(), "size", &entries));
    // Only the length passed in is shortened, to 16 bytes; the reader must go by that length and
    // not by what the header says follows.
    EXPECT_FALSE(ClDir_ReadTable(good.data(), 16, "short", &entries));
    EXPECT_TRUE(ClDir_ReadTable(good.data(), good.size(), "good", &entries));
}

TEST(Content, RegisteredMembersBuildNestedArchivesOthersArePlaceholders)
{
    // Two members share the prefix PARK01.DIR, so the builder has to gather them into one inner
    // archive and put that into STADIUMS.DIR as a single member.
    MkDisc_tContent content;
    MkDisc_RegisterMember(&content, "stadiums.dir", "PARK01.DIR/LIGHTS.INI",
                          [](std::vector<uint8_t>* p)
                          {
                              *p = Bytes(50, 5);
                              return true;
                          });
    // The same disc file as above in another spelling: capitals, a leading backslash and the ";1"
    // version suffix. Both spellings must reduce to one key, or the inner archive would not hold
    // its two members.
    MkDisc_RegisterMember(&content, "\\STADIUMS.DIR;1", "PARK01.DIR/WORLD.BSP",
                          [](std::vector<uint8_t>* p)
                          {
                              *p = Bytes(5000, 6);
                              return true;
                          });
    MkDisc_RegisterFile(&content, "STATS/NAMES.BIN",
                        [](std::vector<uint8_t>* p)
                        {
                            *p = Bytes(7, 7);
                            return true;
                        });
    std::vector<MkDisc_tIsoFile> files;
    ASSERT_TRUE(MkDisc_BuildDiscFiles(content, &files));
    // The number and order of files follow MkDisc_apszDiscFiles whatever was registered. The count
    // is asserted first because the loop below indexes that table by file number.
    ASSERT_EQ(files.size(), MKDISC_DISC_FILE_COUNT);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i].sPath, MkDisc_apszDiscFiles[i]);

    // Returns a reference into files, so files must not change while a result is in use.
    auto find = [&](const char* pszPath) -> const std::vector<uint8_t>&
    {
        for (const MkDisc_tIsoFile& f : files)
            if (f.sPath == pszPath)
                return f.data;
        // Static, because the function returns a reference: a local vector would be gone by the
        // time the caller looked at it.
        static const std::vector<uint8_t> none;
        return none;
    };
    EXPECT_EQ(find("\\STATS\\NAMES.BIN;1"), Bytes(7, 7));
    std::vector<ClDirectoryEntry> entries;
    const std::vector<uint8_t>& stadiums = find("\\STADIUMS.DIR;1");
    ASSERT_TRUE(ClDir_ReadTable(stadiums.data(), stadiums.size(), "STADIUMS.DIR", &entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(EntryName(entries[0]), "PARK01.DIR");
    std::vector<ClDirectoryEntry> park;
    ASSERT_TRUE(ClDir_ReadTable(stadiums.data() + entries[0].mSector * 2048, entries[0].mByteSize,
                                "PARK01", &park));
    ASSERT_EQ(park.size(), 2u);
    EXPECT_EQ(park[1].mByteSize, 5000u);
    // Every other archive is an empty DIR archive, including the statistics container.
    for (const char* pszPath : {"\\SYSTEM.DIR;1", "\\STATS\\STATS.BIN;1", "\\AUDIO\\COMMENT.DIR;1"})
    {
        // On the first pass entries still holds PARK01.DIR from the read above, so finding it
        // empty also shows that ClDir_ReadTable replaces the old contents.
        const std::vector<uint8_t>& bytes = find(pszPath);
        ASSERT_TRUE(ClDir_ReadTable(bytes.data(), bytes.size(), pszPath, &entries)) << pszPath;
        EXPECT_TRUE(entries.empty());
    }
}

TEST(Content, RefusesConflictsAndUnknownFiles)
{
    // A producer that succeeds, so that the refusals below come from the registrations and not
    // from the data.
    auto ok = [](std::vector<uint8_t>* p)
    {
        p->assign(1, 0);
        return true;
    };
    std::vector<MkDisc_tIsoFile> files;
    MkDisc_tContent unknown;
    MkDisc_RegisterFile(&unknown, "NOT_ON_DISC.BIN", ok);
    EXPECT_FALSE(MkDisc_BuildDiscFiles(unknown, &files));
    // One disc file cannot be both a finished file and an archive assembled from members.
    MkDisc_tContent both;
    MkDisc_RegisterFile(&both, "GAME.DIR", ok);
    MkDisc_RegisterMember(&both, "GAME.DIR", "A.BIN", ok);
    EXPECT_FALSE(MkDisc_BuildDiscFiles(both, &files));
    // The same conflict one level down: A.DIR is given as a finished member and also as the
    // archive that holds B.BIN.
    MkDisc_tContent mixed;
    MkDisc_RegisterMember(&mixed, "GAME.DIR", "A.DIR", ok);
    MkDisc_RegisterMember(&mixed, "GAME.DIR", "A.DIR/B.BIN", ok);
    EXPECT_FALSE(MkDisc_BuildDiscFiles(mixed, &files));
    // One producer that returns false fails the whole build.
    MkDisc_tContent failing;
    MkDisc_RegisterMember(&failing, "GAME.DIR", "A.BIN",
                          [](std::vector<uint8_t>*) { return false; });
    EXPECT_FALSE(MkDisc_BuildDiscFiles(failing, &files));
}

// The image the build makes holds every file of the map, and the compiled map agrees with it.
TEST(SampleImage, CompiledMapMatchesTheImage)
{
    CdvdIso_tImage iso;
    ASSERT_TRUE(CdvdIso_Open(&iso, TEST_BINARY_DIR "/disc/sample.iso"));
    std::vector<MkDisc_tMapRow> rows;
    ASSERT_TRUE(MkDisc_ReadDiscMap(&iso, &rows));
    std::vector<CdvdIso_tFile> files;
    ASSERT_TRUE(CdvdIso_ListFiles(&iso, &files));
    CdvdIso_Close(&iso);
    // Equal counts mean that the image holds no file beyond the rows of the compiled map.
    EXPECT_EQ(files.size(), size_t(DISCMAP_ROW_COUNT));
    ASSERT_EQ(rows.size(), size_t(DISCMAP_ROW_COUNT));
    for (int i = 0; i < DISCMAP_ROW_COUNT; ++i)
    {
        EXPECT_STREQ(mapFile[i].pszFileName, rows[size_t(i)].sPath.c_str());
        EXPECT_EQ(mapFile[i].ulStartSector, rows[size_t(i)].uiStartSector) << rows[size_t(i)].sPath;
        // The end sector is inclusive: a file of 3 sectors starting at 100 ends at 102, and 102 -
        // 100 + 1 = 3.
        EXPECT_EQ(mapFile[i].ulSectorLength, mapFile[i].ulEndSector - mapFile[i].ulStartSector + 1);
    }
    EXPECT_STREQ(mapFile[DISCMAP_ROW_COUNT - 1].pszFileName, "\\GMX7004.ELF;1");
}

}  // namespace
