/*
 * Keeps, for each language, a table from picture file name to the function that draws it at a
 * given size. buildTable fills the table from the language's words and, beside the painters,
 * records the text that worded pictures show. picturesWithWords compares those records with the
 * fallback language's to find the pictures that need a copy of their own. tableFor builds all the
 * tables on first use and keeps them for the rest of the run, so the pointers painterFor hands out
 * stay valid. The painters run long after buildTable has returned, which is why they capture
 * copies of their words, poses and colours.
 */
#include "images/pictures.h"

#include "images/animals.h"
#include "images/boards.h"
#include "images/buttons.h"
#include "images/farmers.h"
#include "images/lettering.h"
#include "images/scenery.h"

#include "platform/system/language.h"
#include "shell/book_words.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace assetgen {
namespace {

// The canvas point (1024, 768) lies at the centre of every full-page picture; the sun and the
// landscape are placed in canvas units and shifted by the picture's own offset.
constexpr double kCanvasCx = 1024, kCanvasCy = 768;

// Shifts the sun with the picture's centre, so layers of different sizes line up when centred on
// the same point. A 2048 x 1536 layer gives dx = 25 and dy = -16, which puts the sun at (1815,
// 234).
void sunLayer(cairo_t* cr, double w, double h, bool bright) {
  const double dx = w / 2 - 999, dy = h / 2 - 784;  // the sun layers are centred at (999, 784)
  drawSun(cr, w, h, 1790 + dx, 250 + dy, 120, bright ? 28 : 18, bright);
}

// The scenery layer over the lower part of the canvas, from y 577 down.
Landscape lowerScenery() {
  // The heights are counted from the layer's own top, so horizon 40 is canvas y 617 and the fence
  // at 440 is canvas y 1017. A tree position of -1 marks an unused slot.
  return {.horizon = 40, .fenceY = 440, .barnX = 1780, .barnSize = 1.9, .treeX = {240, 1160, -1}, .seed = 3};
}

// A whole page: sky, sun and the farm, laid out in canvas units around the picture's centre.
void fullScene(cairo_t* cr, double w, double h, double sunX, Landscape land) {
  // Painted from back to front: the sun goes over the sky, and the landscape over both.
  drawSky(cr, w, h);
  const double dx = w / 2 - kCanvasCx, dy = h / 2 - kCanvasCy;
  drawSun(cr, w, h, sunX + dx, 210 + dy, 120, 18, false);
  land.horizon += dy;
  land.fenceY += dy;
  // Negative positions mean "none" and must not be shifted: with dx = 100, a -1 would turn into 99
  // and count as a real place. land is a copy, so the shared farm constants keep their canvas
  // units.
  if (land.barnX >= 0) land.barnX += dx;
  for (double& t : land.treeX)
    if (t >= 0) t += dx;
  drawLandscape(cr, w, h, land);
}

// The verse pages' farms and the menu backdrop: where the horizon, fence, barn and trees lie.
constexpr Landscape kCowFarm{.horizon = 600, .fenceY = 960, .barnX = 1580, .barnSize = 2.4, .hay = true,
                             .treeX = {120, 980, -1}, .seed = 5};
constexpr Landscape kHorseFarm{.horizon = 620, .fenceY = 980, .barnX = 330, .barnSize = 2.2, .hay = true,
                               .treeX = {1250, 1900, -1}, .seed = 9};
constexpr Landscape kMenuFarm{.horizon = 640, .fenceY = 1000, .barnX = 1860, .barnSize = 2.0,
                              .treeX = {140, -1, -1}, .seed = 13};

// The painter holds its own copy of the landscape, and the shift to the picture's centre happens
// at drawing time, when the size is known.
Painter scene(Landscape land, double sunX) {
  return [land, sunX](cairo_t* cr, double w, double h) { fullScene(cr, w, h, sunX, land); };
}

// Callers pass a table slot such as t["p8_layer_4.png"] as out, and operator[] creates the entry
// that is filled here. The pose is captured by value, so a caller may change its variable
// afterwards and reuse it.
void farmer(Costume c, FarmerPose pose, Painter& out) {
  out = [c, pose](cairo_t* cr, double w, double h) { drawFarmerIn(cr, 0, 0, w, h, c, pose); };
}

FarmerPose facing(double turn) {
  FarmerPose p;
  p.turn = turn;
  return p;
}

void colouringOutline(cairo_t* cr, double w, double h) {
  // The mode belongs to the thread, not to this canvas. It has to be switched off again at the
  // end, or later pictures drawn on the same thread would lose their fills.
  setLineArt(true);
  // The drawing is laid out in a 1702 x 1174 box and scaled evenly by the tighter side, from the
  // top left corner: 851 x 600 gives min(0.5, 0.51) = 0.5.
  const double s = std::min(w / 1702, h / 1174);
  cairo_save(cr);
  cairo_scale(cr, s, s);
  // Ground line, sun, barn, the farmer with his bucket, and two chicks.
  cairo_move_to(cr, 40, 1110);
  cairo_curve_to(cr, 500, 1080, 1200, 1130, 1660, 1100);
  paintLine(cr, ink::black, 5);
  ellipse(cr, 170, 170, 95, 95, ink::sunYellow, 6);
  // Twelve rays 30 degrees apart, running from 115 to 160 from the centre and so clear of the disc
  // of radius 95. Each move_to starts a separate piece, and the one paintLine after the loop
  // strokes them all.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, 170 + 115 * std::cos(a), 170 + 115 * std::sin(a));
    cairo_line_to(cr, 170 + 160 * std::cos(a), 170 + 160 * std::sin(a));
  }
  paintLine(cr, ink::black, 6);
  // The inner save and restore confine the barn's offset and 1.35 scale, so the farmer and the
  // chicks are still placed in the 1702 x 1174 box.
  cairo_save(cr);
  cairo_translate(cr, 1080, 560);
  cairo_scale(cr, 1.35, 1.35);
  drawBarn(cr);
  cairo_restore(cr);
  FarmerPose pose;
  pose.bucket = 0.05;
  pose.armLeft = 0.5;
  drawFarmerIn(cr, 420, 60, 640, 1080, Costume::Standard, pose);
  placed(cr, kChickW, kChickH, 1180, 980, 130, 130, false, [&] { drawChick(cr, {}); });
  placed(cr, kPeckW, kPeckH, 1360, 1010, 130, 99, true, [&] { drawPeckingChick(cr, {.head = 1}); });
  cairo_restore(cr);
  setLineArt(false);
}

