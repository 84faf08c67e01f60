/*
 * Describes the help and about pages as data: four board layers that differ in logo height and
 * content picture, and the controls that answer taps.
 */
#include "info/info_page.h"

namespace info {

namespace {

std::vector<framework::LayerSpec> board(double logoH, framework::PictureRef content) {
  // The logo gives its size outright because its height differs between the pages, 369 on help and
  // 372 on about; the others take theirs from the picture table.
  return {
      framework::LayerSpec::picture("message_backgr", "message_backgr.png", 1250, 690),
      framework::LayerSpec::picture("scarecrow", "scarecrow.png", 420, 860),
      framework::LayerSpec::image("logo", "about_logo.png", 423, logoH, 1250, 290),
      framework::LayerSpec::picture("content", content, 1250, 800),
  };
}

}  // namespace

const InfoPageRecord& helpRecord() {
  // Built on the first call and kept, since InfoPage stores only a reference to it.
  static const InfoPageRecord r{
      "help",
      board(369, "help_content.png"),
      {{"play_icon", "page_2"}, {"PLAY_label", "page_2"}, {"music_icon", "select"}, {"MUSIClabel", "select"},
       {"help_icon", "help"}, {"More_Apps", "more_apps"}, {"about_icon", "about"}, {"ABOUT_label", "about"}},
  };
  return r;
}

const InfoPageRecord& aboutRecord() {
  static const InfoPageRecord r{
      "about",
      board(372, "about_content.png"),
      {{"play_icon", "page_2"}, {"PLAY_label", "page_2"}, {"music_icon", "select"}, {"MUSIClabel", "select"},
       {"help_icon", "help"}, {"More_Apps", "more_apps"}, {"ABOUT_label", "about"}},
  };
  return r;
}

}  // namespace info
