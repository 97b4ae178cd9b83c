#pragma once
// The rendering kit's file-function table filled from one of the file system's tables (the disc
// file system, an archive's members), for RwOsSetFileInterface.
#include "platform/rw/RwEngine.h"
#include "src/core/file/FileFunctions.h"

inline RwFileFunctions FileSys_KitFileFunctions(const FileSys_tFileFunctions& f)
{
    RwFileFunctions kit{};
    kit.rwfexist = f.rwfexist;
    kit.rwfopen = f.rwfopen;
    kit.rwfclose = f.rwfclose;
    kit.rwfread = f.rwfread;
    kit.rwfwrite = f.rwfwrite;
    kit.rwfgets = f.rwfgets;
    kit.rwfputs = f.rwfputs;
    kit.rwfeof = f.rwfeof;
    kit.rwfseek = f.rwfseek;
    kit.rwfflush = f.rwfflush;
    kit.rwftell = f.rwftell;
    return kit;
}
