// farmchorus-assets OUTDIR: writes images/, sprites/ and audio/ under OUTDIR.
// Incremental: a file whose sources have not changed is left as it is.
#include "audio/audio.h"
#include "images/images.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: farmchorus-assets OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  int failures = 0;
  failures += assetgen::generateImages(out);
  failures += assetgen::generateAudio(out);
  return failures == 0 ? 0 : 1;
}
