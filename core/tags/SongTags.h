#pragma once
// Who sings the song and what it is called: from the file's tags where its
// type has a reader (".mp3": ID3v2, then ID3v1; ".wma": the ASF header), else
// from the file name, commonly written as artist " - " title. Platform-free.

#include <string>
#include <string_view>

#include "core/tags/ByteSource.h"

struct TSongTags {
  std::string Artist;
  std::string Title;
  std::string Album;
  std::string Year;
};

// True for the extensions whose tags are read (lower case, with the dot).
bool HasTagReader(std::string_view Ext);

// True when the reader for Ext lets other programs write the file while it
// reads: the MP3 readers do (the player writes its own tags), the WMA reader
// lets them only read, so a WMA file open for writing elsewhere counts as
// unreadable.
bool TagReaderLetsOthersWrite(std::string_view Ext);

// Ext is the lower-case extension with its dot, BaseName the file name without
// folder and extension. Song is the opened file, or null when it could not be
// opened; its tags then count as absent.
TSongTags IdentifySong(std::string_view Ext, std::string_view BaseName, TByteSource* Song);
