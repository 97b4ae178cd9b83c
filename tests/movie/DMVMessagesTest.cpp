#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/movie/MovieRun.h"

namespace
{

// A one-frame movie whose main timeline shows a stopped three-frame sprite named HZ_Q5.
std::vector<uint8_t> OneLoop()
{
    return MovieFile("M", {}, {},
                     {MvJoin({MvSprite(0, 1), MvPlace(1, 1, "HZ_Q5", 3, 4), MvShow(), MvEnd()}),
                      MvJoin({MvSprite(1, 3), MvShow(), MvShow(), MvShow(), MvEnd()})});
}

}  // namespace

// Numbers and markers: no answer reads 0, the default or dmvsym_NoWhere; a marker of 0 is no
// marker; only the low 16 bits of a marker count.
TEST_F(MovieRun, NumericAndMarkerRequestsReadTheirAnswersOrTheirDefaults)
{
    file = OneLoop();
    Start("M");
    const struct
    {
        bool bAnswer;
        int iValue;
        int iInt, iDefault7;
        dmvSymbolType marker;
    } kCases[] = {
        {false, 0, 0, 7, dmvsym_NoWhere},
        {true, 0, 0, 0, dmvsym_NoWhere},
        {true, 0x10000 + dmvsym_MainSel_Menu, 0x10000 + dmvsym_MainSel_Menu,
         0x10000 + dmvsym_MainSel_Menu, dmvsym_MainSel_Menu},
        {true, -1, -1, -1, dmvSymbolType(0xFFFF)},
    };
    for (const auto& c : kCases)
    {
        answer = [&](DMV_CallBackInfo* p) -> void*
        {
            EXPECT_EQ(p->bufferSize, DMV_kWorkBufferBytes);
            return c.bAnswer ? DMV_AnswerInt(c.iValue) : nullptr;
        };
        log.clear();
        EXPECT_EQ(DMV_FetchInt(nullptr, dmvsym_Title_Field, 0), c.iInt);
        EXPECT_EQ(DMV_FetchIntWDefault(nullptr, dmvsym_Title_Field, 7), c.iDefault7);
        EXPECT_EQ(DMV_FetchMarker(nullptr, dmvsym_startupMarker), c.marker);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].action, dmvsym_intDataRequest);
        EXPECT_EQ(log[1].itemNumb, 7);
        EXPECT_EQ(log[2].action, dmvsym_markerDataRequest);
        EXPECT_EQ(log[2].itemNumb, 1);
    }
}

// A text answer is the lent buffer with the text's offset in its first word; an offset outside
// the buffer, a text without its NUL or another buffer is no answer.
TEST_F(MovieRun, TextAnswersAreCheckedAgainstTheLentBuffer)
{
    file = OneLoop();
    Start("M");
    char acOther[32] = {};
    const struct
    {
        int iHow;  // 0 a proper text, 1 offset outside, 2 no NUL, 3 another buffer
        const char* pExpected;
    } kCases[] = {{0, "Score 7"}, {1, nullptr}, {2, nullptr}, {3, nullptr}};
    for (const auto& c : kCases)
    {
        int iSize = 0;
        const void* pSlotSeen = nullptr;
        answer = [&](DMV_CallBackInfo* p) -> void*
        {
            iSize = p->bufferSize;
            pSlotSeen = DMV_GetBufferPointer(p->buffer, 0);
            void* pAnswer = DMV_AnswerText(p, "Score %d", 7);
            if (c.iHow == 1)
                p->buffer[0] = DMV_kWorkBufferBytes;
            if (c.iHow == 2)
                std::memset(p->buffer + 4, 'x', DMV_kWorkBufferBytes - 16);
            return c.iHow == 3 ? acOther : pAnswer;
        };
        const void* pAnswer = DMV_FetchStringField2(nullptr, dmvsym_Title_Field, 0, &iSize);
        EXPECT_EQ(iSize, DMV_kWorkBufferBytes);
        EXPECT_EQ(pSlotSeen, &iSize);
        const char* pText = DMV_AnswerString(pAnswer, DMV_GetWorkBuffer(nullptr));
        if (c.pExpected == nullptr)
            EXPECT_EQ(pText, nullptr) << c.iHow;
        else
            EXPECT_STREQ(pText, c.pExpected);
    }
}

