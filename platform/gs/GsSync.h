// Waiting for the display's vertical blank.
#pragma once

// Waits for the next vertical blank (delivering the interrupts due meanwhile). iMode is accepted
// and ignored. Answers the field of the frame now shown: the vertical-blank count's low bit.
int sceGsSyncV(int iMode);
