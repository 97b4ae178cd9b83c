// Moving over the statistics pages of the two-club fixture league: rows and the record window,
// columns and the sideways scroll, toggled column sets, the message handlers the movie sends
// (row and column bars, arrows, the sort button, the scroll-bar thumb) and the slot stack.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "src/audio/AudioEffects.h"
#include "src/core/math/Matrix.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/ScrollBar.h"
#include "src/shell/Lineup.h"
#include "tests/audio/EffectsProbe.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{

using Ids = std::vector<int>;
constexpr int kMoveSound = 5;  // sfk_menu_move_up_down

// A ruler of n rows and the given columns; positions are 100 apart, alignments centred.
StDisp_tRuler MakeRuler(int iRows, int iColumns = 6, int iLock = 0, int iFirstSel = 0)
{
    StDisp_tRuler r = {};
    r.iColumnCnt = int16_t(iColumns);
    r.iLockColumnCnt = int16_t(iLock);
    r.iFirstSelCol = int16_t(iFirstSel);
    r.iRowCnt = int16_t(iRows);
    for (int i = 0; i < 14; ++i)
        r.aiColumnPositions[i] = int16_t(100 * i);
    return r;
}

class StDispNavTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        EffectsProbe_Init();
        StDisp_ClearStack();
    }

    // Move sounds started since the last call.
    static int Sounds()
    {
        const int n = EffectsProbe_Playing(kMoveSound);
        Audio_EffectKillAll();
        return n;
    }

    // Club 0's nine major leaguers on slot 0, shown by the ruler.
    static void NineRecords(const StDisp_tRuler* pRuler)
    {
        StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
        Page(0).pRuler = pRuler;
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        Sounds();
    }
};

// A message to the handlers; pRecord goes in the buffer's pointer slot.
struct Msg
{
    void* slot[1] = {};
    DMV_CallBackInfo info = {};
    Msg(dmvSymbolType action, dmvSymbolType field, dmvSymbolType screen, void* pRecord = nullptr)
    {
        slot[0] = pRecord;
        info = {action, field, screen, 0.0f, 0, reinterpret_cast<int*>(slot), 0};
    }
};

