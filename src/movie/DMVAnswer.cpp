// The answers of screen handlers (see DMV.h).

#include "src/movie/DMV.h"

#include <cstdarg>
#include <cstdio>

void* DMV_AnswerVeto()
{
    DMV_iTempBuffer = -1;
    return DMV_iTempBufferPtr;
}

void* DMV_AnswerInt(int iValue)
{
    DMV_iTempBuffer = iValue;
    return DMV_iTempBufferPtr;
}

void* DMV_AnswerText(DMV_CallBackInfo* pInfo, const char* pFormat, ...)
{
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
