// Drawing the movie's characters: shapes with their placement, text fields rebuilt only when
// their text's checksum changes, and sprite pictures chosen among the shapes after a base.

#include <zlib.h>

#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/movie/Shape.h"
#include "src/render/RenMaterial.h"

namespace
{

RwRGBAReal _Real(const float (&v)[4])
{
    return {v[0], v[1], v[2], v[3]};
}

// Twips to whole pixels, rounded half up.
int _Pixels(int32_t twips)
{
    // Twenty twips make a pixel. The cast drops the fraction after the half is added: 29 twips
    // give 1.95 and so 1, 30 twips give 2.0 and so 2.
    return int(float(twips) / 20.0f + 0.5f);
}

}  // namespace

// The save module's checksum step (reflected CRC-32) from 0xFFFFFFFF, not inverted at the end.
uint32_t _GenerateChecksum(const char* pText)
{
    // Empty text still has a nonzero checksum, so a field whose handler answers "" differs from
    // one whose stored sum is the initial 0.
    const auto n = uInt(std::strlen(pText));
    if (n == 0)
        return 0xFFFFFFFFu;
    // zlib inverts the register on the way in and out; undoing both leaves the bare step.
    return ~uint32_t(crc32(0, reinterpret_cast<const Bytef*>(pText), n));
}

int CFlashShapeSimple::Draw(CFlashPlaceObject* pPlacement, int bFastDraw)
{
    m_mesh.SetFastDraw(bFastDraw);
    m_mesh.Draw(&pPlacement->m_matMatrix, _Real(pPlacement->m_cxColorTransform.multiplier),
                _Real(pPlacement->m_cxColorTransform.offset));
    return 1;
}

// The text starts as the record's own string, and a handler's answer replaces it. The mesh is laid
// out again only while m_bDirty is set; otherwise the flush gets the mesh kept from an earlier
// draw.
int CFlashEditText::Draw(CFlashPlaceObject* pPlacement, int bFastDraw)
{
    const char* pText = pString;
    DMF_NewFrame();
    DMF_SetFontInternal(int8_t(iFontIndex));
    DMV_SetLeading(iLeading);
    if (iVariableIDSymb != 0 && !bFastDraw)
    {
        DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
        const void* pAnswer = DMV_FetchStringField2(pMovie, iVariableIDSymb, 0, nullptr);
        if (pAnswer != nullptr)
        {
            pText = DMV_AnswerString(pAnswer, DMV_GetWorkBuffer(pMovie));
            if (pText != nullptr)
            {
                // Only the sum of the last answer is kept, not its text, so an unchanged answer
                // costs one checksum and leaves the mesh alone.
                const uint32_t u32Sum = _GenerateChecksum(pText);
                if (u32Sum != m_u32CheckSum)
                {
                    m_bDirty = 1;
                    m_u32CheckSum = u32Sum;
                }
            }
        }
    }
    // There is no text when the record has none and no handler supplied one, or when the answer
    // converts to null.
    if (pText == nullptr)
    {
        // Drawn fast, a field asks nothing and shows its last answer: the mesh built from it.
        if (bFastDraw && iVariableIDSymb != 0 && m_u32CheckSum != 0)
        {
            m_mesh.SetFastDraw(1);
            DMF_FlushInternal(0, pPlacement, &m_mesh);
        }
        return 1;
    }
    // The packed colour is taken apart from the top byte down: 0x80FF4020 gives alpha 128, red
    // 255, green 64, blue 32.
    const RwRGBA color = {uint8_t(u32FontColor >> 16), uint8_t(u32FontColor >> 8),
                          uint8_t(u32FontColor), uint8_t(u32FontColor >> 24)};
    DMF_SetAlpha(color.alpha);
    DMF_SetColor(&color);
    if (m_bDirty)
    {
        // Both edges are rounded before subtracting, so the right edge lands on its own rounded
        // pixel: xmin 30 and xmax 250 give left 2, right 13 and width 11.
        const int left = _Pixels(m_rectBounds.xmin), top = _Pixels(m_rectBounds.ymin);
        DMF_SetWin(left, top, _Pixels(m_rectBounds.xmax) - left, _Pixels(m_rectBounds.ymax) - top);
        DMF_SetJustifyExternal(iAlign == 1   ? dmvsym_JustifyRight
                               : iAlign == 2 ? dmvsym_JustifyCenter
                                             : dmvsym_JustifyLeft);
        DMF_Puts(pText);
        m_mesh.DeInit();
        m_mesh.Init();
    }
    // A mesh built just now has no transformed vertices to reuse.
    m_mesh.SetFastDraw(bFastDraw && !m_bDirty);
    DMF_FlushInternal(m_bDirty, pPlacement, &m_mesh);
    // Cleared last, because the fast-draw choice and the flush both read it.
    m_bDirty = 0;
    return 1;
}

