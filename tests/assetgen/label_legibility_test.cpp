// Legibility of the lettered pictures: in every language each label and title word keeps at
// least 85 % of the letter height its English copy has in the same place (letter height goes
// with the font size, the face being the same).
#include "framework/picture_table.h"
#include "images/canvas.h"
#include "images/lettering.h"
#include "images/pictures.h"
#include "platform/system/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assetgen {
namespace {

std::vector<DrawnLabel> labelsOf(const framework::Picture& picture, std::string_view language) {
  LabelLog log;
  Canvas c(picture.width, picture.height);
  (*painterFor(picture.file, language))(c.cr(), picture.width, picture.height);
  return log.labels();
}

TEST(LabelLegibility, EveryLabelKeepsMostOfTheEnglishLetterHeight) {
  for (std::string_view language : plat::kLanguages) {
    for (const framework::Picture& picture : framework::kPictures) {
      const std::vector<DrawnLabel> english = labelsOf(picture, "en"), own = labelsOf(picture, language);
      ASSERT_EQ(own.size(), english.size()) << language << " " << picture.file;
      for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_GE(own[i].size, 0.85 * english[i].size)
            << language << " " << picture.file << ": \"" << own[i].text << "\" against \"" << english[i].text << "\"";
        // Narrowed, but still letters rather than a squeezed smudge.
        EXPECT_GE(own[i].narrow, 0.65) << language << " " << picture.file << ": \"" << own[i].text << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace assetgen
