#pragma once
// The console's file I/O for disc files ("cdrom0:\DIR\NAME.EXT;1"), read-only, answered
// synchronously from the drive's image. Descriptors are small non-negative numbers; failures
// answer a negative number.
#include <cstdint>

inline constexpr int SCE_RDONLY = 0x0001;
inline constexpr int SCE_SEEK_SET = 0;
inline constexpr int SCE_SEEK_CUR = 1;
inline constexpr int SCE_SEEK_END = 2;

// Forgets every open descriptor (the file-I/O client's reset, sceFsReset, is the I/O link's).
void Cdvd_ResetFileIo();
// Opens a disc file for reading; any write flag, another device or a missing file answers -1.
int sceOpen(const char* pszName, int iFlags);
int sceClose(int iFd);
// Reads up to iBytes at the position; answers the bytes read (0 at the end), -1 on a bad fd.
int sceRead(int iFd, void* pBuffer, int iBytes);
// Answers the new position, or -1 for a bad fd, origin or a negative result.
int sceLseek(int iFd, int iOffset, int iWhence);
// Device controls are accepted and have no effect here: 0 for an open fd, -1 otherwise.
int sceIoctl(int iFd, int iRequest, void* pArg);
