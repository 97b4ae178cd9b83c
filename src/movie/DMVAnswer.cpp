// The answers of screen handlers (see DMV.h).

#include "src/movie/DMV.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// The integer answers share this one int, so each new answer overwrites the last, and a caller
// must read the value before another answer is made. Text answers use the request's own buffer
// instead: its first word holds an offset, and the characters start that many bytes in.
int DMV_iTempBuffer = 0;
int* DMV_iTempBufferPtr = &DMV_iTempBuffer;

void* DMV_AnswerVeto()
{
    DMV_iTempBuffer = -1;
    return DMV_iTempBufferPtr;
}

bool DMV_IsPadKeyMessage(dmvSymbolType action)
{
    return (action >= dmvsym_firstButton && action <= dmvsym_lastButton) ||
           action == dmvsym_advanceButton || action == dmvsym_actionButton ||
           action == dmvsym_BackButton || action == dmvsym_HelpButton || action == dmvsym_menuUp;
}

void* DMV_AnswerInt(int iValue)
{
    DMV_iTempBuffer = iValue;
    return DMV_iTempBufferPtr;
}

void* DMV_AnswerText(DMV_CallBackInfo* pInfo, const char* pFormat, ...)
{
    // A size equal to the offset is refused too, because the text needs room for at least its
    // terminator. Longer text is cut to fit by vsnprintf.
    if (pInfo->buffer == nullptr || pInfo->bufferSize <= DMV_kTextOffset)
        return nullptr;
    // The console kept the text's address in the first word; the offset stands for it.
    pInfo->buffer[0] = DMV_kTextOffset;
    char* pText = reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset;
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(pText, size_t(pInfo->bufferSize - DMV_kTextOffset), pFormat, args);
    va_end(args);
    return pInfo->buffer;
}

const char* DMV_AnswerString(const void* pAnswer, const char* pLentBuffer)
{
    // The text must lie in the buffer the request lent.
    if (pAnswer == nullptr || pAnswer != pLentBuffer)
        return nullptr;
    int32_t iOffset = 0;
    std::memcpy(&iOffset, pAnswer, sizeof iOffset);
    // An offset below 4 would point into the offset word itself.
    if (iOffset < int32_t(sizeof(int32_t)) || iOffset >= DMV_kWorkBufferBytes)
        return nullptr;
    const char* pText = static_cast<const char*>(pAnswer) + iOffset;
    // The search stops at the buffer's end, so an unterminated text is refused instead of being
    // read past it.
    if (std::memchr(pText, 0, size_t(DMV_kWorkBufferBytes - iOffset)) == nullptr)
        return nullptr;
    return pText;
}
