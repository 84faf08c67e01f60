/*
 * Keeps a table of pictures built at compile time, with two ways into it: a search by file name
 * that gives an index, and a small reference type that wraps such an index. A PictureRef made from
 * a string literal runs the search during compilation, so a misspelt name stops the build and only
 * an array access is left at run time. Code that calls pictureIndex itself has to compare the
 * result with the table's size before using it. The check covers names in the code against the
 * table, not against the files on disk. Nothing changes after compilation, so no setup or order of
 * calls is needed.
 */
#pragma once
// Every picture of the images folder: its file name, the pixel size it is drawn at (its display
// size in canvas units) and the pages that show it. The pages (LayerSpec::picture), the generator,
// the asset list in docs/assets.md and the asset tests all read this one table; data only, so the
// generator needs nothing else from the book.
#include <array>
#include <cstddef>
#include <string_view>

namespace framework {

// One row of the table. Rows are filled by position, so width must come before height: two swapped
// numbers still compile, and the tall post p18_language_post.png (40, 760) would turn into a flat
// strip. The fields are plain literal types, which lets the whole table be a compile-time
// constant.
struct Picture {
  // The key of the search, compared as a whole and with regard to case. "p1_milk.png" is found,
  // but "images/p1_milk.png" and "P1_milk.png" are not. The view points at a string literal, so it
  // stays valid for the whole run.
  std::string_view file;   // under images/
  // Whole units, so a fractional display size is rounded: text_bg_center.png is shown 1228.8 wide
  // and stands here as 1229. A file drawn at several sizes still has one row with one size, and a
  // layer that needs another gives its own numbers, as the help page does for about_logo.png with
  // 423 x 369 against the 372 kept here.
  int width;
  int height;
  // Free text for people. The search ignores it, so an outdated note still compiles and has to be
  // corrected by hand when a page gains or loses the picture.
  std::string_view usedBy;  // pages and layers; other display sizes of the same file are noted here
};

// The element type and the count are deduced from the list, so each row spells out Picture and a
// new row needs no number changed elsewhere. Being inline, it is one object for the whole program,
// and a pointer to a row is the same wherever it is taken. Rows may be added or moved freely
// between builds because indices are worked out afresh in each; for the same reason an index
// should not be saved outside the program.
inline constexpr std::array kPictures = {
    // Navigation bar (home pages, chooser, help, about, colouring page).
    Picture{"p1_nav.png", 2301, 140, "bar \"Nav\" of the homes (2297 wide on page_6, 2299 on page_10 and page_20), select (2299 x 142), help, about"},
    Picture{"play_label.png", 77, 39, "\"PLAY_label\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"shop_label.png", 157, 40, "\"SHOP_label\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"more_apps.png", 89, 69, "\"More_Apps\" (SHOP icon) on the homes 6-20, select, help, about, more_apps"},
    Picture{"help_label.png", 73, 39, "\"HELP_label\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"about_label.png", 96, 38, "\"ABOUT_label\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"play_icon.png", 58, 70, "\"play_icon\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"musiclabel.png", 192, 41, "\"MUSIClabel\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"music_icon.png", 72, 58, "\"music_icon\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"help_icon.png", 75, 75, "\"help_icon\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"about_icon.png", 74, 71, "\"about_icon\" on the homes 6-20, select, help, about, more_apps"},
    Picture{"p1_play_label.png", 77, 39, "\"PLAY_label\" on page_1"},
    Picture{"p1_shop_label.png", 157, 40, "\"SHOP_label\" on page_1"},
    Picture{"p1_more_apps.png", 89, 69, "\"More_Apps\" on page_1"},
    Picture{"p1_help_label.png", 73, 39, "\"HELP_label\" on page_1"},
    Picture{"p1_about_label.png", 96, 38, "\"ABOUT_label\" on page_1"},
    Picture{"p1_play_icon.png", 58, 70, "\"play_icon\" on page_1"},
    Picture{"p1_musiclabel.png", 192, 41, "\"MUSIClabel\" on page_1"},
    Picture{"p1_music_icon.png", 72, 58, "\"music_icon\" on page_1"},
    Picture{"p1_help_icon.png", 75, 75, "\"help_icon\" on page_1"},
    Picture{"p1_about_icon.png", 74, 71, "\"about_icon\" on page_1"},
    Picture{"nav.png", 2302, 140, "bar \"Nav\" on more_apps"},

    // Lyric display.
    Picture{"text_bg_center.png", 1229, 200, "speech panel of every verse page (shown 1228.8 x 200)"},

    // Genre home pages and the pig verse pages 9, 13, 17, 23.
    Picture{"p1_shape_1.png", 2071, 1436, "sky \"Shape_1\" of the homes (2069-2073 wide) and of pages 9, 13, 17, 23 (2058 wide)"},
    Picture{"p1_layer_2.png", 2092, 1582, "sun \"Layer_2\" of the homes 1-14 (and 2098 wide on pages 9, 13, 17, 23)"},
    Picture{"p1_layer_0.png", 2052, 958, "scenery \"Layer_0\" of the homes and of pages 9, 13, 17, 23"},
    Picture{"p1_layer_3.png", 2124, 198, "drifting cloud strips \"Layer_3\" on the homes and verse pages"},
    Picture{"p1_milk.png", 200, 354, "\"milk\" on the homes and select"},
    Picture{"p1_chicken.png", 162, 142, "\"chicken\" on page_1, \"Chicken\" on page_18"},
    Picture{"p1_sign.png", 1015, 461, "title sign board \"Sign\" on the homes"},
    Picture{"p1_tavoro.png", 671, 249, "title word \"TAVORO\" (FARM) on the homes"},
    Picture{"p1_plenko.png", 359, 67, "title word \"plenko\" (CHORUS) on the homes"},
    Picture{"p8_layer_4.png", 712, 906, "rock farmer \"Layer_4\" on pages 8, 9 (694 x 882 on page_6, 664 x 845 on page_7)"},
    Picture{"p10_rbfarmer.png", 558, 888, "rhythm and blues farmer \"RBFarmer\" on page_10"},
    Picture{"p14_gfarmer.png", 424, 900, "gospel farmer \"GFarmer\" on page_14, page_16"},
    Picture{"p20_hhfarmer.png", 450, 899, "hip hop farmer on page_20 (434 x 924 on page_21, 358 x 712 on page_22, 414 x 882 on page_23)"},
    Picture{"sunrays.png", 2092, 1582, "\"Sunrays\" on page_20"},

    // Verse pages.
    Picture{"p6_background.png", 2397, 1564, "cow scene on pages 2, 7, 11, 15, 21; backdrop of page_19 (2237 x 1562)"},
    Picture{"p3_background.png", 2291, 1572, "horse scene on pages 3, 8, 12, 16, 22"},
    Picture{"p4_shape_1.png", 2058, 1436, "sky \"Shape_1\" on page_4"},
    Picture{"p4_layer_2.png", 2098, 1582, "sun \"Layer_2\" on page_4"},
    Picture{"p4_layer_0.png", 2052, 958, "pig meadow \"Layer_0\" on page_4"},
    Picture{"p11_layer_2.png", 558, 888, "rhythm and blues farmer \"Layer_2\" on page_11"},
    Picture{"p13_rbfarmer.png", 558, 888, "rhythm and blues farmer \"RBFarmer\" on page_12, page_13"},
    Picture{"gospel_farmer.png", 434, 924, "gospel farmer \"Layer_1\" on page_17 (384 x 818 on page_15)"},
    Picture{"sing_mic.png", 140, 140, "sing-yourself button \"Sing_Mic\" beside the speech panel of every verse page"},
    Picture{"sing_mic_on.png", 140, 140, "the same button while it records"},
    Picture{"sing_mine.png", 140, 140, "play-mine button \"Sing_Mine\" beside it, once the page has a take"},

    // Genre chooser "select".
    Picture{"sky.png", 2073, 1436, "sky \"Sky\" on select"},
    Picture{"p5_layer_2.png", 2092, 1582, "sun \"Layer_2\" on select"},
    Picture{"p5_layer_0.png", 2052, 958, "scenery \"Layer_0\" on select"},
    Picture{"p5_layer_3.png", 2124, 198, "still cloud strip \"Layer_3\" on select"},
    Picture{"p5_select_genre_s.png", 524, 544, "standard panel on select"},
    Picture{"p5_select_genre_g.png", 524, 544, "gospel panel on select"},
    Picture{"p5_select_genre_hh.png", 524, 544, "hip hop panel on select"},
    Picture{"p5_select_genre_rb.png", 524, 544, "rhythm and blues panel on select"},
    Picture{"p5_select_genre_r.png", 524, 544, "rock panel on select"},
    Picture{"p5_gospel.png", 110, 40, "genre name \"GOSPEL\" on select"},
    Picture{"p5_hiphop.png", 111, 38, "genre name \"HIPHOP\" on select"},
    Picture{"p5_rhythmblues.png", 227, 40, "genre name \"RHYTHMBLUES\" on select"},
    Picture{"p5_standard.png", 144, 41, "genre name \"STANDARD\" on select"},
    Picture{"p5_rock.png", 75, 38, "genre name \"ROCK\" on select"},
    Picture{"p5_gfarmer_on.png", 190, 328, "gospel farmer button on select"},
    Picture{"p5_rb_farmer_on.png", 276, 318, "rhythm and blues farmer button on select"},
    Picture{"p5_hfarmer_on.png", 194, 300, "hip hop farmer button on select"},
    Picture{"p5_rfarmer.png", 366, 306, "rock farmer button on select"},
    Picture{"p5_nfarmer_on.png", 274, 328, "standard farmer button on select"},
    Picture{"p5_plenko.png", 591, 69, "title strip \"plenko\" on select"},

    // Colouring page "more_apps".
    Picture{"draw_background.png", 2142, 1582, "paper \"drawing_board\" on more_apps"},
    Picture{"butcamera.png", 142, 132, "camera button on more_apps"},
    Picture{"butblue.png", 126, 127, "blue paint button on more_apps"},
    Picture{"butbrown.png", 126, 127, "brown paint button on more_apps"},
    Picture{"butorange.png", 126, 127, "orange paint button on more_apps"},
    Picture{"butred.png", 126, 127, "red paint button on more_apps"},
    Picture{"butgreen.png", 126, 127, "green paint button on more_apps"},
    Picture{"butlarge.png", 116, 116, "large brush button on more_apps"},
    Picture{"butmedium.png", 114, 114, "medium brush button on more_apps"},
    Picture{"farmer_outline.png", 1702, 1174, "line picture \"farmer_outline\" on more_apps (black lines on transparency)"},

    // Voice recorder "page_19".
    Picture{"p19_recorder_backgr.png", 1488, 1276, "recorder panel on page_19"},
    Picture{"p19_scarecrow.png", 795, 1043, "scarecrow on page_19"},
    Picture{"p19_record_button.png", 694, 472, "Record button on page_19"},
    Picture{"p19_play.png", 294, 294, "Play button on page_19"},

    // Help and about.
    Picture{"background.png", 2236, 1562, "backdrop of help and about"},
    Picture{"message_backgr.png", 1509, 1298, "message board of help and about"},
    Picture{"scarecrow.png", 794, 1042, "scarecrow of help and about"},
    Picture{"about_logo.png", 423, 372, "logo of about (423 x 369 on help)"},
    Picture{"help_content.png", 1044, 482, "help text on help"},
    Picture{"about_content.png", 1044, 544, "about text on about"},

    // Options "page_18".
    Picture{"p18_shape_1.png", 2063, 1436, "sky on page_18"},
    Picture{"p18_sunrays.png", 2092, 1582, "sun rays on page_18"},
    Picture{"p18_layer_0.png", 2052, 958, "scenery on page_18"},
    Picture{"p18_clouds.png", 2124, 198, "clouds on page_18"},
    Picture{"p1_horse.png", 701, 474, "still horse on page_18"},
    Picture{"p1_cow.png", 786, 462, "still cow on page_18"},
    Picture{"p1_lamb.png", 367, 351, "still lamb on page_18"},
    Picture{"p1_pig.png", 372, 290, "still pig on page_18"},
    Picture{"p1_chick_1.png", 95, 97, "chicks \"chick_1\" and \"chick_2\" on page_18"},
    Picture{"p1_chick_3.png", 97, 99, "chick \"chick_3\" on page_18"},
    Picture{"p18_sign.png", 957, 1280, "options sign on page_18"},
    Picture{"p1_farmer_pose_1.png", 518, 910, "still farmer on page_18"},
    Picture{"p18_options.png", 233, 84, "heading \"Options\" on page_18"},
    Picture{"p18_display_text_so.png", 338, 406, "options note on page_18"},
    Picture{"p18_language_post.png", 40, 760, "signpost \"Language_post\" of the language planks on page_18"},
    Picture{"p18_language_chosen.png", 372, 112, "glow \"Language_chosen\" behind the book's language on page_18"},
    Picture{"p18_language_en.png", 340, 88, "plank \"Language_en\" (English) on page_18"},
    Picture{"p18_language_es.png", 340, 88, "plank \"Language_es\" (Español) on page_18"},
    Picture{"p18_language_fr.png", 340, 88, "plank \"Language_fr\" (Français) on page_18"},
    Picture{"p18_language_de.png", 340, 88, "plank \"Language_de\" (Deutsch) on page_18"},
    Picture{"p18_delete_takes.png", 120, 120, "\"Delete_Takes\" on page_18, shown while there are takes of the verses"},
};

// The table's index of a file, or the table's size when it holds no such file.
constexpr std::size_t pictureIndex(std::string_view file) {
  // A plain walk from the first row, whose cost falls on the build when a PictureRef asks. The
  // bound is tested before the row is read; the other way round, an unknown name would read past
  // the end, which is not even allowed in a constant expression.
  std::size_t i = 0;
  while (i < kPictures.size() && kPictures[i].file != file) ++i;
  // Either the first matching row or exactly kPictures.size(). "p1_nav.png" gives 0 and
  // "play_label.png" gives 1, while "nav.png" passes the similar "p1_nav.png" and gives 21. If a
  // file were listed twice, the later row would never be reached.
  return i;
}

// A picture named by a file of the table, checked while compiling: a file the table does not
// hold fails the build. (An index, not a pointer: the sanitizers' checks keep pointer tests out
// of constant expressions.)
class PictureRef {
 public:
  // Left without explicit so that a literal turns into a reference where one is expected, as in
  // board(369, "help_content.png") or the rows of kPlanks. Being consteval, it accepts constant
  // names only: one put together at run time does not compile.
  consteval PictureRef(const char* file) : index_(pictureIndex(file)) {
    // A throw cannot be part of a constant expression, so reaching it is a compile error and never
    // an exception at run time. For "p1_horse.jpg" the search ends at the table's size, this test
    // holds and the build stops.
    if (index_ >= kPictures.size()) throw "not a picture of the table";
  }
  // Needs no bounds test, since the constructor has already proved the index. The row lives as
  // long as the program, so the reference may be kept.
  const Picture& operator*() const { return kPictures[index_]; }
  // Gives the fields directly, as in ref->width. Like the operator above it is not constexpr: a
  // PictureRef can itself be a compile-time constant, but its row is read through it at run time.
  const Picture* operator->() const { return &kPictures[index_]; }

 private:
  // Below kPictures.size() in every object: the one constructor that sets it checks it, there is
  // no default constructor to leave it unset, and copies carry over a checked value.
  std::size_t index_;
};

}  // namespace framework
