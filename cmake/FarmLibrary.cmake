# farm_layer_root(TARGET DIRS...): the include root through which TARGET and whatever links it see
# the given source folders, and nothing else.
#
# The root is a folder of its own in the build tree holding one link per source folder (src/<dir>),
# so that "<dir>/file.h" resolves there and nowhere else: including a header of a layer the target
# does not link fails with "No such file or directory". Every include names its folder from src/
# ("framework/page.h"), never a path relative to the including file.
function(farm_layer_root target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  foreach(dir IN LISTS ARGN)
    get_filename_component(parent "${root}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# farm_sources(VAR DIRS...): every .cpp under the given source folders.
function(farm_sources var)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# farm_library(NAME DIRS...): a static library of every .cpp under the given source folders, seen
# through its own include root.
function(farm_library name)
  farm_sources(files ${ARGN})
  if(NOT files)
    set(stub "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(files "${stub}")
  endif()
  add_library(${name} STATIC ${files})
  farm_layer_root(${name} ${ARGN})
endfunction()
