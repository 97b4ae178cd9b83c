#include "src/core/resource/Resource.h"

#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"

namespace
{

constexpr char kSystemArchive[] = "system.dir";

}  // namespace

int ClResource::initialize()
{
    m_bInitialized = true;
    m_iSystemStage = 0;
    return 1;
}

int ClResource::initSystem()
{
    switch (m_iSystemStage)
    {
    case 0:
        // Opening the archive reads its directory from the disc.
        m_hSystemDirFile = ClRwFileSys::openDirFile(kSystemArchive, 1, 0);
        m_iSystemMembers = -1;
        if (m_hSystemDirFile == 0)
        {
            DIAG("resource: cannot open %s; the system set stays empty", kSystemArchive);
        }
        m_iSystemStage = 1;
        return 0;

    default:
        if (m_hSystemDirFile != 0)
        {
            char acName[32];
            uint32_t uiLength = 0;
            int iMembers = 0;
            uint64_t u64Bytes = 0;
            while (ClRwFileSys::getFileDataByIndex(m_hSystemDirFile, iMembers, acName, &uiLength) !=
                   0)
            {
                u64Bytes += uiLength;
                ++iMembers;
            }
            m_iSystemMembers = iMembers;
            DIAG("resource: read %s from the disc: %d members, %llu bytes", kSystemArchive,
                 iMembers, static_cast<unsigned long long>(u64Bytes));
            ClRwFileSys::closeDirFile(m_hSystemDirFile, 1);
            m_hSystemDirFile = 0;
        }
        m_iSystemStage = 0;
        return 1;
    }
}

void ClResource::freeSystem(bool)
{
    if (m_hSystemDirFile != 0)
    {
        ClRwFileSys::closeDirFile(m_hSystemDirFile, 1);
        m_hSystemDirFile = 0;
    }
    m_iSystemStage = 0;
    m_bInitialized = false;
}

void ClResource::freeGame() {}
