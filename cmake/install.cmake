# `make install` (cmake --install): the game in bin/, its baked content in share/brumvale/base/,
# a desktop entry, the icon at every size and AppStream metainfo. DESTDIR is honoured.
include(GNUInstallDirs)

# The installed game finds its content from its own folder: bin/ -> share/brumvale.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/brumvale)
target_compile_definitions(brumvale_app PRIVATE BRUMVALE_DATA_FROM_BIN="${data_from_bin}")

install(TARGETS brumvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The player's settings are never part of the content.
install(DIRECTORY ${BRUMVALE_BASE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brumvale/base
        PATTERN menu.inf EXCLUDE PATTERN menu.inf.new EXCLUDE)
install(DIRECTORY ${BRUMVALE_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(BRUMVALE_RELEASE_DATE 2026-12-12)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brumvale.desktop.in
               ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/brumvale.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${BRUMVALE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