TEST_F(StDispNavTest, RowMovesStopAtTheEndsAndSoundOnlyWhenSomethingMoved)
{
    const StDisp_tRuler tall = MakeRuler(12), shortRuler = MakeRuler(4);
    struct Case
    {
        const char* what;
        const StDisp_tRuler* pRuler;
        int iRecord, iRow, iDelta;
        int iRecordAfter, iRowAfter, nSounds;
    };
    const Case kCases[] = {
        {"a short list: down from its last row", &tall, 0, 8, 1, 0, 8, 0},
        {"up from the top", &tall, 0, 0, -1, 0, 0, 0},
        {"down inside the window", &tall, 0, 3, 1, 0, 4, 1},
        {"down at the list's end", &shortRuler, 5, 3, 1, 5, 3, 0},
        {"down scrolls the window once", &shortRuler, 4, 3, 1, 5, 3, 1},
        {"up scrolls the window", &shortRuler, 1, 0, -1, 0, 0, 1},
        {"a long move: window and row both move", &shortRuler, 0, 0, 20, 5, 3, 2},
        {"a move of 0 after the list shrank", &tall, 3, 11, 0, 0, 8, 2},
        {"a move of 0 on a valid place", &shortRuler, 2, 1, 0, 2, 1, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        NineRecords(c.pRuler);
        StDisp_ChangeRecordNoSound(0, c.iRecord);
        StDisp_SetRecordNumber(0, c.iRecord);  // also a window the list no longer fills
        StDisp_SetRow(0, c.iRow);
        EXPECT_EQ(StDisp_ChangeRow(0, c.iDelta, 1), c.iRowAfter);
        EXPECT_EQ(StDisp_GetRecordNumber(0, 0), c.iRecordAfter);
        EXPECT_EQ(Sounds(), c.nSounds);
        // The bar follows the window over the whole list.
        EXPECT_EQ(ScrollBar_GetInfo(dmvsym_scrollV1_floop)->iPos, c.iRecordAfter);
        EXPECT_EQ(ScrollBar_GetInfo(dmvsym_scrollV1_floop)->iTotalHeight, 9);
        EXPECT_EQ(ScrollBar_GetInfo(dmvsym_scrollV1_floop)->iPageHeight, c.pRuler->iRowCnt);
    }
    // Silent moves and an empty list.
    NineRecords(&shortRuler);
    EXPECT_EQ(StDisp_ChangeRow(0, 2, 0), 2);
    EXPECT_EQ(StDisp_ChangeRecordNoSound(0, 3), 1);
    EXPECT_EQ(StDisp_ChangeRecordNoSound(0, 3), 1);
    EXPECT_EQ(StDisp_GetRecordNumber(0, 0), 5) << "stopped at the last window";
    EXPECT_EQ(StDisp_ChangeRecord(0, 3, 1), 0);
    EXPECT_EQ(Sounds(), 0);
    StDisp_SetTeam(0, 5);  // nobody plays for club 5
    EXPECT_EQ(StDisp_ChangeRow(0, 1, 1), 0);
    EXPECT_EQ(StDisp_GetRecordNumber(0, 0), 0);
}

TEST_F(StDispNavTest, ColumnMovesWalkTheVisibleColumnsAndScrollTheKeysAtTheEdges)
{
    // Two locked columns, the cursor from column 2, five columns over a list of nine keys.
    static Stats_tAccessKey aKeys[] = {
        Stats_kPlayer_Name_Key, Stats_kPlayer_Pos_Key, Stats_kPlayer_AB_Key,  Stats_kPlayer_R_Key,
        Stats_kPlayer_H_Key,    Stats_kPlayer_HR_Key,  Stats_kPlayer_RBI_Key, Stats_kPlayer_BB_Key,
        Stats_kPlayer_SO_Key,   Stats_tAccessKey(0)};
    const StDisp_tRuler ruler = MakeRuler(10, 5, 2, 2);
    struct Case
    {
        const char* what;
        int iField, iColumn, iDelta;
        int iFieldAfter, iColumnAfter, nSounds;
    };
    const Case kCases[] = {
        {"left into the locked columns, unscrolled", 0, 2, -1, 0, 2, 0},
        {"left into the locked columns, scrolled", 3, 2, -1, 2, 2, 1},
        {"right inside the visible columns", 0, 2, 1, 0, 3, 1},
        {"right from the last visible column", 0, 4, 1, 1, 4, 1},
        {"right at the last key", 4, 4, 1, 4, 4, 0},
        {"left inside", 2, 4, -1, 2, 3, 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
        Page(0).pRuler = &ruler;
        Page(0).pPrintFields = aKeys;
        Page(0).nField = int8_t(c.iField);
        StDisp_SetColumn(0, c.iColumn);
        Sounds();
        EXPECT_EQ(StDisp_ChangeColumn(0, c.iDelta, 1), c.iColumnAfter);
        EXPECT_EQ(StDisp_GetField(0), c.iFieldAfter);
        EXPECT_EQ(Sounds(), c.nSounds);
    }
    // The scroll itself stops where the last keys fill the last columns.
    EXPECT_EQ(StDisp_ChangeField(0, 10, 1), 4);
    EXPECT_EQ(StDisp_ChangeField(0, -10, 0), 0);
    EXPECT_EQ(Sounds(), 1);
    // A list no longer than the ruler does not scroll.
    aKeys[4] = Stats_tAccessKey(0);
    EXPECT_EQ(StDisp_ChangeField(0, 1, 1), 0);
    aKeys[4] = Stats_kPlayer_H_Key;
}

TEST_F(StDispNavTest, TogglesCycleTheSetsAndKeepTheCursorInsideTheList)
{
    static Stats_tAccessKey aLong[] = {
        Stats_kPlayer_Name_Key, Stats_kPlayer_AB_Key,  Stats_kPlayer_R_Key,  Stats_kPlayer_H_Key,
        Stats_kPlayer_HR_Key,   Stats_kPlayer_RBI_Key, Stats_kPlayer_BB_Key, Stats_tAccessKey(0)};
    static Stats_tAccessKey aShort[] = {Stats_kPlayer_Name_Key, Stats_kPitcher_ERA_Key,
                                        Stats_kPitcher_ERAQual_Key, Stats_tAccessKey(0)};
    const StDisp_tRuler ruler = MakeRuler(10, 4, 1, 1);
    _tToggleFields one = {0, 1, {aLong}};
    _tToggleFields two = {0, 2, {aLong, aShort}};
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Page(0).pRuler = &ruler;

    // One set: nothing changes and nothing sounds, but the cursor is brought into the list.
    Page(0).pToggleFields = &one;
    Page(0).pPrintFields = aShort;  // a page left on a shorter list
    Page(0).nField = 3;
    StDisp_SetColumn(0, 3);
    Sounds();
    StDisp_TogglePrintFields(0, 1);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(one.iInx, 0);
    EXPECT_EQ(Page(0).pPrintFields, aShort);
    EXPECT_EQ(StDisp_GetField(0), 0);
    EXPECT_EQ(StDisp_GetColumn(0), 2);

    // Two sets: each press takes the next, wrapping, with the sound.
    Page(0).pToggleFields = &two;
    Page(0).pPrintFields = aLong;
    Page(0).nField = 3;
    StDisp_SetColumn(0, 3);
    StDisp_TogglePrintFields(0, 1);
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 1);
    EXPECT_EQ(Page(0).pPrintFields, aShort);
    EXPECT_EQ(StDisp_GetField(0), 0);
    EXPECT_EQ(StDisp_GetColumn(0), 2);
    StDisp_TogglePrintFields(0, 0);
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 0);
    EXPECT_EQ(Page(0).pPrintFields, aLong);
    EXPECT_EQ(Sounds(), 1);
    Page(0).pToggleFields = nullptr;
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 0);

    // The player statistics page lists the pitchers on its second set, the hitters on its first.
    StDisp_SetScreen(0, dmvsym_Season_PlayerStats_Menu, 1);
    StDisp_SetTeam(0, 0);
    EXPECT_EQ(RowIDs(0), (Ids{1, 2, 3, 4, 5, 6}));
    StDisp_TogglePrintFields(0, 1);
    EXPECT_EQ(StDisp_GetToggleFieldInx(0), 1);
    EXPECT_EQ(RowIDs(0), (Ids{7, 8, 9}));
    StDisp_TogglePrintFields(0, 1);
    EXPECT_EQ(RowIDs(0), (Ids{1, 2, 3, 4, 5, 6}));
}

