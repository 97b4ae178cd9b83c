/*
 * Writes a text file through C stdio and keeps a failed write in the handle, so a caller may
 * ignore the outcome of the writes and learn it from the close.
 */
#include "platform/host/HostFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"

struct Host_tTextFile
{
    std::FILE* pFile;
    std::string sPath;
    bool bFailed;
};

Host_tTextFile* Host_CreateTextFile(const std::string& sPath)
{
    std::FILE* pFile = std::fopen(sPath.c_str(), "w");
    if (pFile == nullptr)
    {
        DIAG("%s: cannot create: %s", sPath.c_str(), std::strerror(errno));
        return nullptr;
    }
    return new Host_tTextFile{pFile, sPath, false};
}

void Host_WriteText(Host_tTextFile* pFile, const std::string& sText)
{
    if (pFile != nullptr && !pFile->bFailed &&
        std::fwrite(sText.data(), 1, sText.size(), pFile->pFile) != sText.size())
    {
        pFile->bFailed = true;
    }
}

bool Host_CloseTextFile(Host_tTextFile* pFile)
{
    if (pFile == nullptr)
    {
        return true;
    }
    // Buffered text may reach the disk only here, so the close's own result counts as well as
    // bFailed. It runs first so that the stream is closed even after a failed write.
    const bool bClosed = std::fclose(pFile->pFile) == 0;
    const bool bOk = bClosed && !pFile->bFailed;
    if (!bOk)
    {
        DIAG("%s: not all of it was written", pFile->sPath.c_str());
    }
    delete pFile;
    return bOk;
}
