/*
 * Copies each side of the dialog only when its file exists and derives the button states from the
 * result; one table of tag members drives both the filling and the copying.
 */
#include "dialogs/FileInfoFields.h"

namespace {

// The order is a contract: entry i answers to CopyEnabled[i] and to button tag i + 1. By is
// absent, so the editor is never copied.
constexpr std::string TLrcTags::*kCopied[] = {&TLrcTags::Title, &TLrcTags::Artist,
                                              &TLrcTags::Album, &TLrcTags::Year};

}  // namespace

TFileInfoFields FillFileInfo(const TFileInfoSource& source) {
  TFileInfoFields fields;
  if (source.MusicExists) {
    fields.MusicPath = source.MusicFile;
    for (auto field : kCopied) fields.Song.*field = source.SongTags.*field;
  }
  for (size_t i = 0; i < std::size(kCopied); ++i)
    fields.CopyEnabled[i] = !(fields.Song.*kCopied[i]).empty();
  if (source.LyricsExists) {
    fields.LyricsPath = source.LyricsFile;
    fields.Lyrics = source.LyricsTags;
    fields.SaveEnabled = true;
  }
  return fields;
}

void CopySongTags(const TLrcTags& song, int tag, TLrcTags& lyrics) {
  if (tag == 0) {
    for (auto field : kCopied) lyrics.*field = song.*field;
  } else if (tag >= 1 && tag <= 4) {
    lyrics.*kCopied[tag - 1] = song.*kCopied[tag - 1];
  }
}
