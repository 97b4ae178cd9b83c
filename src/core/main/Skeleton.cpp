/*
 * Offers each skeleton event to the application first, then runs a built-in default for the few it
 * leaves unprocessed. RsGlobal is the shared record: the quit event raises its flag and key events
 * go through its keyboard entry. RsInitialize wipes that record, so anything stored there earlier
 * is lost.
 */
#include "src/core/main/Skeleton.h"

#include "src/core/main/Sky.h"

RsGlobalType RsGlobal;

RsEventStatus RsEventHandler(RsEvent event, void* pParam)
{
    RsEventStatus status = AppEventHandler(event, pParam);
    if (event == rsQUITAPP)
    {
        // Set before the status is tested, so no answer from the application, not even an error,
        // holds back the quit.
        RsGlobal.quit = 1;
    }
    if (status != rsEVENTNOTPROCESSED)
    {
        return status;
    }
    switch (event)
    {
    case rsTERMINATE: RsTerminate(); return rsEVENTPROCESSED;
    case rsSELECTDEVICE: return psSelectDevice() != 0 ? rsEVENTPROCESSED : rsEVENTERROR;
    case rsINITDEBUG:
    case rsREGISTERIMAGELOADER: return rsEVENTPROCESSED;
    default: return status;
    }
}

int RsInitialize()
{
    RsGlobal = RsGlobalType{};
    RsGlobal.appName = "RenderWare Application";
    RsGlobal.keyboard.inputDeviceType = rsKEYBOARD;
    RsGlobal.mouse.inputDeviceType = rsMOUSE;
    RsGlobal.pad.inputDeviceType = rsPAD;
    return psInitialize();
}

void RsTerminate() {}

uint32_t RsTimer()
{
    return psTimer();
}

void RsErrorMessage(const char* pText)
{
    RsKeyStatus keyStatus = {255, 255};
    RsKeyboardEventHandler(rsKEYUP, &keyStatus);
    psErrorMessage(pText);
}

RsEventStatus RsKeyboardEventHandler(RsEvent event, void* pParam)
{
    if (RsGlobal.keyboard.used != 0 && RsGlobal.keyboard.inputEventHandler != nullptr)
    {
        return RsGlobal.keyboard.inputEventHandler(event, pParam);
    }
    return rsEVENTNOTPROCESSED;
}

int AttachInputDevices()
{
    return 1;
}