// A board's paragraphs: the first is the heading when `heading` is set.
template <std::size_t N>
std::vector<Paragraph> board(const std::array<std::string_view, N>& lines, bool heading) {
  std::vector<Paragraph> out;
  // An empty line is kept as a paragraph without words, which adds only the paragraph gap to the
  // layout.
  for (std::size_t i = 0; i < N; ++i) out.push_back({std::string(lines[i]), heading && i == 0});
  return out;
}

constexpr Rgb kTextBrown = rgb(0x4a2c17);
constexpr Rgb kHeadingRed = rgb(0xc0392b);
// The help and about text keeps clear of the scarecrow's straw hand, which reaches over the
// board's left edge, and stays centred under the logo.
constexpr double kBoardMargin = 80;

// A language's painters, and for each picture with words the words it shows.
struct PictureTable {
  // std::less<> lets painterFor look up a string_view without building a string. Map entries don't
  // move when others are added, which the pointers it returns rely on.
  std::map<std::string, Painter, std::less<>> painters;
  // Holds only files that show text. A file recorded here for any language needs an entry in the
  // fallback language's table too, because picturesWithWords looks it up there with at().
  std::map<std::string, std::string, std::less<>> words;
};

// `english` gives every label the English words of its place (LabelStyle::english).
PictureTable buildTable(const shell::BookWords& words, const shell::BookWords& english) {
  PictureTable table;
  auto& t = table.painters;
  // Adds to what the file already has, so a picture with several texts is recorded by several
  // calls. The newline keeps the texts apart: "ab" and "c" don't compare equal to "a" and "bc".
  auto shows = [&table](const std::string& file, std::string_view text) { table.words[file] += std::string(text) + "\n"; };
  // Navigation bar: the standard home's copies carry the prefix "p1_".
  auto navBar = [](cairo_t* cr, double w, double h) { drawNavBar(cr, w, h, w / 2 - 1027.5); };
  // Both names share one painter. Its shift w / 2 - 1027.5 is zero for a bar 2055 wide and -3.5
  // for one 2048 wide.
  t["p1_nav.png"] = navBar;
  t["nav.png"] = navBar;
  struct NavButton {
    const char* stem;
    NavIcon icon;
    std::string_view label, english;  // empty for the icon
  };
  const NavButton buttons[] = {
      {"play_label", NavIcon::Play, words.play, english.play},
      {"shop_label", NavIcon::Shop, words.shop, english.shop},
      {"more_apps", NavIcon::Shop, {}, {}},
      {"help_label", NavIcon::Help, words.help, english.help},
      {"about_label", NavIcon::About, words.about, english.about},
      {"play_icon", NavIcon::Play, {}, {}},
      {"musiclabel", NavIcon::Music, words.music, english.music},
      {"music_icon", NavIcon::Music, {}, {}},
      {"help_icon", NavIcon::Help, {}, {}},
      {"about_icon", NavIcon::About, {}, {}},
  };
  for (const auto& b : buttons) {
    Painter p;
    // An empty label selects the icon painter. That is how more_apps, which has no words, becomes
    // a plain shop icon.
    if (!b.label.empty()) {
      const std::string text(b.label), englishText(b.english);
      const NavIcon icon = b.icon;
      p = [text, englishText, icon](cairo_t* cr, double w, double h) { drawNavLabel(cr, w, h, text, icon, englishText); };
    } else {
      const NavIcon icon = b.icon;
      p = [icon](cairo_t* cr, double w, double h) { drawNavIcon(cr, w, h, icon); };
    }
    // Each button is stored under two names: play_label gives play_label.png and
    // p1_play_label.png. Both are recorded below as well, since words are compared file by file.
    t[std::string(b.stem) + ".png"] = p;
    t["p1_" + std::string(b.stem) + ".png"] = p;
    if (!b.label.empty()) {
      shows(std::string(b.stem) + ".png", b.label);
      shows("p1_" + std::string(b.stem) + ".png", b.label);
    }
  }

  t["text_bg_center.png"] = drawSpeechPanel;

  // Sky, sun and scenery layers of the homes, the chooser, the pig meadow and the options page.
  for (const char* f : {"p1_shape_1.png", "p4_shape_1.png", "sky.png", "p18_shape_1.png"}) t[f] = drawSky;
  // One painter serves all of these files because sunLayer works out its shift from the size it is
  // given.
  for (const char* f : {"p1_layer_2.png", "p4_layer_2.png", "p5_layer_2.png", "p18_sunrays.png"})
    t[f] = [](cairo_t* cr, double w, double h) { sunLayer(cr, w, h, false); };
  t["sunrays.png"] = [](cairo_t* cr, double w, double h) { sunLayer(cr, w, h, true); };
  for (const char* f : {"p1_layer_0.png", "p5_layer_0.png", "p18_layer_0.png"})
    t[f] = [](cairo_t* cr, double w, double h) { drawLandscape(cr, w, h, lowerScenery()); };
  // Takes the same scenery as the layers above and adds mud to a local copy, so the other homes
  // stay without it.
  t["p4_layer_0.png"] = [](cairo_t* cr, double w, double h) {
    Landscape l = lowerScenery();
    l.mudX = 1470;
    l.mudY = 800;
    l.mudW = 900;
    drawLandscape(cr, w, h, l);
  };
  uint32_t cloudSeed = 1;
  for (const char* f : {"p1_layer_3.png", "p5_layer_3.png", "p18_clouds.png"}) {
    // The files get seeds 1, 2 and 3 in list order, so inserting or reordering names changes the
    // clouds of those that follow. The constant copy gives each painter its own seed while the
    // counter moves on.
    const uint32_t seed = cloudSeed++;
    t[f] = [seed](cairo_t* cr, double w, double h) { drawCloudStrip(cr, w, h, seed); };
  }
  t["p1_milk.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kMilkCanW, kMilkCanH + 8, 0, 0, w, h, false, [&] { drawMilkCan(cr); });
  };
  t["p1_chicken.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kHenW, kHenH, 2, 2, w - 4, h - 4, false, [&] { drawHen(cr, {}); });
  };

  // The title sign and its two words.
  t["p1_sign.png"] = drawTitleSign;
  // Owned copies for the painters below. The English words travel along so that a longer title
  // keeps close to the English letter height.
  const std::string big(words.titleBig), small(words.titleSmall), strip(words.chooserTitle);
  const std::string englishBig(english.titleBig), englishSmall(english.titleSmall), englishStrip(english.chooserTitle);
  t["p1_tavoro.png"] = [big, englishBig](cairo_t* cr, double w, double h) { drawTitleWord(cr, w, h, big, englishBig); };
  t["p1_plenko.png"] = [small, englishSmall](cairo_t* cr, double w, double h) {
    drawTitleWord(cr, w, h, small, englishSmall);
  };
  t["p5_plenko.png"] = [strip, englishStrip](cairo_t* cr, double w, double h) {
    drawTitleStrip(cr, w, h, strip, englishStrip);
  };
  shows("p1_tavoro.png", big);
  shows("p1_plenko.png", small);
  shows("p5_plenko.png", strip);

  // The genre farmers. On cow pages the farmer stands right of the animal, elsewhere left.
  farmer(Costume::Rock, {}, t["p8_layer_4.png"]);
  farmer(Costume::RhythmBlues, {}, t["p10_rbfarmer.png"]);
  farmer(Costume::RhythmBlues, facing(-0.6), t["p11_layer_2.png"]);
  farmer(Costume::RhythmBlues, facing(0.6), t["p13_rbfarmer.png"]);
  FarmerPose singing;
  singing.sing = 0.6;
  farmer(Costume::Gospel, singing, t["p14_gfarmer.png"]);
  // Changes only the picture below; the painter stored above already holds its own copy of the
  // pose with no turn set.
  singing.turn = -0.3;
  farmer(Costume::Gospel, singing, t["gospel_farmer.png"]);
  farmer(Costume::HipHop, {}, t["p20_hhfarmer.png"]);
  farmer(Costume::Standard, {}, t["p1_farmer_pose_1.png"]);

  // Verse page backgrounds and the menu backdrop.
  t["p6_background.png"] = scene(kCowFarm, 200);
  t["p3_background.png"] = scene(kHorseFarm, 1820);
  t["background.png"] = scene(kMenuFarm, 1850);

  // The genre chooser.
  const std::pair<const char*, Genre> panels[] = {
      {"p5_select_genre_s.png", Genre::Standard},     {"p5_select_genre_g.png", Genre::Gospel},
      {"p5_select_genre_hh.png", Genre::HipHop},      {"p5_select_genre_rb.png", Genre::RhythmBlues},
      {"p5_select_genre_r.png", Genre::Rock}};
  for (const auto& [file, genre] : panels) {
    // A plain variable for the painter to capture, since lambdas could not capture structured
    // bindings before C++20.
    const Genre g = genre;
    t[file] = [g](cairo_t* cr, double w, double h) { drawGenrePanel(cr, w, h, g); };
  }
  struct GenreName {
    const char* file;
    std::string_view name, english;
  };
  const GenreName names[] = {{"p5_gospel.png", words.gospel, english.gospel},
                             {"p5_hiphop.png", words.hipHop, english.hipHop},
                             {"p5_rhythmblues.png", words.rhythmAndBlues, english.rhythmAndBlues},
                             {"p5_standard.png", words.standard, english.standard},
                             {"p5_rock.png", words.rock, english.rock}};
  for (const auto& [file, name, englishName] : names) {
    // Copies again, this time because name and englishName are only views, while the painter needs
    // text of its own.
    const std::string n(name), e(englishName);
    t[file] = [n, e](cairo_t* cr, double w, double h) { drawGenreName(cr, w, h, n, e); };
    shows(file, n);
  }
  FarmerPose waving;
  waving.armRight = 2.2;
  farmer(Costume::Gospel, facing(0), t["p5_gfarmer_on.png"]);
  farmer(Costume::RhythmBlues, waving, t["p5_rb_farmer_on.png"]);
  farmer(Costume::HipHop, waving, t["p5_hfarmer_on.png"]);
  farmer(Costume::Rock, {}, t["p5_rfarmer.png"]);
  farmer(Costume::Standard, waving, t["p5_nfarmer_on.png"]);

  // The colouring page.
  t["draw_background.png"] = drawColouringPaper;
  t["butcamera.png"] = drawCameraButton;
  const std::pair<const char*, Rgb> paints[] = {{"butblue.png", rgb(0x1f5591)},
                                                {"butbrown.png", rgb(0x754c24)},
                                                {"butorange.png", rgb(0xf0bd42)},
                                                {"butred.png", rgb(0xed1c24)},
                                                {"butgreen.png", rgb(0x598527)}};
  for (const auto& [file, colour] : paints) {
    const Rgb c = colour;
    t[file] = [c](cairo_t* cr, double w, double h) { drawPaintButton(cr, w, h, c); };
  }
  // The two brush buttons differ only in this last value, 0.55 for the large one and 0.33 for the
  // medium one.
  t["butlarge.png"] = [](cairo_t* cr, double w, double h) { drawBrushButton(cr, w, h, 0.55); };
  t["butmedium.png"] = [](cairo_t* cr, double w, double h) { drawBrushButton(cr, w, h, 0.33); };
  t["farmer_outline.png"] = colouringOutline;

  // The recorder page.
  auto scarecrow = [](cairo_t* cr, double w, double h) {
    placed(cr, kScarecrowW, kScarecrowH, 0, 0, w, h, false, [&] { drawScarecrow(cr); });
  };
  // The order is the language's two lines, then the two English lines they stand for.
  const RecorderWords recorder{std::string(words.recorderLine1), std::string(words.recorderLine2),
                               std::string(english.recorderLine1), std::string(english.recorderLine2)};
  t["p19_recorder_backgr.png"] = [recorder](cairo_t* cr, double w, double h) { drawRecorderPanel(cr, w, h, recorder); };
  t["p19_scarecrow.png"] = scarecrow;
  const std::string record(words.record), englishRecord(english.record);
  t["p19_record_button.png"] = [record, englishRecord](cairo_t* cr, double w, double h) {
    drawRecordButton(cr, w, h, record, englishRecord);
  };
  // Both lines go into the record, so a difference in either one gives the language its own panel.
  shows("p19_recorder_backgr.png", recorder.line1 + "\n" + recorder.line2);
  shows("p19_record_button.png", record);
  t["p19_play.png"] = drawPlayButton;

  // The verse pages' sing-yourself buttons.
  t["sing_mic.png"] = [](cairo_t* cr, double w, double h) { drawSingButton(cr, w, h, false); };
  t["sing_mic_on.png"] = [](cairo_t* cr, double w, double h) { drawSingButton(cr, w, h, true); };
  t["sing_mine.png"] = drawSingMineButton;
  t["p18_delete_takes.png"] = drawDeleteTakesButton;

  // Help and about.
  t["message_backgr.png"] = drawMessageBoard;
  t["scarecrow.png"] = scarecrow;
  const std::string logo(words.logo), englishLogo(english.logo);
  t["about_logo.png"] = [logo, englishLogo](cairo_t* cr, double w, double h) { drawLogo(cr, w, h, logo, englishLogo); };
  // The first line of each text becomes its heading, drawn larger, centred and in red.
  const std::vector<Paragraph> help = board(words.helpText, true), about = board(words.aboutText, true);
  t["help_content.png"] = [help](cairo_t* cr, double w, double h) {
    // The margin is taken from both sides: a board 1000 wide leaves 840 for text, starting at x =
    // 80. Type starts at 44 and shrinks until everything fits the height less 12.
    paragraphs(cr, help, kBoardMargin, 6, w - 2 * kBoardMargin, h - 12, kTextBrown, kHeadingRed, 44);
  };
  t["about_content.png"] = [about](cairo_t* cr, double w, double h) {
    paragraphs(cr, about, kBoardMargin, 6, w - 2 * kBoardMargin, h - 12, kTextBrown, kHeadingRed, 44);
  };
  shows("about_logo.png", logo);
  for (const Paragraph& p : help) shows("help_content.png", p.text);
  for (const Paragraph& p : about) shows("about_content.png", p.text);

  // The options page: the still farm.
  t["p1_horse.png"] = [](cairo_t* cr, double w, double h) {
    // The larger animals are inset by 4 on every side and the chicks below by 1, so a picture 400
    // wide leaves 392 for the horse.
    placed(cr, kHorseW, kHorseH, 4, 4, w - 8, h - 8, true, [&] { drawHorse(cr, {}); });
  };
  t["p1_cow.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kCowW, kCowH, 4, 4, w - 8, h - 8, false, [&] { drawCow(cr, {}); });
  };
  t["p1_lamb.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kLambW, kLambH, 4, 4, w - 8, h - 8, false, [&] { drawLamb(cr, {}); });
  };
  t["p1_pig.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kPigW, kPigH, 4, 4, w - 8, h - 8, true, [&] { drawPig(cr, {}); });
  };
  t["p1_chick_1.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kChickW, kChickH, 1, 1, w - 2, h - 2, false, [&] { drawChick(cr, {}); });
  };
  t["p1_chick_3.png"] = [](cairo_t* cr, double w, double h) {
    placed(cr, kChickW, kChickH, 1, 1, w - 2, h - 2, true, [&] { drawChick(cr, {.ears = 0.5}); });
  };
  t["p18_sign.png"] = drawOptionsSign;
  const std::string heading(words.optionsHeading), englishHeading(english.optionsHeading);
  t["p18_options.png"] = [heading, englishHeading](cairo_t* cr, double w, double h) {
    // The values follow the field order of LabelStyle: fill, outline, outline share, largest size,
    // English words. The last is a view into the string the painter holds, so it stays valid
    // through the call.
    label(cr, heading, 0, 0, w, h, {rgb(0xffb631), ink::outline, 0.16, 1000, englishHeading});
  };
  // No heading is set here, so all of the note is body text and the heading colour passed below
  // goes unused.
  const std::vector<Paragraph> note = board(words.optionsNote, false);
  t["p18_display_text_so.png"] = [note](cairo_t* cr, double w, double h) {
    paragraphs(cr, note, 6, 6, w - 12, h - 12, kTextBrown, kHeadingRed, 40);
  };
  t["p18_language_post.png"] = drawSignpostPost;
  t["p18_language_chosen.png"] = drawChosenGlow;
  // Each language's plank names it in itself, in every edition alike.
  for (std::string_view code : plat::kLanguages) {
    // The name comes from the plank's own language, not from words. It is the same in every table,
    // so it is not passed to shows and causes no extra copies.
    const std::string name(shell::wordsFor(code).languageName);
    t["p18_language_" + std::string(code) + ".png"] = [name](cairo_t* cr, double w, double h) {
      drawLanguagePlank(cr, w, h, name);
    };
  }
  shows("p18_options.png", heading);
  for (const Paragraph& p : note) shows("p18_display_text_so.png", p.text);
  return table;
}

}  // namespace

