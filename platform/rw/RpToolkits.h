#pragma once
// Kit toolkits and plugins without stream data: the prebuilt PS2 pipelines (PDS), the
// animation toolkit. They only need to attach and answer (particle tanks: RpPTank.h).

#include "platform/rw/RpPTank.h"
#include "platform/rw/RwTypes.h"

// The seven prebuilt pipes start-up registers.
enum RpPDSPipeID : RwUInt32
{
    rpPDS_GENERIC_MATERIAL = 0,
    rpPDS_GENERIC_ATOMIC = 1,
    rpPDS_GENERIC_SECTOR = 2,
    rpPDS_IM3D_TRIANGLE = 3,
    rpPDS_IM3D_SEGMENT = 4,
    rpPDS_IM3D_TRANSFORMED_TRIANGLE = 5,
    rpPDS_IM3D_TRANSFORMED_SEGMENT = 6,
    rpPDS_PIPE_COUNT = 7,
};

// Room for maxPipes registrations; 0 fails.
RwBool RpPDSPluginAttach(RwInt32 maxPipes);
// Fails for an unknown pipe, one already registered or when the room is used up.
RwBool RpPDSRegisterPipe(RwUInt32 pipeID);
RwBool RpPDSIsPipeRegistered(RwUInt32 pipeID);

RwBool RtAnimInitialize();
RwBool RtAnimIsInitialized();
