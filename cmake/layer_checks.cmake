# Tests that the layer map is held by the build: each case compiles one
# include with exactly the include folders a layer's own sources get. An
# include the map allows must compile (so a refusal below is the map's, not
# a broken command line); one it does not must fail.
#
#   pinsling_layer_check(<target> <header> ALLOWED|REFUSED)
function(pinsling_layer_check target header verdict)
  string(MAKE_C_IDENTIFIER "${target}_${header}" id)
  set(source ${CMAKE_BINARY_DIR}/layer_checks/${id}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  add_test(NAME layer_map.${id}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" ${source}
           COMMAND_EXPAND_LISTS)
  if(verdict STREQUAL "REFUSED")
    set_tests_properties(layer_map.${id} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()

pinsling_layer_check(pinsling_gadgets match/player_controller1_new.h ALLOWED)
pinsling_layer_check(pinsling_match gadgets/pins.h REFUSED)
pinsling_layer_check(pinsling_gadgets launchers/launcher_menu.h REFUSED)
pinsling_layer_check(pinsling_gadgets boxmode/object_throw_script.h REFUSED)
pinsling_layer_check(pinsling_boxmode match/names.h REFUSED)
pinsling_layer_check(pinsling_services match/names.h REFUSED)
pinsling_layer_check(pinsling_game runner/driver.h REFUSED)
pinsling_layer_check(pinsling_physics2d platform/render/renderer.h REFUSED)
