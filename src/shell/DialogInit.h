#pragma once
// Reading the dialogs and tickers at cold start.

// Opens "DMVBIN\DIALOGS.DIR", hands "dialogs.bin" and "tickers.bin" to the dialog handler
// (dialog_InitFromMemory checks them), closes the archive, and wires the dialogs' sounds to the
// effect layer. A file that is missing or refused leaves the dialogs (or tickers) without
// records, with one line; answers 1 when both loaded.
int dialog_Init();
