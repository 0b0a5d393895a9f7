# Installing the game the way Linux desktop games are: the executable in bin/, its data in
# share/pellamo-jigsaw (found from bin/ at run time), a desktop entry, hicolor icons, AppStream
# metainfo and the Debian docs; CPack turns the same rules into a .deb.
include(GNUInstallDirs)

set(PELLAMO_APP_ID com.pellamo.Jigsaw)
set(PELLAMO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# Debian puts games in /usr/games: `make package` sets this to "games" while CPack runs.
set(PELLAMO_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Folder under the prefix the executable goes to")
install(TARGETS pellamo-jigsaw RUNTIME DESTINATION ${PELLAMO_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pellamo-jigsaw)
install(FILES ${PELLAMO_PACKAGING_DIR}/${PELLAMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELLAMO_PACKAGING_DIR}/${PELLAMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PELLAMO_PACKAGING_DIR}/icons/pellamo-jigsaw-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pellamo-jigsaw.png)
endforeach()
install(FILES ${PELLAMO_PACKAGING_DIR}/icons/pellamo-jigsaw.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants the copyright and a compressed changelog in the package's doc folder.
set(PELLAMO_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${PELLAMO_CHANGELOG_GZ}
  COMMAND gzip -9 -n -c ${PELLAMO_PACKAGING_DIR}/changelog > ${PELLAMO_CHANGELOG_GZ}
  DEPENDS ${PELLAMO_PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(pellamo_changelog ALL DEPENDS ${PELLAMO_CHANGELOG_GZ})
install(FILES ${PELLAMO_PACKAGING_DIR}/copyright ${PELLAMO_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pellamo-jigsaw)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellamo-jigsaw)
set(CPACK_PACKAGE_VENDOR Pellamo)
set(CPACK_PACKAGE_CONTACT "Pellamo <games@pellamo.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual jigsaw-puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Assemble photos piece by piece: pieces wait in scrolling trays beside
the board, snap home next to placed neighbours and join into groups that
move as one. Every board is saved as you play.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/pellamo/pellamo-jigsaw)
include(CPack)

# The shipped desktop entry and metainfo must pass the desktop's own validators.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(PELLAMO_TESTS)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME Packaging.DesktopEntryValidates
             COMMAND ${DESKTOP_FILE_VALIDATE} ${PELLAMO_PACKAGING_DIR}/${PELLAMO_APP_ID}.desktop)
    set_tests_properties(Packaging.DesktopEntryValidates PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME Packaging.MetainfoValidates
             COMMAND ${APPSTREAMCLI} validate --no-net ${PELLAMO_PACKAGING_DIR}/${PELLAMO_APP_ID}.metainfo.xml)
  endif()
  # Install into a temporary prefix and start the installed game: it must find its data there.
  add_test(NAME Packaging.InstalledGameFindsItsData
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
endif()
