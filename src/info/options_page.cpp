#include "info/options_page.h"

namespace book {

std::vector<LayerSpec> optionsLayers() {
  return {
      LayerSpec::image("Shape_1", "p18_shape_1.png", 2063, 1436, 1022, 717),
      LayerSpec::image("Sunrays", "p18_sunrays.png", 2092, 1582, 999, 784),
      LayerSpec::image("Layer_0", "p18_layer_0.png", 2052, 958, 1023, 1056),
      LayerSpec::image("Clouds", "p18_clouds.png", 2124, 198, 1024, 160),
      LayerSpec::image("Horse", "p1_horse.png", 701, 474, 560, 960),
      LayerSpec::image("Cow", "p1_cow.png", 786, 462, 1560, 1110),
      LayerSpec::image("Lamb", "p1_lamb.png", 367, 351, 1080, 1180),
      LayerSpec::image("Pig", "p1_pig.png", 372, 290, 300, 1290),
      LayerSpec::image("Chicken", "p1_chicken.png", 162, 142, 820, 1330),
      LayerSpec::image("chick_1", "p1_chick_1.png", 95, 97, 930, 1400),
      LayerSpec::image("Sign", "p18_sign.png", 957, 1280, 1420, 660),
      LayerSpec::image("Farmer_Pose_1", "p1_farmer_pose_1.png", 518, 910, 330, 880),
      LayerSpec::image("chick_3", "p1_chick_3.png", 97, 99, 1010, 1420),
      LayerSpec::image("chick_2", "p1_chick_1.png", 95, 97, 1090, 1405),
      LayerSpec::image("Options", "p18_options.png", 233, 84, 1420, 240),
      LayerSpec::image("Display_Text_So", "p18_display_text_so.png", 338, 406, 1420, 540),
  };
}

}  // namespace book
