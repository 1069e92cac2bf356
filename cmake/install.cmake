# What `cmake --install` puts under the prefix: the game and its data, and
# what a desktop wants to list, start and describe it.

set(PINSLING_PROJECT_URL "https://pinsling.example" CACHE STRING
    "Web home of the project; AppStream wants its screenshot under an https address (a placeholder until the pages exist)")

install(TARGETS pinsling RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pinsling)

set(pinsling_packaging ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${pinsling_packaging}/${PINSLING_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${PINSLING_APP_ID}.metainfo.xml @ONLY)
install(FILES ${pinsling_packaging}/${PINSLING_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${PINSLING_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${pinsling_packaging}/icons/${size}x${size}/${PINSLING_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/tools/art/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PINSLING_APP_ID}.svg)
install(FILES ${pinsling_packaging}/pinsling.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_TESTING)
  # The files a desktop reads are checked by the validators the software
  # centres use; a missing validator is a failing test, not a skipped one.
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI)
    if(NOT ${tool})
      string(TOLOWER ${tool} name)
      string(REPLACE "_" "-" name ${name})
      set(${tool} sh -c "echo '${name} is not installed: run tools/install-deps.sh test' >&2; exit 1" --)
    endif()
  endforeach()
  add_test(NAME DesktopFile.Validates
           COMMAND ${DESKTOP_FILE_VALIDATE} ${pinsling_packaging}/${PINSLING_APP_ID}.desktop)
  add_test(NAME Metainfo.Validates
           COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/${PINSLING_APP_ID}.metainfo.xml)
  # desktop-file-validate leaves its exit status at 0 for warnings; they
  # count as failures here.
  set_tests_properties(DesktopFile.Validates PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
endif()
