// PNG files of RGBA pixels (R in bits 0-7 ... A in bits 24-31 of each word), through libpng.
#pragma once

#include <cstdint>
#include <vector>

// Writes an 8-bit RGBA PNG. Answers false (and reports) when the file cannot be written.
[[nodiscard]] bool Gs_WritePng(const char* path, const uint32_t* pRgba, int width, int height);

// Reads any PNG as 8-bit RGBA. Answers false (and reports) on a missing or bad file.
[[nodiscard]] bool Gs_ReadPng(const char* path, std::vector<uint32_t>& rgba, int& width,
                              int& height);

// How far a picture is from a reference of the same size, over the red, green and blue channels.
struct Gs_tPictureDiff
{
    double fMean;        // mean absolute channel difference over the picture
    double fWorstTile;   // the same over the worst 32 x 32 tile (edge tiles may be smaller)
    int iTileX, iTileY;  // that tile's top-left pixel
};

// A picture matches when its mean channel difference is at most 2 and no 32 x 32 tile differs by
// more than 8 on average (a local fault is not hidden by a large unchanged picture).
constexpr double Gs_kMaxMeanDiff = 2.0;
constexpr double Gs_kMaxTileDiff = 8.0;
constexpr int Gs_kDiffTile = 32;

Gs_tPictureDiff Gs_ComparePictures(const uint32_t* pWant, const uint32_t* pHave, int width,
                                   int height);
inline bool Gs_PictureMatches(const Gs_tPictureDiff& d)
{
    return d.fMean <= Gs_kMaxMeanDiff && d.fWorstTile <= Gs_kMaxTileDiff;
}
// Compares a picture with a reference PNG and prints one line naming the figures. False, with a
// line, when the reference cannot be read or differs in size.
[[nodiscard]] bool Gs_MatchesPng(const char* pReference, const uint32_t* pRgba, int width,
                                 int height, Gs_tPictureDiff* pDiff = nullptr);
