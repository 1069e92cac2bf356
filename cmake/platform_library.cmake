# One static library per folder of platform/. A library compiles seeing only
# core/, its own folder and the folders of the libraries it uses (directly or
# through them): a view of the tree made of links in the build folder. An
# include of a folder it does not use fails to compile, so the map in
# docs/architecture.md holds.
#
#   pinsling_platform_library(<folder> USES <folders...> PUBLIC_LIBS <targets...> PRIVATE_LIBS <targets...>)
#
# PUBLIC_LIBS are third-party libraries that the folder's headers include;
# PRIVATE_LIBS those that only its sources include.
function(pinsling_platform_library folder)
  cmake_parse_arguments(P "" "" "USES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(name pinsling_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})

  set(visible ${folder})
  foreach(use ${P_USES})
    get_property(more GLOBAL PROPERTY pinsling_platform_visible_${use})
    if(NOT more)
      message(FATAL_ERROR "platform/${folder} uses platform/${use}, which is not defined before it")
    endif()
    list(APPEND visible ${more})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY pinsling_platform_visible_${folder} ${visible})

  set(view ${CMAKE_BINARY_DIR}/views/${folder})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/platform)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/core ${view}/core SYMBOLIC)
  foreach(v ${visible})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${v} ${view}/platform/${v} SYMBOLIC)
  endforeach()
  # The library itself and whoever links it see the view; the game's layers
  # are held the same way (pinsling_layer in CMakeLists.txt).
  target_include_directories(${name} PUBLIC ${view})

  set(uses)
  foreach(use ${P_USES})
    list(APPEND uses pinsling_${use})
  endforeach()
  target_link_libraries(${name} PUBLIC pinsling_core ${uses} ${P_PUBLIC_LIBS} PRIVATE ${P_PRIVATE_LIBS})
endfunction()
