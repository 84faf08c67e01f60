#include "activities/colouring_page.h"

#include "activities/paint_controls.h"
#include "shell/book_words.h"

namespace activities {

// All in one go, so the reader never sees the controls hidden.
void ColouringPage::takePhoto() {
  auto& audio = scenes.engine.audio;
  if (auto old = sounds.find("cam_shutter"); old != sounds.end()) audio.release(old->second);
  plat::PlayOptions once;
  once.channel = 31;
  audio.play(loadSound("cam_shutter", "camera-click.mp3"), once);
  autoPlaySeconds = scenes.autoPlaySeconds;

  for (const char* key : kPhotoHidden)
    if (auto c = layer(key)) c->alpha = 0;
  const shell::BookWords& words = shell::wordsFor(scenes.engine.language());
  const auto saved = scenes.engine.savePhoto(words.bookName);
  for (const char* key : kPhotoHidden)
    if (auto c = layer(key)) c->alpha = records[key].builtAlpha;

  // A failed save is never reported as a success.
  const std::string ok(words.ok);
  if (saved)
    scenes.engine.dialogs.open(std::string(words.photoSavedTitle), std::string(words.photoSavedMessage), {ok}, nullptr);
  else
    scenes.engine.dialogs.open(std::string(words.photoFailedTitle), std::string(words.photoFailedMessage), {ok}, nullptr);
}

}  // namespace activities