// The pre-game substitution page's headings take no cursor: every move ends on a row with a
// player, a move of 0 on a heading goes down to the next player, and moves always end.
TEST_F(StDispNavTest, PreGameHeadingsAreSkippedAndEveryMoveEnds)
{
    Lineup_Init(0, 1, 0);
    StDisp_SetScreen(0, dmvsym_PreGameSub_Menu, 1);
    const int nRows = Page(0).pRuler->iRowCnt;
    StDisp_GetDisplayRecordCnt(0);
    const int nRecords = Page(0).iRecordCnt;
    ASSERT_GT(nRecords, nRows) << "the layout scrolls";
    // Which records of the whole layout are headings (or empty line-up places).
    StDisp_SetRecordNumber(0, 0);
    std::vector<bool> isHeading;
    for (int r = 0; r < nRecords; ++r)
        isHeading.push_back(StDisp_GetDisplayRecord(0, r) == nullptr);
    int iHeading = -1;  // a heading between two players
    for (int r = 1; r + 1 < nRecords && iHeading < 0; ++r)
        if (isHeading[size_t(r)] && !isHeading[size_t(r - 1)])
            iHeading = r;
    ASSERT_GE(iHeading, 0);
    auto nextPlayer = [&](int r, int d)
    {
        for (r += d; r >= 0 && r < nRecords; r += d)
            if (!isHeading[size_t(r)])
                return r;
        return -1;
    };
    auto cursorRecord = [] { return StDisp_GetRecordNumber(0, StDisp_GetRow(0)); };
    // Put the cursor on a record, the window keeping it on row 2 or the top.
    auto putOn = [&](int iRecord)
    {
        const int iTop = std::max(0, std::min(iRecord - 2, nRecords - nRows));
        StDisp_SetRecordNumber(0, iTop);
        StDisp_SetRow(0, iRecord - iTop);
    };
    struct Case
    {
        const char* what;
        int iFrom, iDelta, iTo;
    };
    const Case kCases[] = {
        {"a 0 move on the heading goes down", iHeading, 0, nextPlayer(iHeading, 1)},
        {"down over the heading", iHeading - 1, 1, nextPlayer(iHeading, 1)},
        {"up over the heading", nextPlayer(iHeading, 1), -1, iHeading - 1},
        {"a 0 move on the empty line-up's first place", 0, 0, nextPlayer(-1, 1)},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        putOn(c.iFrom);
        StDisp_ChangeRow(0, c.iDelta, 1);
        EXPECT_EQ(cursorRecord(), c.iTo);
    }
    // Walking the page both ways never rests on a heading and ends at the players at the ends.
    putOn(nextPlayer(-1, 1));
    for (int d : {1, -1})
    {
        for (int i = 0; i < nRecords + 2; ++i)
        {
            StDisp_ChangeRow(0, d, 0);
            ASSERT_FALSE(isHeading[size_t(cursorRecord())]) << "record " << cursorRecord();
        }
        EXPECT_EQ(cursorRecord(), d > 0 ? nextPlayer(nRecords, -1) : nextPlayer(-1, 1));
    }
}

