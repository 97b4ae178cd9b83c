/*
 * Builds the disc's two speech files with their clip tables, bank lists, captions and name
 * records. MkSpoken_Build reads both catalogues, adds the league's name rows, renders all lines as
 * one list, splits the clips again, drops name rows without sound, adds the organ's tunes and
 * gives each half to MkSpoken_BuildFile. Rows and clips are matched by position alone, one clip
 * per line in row order, so a step that adds or removes a row must do the same to its clips. The
 * last three functions turn the finished result into table bytes.
 */
#include "tools/mkdisc/audio/MkSpoken.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "src/audio/AudioCaptions.h"
#include "src/audio/AudioPATables.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkNames.h"
#include "tools/mkdisc/league/League.h"

namespace
{

// The captions know fewer speakers than the voices do, so a name is credited to whoever says it,
// and the stands and the organ both count as the crowd.
uint8_t _CaptionSpeaker(MkSpeech_eSpeaker eSpeaker)
{
    switch (eSpeaker)
    {
    case MKSPEECH_PLAY_BY_PLAY:
    case MKSPEECH_NAME:
    case MKSPEECH_NAME_EXCITED: return AUDIOCAPTIONS_PLAY_BY_PLAY;
    case MKSPEECH_COLOUR: return AUDIOCAPTIONS_COLOUR;
    case MKSPEECH_ANNOUNCER:
    case MKSPEECH_PA_NAME:
    case MKSPEECH_PA_NAME_EXCITED: return AUDIOCAPTIONS_ANNOUNCER;
    case MKSPEECH_UMPIRE: return AUDIOCAPTIONS_UMPIRE;
    case MKSPEECH_ORGAN: return AUDIOCAPTIONS_CROWD;
    default: return AUDIOCAPTIONS_CROWD;
    }
}

// A row may hold several lines and each line has its own clip, so this is also the number of clips
// that belong to the rows.
size_t _LineCount(const std::vector<MkCatalogue_tEntry>& entries)
{
    size_t n = 0;
    for (const MkCatalogue_tEntry& entry : entries)
    {
        n += entry.lines.size();
    }
    return n;
}

}  // namespace

