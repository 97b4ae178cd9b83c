#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/movie/MovieRun.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

// A main timeline of four frames: a stopped sprite placed at 1 and removed at 3, a looping
// three-frame sprite placed at 2.
std::vector<uint8_t> FourFrames()
{
    return MovieFile("M", {}, {},
                     {MvJoin({MvSprite(0, 4), MvPlace(1, 1), MvShow(), MvPlace(2, 2), MvShow(),
                              MvRemove(1), MvShow(), MvShow(), MvEnd()}),
                      MvJoin({MvSprite(1, 1), MvShow(), MvEnd()}),
                      MvJoin({MvSprite(2, 3), MvShow(), MvShow(), MvShow(), MvEnd()})});
}

// A fake drawable that counts its drawings.
class CountingShape final : public CFlashShape
{
public:
    int Draw(CFlashPlaceObject* pPlacement, int) override
    {
        ++iDraws;
        fLastX = pPlacement->m_matMatrix.aaf[2][0];
        return 1;
    }
    int iDraws = 0;
    float fLastX = 0;
};

}  // namespace

// The load is asked again each update until the handler answers; the movie then starts with
// its state reset and its first frame's messages.
TEST_F(MovieRun, LoadIsAskedAgainUntilAnsweredThenTheMovieStartsItsFirstFrame)
{
    file = FourFrames();
    iLoadRefusals = 3;
    Start("M", 3);
    EXPECT_EQ(DMV_CurrentMoviePtr, nullptr);
    EXPECT_NE(DMV_movieStackTop->moviePtr, nullptr);
    EXPECT_EQ(DMV_bIsAudioUpdateRequired(), 0);
    Update();
    ASSERT_NE(DMV_CurrentMoviePtr, nullptr);
    EXPECT_EQ(DMV_movieStackTop->moviePtr, nullptr);
    EXPECT_EQ(DMV_MovieIsPlaying("M"), 1);
    EXPECT_EQ(DMV_MovieIsPlaying("OTHER"), 0);
    EXPECT_EQ(DMV_bIsAudioUpdateRequired(), 1);
    const DMV_structMovie& m = *DMV_CurrentMoviePtr;
    EXPECT_EQ(m.movieIteration, 1);
    EXPECT_EQ(m.nControlOwnerInx, 100);
    EXPECT_EQ(m.bMenuNavigationLockout, 1);
    EXPECT_EQ(m.newSubSectionLabelID, 1);
    EXPECT_EQ(m.scoreCount, 3);
    EXPECT_EQ(DMV_GetBackgroundColor(nullptr), nullptr);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->currentFrame, 1);
    // Four load messages (three refused), then the first frame: no screen was left yet.
    ASSERT_EQ(log.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log[size_t(i)].action, dmvsym_loadMovie);
    EXPECT_EQ(log[4].action, dmvsym_startOfFrame);
    EXPECT_EQ(log[4].field, dmvsym_Null);
    // A screen being entered while another is current: the old one ends first, still current
    // while its handler hears of it.
    DMV_CurrentMoviePtr->subSectionLableID = dmvsym_MainSel_Menu;
    log.clear();
    Update();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].action, dmvsym_endOfScreen);
    EXPECT_EQ(log[0].field, dmvsym_MainSel_Menu);
    EXPECT_EQ(log[0].subSection, dmvsym_MainSel_Menu);
    EXPECT_EQ(log[1].action, dmvsym_startOfFrame);
    EXPECT_EQ(log[1].subSection, dmvsym_Null);
    EXPECT_EQ(DMV_GetCurrentSubSection(), dmvsym_Null);
}

TEST_F(MovieRun, AStartWithoutItsFileOrBlockEndsWithOneLine)
{
    const struct
    {
        std::vector<uint8_t> bytes;
        const char* pWhy;
    } kCases[] = {{{}, "no file was loaded"},
                  {MovieFile("OTHER", {}, {}), "no movie of that name"}};
    for (const auto& c : kCases)
    {
        file = c.bytes;
        testing::internal::CaptureStdout();
        Start("M", 2);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("movie M: the start ends: ") + c.pWhy), std::string::npos)
            << out;
        EXPECT_EQ(DMV_CurrentMoviePtr, nullptr);
        EXPECT_EQ(DMV_movieStackTop->moviePtr, nullptr);
        EXPECT_EQ(Count(dmvsym_loadMovie), 1);
        log.clear();
    }
}

