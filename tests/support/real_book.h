#pragma once
// The whole book on the headless harness with the generated assets, the real font and decoder.
#include "backend/desktop/decode.h"
#include "render/text/ttf_font.h"
#include "book/page_registry.h"
#include "support/harness.h"

#include <filesystem>
#include <memory>

namespace testsupport {

inline bool assetsGenerated() { return std::filesystem::exists(std::string(FARM_ASSETS_DIR) + "/images"); }

class RealBook {
 public:
  // The generated book, or another assets folder laid out like it, in a language; documents in a
  // scratch folder, or in `documentsDir` (an earlier run's).
  explicit RealBook(const std::string& assetsDir = FARM_ASSETS_DIR, const std::string& language = "en",
                    const std::string& documentsDir = {})
      : h{assetsDir, font, desktop::decodedDurationMs, language, documentsDir} {
    h.app = [this](nlohmann::json& s) { book->describe(s); };
    book->start(book::registerPages);
    h.wait(0);
  }

  render::TtfFont font;
  Harness h;
  std::unique_ptr<shell::Book> book = std::make_unique<shell::Book>(*h.engine);
};

}  // namespace testsupport