TEST_F(StDispNavTest, TheRowHandlerPlacesTheBarAndMovesOnTheScreensButtons)
{
    const StDisp_tRuler ruler = MakeRuler(4);
    NineRecords(&ruler);
    StDisp_SetRow(0, 2);
    Msg ask(dmvsym_intDataRequest, dmvsym_StatLineBackrnd_Pix, dmvsym_Title_Scrn);
    ASSERT_EQ(StDisp_MsgHandler(&ask.info), DMV_iTempBufferPtr);
    EXPECT_EQ(DMV_iTempBuffer, 2);
    Page(0).bRowHandledByScreen = 1;
    ASSERT_EQ(StDisp_MsgHandler(&ask.info), DMV_iTempBufferPtr);
    EXPECT_EQ(DMV_iTempBuffer, -1) << "the screen draws its own bar";
    Page(0).bRowHandledByScreen = 0;
    Msg elsewhere(dmvsym_intDataRequest, dmvsym_StatLineBackrnd_Pix, dmvsym_MainSel_Menu);
    EXPECT_EQ(StDisp_MsgHandler(&elsewhere.info), nullptr) << "another screen's bar";

    // The buttons move the row with the page's sound and are left to the screen's handlers.
    Msg down(dmvsym_downButton, dmvsym_Title_Scrn, dmvsym_Title_Scrn);
    Msg up(dmvsym_upButton, dmvsym_Title_Scrn, dmvsym_Title_Scrn);
    EXPECT_EQ(StDisp_MsgHandler(&down.info), nullptr);
    EXPECT_EQ(StDisp_GetRow(0), 3);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(StDisp_MsgHandler(&up.info), nullptr);
    EXPECT_EQ(StDisp_GetRow(0), 2);
    Page(0).bPlaySound = 0;
    StDisp_MsgHandler(&up.info);
    EXPECT_EQ(StDisp_GetRow(0), 1);
    EXPECT_EQ(Sounds(), 1);
    Page(0).bRowHandledByScreen = 1;
    StDisp_MsgHandler(&up.info);
    EXPECT_EQ(StDisp_GetRow(0), 1) << "the screen moves its own rows";
}