// One frame per update: a one-frame sprite stops, End loops the timeline (the next update
// rewinds, dropping what later frames made), and a jump back replays from the first record.
TEST_F(MovieRun, TimelinesAdvanceStopLoopAndRewind)
{
    file = FourFrames();
    Start("M");
    DMV_structScore* pMain = Main();
    DMV_structObj* pStill = DMV_GetChannelObject(pMain, 1);
    ASSERT_NE(pStill, nullptr);
    ASSERT_NE(pStill->pChildScore, nullptr);
    EXPECT_EQ(pStill->pChildScore->currentFrame, 1);
    EXPECT_FALSE(pStill->pChildScore->iFlags & DMV_SCORE_PLAYING);
    EXPECT_EQ(DMV_GetChannelObject(pMain, 2), nullptr);

    Update();  // frame 2
    DMV_structObj* pLoop = DMV_GetChannelObject(pMain, 2);
    ASSERT_NE(pLoop, nullptr);
    EXPECT_EQ(pLoop->iCreationFrame, 2);
    EXPECT_EQ(pStill->pChildScore->currentFrame, 1);
    Update();  // frame 3: the still sprite goes
    EXPECT_EQ(pMain->currentFrame, 3);
    EXPECT_EQ(DMV_GetChannelObject(pMain, 1), nullptr);
    EXPECT_EQ(pLoop->pChildScore->currentFrame, 2);

    // Back to frame 2, stopped: frame 1 replays (the still sprite again), frame 2's object stays.
    DMV_GoToFrame(pMain, 2, 0, 0);
    Update();
    EXPECT_EQ(pMain->currentFrame, 2);
    EXPECT_NE(DMV_GetChannelObject(pMain, 1), nullptr);
    EXPECT_EQ(DMV_GetChannelObject(pMain, 2), pLoop);
    Update();
    EXPECT_EQ(pMain->currentFrame, 2);

    // Played on: frames 3, 4, the End, then the loop back to frame 1.
    DMV_GoToFrame(pMain, 3, 0, 1);
    Update(3);
    EXPECT_EQ(pMain->nextFrame, 1);
    EXPECT_EQ(ObjectsInUse(), 1);
    Update();
    EXPECT_EQ(pMain->currentFrame, 1);
    EXPECT_EQ(DMV_GetChannelObject(pMain, 2), nullptr);
    EXPECT_NE(DMV_GetChannelObject(pMain, 1), nullptr);
    EXPECT_EQ(ObjectsInUse(), 1);
    // A jump past the end is clamped to the timeline's length.
    DMV_GoToFrame(pMain, 9, 0, 0);
    EXPECT_EQ(pMain->nextFrame, 4);
}

// What the file asks beyond the runtime's limits is skipped, each kind with one line.
TEST_F(MovieRun, PlacementsBeyondTheLimitsAreSkippedWithOneLineEach)
{
    std::vector<std::vector<uint8_t>> main = {MvSprite(0, 1)};
    for (int d = 0; d < 402; ++d)
        main.push_back(MvPlace(d, -1));  // 400 fit the pool
    main.push_back(MvPlace(608, -1));
    main.push_back(MvPlace(700, -1));
    main.push_back(MvPlace(450, -1, "", 5, 5, true));
    main.push_back(MvPlace(451, -1, "", 5, 5, true));
    main.push_back(MvRemove(452));
    main.push_back(MvShow());
    main.push_back(MvEnd());
    std::vector<std::vector<uint8_t>> chars = {MvJoin(main)};
    file = MovieFile("M", {}, {}, chars);
    testing::internal::CaptureStdout();
    Start("M");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ObjectsInUse(), 400);
    for (const char* pLine : {"no free object for depth (400)", "beyond depth 607 (608)",
                              "a move at an empty depth (450)"})
    {
        const size_t at = out.find(pLine);
        EXPECT_NE(at, std::string::npos) << pLine << " in\n" << out;
    }
    int iSkipped = 0;
    for (size_t at = out.find("skipped"); at != std::string::npos; at = out.find("skipped", at + 1))
        ++iSkipped;
    EXPECT_EQ(iSkipped, 3) << out;

    // Nesting: a sprite showing itself, and a chain deeper than 16 timelines.
    DMV_CloseMovie(nullptr);
    chars = {MvJoin({MvSprite(0, 1), MvPlace(1, 1), MvPlace(2, 2), MvShow(), MvEnd()}),
             MvJoin({MvSprite(1, 1), MvPlace(1, 1), MvShow(), MvEnd()})};
    for (int id = 2; id < 22; ++id)
        chars.push_back(MvJoin({MvSprite(id, 1), MvPlace(1, id + 1), MvShow(), MvEnd()}));
    chars.push_back(MvJoin({MvSprite(22, 1), MvShow(), MvEnd()}));
    file = MovieFile("M", {}, {}, chars);
    testing::internal::CaptureStdout();
    Start("M");
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("a timeline placing itself or an ancestor (1)"), std::string::npos) << out;
    int iDeepest = 0;
    for (int i = 0; i < DMV_kScoreCount; ++i)
        if (DMV_ScoreSlot(i)->iIndex >= 0)
            iDeepest = std::max(iDeepest, DMV_ScoreSlot(i)->iNesting);
    EXPECT_EQ(iDeepest, DMV_kMaxNesting);
}

