#pragma once
// The sample disc's dialogs and tickers, compiled from their sources once and loaded into the
// dialog handler.

#include <gtest/gtest.h>

#include "src/movie/Dialog.h"
#include "tools/mkdisc/movie/DialogCompile.h"

inline const MkDialog_tResult& SampleDialogs_Files()
{
    static const MkDialog_tResult s_result = MkDialog_CompileFolder(MkDialog_SampleFolder());
    return s_result;
}

inline void SampleDialogs_Install()
{
    const MkDialog_tResult& r = SampleDialogs_Files();
    ASSERT_TRUE(r.sError.empty()) << r.sError;
    ASSERT_TRUE(dialog_InitFromMemory(r.dialogs.data(), uint32_t(r.dialogs.size()),
                                      r.tickers.data(), uint32_t(r.tickers.size())));
}
