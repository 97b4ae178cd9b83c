#pragma once
// The drive's open image, for the file-I/O calls of this folder.
#include "platform/cdvd/CdvdIso.h"

// The image the drive reads, opened on first use; null when it cannot be opened.
const CdvdIso_tImage* Cdvd_GetImage();
