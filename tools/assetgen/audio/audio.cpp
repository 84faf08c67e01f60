#include "audio/audio.h"
namespace assetgen {
int generateAudio(const std::filesystem::path&) { return 0; }
}