TEST_F(StDispNavTest, TheColumnBarSpansTheCursorColumn)
{
    struct Case
    {
        const char* what;
        int x0, x1, x2;  // columns 0..2; the cursor on column 1
        int8_t iAlign;
        float fWidth, fLeft;  // the bar: 40 px wide at 0, so its left edge and width on screen
        bool bAnswered;
    };
    const Case kCases[] = {
        {"centred between 150 and 260: the nearer neighbour plus 8", 150, 200, 260, 0, 58.0f,
         200.0f, true},
        {"left-aligned, 60 before the next: 40 from 2 px short of its half", 0, 100, 160, -1, 40.0f,
         118.0f, true},
        {"right-aligned: ends at half its width", 0, 100, 140, 1, 20.0f, 90.0f, true},
        {"too narrow for a bar", 0, 100, 110, -1, 0.0f, 0.0f, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        StDisp_tRuler ruler = MakeRuler(4, 3);
        ruler.aiColumnPositions[0] = int16_t(c.x0);
        ruler.aiColumnPositions[1] = int16_t(c.x1);
        ruler.aiColumnPositions[2] = int16_t(c.x2);
        ruler.aiColumnAlignment[1] = c.iAlign;
        StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
        Page(0).pRuler = &ruler;
        StDisp_SetColumn(0, 1);
        CFlashPlaceObject place = *DMV_IdentityPlaceObject();
        DMV_FilmLoopInfo loop = {};
        loop.m_pPlaceObject = &place;
        Msg msg(dmvsym_filmLoopInfoRequest, dmvsym_ColumnBack_Pix, dmvsym_Title_Scrn, &loop);
        void* pAnswer = StDisp_MsgHandler(&msg.info);
        EXPECT_EQ(pAnswer != nullptr, c.bAnswered);
        if (!c.bAnswered)
            continue;
        EXPECT_EQ(pAnswer, &loop);
        // The bar's 0..40 span on the screen.
        Vector2_structVector l = {0.0f, 0.0f}, r = {40.0f, 0.0f};
        Matrix3x3_ProjectVertex(&l, &place.m_matMatrix, &l);
        Matrix3x3_ProjectVertex(&r, &place.m_matMatrix, &r);
        EXPECT_NEAR(r.fX - l.fX, c.fWidth, 0.01f);
        EXPECT_NEAR(l.fX, c.fLeft, 0.01f);
    }
    // No bar on a page that draws its own, nor with fewer than two selectable columns.
    StDisp_tRuler ruler = MakeRuler(4, 3, 0, 2);
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Page(0).pRuler = &ruler;
    DMV_FilmLoopInfo loop = {};
    Msg msg(dmvsym_filmLoopInfoRequest, dmvsym_ColumnBack_Pix, dmvsym_Title_Scrn, &loop);
    EXPECT_EQ(StDisp_MsgHandler(&msg.info), nullptr);
    ruler.iFirstSelCol = 0;
    EXPECT_EQ(StDisp_MsgHandler(&msg.info), &loop);
    Page(0).bColHandledByScreen = 1;
    EXPECT_EQ(StDisp_MsgHandler(&msg.info), nullptr);
}

TEST_F(StDispNavTest, TheArrowsShowWhileTheKeysScrollFurther)
{
    static Stats_tAccessKey aKeys[] = {Stats_kPlayer_Name_Key, Stats_kPlayer_AB_Key,
                                       Stats_kPlayer_R_Key,    Stats_kPlayer_H_Key,
                                       Stats_kPlayer_HR_Key,   Stats_tAccessKey(0)};
    const StDisp_tRuler ruler = MakeRuler(4, 3, 1, 1);
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Page(0).pRuler = &ruler;
    Page(0).pPrintFields = aKeys;
    Page(0).tLColArrowSym = dmvsym_Progress_Arrow1;
    Page(0).tRColArrowSym = dmvsym_Progress_Arrow2;
    DMV_SpriteInfo sprite = {};
    Msg left(dmvsym_spriteInfoRequest, dmvsym_Progress_Arrow1, dmvsym_Title_Scrn, &sprite);
    Msg right(dmvsym_spriteInfoRequest, dmvsym_Progress_Arrow2, dmvsym_Title_Scrn, &sprite);
    Sounds();
    const struct
    {
        int iField;
        bool bLeft, bRight;
    } kCases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& c : kCases)
    {
        Page(0).nField = int8_t(c.iField);
        EXPECT_EQ(StDisp_MsgHandler(&left.info) != nullptr, c.bLeft) << c.iField;
        EXPECT_EQ(StDisp_MsgHandler(&right.info) != nullptr, c.bRight) << c.iField;
        EXPECT_EQ(StDisp_GetField(0), c.iField) << "the test step is taken back";
    }
    EXPECT_EQ(Sounds(), 0);
    EXPECT_TRUE(_IsColArrowMsg(&left.info));
    Msg other(dmvsym_spriteInfoRequest, dmvsym_Null, dmvsym_Title_Scrn, &sprite);
    EXPECT_FALSE(_IsColArrowMsg(&other.info));
}

