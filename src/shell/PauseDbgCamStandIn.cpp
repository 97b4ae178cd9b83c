/*
 * Holds one zero-initialised camera record that callers share through a pointer.
 */
#include "src/shell/PauseDbgCam.h"

namespace
{

_PauseDbgCam_tCamera _pausedbgcam = {};

}  // namespace

_PauseDbgCam_tCamera* PauseDbgCam_GetPauseDbgCam()
{
    return &_pausedbgcam;
}
