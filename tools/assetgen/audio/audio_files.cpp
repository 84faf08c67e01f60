/*
 * Builds the one list that decides which sounds can be rendered, and turns an entry into its place
 * on disk. An entry carries a closure, so building the list renders nothing; the work starts when
 * a caller invokes render. The list is made on the first call and lives until the program ends,
 * which lets jobs keep references to its entries.
 */
#include "audio/audio_files.h"

#include "audio/animal_calls.h"
#include "audio/backing.h"
#include "audio/clicks.h"
#include "audio/verse_render.h"
#include "singalong/verse_texts.h"

namespace assetgen::audio {

const std::vector<AudioFile>& audioFiles() {
  static const std::vector<AudioFile> files = [] {
    using singalong::Genre;
    std::vector<AudioFile> f;
    // The verses first: they take longest, so the two workers finish close together.
    for (const singalong::SongLyrics* song : singalong::songLyrics()) {
      const std::string folder = song->language == "en" ? "" : std::string(song->language);
      // The closures keep v by reference, so the catalogue's recordings must stay in place for as
      // long as this list is used.
      for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language))
        f.push_back({std::string(v.audio), folder, [&v] { return renderVerse(v); }, true});
    }
    // The bands alone, at the English edition's level: the bed is the same in every language.
    for (const singalong::VerseRecording& v : singalong::verseRecordings())
      f.push_back({singalong::bandAudio(v), "", [&v] { return renderBand(v); }, true, 7});
    for (Genre g : {Genre::Standard, Genre::Rock, Genre::RhythmAndBlues, Genre::Gospel, Genre::HipHop}) {
      const std::string folder(singalong::genreFolder(g));
      f.push_back({folder + "/" + folder + "_loop.mp3", "", [g] { return homeLoop(g); }, false});
    }
    f.push_back({"animals/Cow.mp3", "", moo, false});
    f.push_back({"animals/Horse.mp3", "", neigh, false});
    f.push_back({"animals/Pig.mp3", "", oink, false});
    f.push_back({"digital_next_button.wav", "", navigationClick, false});
    f.push_back({"camera-click.mp3", "", cameraClick, false});
    return f;
  }();
  return files;
}

std::string outputPath(const AudioFile& f) {
  return (f.language.empty() ? "" : f.language + "/") + "audio/" + f.path;
}

}  // namespace assetgen::audio
