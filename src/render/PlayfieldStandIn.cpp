/*
 * Loads only a stadium's collision world, by name, in one call: the named .bsp is copied whole out
 * of stadiums.dir into memory, then parsed as a RenderWare stream. The previous world is destroyed
 * first, so a failed load leaves none, and the answer is 1 only when a world was read.
 */
#include <string>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/render/Playfield.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"

PF_stPlayField PF_Playfield = {nullptr};

int PF_LoadPlayfield(const char* pszStem)
{
    PF_UnloadPlayfield();
    const std::string name = std::string(pszStem) + ".bsp";
    const int h = ClRwFileSys::openDirFile("stadiums.dir", 0, 0);
    if (h <= 0)
    {
        DIAG("stadiums.dir cannot be opened");
        return 0;
    }
    // A size of 0 leaves the vector empty and skips the read; the directory is closed before the
    // result is tested, so both outcomes release it.
    std::vector<uint8_t> bytes(ClRwFileSys::getFileInDirSize(h, name.c_str()));
    const int ok = !bytes.empty() && ClRwFileSys::readFileFromDir(h, name.c_str(), bytes.data(), 0);
    ClRwFileSys::closeDirFile(h, 0);
    if (!ok)
    {
        DIAG("%s cannot be read from stadiums.dir", name.c_str());
        return 0;
    }
    // The stream reads from bytes, which must outlive it.
    RwMemory mem{bytes.data(), static_cast<RwUInt32>(bytes.size())};
    RwStream* stream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    if (stream != nullptr && RwStreamFindChunk(stream, rwID_WORLD, nullptr, nullptr))
    {
        PF_Playfield.prpworldCollision = RpWorldStreamRead(stream);
    }
    if (stream != nullptr)
    {
        RwStreamClose(stream, nullptr);
    }
    if (PF_Playfield.prpworldCollision == nullptr)
    {
        DIAG("%s holds no readable world", name.c_str());
        return 0;
    }
    return 1;
}

void PF_UnloadPlayfield()
{
    if (PF_Playfield.prpworldCollision != nullptr)
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_Playfield.prpworldCollision = nullptr;
    }
}
