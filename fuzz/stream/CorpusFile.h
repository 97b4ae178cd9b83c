#pragma once
// Seed files of the stream fuzz targets: the selector byte that tells a target what to do with
// the rest, then the bytes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline bool Corpus_Write(const std::string& dir, const std::string& name, uint8_t selector,
                         const std::vector<uint8_t>& bytes)
{
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
    {
        std::fprintf(stderr, "%s:%d: cannot write %s\n", __FILE__, __LINE__, path.c_str());
        return false;
    }
    std::fputc(selector, f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0;
}
