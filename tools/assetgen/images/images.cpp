#include "images/images.h"
namespace assetgen {
int generateImages(const std::filesystem::path&) { return 0; }
}
