#include "activities/colouring_page.h"

#include "activities/paint_controls.h"

namespace book {

// All in one go, so the reader never sees the controls hidden.
void ColouringPage::takePhoto() {
  auto& audio = sm.engine.audio;
  if (auto old = sounds.find("cam_shutter"); old != sounds.end()) audio.release(old->second);
  plat::PlayOptions once;
  once.channel = 31;
  audio.play(loadSound("cam_shutter", "camera-click.mp3"), once);
  autoPlaySeconds = sm.autoPlaySeconds;

  for (const char* key : kPhotoHidden)
    if (auto c = layer(key)) c->alpha = 0;
  const auto saved = sm.engine.savePhoto();
  for (const char* key : kPhotoHidden)
    if (auto c = layer(key)) c->alpha = records[key].oldAlpha;

  // A failed save is never reported as a success.
  if (saved)
    sm.engine.dialogs.open("Success", "Photo Saved to your Library!", {"OK"}, nullptr);
  else
    sm.engine.dialogs.open("Sorry", "The photo could not be saved.", {"OK"}, nullptr);
}

}  // namespace book
