# farm_layer_root(TARGET DIRS...): the include root through which TARGET and whatever links it see
# the given source folders, and nothing else.
#
# The root is a folder of its own in the build tree holding one link per source folder (src/<dir>),
# so that "<dir>/file.h" resolves there and nowhere else: including a header of a layer the target
# does not link fails with "No such file or directory". Every include names its folder from src/
# ("framework/page.h"), never a path relative to the including file.
function(farm_layer_root target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  farm_link_sources("${root}" ${ARGN})
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# farm_layer_files(TARGET FILES...): an include root like farm_layer_root's for a target that may
# see only the given files of the book (src/<dir>/<file>), not whole folders: any other header of
# the book is not found. A link left from an earlier list is removed, so the root is the list.
function(farm_layer_files target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  file(GLOB_RECURSE linked LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  foreach(file IN LISTS linked)
    if(NOT file IN_LIST ARGN)
      file(REMOVE "${root}/${file}")
    endif()
  endforeach()
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/${file}" OR IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${file}")
      message(FATAL_ERROR "farm_layer_files(${target}): src/${file} is not a file")
    endif()
  endforeach()
  farm_link_sources("${root}" ${ARGN})
  target_include_directories(${target} PRIVATE "${root}")
endfunction()

# farm_link_sources(ROOT PATHS...): ROOT/<path> links to src/<path> for each path.
function(farm_link_sources root)
  foreach(path IN LISTS ARGN)
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${path}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${path}" "${root}/${path}" SYMBOLIC)
    endif()
  endforeach()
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
