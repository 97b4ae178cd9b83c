// The messages a movie sends its top handler, the numeric, text and marker requests built on
// them, and the start of a movie.

#include <cstring>

#include "src/movie/DMVRuntime.h"

namespace
{

// Set only while DMV_StartMovie runs.
int _loaderStatus = 0;

}  // namespace

void DMV_PutBufferPointer(int* pBuffer, int iSlot, const void* p)
{
    // Slots are as wide as a pointer, not an int: with 8-byte pointers, slot 1 starts at byte 8.
    // Copying bytes avoids relying on the int buffer being aligned for pointers.
    std::memcpy(reinterpret_cast<char*>(pBuffer) + size_t(iSlot) * sizeof(void*), &p, sizeof p);
}

void* DMV_GetBufferPointer(const int* pBuffer, int iSlot)
{
    void* p = nullptr;
    std::memcpy(&p, reinterpret_cast<const char*>(pBuffer) + size_t(iSlot) * sizeof(void*),
                sizeof p);
    return p;
}

void* _ProcessCallbackMessage(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field,
                              int itemNumb, int* pBuffer)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr || pMovie->callBackHandler == nullptr)
        return nullptr;
    // The size is known only for the movie's own work buffer. Any other buffer is passed with size
    // 0, which makes DMV_AnswerText refuse to write to it.
    const bool bLent = pBuffer != nullptr && pMovie->workBuffer != nullptr &&
                       reinterpret_cast<char*>(pBuffer) == pMovie->workBuffer;
    DMV_CallBackInfo info = {
        action,   field,   pMovie->subSectionLableID,       pMovie->fTimeElapsed,
        itemNumb, pBuffer, bLent ? DMV_kWorkBufferBytes : 0};
    return pMovie->callBackHandler(&info);
}

void* DMV_SendCallBackMsg(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field)
{
    return _ProcessCallbackMessage(pMovie, action, field, 0, nullptr);
}

void* DMV_SendExtendedCallBackMsg(DMV_structMovie* pMovie, dmvSymbolType action,
                                  dmvSymbolType field, int itemNumb, int* pBuffer)
{
    return _ProcessCallbackMessage(pMovie, action, field, itemNumb, pBuffer);
}

void* DMV_FetchStringField2(DMV_structMovie* pMovie, dmvSymbolType field, int itemNumb,
                            const void* pSlot)
{
    char* pWork = DMV_GetWorkBuffer(pMovie);
    if (pWork == nullptr)
        return nullptr;
    auto* pBuffer = reinterpret_cast<int*>(pWork);
    // The slot pointer lies where a text answer puts its offset, so a handler must read it before
    // it calls DMV_AnswerText.
    DMV_PutBufferPointer(pBuffer, 0, pSlot);
    return _ProcessCallbackMessage(pMovie, dmvsym_stringDataRequest, field, itemNumb, pBuffer);
}

int DMV_FetchIntField(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field,
                      int itemNumb)
{
    const void* pAnswer = _ProcessCallbackMessage(
        pMovie, action, field, itemNumb, reinterpret_cast<int*>(DMV_GetWorkBuffer(pMovie)));
    // No answer and an answer of 0 look the same here; DMV_FetchIntWDefault can tell them apart.
    // The int is read at once, before another answer can replace it.
    return pAnswer != nullptr ? *static_cast<const int*>(pAnswer) : 0;
}

int DMV_FetchInt(DMV_structMovie* pMovie, dmvSymbolType field, int itemNumb)
{
    return DMV_FetchIntField(pMovie, dmvsym_intDataRequest, field, itemNumb);
}

int DMV_FetchIntWDefault(DMV_structMovie* pMovie, dmvSymbolType field, int iDefault)
{
    // The default also travels as the item number, so the handler sees it.
    const void* pAnswer =
        _ProcessCallbackMessage(pMovie, dmvsym_intDataRequest, field, iDefault,
                                reinterpret_cast<int*>(DMV_GetWorkBuffer(pMovie)));
    return pAnswer != nullptr ? *static_cast<const int*>(pAnswer) : iDefault;
}

dmvSymbolType DMV_FetchMarker(DMV_structMovie* pMovie, dmvSymbolType field)
{
    const void* pAnswer =
        _ProcessCallbackMessage(pMovie, dmvsym_markerDataRequest, field, 1,
                                reinterpret_cast<int*>(DMV_GetWorkBuffer(pMovie)));
    // Only the low 16 bits name a marker: 0x10005 gives 5, while 0x10000 gives 0 and so
    // dmvsym_NoWhere, as does no answer.
    const int iMarker = pAnswer != nullptr ? (*static_cast<const int*>(pAnswer) & 0xFFFF) : 0;
    return iMarker != 0 ? dmvSymbolType(iMarker) : dmvsym_NoWhere;
}

void DMV_StartMovie(const DMV_tMovieSourceData* pSource)
{
    if (pSource == nullptr)
        return;
    // Holds DMV_bIsAudioUpdateRequired at 0 while DMV_NewMovie runs, even if a movie is already
    // current. It must be reset afterwards, or audio updates would stay off.
    _loaderStatus = 1;
    DMV_NewMovie(pSource->name, pSource->callBackRoutine, pSource);
    _loaderStatus = 0;
}

int DMV_bIsAudioUpdateRequired()
{
    return _loaderStatus == 0 && DMV_CurrentMoviePtr != nullptr ? 1 : 0;
}
