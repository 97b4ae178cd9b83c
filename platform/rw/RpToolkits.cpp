/*
 * Records which toolkits and pipelines have been attached, registered or initialised and answers
 * queries about them. All of it sits in one static record. RpPDSPluginAttach has to come before
 * RpPDSRegisterPipe, since the capacity starts at 0 and every registration fails until it is
 * raised.
 */
#include "platform/rw/RpToolkits.h"

#include "platform/rw/RwModules.h"

namespace
{

// Reset by RwEngineInit.
struct Toolkits
{
    RwInt32 pdsMaxPipes = 0;
    RwInt32 pdsCount = 0;
    bool pdsRegistered[rpPDS_PIPE_COUNT] = {};
    bool animInitialized = false;
};
Toolkits _tk;

}  // namespace

// Assigning a fresh record also sets the capacity back to 0, so pipes need a new attach
// afterwards.
void _rwToolkitsModuleReset()
{
    _tk = Toolkits{};
}

RwBool RpPDSPluginAttach(RwInt32 maxPipes)
{
    if (maxPipes <= 0)
        return 0;
    _tk.pdsMaxPipes = maxPipes;
    return 1;
}

RwBool RpPDSRegisterPipe(RwUInt32 pipeID)
{
    if (pipeID >= rpPDS_PIPE_COUNT || _tk.pdsRegistered[pipeID] || _tk.pdsCount >= _tk.pdsMaxPipes)
        return 0;
    _tk.pdsRegistered[pipeID] = true;
    ++_tk.pdsCount;
    return 1;
}

RwBool RpPDSIsPipeRegistered(RwUInt32 pipeID)
{
    return pipeID < rpPDS_PIPE_COUNT && _tk.pdsRegistered[pipeID];
}

RwBool RtAnimInitialize()
{
    _tk.animInitialized = true;
    return 1;
}

RwBool RtAnimIsInitialized()
{
    return _tk.animInitialized;
}
