#pragma once
// A sung verse: the voice placed word by word at the delay table's moments, over the genre's band.
#include "audio/pcm.h"
#include "singalong/verse_texts.h"

#include <string>
#include <vector>

namespace assetgen::audio {

// Whether the sung word ("Wieher,", "¡jiii!") is the song's horse call, which is neighed.
bool isHorseCall(std::string_view word, const singalong::SongLyrics& song);
// The voice that sings the verse's words ("es+f5").
std::string leadVoice(const singalong::VerseRecording& v);
// The espeak-ng voices a language's verses sing in: its voice in each genre's variants.
std::vector<std::string> versesVoices(const singalong::SongLyrics& song);
// Those of the songs' voices espeak-ng does not have (all of them when it does not start).
std::vector<std::string> missingVoices(const std::vector<const singalong::SongLyrics*>& songs);

// The voice alone (with the gospel choir's second voice), as long as the recording.
Samples renderVoiceStem(const singalong::VerseRecording& v);

// Sings every word of every verse of every language once, in catalogue order (English first),
// filling the singer's cache. espeak-ng's
// output depends on what it synthesised before, so the workers must find every word already sung
// in this one fixed order, or the recordings would change with thread timing.
void singAllVersesInOrder();

// The finished recording: the voice with a little room, over the band, fading out in the tail.
Samples renderVerse(const singalong::VerseRecording& v);
// The same recording's band alone, at the level it has under the voice in `v`'s edition.
Samples renderBand(const singalong::VerseRecording& v);

}  // namespace assetgen::audio
