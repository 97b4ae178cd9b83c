#pragma once
// Audio start-up (stand-in until the audio client is built).

// Loads the I/O-processor sound modules from the disc and starts the sound-streaming server;
// called once during start-up between the disc wait and the timer installation.
int AudioSys_InitHardware();