TEST_F(StDispNavTest, TheSortButtonSortsTheListedScreensOnly)
{
    // A screen outside the list is not answered.
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Msg sortTitle(dmvsym_sortButton, dmvsym_Title_Scrn, dmvsym_Title_Scrn);
    EXPECT_EQ(StDisp_MsgHandler(&sortTitle.info), nullptr);
    EXPECT_EQ(Sounds(), 0);

    // The rosters page: the cursor column's key, the scroll counted past the locked columns.
    StDisp_SetScreen(0, dmvsym_Season_Rosters_Menu, 1);
    StDisp_SetTeam(0, 0);
    const int iLock = std::max<int>(0, Page(0).pRuler->iLockColumnCnt);
    const int nKeys = _CountKeys(Page(0).pPrintFields);
    int iHR = -1;
    for (int i = 0; i < nKeys; ++i)
        if (Page(0).pPrintFields[i] == Stats_kPlayer_HR_Key)
            iHR = i;
    ASSERT_GE(iHR, iLock) << "the rosters page shows home runs";
    const int iColumn = std::min<int>(iHR - iLock, Page(0).pRuler->iColumnCnt - 1 - iLock) + iLock;
    Page(0).nField = int8_t(iHR - iColumn);
    StDisp_SetColumn(0, iColumn);
    Msg sort(dmvsym_sortButton, dmvsym_Season_Rosters_Menu, dmvsym_Season_Rosters_Menu);
    ASSERT_EQ(StDisp_MsgHandler(&sort.info), DMV_iTempBufferPtr);
    EXPECT_EQ(DMV_iTempBuffer, -1) << "the movie's own button handling is vetoed";
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Page(0).iLastSortColumn, iHR);
    const Ids byHR = RowIDs(0);
    EXPECT_EQ(Stats_GetPlayerByID(byHR.front())->s8STAT_HR, 30);
    StDisp_MsgHandler(&sort.info);
    const Ids reversed = RowIDs(0);
    EXPECT_EQ(Stats_GetPlayerByID(reversed.back())->s8STAT_HR, 30) << "a second press reverses";
}

TEST_F(StDispNavTest, APopRestoresTheFourSlotsAndTheirSharedSort)
{
    const StDisp_tRuler ruler = MakeRuler(4);
    // A list sorted by home runs, its window and cursor moved, a marker set.
    StDisp_SetScreen(0, dmvsym_Season_Rosters_Menu, 1);
    StDisp_SetTeam(0, 0);
    StDisp_SetScreen(1, dmvsym_Season_Rosters_Menu, 1);
    int iHR = 0;
    while (Page(0).pPrintFields[iHR] != Stats_kPlayer_HR_Key)
        ++iHR;
    StDisp_SortByFixedColumn(0, iHR);
    Page(0).pRuler = &ruler;
    StDisp_ChangeRow(0, 6, 0);
    StDisp_SetSelectMarker(0);
    StDisp_SetGenUsageVar(1, 2, 77);
    _tStatsPageInfo pushed[StDisp_kSlotCnt];
    std::memcpy(pushed, _aStatsDisplayInfoTab, sizeof(pushed));
    const Ids rows = RowIDs(0);

    StDisp_PushScreens();
    // A nested screen sets the slots up anew and sorts the shared order its own way.
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    StDisp_SetTeam(0, 1);
    Stats_SortDBByKeyReverse(Stats_kPlayer_ID_Key);
    StDisp_PopScreens();
    EXPECT_EQ(std::memcmp(pushed, _aStatsDisplayInfoTab, sizeof(pushed)), 0);
    EXPECT_EQ(RowIDs(0), rows) << "the shared order is the restored page's again";

    // A queued pop waits for the next start of a screen.
    StDisp_PushScreens();
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    StDisp_QueuePopScreens();
    Msg frame(dmvsym_startOfFrame, dmvsym_Title_Scrn, dmvsym_Title_Scrn);
    StDisp_MsgHandler(&frame.info);
    EXPECT_EQ(StDisp_GetScreen(0), dmvsym_Title_Scrn);
    Msg start(dmvsym_startOfScreen, dmvsym_Season_Rosters_Menu, dmvsym_Season_Rosters_Menu);
    EXPECT_EQ(StDisp_MsgHandler(&start.info), nullptr);
    EXPECT_EQ(std::memcmp(pushed, _aStatsDisplayInfoTab, sizeof(pushed)), 0);
    StDisp_MsgHandler(&start.info);
    EXPECT_EQ(std::memcmp(pushed, _aStatsDisplayInfoTab, sizeof(pushed)), 0) << "popped once";
}

