// PNG files of RGBA pixels (R in bits 0-7 ... A in bits 24-31 of each word), through libpng.
#pragma once

#include <cstdint>
#include <vector>

// Writes an 8-bit RGBA PNG. Answers false (and reports) when the file cannot be written.
[[nodiscard]] bool Gs_WritePng(const char* path, const uint32_t* pRgba, int width, int height);

// Reads any PNG as 8-bit RGBA. Answers false (and reports) on a missing or bad file.
[[nodiscard]] bool Gs_ReadPng(const char* path, std::vector<uint32_t>& rgba, int& width,
                              int& height);