// Finds the picture's character by walking the character table, makes it the object's child and
// draws that child's shape at the request's placement.
void DMV_DrawSprite(DMV_SpriteInfo* pSprite)
{
    if (pSprite == nullptr || pSprite->void_op == nullptr || pSprite->m_pPlaceObject == nullptr)
        return;
    DMV_structObj* pObj = pSprite->void_op;
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    const int iBase = pObj->iBaseCharacter;
    int id = iBase;
    // Only DefineShape tags count; other characters are stepped over. With base 10, image 2 and
    // shapes at 11 and 13, the walk ends on 13. Image 0 skips the loop and keeps the base.
    for (int n = 0; n < pSprite->imageInx;)
    {
        const uint8_t* pRLE = DMV_GetRLEFromTagID(pMovie->movieSource, ++id);
        if (pRLE == nullptr)
            return;  // past the character table: nothing to draw
        if (pRLE[0] == DMV_TAG_DefineShape)
            ++n;
    }
    DMV_AddChildToObject(pObj, id);
    // Put back after the child is added, so the next request counts from the same base and not
    // from the picture just drawn.
    pObj->iBaseCharacter = iBase;
    if (pObj->pShape != nullptr)
        pObj->pShape->Draw(pSprite->m_pPlaceObject, 0);
}

// True means only that the record was copied; callers must still test the texture for null.
bool DMV_GetTextureRecord(DMV_structMovie* pMovie, int iRecord, DMV_DCTextureRecord* pRecord,
                          RwTexture** ppTexture)
{
    *ppTexture = nullptr;
    if (pMovie == nullptr || pMovie->targetData.pTextureRecords == nullptr || iRecord < 0 ||
        uint32_t(iRecord) >= pMovie->targetData.uiTextureRecords)
        return false;
    // The offset is counted in bytes and the record copied out, so the table needs no particular
    // alignment.
    std::memcpy(pRecord, pMovie->targetData.pTextureRecords + sizeof *pRecord * size_t(iRecord),
                sizeof *pRecord);
    const DMV_tMaterials* pMat = pMovie->targetData.pMaterialInfo;
    const int set = pRecord->iMaterialSet;
    if (pMat == nullptr || set < 0 || set > 4 || pMat->ppMaterialTable[set] == nullptr ||
        pRecord->textureID < 0)
        return true;
    // A set ends where the next filled one starts.
    const Ren_tMaterial* pEnd = pMat->ppMaterialTable[5];
    for (int k = set + 1; k < 5; ++k)
        if (pMat->ppMaterialTable[k] != nullptr &&
            pMat->ppMaterialTable[k] > pMat->ppMaterialTable[set])
        {
            pEnd = pMat->ppMaterialTable[k];
            break;
        }
    const Ren_tMaterial* pMaterial = pMat->ppMaterialTable[set] + pRecord->textureID;
    // An index past its set leaves the texture null instead of picking a material of the next set.
    if (pEnd != nullptr && pMaterial < pEnd)
        *ppTexture = pMaterial->prwTexture;
    return true;
}

void DMV_ReportShapeExcess(int iCharacter, uint32_t uiExcess)
{
    // Each bit adds its own words: an excess of 5 prints " fill styles fill shapes".
    DIAG("movie %s: shape %d is past the reader's limits (%s%s%s%s%s); the excess is dropped",
         DMV_movieStackTop != nullptr && DMV_movieStackTop->movieName != nullptr
             ? DMV_movieStackTop->movieName
             : "?",
         iCharacter, uiExcess & 1 ? " fill styles" : "", uiExcess & 2 ? " line styles" : "",
         uiExcess & 4 ? " fill shapes" : "", uiExcess & 8 ? " vertices" : "",
         uiExcess & 16 ? " outline points" : "");
}

void DMV_SetupDrawMemory(DMV_structMovie*) {}

float DMV_DrawSetZlayerBase(DMV_structMovie* pMovie, float fLayerBase)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return 0.0f;
    const float fOld = pMovie->targetData.fZLayerBase;
    // The running layer restarts at the new base together with it. Callers can pass the returned
    // value back later to restore the old base.
    pMovie->targetData.fZLayerBase = pMovie->targetData.fZLayer = fLayerBase;
    return fOld;
}

void DMV_DrawHandler(Draw_tDrawPort* pViewPort)
{
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    // Stored before the draw call, which is not handed the port itself.
    pMovie->targetData.pViewPort = pViewPort;
    DMV_Draw(nullptr);
}
