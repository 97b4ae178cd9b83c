#pragma once
// The record files the game reads its tables from: a header that starts with the words
// {file id, size of the whole file, record count}, then the records packed.

#include <cstdint>
#include <cstring>
#include <vector>

// The file of aRecords behind a header of uHeaderSize bytes (at least the three words).
template <typename T>
std::vector<uint8_t> MkDisc_RecordFile(uint32_t uFileId, uint32_t uHeaderSize,
                                       const std::vector<T>& aRecords)
{
    const uint32_t uCount = static_cast<uint32_t>(aRecords.size());
    const uint32_t uSize = uHeaderSize + uCount * static_cast<uint32_t>(sizeof(T));
    std::vector<uint8_t> bytes(uSize);
    const uint32_t au32Header[3] = {uFileId, uSize, uCount};
    std::memcpy(bytes.data(), au32Header, sizeof(au32Header));
    if (uCount != 0)
        std::memcpy(bytes.data() + uHeaderSize, aRecords.data(), size_t(uCount) * sizeof(T));
    return bytes;
}
