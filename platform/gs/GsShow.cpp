// Display read-back for the window and for headless PNG shots.
#include "platform/gs/GsShow.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace
{

// Set by the start-up code; survives Gs_Reset.
struct _tShow
{
    Gs_tPresentFn pfnPresent = nullptr;
    std::string shotDir;
    int everyN = 0;
    uint32_t nShown = 0;
    bool bShownThisFrame = false;
    bool bShotFailed = false;
    uint32_t nNamedAt = 0;  // shown-frame count of the requested shot; 0: none
    std::string namedShot;
    std::vector<uint32_t> rgba;
};
_tShow _show;

}  // namespace

void Gs_SetPresentCallback(Gs_tPresentFn fn)
{
    _show.pfnPresent = fn;
}

void Gs_SetShotOptions(const char* dir, int everyN)
{
    _show.shotDir = dir ? dir : "";
    // An empty folder also forces the interval to 0, so everyN above 0 implies a non-empty
    // shotDir, which the paths built in Gs_ShowDisplay rely on.
    _show.everyN = (dir && *dir) ? everyN : 0;
    if (_show.everyN > 0)
    {
        std::error_code ec;
        std::filesystem::create_directories(_show.shotDir,
                                            ec);  // a failure shows at the first write
    }
}

uint32_t Gs_ShowDisplay()
{
    ++_show.nShown;
    _show.bShownThisFrame = true;
    // The count has already gone up, so an interval of 3 shoots frames 3, 6 and 9.
    const bool bPeriodic =
        _show.everyN > 0 && _show.nShown % static_cast<uint32_t>(_show.everyN) == 0;
    const bool bNamed = _show.everyN > 0 && _show.nNamedAt == _show.nShown;
    const bool bShot = bPeriodic || bNamed;
    // Without a window or a due shot the costly read-back is skipped, but the frame still counts.
    if (!_show.pfnPresent && !bShot)
        return _show.nShown;
    const Gs_tDisplay& d = Gs_GetDisplay();
    if (d.width <= 0 || d.height <= 0)
        return _show.nShown;
    _show.rgba.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
    if (!Gs_ReadDisplayRGBA(_show.rgba.data(), d.width, d.height))
        return _show.nShown;
    if (_show.pfnPresent)
        _show.pfnPresent(_show.rgba.data(), d.width, d.height);
    char name[32];
    std::snprintf(name, sizeof(name), "frame_%06u.png", _show.nShown);
    // One read-back serves both files, so a frame that is periodic and requested is written twice
    // under two names; an empty string stands for a shot not due.
    for (const std::string& file :
         {bPeriodic ? std::string(name) : std::string(), bNamed ? _show.namedShot : std::string()})
    {
        // The interval is tested again because a failed first write zeroes it, which skips the
        // second.
        if (!file.empty() && _show.everyN > 0 &&
            !Gs_WritePng((_show.shotDir + "/" + file).c_str(), _show.rgba.data(), d.width,
                         d.height))
        {
            _show.everyN = 0;  // one report, not one per frame
            _show.bShotFailed = true;
        }
    }
    if (bNamed)
    {
        _show.nNamedAt = 0;
    }
    return _show.nShown;
}

bool Gs_ShowDisplayAndShoot(const char* pszName)
{
    ++_show.nShown;
    _show.bShownThisFrame = true;
    const Gs_tDisplay& d = Gs_GetDisplay();
    if (d.width <= 0 || d.height <= 0)
        return true;
    _show.rgba.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
    if (!Gs_ReadDisplayRGBA(_show.rgba.data(), d.width, d.height))
        return true;
    if (_show.pfnPresent)
        _show.pfnPresent(_show.rgba.data(), d.width, d.height);
    if (_show.shotDir.empty() || !pszName)
        return true;
    std::error_code ec;
    // Gs_SetShotOptions makes the folder only for a positive interval, and this shot also works
    // without one.
    std::filesystem::create_directories(_show.shotDir, ec);
    if (!Gs_WritePng((_show.shotDir + "/" + pszName).c_str(), _show.rgba.data(), d.width, d.height))
    {
        _show.bShotFailed = true;
        return false;
    }
    return true;
}

void Gs_ShootIn(uint32_t nFrames, const char* pszName)
{
    if (_show.everyN <= 0 || nFrames == 0 || pszName == nullptr)
        return;
    // Kept as an absolute count, so frames passed by Gs_SkipFrame bring the shot nearer too: 5
    // asked for at count 10 means frame 15.
    _show.nNamedAt = _show.nShown + nFrames;
    _show.namedShot = pszName;
}

uint32_t Gs_FramesToNextShot()
{
    if (_show.everyN <= 0)
        return 0;
    const uint32_t n = static_cast<uint32_t>(_show.everyN);
    // Ranges from 1 to n: with n 10, count 23 gives 7 and count 20 gives 10, as frame 20 is
    // already past. A request for frame 25 made at count 23 lowers the answer to 2.
    const uint32_t nPeriodic = n - _show.nShown % n;
    return _show.nNamedAt > _show.nShown ? std::min(nPeriodic, _show.nNamedAt - _show.nShown)
                                         : nPeriodic;
}

void Gs_SkipFrame()
{
    ++_show.nShown;
    // Gs_EndFrame after this would show the display and count a second frame.
    _show.bShownThisFrame = false;
}

bool Gs_ShotFailed()
{
    return _show.bShotFailed;
}

void Gs_EndFrame()
{
    if (!_show.bShownThisFrame)
        Gs_ShowDisplay();
    // Cleared last, since Gs_ShowDisplay sets it.
    _show.bShownThisFrame = false;
}