// The walk goes by rising depth with each placement combined with its parents'; a film loop
// asks its handler first: null skips it, a non-zero imageCntr draws it again.
TEST_F(MovieRun, DrawWalksByDepthAndOffersFilmLoopsToTheirHandler)
{
    file = MovieFile(
        "M", {}, {},
        {MvJoin({MvSprite(0, 1), MvPlace(3, 1, "HZ_Q3", 0, 7), MvPlace(2, 1, "HZ_Q2", 10, 0),
                 MvPlace(1, 1, "HZ_Q1", 0, 5), MvShow(), MvEnd()}),
         MvJoin({MvSprite(1, 1), MvPlace(1, 2, "HZ_Q9", 1, 1), MvShow(), MvEnd()}),
         MvJoin({MvSprite(2, 1), MvShow(), MvEnd()})});
    Start("M");
    for (dmvSymbolType name : {dmvsym_HZ_Q1, dmvsym_HZ_Q2, dmvsym_HZ_Q3, dmvsym_HZ_Q9})
    {
        DMV_structObj* pObj = DMV_FindObjectByName(name);
        ASSERT_NE(pObj, nullptr) << name;
        pObj->pChildScore->iFlags |= DMV_SCORE_FILMLOOP;
    }
    DMV_FindObjectByName(dmvsym_HZ_Q3)->pChildScore->iFlags |= DMV_SCORE_HIDDEN;
    struct Request
    {
        dmvSymbolType field;
        float x, y;
        uint16_t sig;
    };
    std::vector<Request> requests;
    int iRounds = 0;
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        if (p->action != dmvsym_filmLoopInfoRequest)
            return nullptr;
        DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(p);
        requests.push_back({p->field, pLoop->m_pPlaceObject->m_matMatrix.aaf[2][0],
                            pLoop->m_pPlaceObject->m_matMatrix.aaf[2][1], pLoop->iSignature});
        if (p->field == dmvsym_HZ_Q2)
            return nullptr;
        if (p->field == dmvsym_HZ_Q1)
            pLoop->imageCntr = ++iRounds < 4 ? 1 : 0;
        return pLoop;
    };
    DMV_Draw(nullptr);
    // HZ_Q1 drawn four times, each with its child; HZ_Q2 declined; HZ_Q3 hidden.
    ASSERT_EQ(requests.size(), 9u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(requests[size_t(2 * i)].field, dmvsym_HZ_Q1);
        EXPECT_EQ(requests[size_t(2 * i + 1)].field, dmvsym_HZ_Q9);
        EXPECT_FLOAT_EQ(requests[size_t(2 * i + 1)].x, 1.0f);
        EXPECT_FLOAT_EQ(requests[size_t(2 * i + 1)].y, 6.0f);
    }
    EXPECT_EQ(requests[8].field, dmvsym_HZ_Q2);
    EXPECT_FLOAT_EQ(requests[8].x, 10.0f);
    EXPECT_EQ(requests[0].sig, DMV_kFilmLoopDrawSignature);
}

