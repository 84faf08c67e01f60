# farm_library(NAME DIRS...): a static library of every .cpp under the given source folders.
#
# Each library sees only its own folders and those of the libraries it links. Its include root is
# a folder of its own in the build tree holding one link per source folder (src/<dir>), so that
# "<dir>/file.h" resolves there and nowhere else: including a header of a layer the library does
# not link fails with "No such file or directory". Every include names its folder from src/
# ("framework/page.h"), never a path relative to the including file.
function(farm_library name)
  set(files)
  set(root "${CMAKE_BINARY_DIR}/layers/${name}")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND files ${found})
    get_filename_component(parent "${root}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  if(NOT files)
    set(stub "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(files "${stub}")
  endif()
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC "${root}")
endfunction()
