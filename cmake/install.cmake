# `make install` (cmake --install): the game in bin/, its baked content in share/brumvale/base/,
# a desktop entry, the icon at every size, AppStream metainfo and the manual page. DESTDIR is
# honoured. The Debian package puts the binary in games/ and the content in share/games/brumvale
# (CMAKE_INSTALL_BINDIR=games, BRUMVALE_CONTENT_DIR=share/games/brumvale).
include(GNUInstallDirs)

set(BRUMVALE_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/brumvale CACHE STRING
    "Folder for the game's content (it holds base/), relative to the install prefix")
if(IS_ABSOLUTE "${BRUMVALE_CONTENT_DIR}")
  set(content_full ${BRUMVALE_CONTENT_DIR})
else()
  set(content_full ${CMAKE_INSTALL_PREFIX}/${BRUMVALE_CONTENT_DIR})
endif()

# The installed game finds its content from its own folder, e.g. bin/ -> ../share/brumvale.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${content_full})
target_compile_definitions(brumvale_app PRIVATE BRUMVALE_DATA_FROM_BIN="${data_from_bin}")

install(TARGETS brumvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The player's settings are never part of the content.
install(DIRECTORY ${BRUMVALE_BASE}/ DESTINATION ${BRUMVALE_CONTENT_DIR}/base
        PATTERN menu.inf EXCLUDE PATTERN menu.inf.new EXCLUDE)
install(DIRECTORY ${BRUMVALE_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(BRUMVALE_RELEASE_DATE 2026-12-12)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brumvale.desktop.in
               ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brumvale.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brumvale.6.in ${CMAKE_BINARY_DIR}/desktop/brumvale.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/desktop/brumvale.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