// Numbers and places the clips, writes the clip file, then fills the location table and captions
// from the places the writer reports. iClips and iBanks are minimum sizes, and both grow to fit
// the highest number used. Captions are added to pCaptions without clearing it, so two files can
// share one list.
bool MkSpoken_BuildFile(const std::vector<MkCatalogue_tEntry>& entries,
                        const std::vector<MkSpeech_tClip>& clips, int iClips, int iBanks,
                        MkSpoken_tFile* pFile, std::vector<MkAudio_tCaption>* pCaptions,
                        std::string* pError)
{
    if (clips.size() != _LineCount(entries))
    {
        *pError = pFile->sDiscPath + ": the clips do not match the catalogue's lines";
        return false;
    }
    // Clip file order: the silent clip first, then the clips by number, then the banks'.
    struct _tPlaced
    {
        const MkCatalogue_tEntry* pEntry;
        size_t uLine;  // within the entry
        size_t uClip;  // into clips
    };
    std::vector<_tPlaced> named;
    std::map<int, std::vector<_tPlaced>> banked;
    size_t uClip = 0;
    // One past the highest clip number. With iClips at 100 and a clip numbered 120, the table
    // covers 121 indices.
    int iTable = iClips;
    for (const MkCatalogue_tEntry& entry : entries)
    {
        // uClip is not reset between rows, since it counts through the clips of all of them.
        for (size_t l = 0; l < entry.lines.size(); ++l, ++uClip)
        {
            if (entry.eKind == MKCATALOGUE_CLIP)
            {
                named.push_back({&entry, l, uClip});
                iTable = std::max(iTable, entry.iNumber + 1);
            }
            else
            {
                banked[entry.iNumber].push_back({&entry, l, uClip});
                iBanks = std::max(iBanks, entry.iNumber + 1);
            }
        }
    }
    // The row pointer and clip position move with each element, so sorting does not part a clip
    // from its words.
    std::sort(named.begin(), named.end(),
              [](const _tPlaced& a, const _tPlaced& b)
              { return a.pEntry->iNumber < b.pEntry->iNumber; });

    std::vector<MkAudio_tClip> fileClips;
    // Given as plain zero samples, where the spoken clips below come as ready ADPCM blocks.
    MkAudio_tClip silent{0, MKSPEECH_RATE, {}, {}};
    silent.samples.assign(size_t(MKSPOKEN_SILENCE_SECONDS * MKSPEECH_RATE), 0);
    fileClips.push_back(silent);
    std::vector<int> indices = {-1};
    for (const _tPlaced& p : named)
    {
        fileClips.push_back(
            {uint32_t(p.pEntry->iNumber), MKSPEECH_RATE, {}, clips[p.uClip].blocks});
        indices.push_back(p.pEntry->iNumber);
    }
    const int iSilentIndex = iTable;  // banks only
    // Bank clips take the indices after the numbered ones. If the table ends at 121 and there are
    // banks, 121 is the silence and the first bank clip gets 122; without banks no index is set
    // aside.
    int iNext = iBanks > 0 ? iSilentIndex + 1 : iTable;
    pFile->banks.assign(size_t(iBanks), {});
    // A bank line said in the same words by the same speaker as an earlier one shares its clip:
    // the file holds each spoken line once.
    std::map<std::pair<int, std::string>, int16_t> said;
    std::vector<std::pair<_tPlaced, int>> fresh;  // the banks' clips placed, in file order
    for (int b = 0; b < iBanks; ++b)
    {
        // A bank without lines gets the silent clip as its one choice, so no bank's list is empty.
        const auto it = banked.find(b);
        if (it == banked.end())
        {
            pFile->banks[size_t(b)].push_back(int16_t(iSilentIndex));
            continue;
        }
        for (const _tPlaced& p : it->second)
        {
            // The speaker is part of the key because the same words in another voice are another
            // clip.
            const std::pair<int, std::string> key{int(p.pEntry->eSpeaker),
                                                  p.pEntry->lines[p.uLine]};
            if (const auto same = said.find(key); same != said.end())
            {
                pFile->banks[size_t(b)].push_back(same->second);
                continue;
            }
            // Banks store their indices as signed 16-bit numbers, so a larger one would not
            // survive the casts below.
            if (iNext > 32767)
            {
                *pError = p.pEntry->sWhere + ": clip indices run past 32,767";
                return false;
            }
            fileClips.push_back({uint32_t(iNext), MKSPEECH_RATE, {}, clips[p.uClip].blocks});
            indices.push_back(iNext);
            pFile->banks[size_t(b)].push_back(int16_t(iNext));
            said.emplace(key, int16_t(iNext));
            // Only clips that are really placed go on this list. A reused line is left out, or the
            // captions below would fall out of step with the file.
            fresh.emplace_back(p, iNext);
            ++iNext;
        }
    }
    std::vector<MkAudio_tClipPlace> places;
    MkAudio_WriteClipFile(fileClips, &pFile->bin, &places);

    pFile->uiSilentSector = places[0].uiSector;
    // All indices start out at the silent clip, and those with a spoken clip are overwritten
    // below. A number that no row uses therefore plays silence.
    pFile->table.assign(size_t(iNext),
                        MkAudio_tClipLocation{int32_t(places[0].uiSector), places[0].uiBytes});
    pFile->spoken.clear();
    // Captions follow the same order as the clips placed above.
    size_t uPlace = 1;
    // Takes the next place on each call, so the calls must follow the order in which the clips
    // were added: the numbered ones first, then the banks' new ones. The count starts at 1 because
    // place 0 is the silence.
    auto caption = [&](const _tPlaced& p, int iIndex)
    {
        const MkAudio_tClipPlace& place = places[uPlace++];
        pFile->table[size_t(iIndex)] = {int32_t(place.uiSector), place.uiBytes};
        pFile->spoken.push_back(iIndex);
        pCaptions->push_back({pFile->sDiscPath, place.uiSector, _CaptionSpeaker(p.pEntry->eSpeaker),
                              p.pEntry->lines[p.uLine]});
    };
    for (const _tPlaced& p : named)
    {
        caption(p, p.pEntry->iNumber);
    }
    for (const auto& [p, iIndex] : fresh)
    {
        caption(p, iIndex);
    }
    return true;
}

