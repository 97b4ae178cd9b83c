#pragma once
// Read-only access to an ISO 9660 disc image on the host: 2,048-byte sectors and the directory
// tree. Used by the disc-drive stand-in, by the file-I/O calls and by the disc tools.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr uint32_t CDVD_SECTOR_SIZE = 2048;

// A pressed disc carries an error-detection code with every sector, so a damaged sector is a read
// error, never wrong data. An image carries them in a file beside it, "<image>.edc": the 8 bytes
// "DISCEDC1", the sector count (32-bit little-endian), then each sector's CRC-32. An image
// without one is read unchecked.
inline constexpr char CDVD_EDC_MAGIC[9] = "DISCEDC1";
inline constexpr size_t CDVD_EDC_HEADER_BYTES = 12;

// One file of the image. szPath is the ISO form: a leading backslash, directories separated by
// backslashes, the identifier as recorded (normally ending in ";1").
struct CdvdIso_tFile
{
    char szPath[128];
    uint32_t uiLsn;   // first sector
    uint32_t uiSize;  // bytes
};

// An open image. Cleared by CdvdIso_Close.
struct CdvdIso_tImage
{
    std::FILE* pFile = nullptr;
    uint32_t uiSectors = 0;     // whole sectors in the host file
    uint32_t uiRootLsn = 0;     // root directory extent
    uint32_t uiRootSize = 0;    // root directory bytes
    std::vector<uint32_t> edc;  // each sector's check code; empty when read unchecked
};

// Opens the image and checks its primary volume descriptor. Answers false (with one diagnostic
// line) when the file is missing or is not an ISO 9660 image. Its check file is read when there
// is one; one that does not fit the image is set aside with one line (sectors read unchecked).
[[nodiscard]] bool CdvdIso_Open(CdvdIso_tImage* pImage, const char* pszHostPath);
void CdvdIso_Close(CdvdIso_tImage* pImage);

// Reads uiCount whole sectors from uiLsn. False when any of them lies beyond the image or fails
// its check code.
[[nodiscard]] bool CdvdIso_ReadSectors(const CdvdIso_tImage* pImage, uint32_t uiLsn,
                                       uint32_t uiCount, void* pBuffer);

// Every file of the image, depth first in directory order. False when a directory record is
// malformed (the files found up to there are kept).
[[nodiscard]] bool CdvdIso_ListFiles(const CdvdIso_tImage* pImage,
                                     std::vector<CdvdIso_tFile>* pFiles);

// Finds a file by path. Accepted forms: "cdrom0:\DIR\NAME.EXT;1", "\DIR\NAME.EXT", "dir/name.ext";
// letters match regardless of case and ";1" may be left out.
[[nodiscard]] bool CdvdIso_FindFile(const CdvdIso_tImage* pImage, const char* pszPath,
                                    CdvdIso_tFile* pOut);

// The check file of a whole image (its size a multiple of the sector size).
[[nodiscard]] std::vector<uint8_t> CdvdIso_MakeEdc(const std::vector<uint8_t>& image);
