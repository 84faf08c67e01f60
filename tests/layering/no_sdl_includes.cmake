# cmake -DROOT=<src> -DFOLDERS=<a;b;...> -P no_sdl_includes.cmake: fails naming every source under
# the given folders of ROOT that includes an SDL header in any spelling (<SDL.h>, <SDL2/SDL.h>,
# "SDL_image.h"). The compile cases cannot show this for <SDL2/...>, which the system include
# folder resolves for every library.
set(found)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL")
    if(lines)
      list(APPEND found "${source}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " list)
  message(FATAL_ERROR "SDL is included above the renderer and the backends:\n  ${list}")
endif()