// Film-loop accessors on a record found by name and on one of a drawing.
TEST_F(MovieRun, FilmLoopAccessorsChangeTheTimelineAndThisDrawingsPlacement)
{
    file = OneLoop();
    Start("M");
    DMV_FilmLoopInfo found;
    ASSERT_EQ(DMV_FindFilmLoopByName(&found, dmvsym_HZ_Q5), &found);
    EXPECT_EQ(DMV_FindFilmLoopByName(&found, dmvsym_HZ_Q6), nullptr);
    ASSERT_EQ(DMV_FindFilmLoopByName(&found, dmvsym_HZ_Q5), &found);
    EXPECT_EQ(found.iSignature, DMV_kFilmLoopFoundSignature);
    EXPECT_EQ(found.m_pPlaceObject, nullptr);
    EXPECT_EQ(DMV_GetFilmLoopIndex(&found), 1);
    DMV_structScore* pLoop = found.void_op->pChildScore;
    EXPECT_EQ(found.iFrame, pLoop->nextFrame);
    EXPECT_EQ(DMV_FilmLoopIsPlaying(&found), 1);
    DMV_SetFilmLoopPlayMode(&found, 0);
    EXPECT_EQ(DMV_FilmLoopIsPlaying(&found), 0);
    DMV_SetFilmLoopSleep(&found, 1);
    EXPECT_EQ(DMV_FilmLoopIsSleeping(&found), 1);
    DMV_SetFilmLoopSleep(&found, 0);

    // Setting the frame it is going to already marks nothing; another frame is caught up when
    // the loop is next drawn, keeping the play state.
    DMV_SetFilmLoopFrame(&found, pLoop->nextFrame);
    EXPECT_FALSE(pLoop->iFlags & DMV_SCORE_JUMPPENDING);
    DMV_SetFilmLoopFrame(&found, 3);
    EXPECT_TRUE(pLoop->iFlags & DMV_SCORE_JUMPPENDING);
    EXPECT_FALSE(pLoop->iFlags & DMV_SCORE_PLAYING);
    pLoop->iFlags |= DMV_SCORE_FILMLOOP;
    Vector2_structVector at = {};
    answer = [&](DMV_CallBackInfo* p) -> void*
    {
        DMV_FilmLoopInfo* pInfo = DMV_FilmLoopOf(p);
        if (p->action != dmvsym_filmLoopInfoRequest)
            return nullptr;
        DMV_GetFilmLoopPosition(pInfo, &at);
        DMV_SetFilmLoopAlpha(pInfo, 0.5f);
        DMV_SetFilmLoopAlpha(pInfo, 0.5f);
        EXPECT_FLOAT_EQ(pInfo->m_pPlaceObject->m_cxColorTransform.multiplier[3], 0.25f);
        DMV_SetFilmLoopColor(pInfo, 255, 0, 51, 255);
        EXPECT_FLOAT_EQ(pInfo->m_pPlaceObject->m_cxColorTransform.multiplier[2], 0.2f);
        return pInfo;
    };
    DMV_Draw(nullptr);
    EXPECT_EQ(pLoop->currentFrame, 3);
    EXPECT_FALSE(pLoop->iFlags & DMV_SCORE_JUMPPENDING);
    EXPECT_FLOAT_EQ(at.fX, 3.0f);
    EXPECT_FLOAT_EQ(at.fY, 4.0f);
    // The drawing's colour lasted for the drawing only.
    EXPECT_FLOAT_EQ(found.void_op->placeObject.m_cxColorTransform.multiplier[3], 1.0f);
}

TEST(MoviePictures, PictureAccessorsWorkOnThePlacementOfTheDrawing)
{
    CFlashPlaceObject place = *DMV_IdentityPlaceObject();
    DMV_structObj obj = {};
    CFlashShape shape;
    shape.m_ULCornerVector = {10, 20};
    shape.m_LRCornerVector = {30, 60};
    obj.pShape = &shape;
    DMV_SpriteInfo sprite = {0, 0, 0, 0, DMV_kSpriteSignature, &obj, &place};

    DMV_ScaleSprite(&sprite, 2.0f, 0.5f);
    Vector2_structVector v = {};
    DMV_GetSpriteSize(&sprite, &v);
    EXPECT_FLOAT_EQ(v.fX, 40.0f);
    EXPECT_FLOAT_EQ(v.fY, 20.0f);
    DMV_GetSpriteRawCenter(&sprite, &v);
    EXPECT_FLOAT_EQ(v.fX, 40.0f);
    EXPECT_FLOAT_EQ(v.fY, 20.0f);
    DMV_SetSpriteX(&sprite, 10.5f);
    DMV_SetSpriteY(&sprite, -0.4f);
    int x = 0, y = 0;
    DMV_GetSpritePosition2(&sprite, &x, &y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 0);
    DMV_ChangeSpritePosition(&sprite, -0.5f, 2.4f);
    Vector2_structVector tl = {}, br = {};
    DMV_GetSpriteScreenBounds(&sprite, &tl, &br);
    EXPECT_FLOAT_EQ(tl.fX, 10.0f + 20.0f);
    EXPECT_FLOAT_EQ(tl.fY, 2.0f + 10.0f);
    EXPECT_FLOAT_EQ(br.fX, 10.0f + 60.0f);
    EXPECT_FLOAT_EQ(br.fY, 2.0f + 30.0f);

    // A quarter turn applied before the placement: the x axis turns onto y, then is scaled.
    DMV_RotateSprite(&sprite, 90.0f);
    Matrix3x3_tMatrix m;
    DMV_GetSpriteMatrix(&sprite, &m);
    EXPECT_NEAR(m.aaf[0][0], 0.0f, 1e-5f);
    EXPECT_NEAR(m.aaf[0][1], 0.5f, 1e-5f);
    EXPECT_NEAR(m.aaf[1][0], -2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m.aaf[2][0], 10.0f);
    DMV_SetSpriteColor(&sprite, 0, 255, 0, 51);
    DMV_SetSpriteAlpha(&sprite, 0.5f);
    EXPECT_FLOAT_EQ(place.m_cxColorTransform.multiplier[1], 1.0f);
    EXPECT_FLOAT_EQ(place.m_cxColorTransform.multiplier[3], 0.5f);
}