void drawFarmerIn(cairo_t* cr, double x, double y, double w, double h, Costume costume,
                  const FarmerPose& pose) {
  // The figure's visible part starts below the top of its design box; its outline reaches a
  // little below the soles.
  constexpr double top = 50, below = 6;
  // The box is 44 units shorter than the full design: the shift puts design y 50 at its top and
  // leaves 6 units below kFarmerH for the outline.
  placed(cr, kFarmerW, kFarmerH - top + below, x, y, w, h, false, [&] {
    cairo_translate(cr, 0, -top);
    drawFarmer(cr, costume, pose);
  });
}

namespace {

const PictureTable& tableFor(std::string_view language) {
  // Built on the first call, for all languages at once. C++ runs a static initialiser once even if
  // several threads arrive together, and the tables are only read after that.
  static const auto tables = [] {
    std::map<std::string, PictureTable, std::less<>> all;
    for (std::string_view code : plat::kLanguages) all[std::string(code)] = buildTable(shell::wordsFor(code), shell::englishWords());
    return all;
  }();
  auto it = tables.find(language);
  // An unknown language gets the fallback table. That second lookup is not checked, so
  // kFallbackLanguage has to be one of kLanguages.
  return it == tables.end() ? tables.find(plat::kFallbackLanguage)->second : it->second;
}

}  // namespace

// Returns null only for an unknown file; an unknown language yields the fallback language's
// painter. The pointer refers into the static table, so the caller must not free it.
const Painter* painterFor(std::string_view file, std::string_view language) {
  const auto& painters = tableFor(language).painters;
  auto it = painters.find(file);
  return it == painters.end() ? nullptr : &it->second;
}

// For the fallback language this lists every worded picture, for others only those whose text
// differs from it. A genre name spelled the same in both needs no second copy. The files come out
// in name order, as the map is sorted.
std::vector<std::string> picturesWithWords(std::string_view language) {
  const auto& english = tableFor(plat::kFallbackLanguage).words;
  const auto& own = tableFor(language).words;
  std::vector<std::string> files;
  for (const auto& [file, words] : own)
    if (language == plat::kFallbackLanguage || english.at(file) != words) files.push_back(file);
  return files;
}

std::vector<std::string> paintedFiles() {
  std::vector<std::string> files;
  // buildTable uses the same file names whatever the words are, so one language's table is enough
  // to list them.
  for (const auto& [file, painter] : tableFor(plat::kFallbackLanguage).painters) files.push_back(file);
  return files;
}

}  // namespace assetgen
