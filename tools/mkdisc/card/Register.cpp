/*
 * Registers the three save icons as whole disc files, each drawn by MkDiscCard_BuildIcon when the
 * disc is built.
 */
#include "tools/mkdisc/card/Register.h"

#include "tools/mkdisc/card/Icon.h"

void MkDisc_Register_card(MkDisc_tContent* pContent)
{
    const struct
    {
        const char* path;
        MkDiscCard_eIcon kind;
    } icons[] = {{"\\ICONS\\GMX_VIEW.ICO;1", MKDISCCARD_ICON_VIEW},
                 {"\\ICONS\\GMX_COPY.ICO;1", MKDISCCARD_ICON_COPY},
                 {"\\ICONS\\GMX_DEL.ICO;1", MKDISCCARD_ICON_DEL}};
    for (const auto& icon : icons)
    {
        // Copied so that the callback owns its value; the table and the loop variable are gone by
        // the time it runs.
        const MkDiscCard_eIcon kind = icon.kind;
        MkDisc_RegisterFile(pContent, icon.path,
                            [kind](std::vector<uint8_t>* pOut)
                            {
                                *pOut = MkDiscCard_BuildIcon(kind);
                                return true;
                            });
    }
}