// A shape of a sprite-picture timeline is drawn as the picture its handler names, asked by the
// name of the object showing the timeline; a negative picture draws nothing.
TEST_F(MovieRun, SpritePictureShapesAskTheirHandler)
{
    file = MovieFile(
        "M", {}, {},
        {MvJoin({MvSprite(0, 1), MvPlace(1, 1, "DrawPlayer_Sprite", 4, 0), MvShow(), MvEnd()}),
         MvJoin({MvSprite(1, 1), MvPlace(1, -1, "", 2, 0), MvShow(), MvEnd()})});
    Start("M");
    DMV_structObj* pOwner = DMV_FindObjectByName(dmvsym_DrawPlayer_Sprite);
    ASSERT_NE(pOwner, nullptr);
    DMV_structObj* pShapeObj = DMV_GetChannelObject(pOwner->pChildScore, 1);
    ASSERT_NE(pShapeObj, nullptr);
    CountingShape shape;
    pShapeObj->pShape = &shape;
    int iAsked = 0;
    int iPicture = -1;
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        if (p->action != dmvsym_spriteInfoRequest)
            return nullptr;
        EXPECT_EQ(p->field, dmvsym_DrawPlayer_Sprite);
        DMV_SpriteInfo* pSprite = DMV_SpriteOf(p);
        EXPECT_EQ(pSprite->iSignature, DMV_kSpriteSignature);
        EXPECT_EQ(pSprite->void_op, pShapeObj);
        ++iAsked;
        pSprite->imageInx = iPicture;
        return pSprite;
    };
    DMV_Draw(nullptr);  // not a picture timeline: the shape draws itself
    EXPECT_EQ(shape.iDraws, 1);
    EXPECT_FLOAT_EQ(shape.fLastX, 6.0f);
    EXPECT_EQ(iAsked, 0);
    pOwner->pChildScore->iFlags |= DMV_SCORE_SPRITEPIC;
    DMV_Draw(nullptr);
    iPicture = 3;
    DMV_Draw(nullptr);
    EXPECT_EQ(iAsked, 2);
    EXPECT_EQ(shape.iDraws, 1);
    pShapeObj->pShape = nullptr;
}

// A jump from the deepest screen to the first takes one update and stays within the pools.
TEST_F(MovieRun, JumpsAcrossManyScreensTakeOneUpdate)
{
    std::string sSource = "movie DEEP\n";
    for (int i = 0; i < 300; ++i)
        sSource += "screen S" + std::to_string(i) + "_Menu\n  rect 10 10 100 50 fill #204060\n" +
                   "  text 20 20 200 20 Arial13 left field Title_Field \"x\"\n";
    const MkMovie_tResult deep = MkMovie_CompileText(sSource, "deep.mvs", ".");
    ASSERT_EQ(deep.sError, "");
    const MkMovie_tResult attract = MkMovie_CompileFile(MkMovie_SamplePath("ATTRACT"));
    ASSERT_EQ(attract.sError, "");
    const struct
    {
        const std::vector<uint8_t>* pBytes;
        const char* pName;
    } kMovies[] = {{&deep.bytes, "DEEP"}, {&attract.bytes, "ATTRACT"}};
    for (const auto& c : kMovies)
    {
        file = *c.pBytes;
        Start(c.pName);
        DMV_structScore* pMain = Main();
        ASSERT_NE(pMain, nullptr) << c.pName;
        const int iLast = pMain->scoreLength;
        ASSERT_GE(iLast, 4) << c.pName;
        // The objects of frame 2's screen, reached at once: the round trip through the last
        // screen leaves no more behind.
        DMV_GoToFrame(pMain, 2, 0, 0);
        Update();
        const int iFrame2Objects = ObjectsInUse();
        testing::internal::CaptureStdout();
        DMV_GoToFrame(pMain, iLast - 1, 0, 0);
        Update();
        const int iLastFrame = pMain->currentFrame;
        DMV_GoToFrame(pMain, 2, 0, 0);
        Update();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(iLastFrame, iLast - 1) << c.pName;
        EXPECT_EQ(pMain->currentFrame, 2) << c.pName;
        EXPECT_EQ(ObjectsInUse(), iFrame2Objects) << c.pName;
        EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
        DMV_CloseMovie(nullptr);
    }
}
