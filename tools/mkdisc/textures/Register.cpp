/*
 * Adds two textures to SYSTEM.DIR, each under its member name with a function that fills a byte
 * vector and returns whether it worked. One is a generated picture, BTC-encoded and then put in a
 * DDS container; the other is a palettised DDS built from a computed palette and index list.
 */
#include "tools/mkdisc/textures/Register.h"

#include "tools/mkdisc/textures/BtcEncode.h"

void MkDisc_Register_textures(MkDisc_tContent* pContent)
{
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "samplegrass.btc",
                          [](std::vector<uint8_t>* pOut)
                          {
                              MkTex_tOptions opt;
                              opt.eScheme = MKTEX_QBT1P8;
                              std::vector<uint8_t> btc;
                              // The 64 here is repeated in the wrap call below, so the two must
                              // change together.
                              if (!MkTex_EncodeBtc(MkTex_TestImage(64, 3, false), opt, &btc))
                                  return false;
                              *pOut = MkTex_WrapBtcInDds(btc, 64, 64);
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "samplesky.dds",
                          [](std::vector<uint8_t>* pOut)
                          {
                              // A vertical blue ramp in 64 palette entries, opaque (alpha 0x80 is opaque on the console).
                              std::vector<uint32_t> palette;
                              // No channel spills into the next: entry 255 gives 40 + 63 = 103, 90
                              // + 85 = 175 and 160 + 63 = 223.
                              for (int i = 0; i < 256; ++i)
                                  palette.push_back(uint32_t(40 + i / 4) |
                                                    uint32_t(90 + i / 3) << 8 |
                                                    uint32_t(160 + i / 4) << 16 | 0x80u << 24);
                              std::vector<uint8_t> indices;
                              // A whole row shares index y * 8, so the last row, 31, uses entry
                              // 248.
                              for (int y = 0; y < 32; ++y)
                                  for (int x = 0; x < 32; ++x)
                                      indices.push_back(uint8_t(y * 8));
                              *pOut = MkTex_WriteDdsPal8(32, 32, indices, palette);
                              return true;
                          });
}