// Stops at the first problem with its text in pError. Captions and paths are set only near the
// end, so pOut is not to be used after a failure.
bool MkSpoken_Build(const std::string& sRoot, const std::string& sCacheDir, int iThreads,
                    const std::vector<MkSpoken_tMusicClip>& music, MkSpoken_tSpeech* pOut,
                    std::string* pError)
{
    std::vector<MkCatalogue_tEntry> ballpark;
    std::vector<MkCatalogue_tEntry> commentary;
    // The two catalogues are checked apart, since each file has its own numbering and the same
    // number may occur in both.
    if (!MkCatalogue_ReadFolder(sRoot + "/ballpark", &ballpark, pError) ||
        !MkCatalogue_CheckUnique(ballpark, pError) ||
        !MkCatalogue_ReadFolder(sRoot + "/commentary", &commentary, pError) ||
        !MkCatalogue_CheckUnique(commentary, pError))
    {
        return false;
    }
    for (const MkCatalogue_tEntry& entry : ballpark)
    {
        // The announcer's file is built below with no banks, so a bank row is refused here, with
        // its place in the catalogue.
        if (entry.eKind != MKCATALOGUE_CLIP)
        {
            *pError = entry.sWhere + ": the announcer's clip file has no banks to speak";
            return false;
        }
    }
    for (size_t s = 0; s < _tStadiumSpecific.size(); ++s)
    {
        for (const int iClip : _tStadiumSpecific[s])
        {
            // Negative entries name no clip and are passed over. Without this check a number
            // lacking a row would go unnoticed, because the table would just point it at silence.
            if (iClip >= 0 &&
                std::none_of(ballpark.begin(), ballpark.end(),
                             [&](const MkCatalogue_tEntry& e) { return e.iNumber == iClip; }))
            {
                *pError = "ballpark " + std::to_string(s) + "'s chatter clip " +
                          std::to_string(iClip) + " has no catalogue row";
                return false;
            }
        }
    }

    // The league's names and its stars' comments join the catalogues' rows; any clash of numbers
    // fails here.
    MkNames_tPlan plan = MkNames_Plan(MkNames_Players(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED)));
    // The rows from here on are names and stars' comments. The counts mark that border, which
    // decides below which lines may stay silent.
    const size_t uBallparkRows = ballpark.size();
    const size_t uCommentaryRows = commentary.size();
    ballpark.insert(ballpark.end(), plan.organPa.begin(), plan.organPa.end());
    commentary.insert(commentary.end(), plan.comment.begin(), plan.comment.end());
    if (!MkCatalogue_CheckUnique(ballpark, pError) || !MkCatalogue_CheckUnique(commentary, pError))
    {
        return false;
    }

    // Every line of both files is spoken in one pass: one eSpeak NG session, one pool.
    std::vector<MkSpeech_tLine> lines;
    std::vector<std::string> labels;
    // The announcer's rows go first; the split after rendering depends on this order.
    for (const auto& [pEntries, uCatalogueRows] :
         {std::pair{&ballpark, uBallparkRows}, std::pair{&commentary, uCommentaryRows}})
    {
        for (size_t e = 0; e < pEntries->size(); ++e)
        {
            const MkCatalogue_tEntry& entry = (*pEntries)[e];
            for (const std::string& sLine : entry.lines)
            {
                // The row's number serves as the variant, so neighbouring chatter clips get
                // different voices. Only the added rows are optional: a catalogue line without
                // sound fails the build.
                lines.push_back({sLine, entry.eSpeaker, entry.iNumber, e >= uCatalogueRows});
                labels.push_back((entry.eKind == MKCATALOGUE_BANK ? "bank " : "clip ") +
                                 std::to_string(entry.iNumber) + " (" + entry.sWhere + ")");
            }
        }
    }
    std::vector<MkSpeech_tClip> clips;
    if (!MkSpeech_Render(lines, labels, sCacheDir, iThreads, &clips, &pOut->stats, pError))
    {
        return false;
    }
    // Counted before any row is dropped, while rows and clips still match the rendered list.
    const size_t uBallpark = _LineCount(ballpark);
    std::vector<MkSpeech_tClip> paClips(clips.begin(), clips.begin() + long(uBallpark));
    std::vector<MkSpeech_tClip> commentClips(clips.begin() + long(uBallpark), clips.end());

    // A name row that gave no speech is left out (its rows are one line each).
    auto dropUnspoken = [&](std::vector<MkCatalogue_tEntry>* pEntries,
                            std::vector<MkSpeech_tClip>* pClips, size_t uCatalogueRows, bool bPa)
    {
        // The first added row's clip comes after those of all catalogue lines, which can be more
        // than the catalogue's rows.
        size_t uLine = _LineCount(std::vector<MkCatalogue_tEntry>(
            pEntries->begin(), pEntries->begin() + long(uCatalogueRows)));
        std::vector<MkCatalogue_tEntry> keptRows(pEntries->begin(),
                                                 pEntries->begin() + long(uCatalogueRows));
        std::vector<MkSpeech_tClip> keptClips(pClips->begin(), pClips->begin() + long(uLine));
        for (size_t e = uCatalogueRows; e < pEntries->size(); ++e, ++uLine)
        {
            const MkCatalogue_tEntry& entry = (*pEntries)[e];
            if ((*pClips)[uLine].blocks.empty())
            {
                std::printf("mkdisc: %s \"%s\" gives no speech: said by number\n",
                            entry.sWhere.c_str(), entry.lines[0].c_str());
                // Takes the number out of the plan's records too, so that no name points at a clip
                // the file lacks.
                MkNames_Unspoken(entry.iNumber, bPa, &plan);
                continue;
            }
            keptRows.push_back(entry);
            keptClips.push_back((*pClips)[uLine]);
        }
        *pEntries = std::move(keptRows);
        *pClips = std::move(keptClips);
    };
    dropUnspoken(&ballpark, &paClips, uBallparkRows, true);
    dropUnspoken(&commentary, &commentClips, uCommentaryRows, false);
    // The organ's tunes take their own numbers in the announcer's file.
    for (const MkSpoken_tMusicClip& m : music)
    {
        // Added after the drop, because these clips never went through the renderer and the lambda
        // treats the rows past the catalogue as names.
        ballpark.push_back(MkCatalogue_tEntry{
            m.iNumber, MKCATALOGUE_CLIP, MKSPEECH_ORGAN, {m.sCaption}, "organ tune " + m.sName});
        // A 16-byte block holds 28 samples, so 1,600 bytes are 100 blocks or 2,800 samples, with
        // any padding counted in.
        paClips.push_back(MkSpeech_tClip{m.blocks, uint32_t(m.blocks.size() / 16 * 28)});
    }
    // Checked once more because the tunes' numbers come from the caller and could clash with a
    // catalogue or name row.
    if (!MkCatalogue_CheckUnique(ballpark, pError))
    {
        return false;
    }
    // Copied only now, after the silent names were taken out of the plan.
    pOut->names = plan.records;
    pOut->iNamedPlayers = 0;
    for (const MkAudio_tNameRecord& r : plan.records)
    {
        // Counts the players whose full name is really spoken; a dropped one has -1 here.
        pOut->iNamedPlayers += r.s16FullName >= 0 ? 1 : 0;
    }
    pOut->iStars = int(plan.stars.size());

    pOut->organPa.sDiscPath = "\\AUDIO\\ORGANPA.BIN;1";
    pOut->comment.sDiscPath = "\\AUDIO\\COMMENT.BIN;1";
    // Cleared once here, since both calls below add to the same list.
    pOut->captions.clear();
    return MkSpoken_BuildFile(ballpark, paClips, MKSPOKEN_PA_CLIPS, 0, &pOut->organPa,
                              &pOut->captions, pError) &&
           MkSpoken_BuildFile(commentary, commentClips, MKSPOKEN_COMMENT_CLIPS,
                              MKSPOKEN_COMMENT_BANKS, &pOut->comment, &pOut->captions, pError);
}

// Writes the table of places, one entry per clip index. Nothing here can fail, so the result is
// true in each case.
bool MkSpoken_Macro(const MkSpoken_tFile& file, std::vector<uint8_t>* pOut)
{
    *pOut = MkAudio_WriteClipLocations(file.table);
    return true;
}

// Needs a file made by MkSpoken_BuildFile, whose banks already hold final clip indices.
bool MkSpoken_Banks(const MkSpoken_tFile& file, std::vector<uint8_t>* pOut, std::string* pError)
{
    return MkAudio_WriteBankTable(file.banks, pOut, pError);
}

bool MkSpoken_NameList(const MkSpoken_tSpeech& speech, std::vector<uint8_t>* pOut,
                       std::string* pError)
{
    // Records are found by their position, so a list of another length is refused rather than
    // written.
    if (speech.names.size() != size_t(MKSPOKEN_NAME_RECORDS))
    {
        *pError = "the name list has " + std::to_string(speech.names.size()) + " records, not " +
                  std::to_string(MKSPOKEN_NAME_RECORDS);
        return false;
    }
    return MkAudio_WriteNameList(speech.names, pOut, pError);
}