// A push onto a full stack and a pop of an empty one leave the slots as they are.
TEST_F(StDispNavTest, TheStackHoldsFourLevelsAndIgnoresWhatDoesNotFit)
{
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    StDisp_PopScreens();
    EXPECT_EQ(StDisp_GetScreen(0), dmvsym_Title_Scrn) << "an empty stack";
    const dmvSymbolType aScreens[] = {dmvsym_Season_Rosters_Menu, dmvsym_Season_PlayerStats_Menu,
                                      dmvsym_Season_PitcherRotation_Menu, dmvsym_Title_Scrn,
                                      dmvsym_Season_TeamStats_Menu};
    for (dmvSymbolType s : aScreens)
    {
        StDisp_SetScreen(0, s, 1);
        StDisp_PushScreens();  // the fifth push does not fit
    }
    StDisp_SetScreen(0, dmvsym_MainSel_Menu, 1);
    for (int i = 3; i >= 0; --i)
    {
        StDisp_PopScreens();
        EXPECT_EQ(StDisp_GetScreen(0), aScreens[i]);
    }
    StDisp_PopScreens();
    EXPECT_EQ(StDisp_GetScreen(0), aScreens[0]);
    // Clearing forgets every level.
    StDisp_PushScreens();
    StDisp_ClearStack();
    StDisp_SetScreen(0, dmvsym_MainSel_Menu, 1);
    StDisp_PopScreens();
    EXPECT_EQ(StDisp_GetScreen(0), dmvsym_MainSel_Menu);
}

// The scroll-bar thumb belongs to the page whose bar holds it; the first bar also takes a thumb
// outside the second one.
TEST_F(StDispNavTest, ThumbsFindTheirPagesBar)
{
    DMV_structObj bar1 = {}, bar2 = {}, thumb = {};
    DMV_structScore score1 = {}, score2 = {};
    bar1.placeObject.iNameSymb = dmvsym_scrollV1_floop;
    bar2.placeObject.iNameSymb = dmvsym_scrollV2_floop;
    score1.pParentObj = &bar1;
    score2.pParentObj = &bar2;
    DMV_SpriteInfo sprite = {};
    sprite.void_op = &thumb;
    Msg msg(dmvsym_spriteInfoRequest, dmvsym_scrollThumb_floop, dmvsym_Title_Scrn, &sprite);
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    StDisp_SetScreen(1, dmvsym_Title_Scrn, 1);
    thumb.pParentScore = &score2;
    EXPECT_EQ(_GetScrollPage(&msg.info), &Page(1));
    EXPECT_EQ(StDisp_GetScrollSymbol(&msg.info), dmvsym_scrollV2_floop);
    thumb.pParentScore = &score1;
    EXPECT_EQ(_GetScrollPage(&msg.info), &Page(0));
    thumb.pParentScore = nullptr;
    EXPECT_EQ(_GetScrollPage(&msg.info), &Page(0)) << "outside the second bar";
    Page(0).tScrollSym = dmvsym_Null;
    EXPECT_EQ(StDisp_GetScrollSymbol(&msg.info), dmvsym_Null);
    Msg other(dmvsym_filmLoopInfoRequest, dmvsym_scrollThumb_floop, dmvsym_Title_Scrn, &sprite);
    EXPECT_EQ(_GetScrollPage(&other.info), nullptr);
}

}  // namespace
