# The browser build's libraries: SDL2, SDL2_ttf, SDL2_image, libwebp, FreeType and HarfBuzz built by
# scripts/web-libs.sh into FARM_WEB_PREFIX, linked by their archives (never emscripten's ports,
# which download), and the JSON reader's headers from the system.
set(FARM_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs.sh installed the libraries built for the browser")
if(NOT EXISTS "${FARM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "FARM_WEB_PREFIX (${FARM_WEB_PREFIX}) holds no libSDL2.a: run scripts/build-web.sh")
endif()

# Exceptions work only when every part is built for them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(farm_web_archive target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${FARM_WEB_PREFIX}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${FARM_WEB_PREFIX}/include;${FARM_WEB_PREFIX}/include/SDL2")
endfunction()
farm_web_archive(SDL2::SDL2 libSDL2.a)
farm_web_archive(farm_web_freetype libfreetype.a)
farm_web_archive(farm_web_harfbuzz libharfbuzz.a)
farm_web_archive(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
farm_web_archive(farm_web_webp libwebp.a)
farm_web_archive(SDL2_image::SDL2_image libSDL2_image.a)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "farm_web_harfbuzz;farm_web_freetype;SDL2::SDL2")
set_target_properties(farm_web_harfbuzz PROPERTIES INTERFACE_LINK_LIBRARIES farm_web_freetype)
set_target_properties(SDL2_image::SDL2_image PROPERTIES INTERFACE_LINK_LIBRARIES "farm_web_webp;SDL2::SDL2")

# nlohmann's headers alone, not the whole of /usr/include (which would shadow the browser's libc).
set(json_root "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${json_root}")
if(NOT EXISTS "${json_root}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${json_root}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${json_root}")

# The book's font, at the same path inside the page's file system as on the desktop.
set(FARM_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
