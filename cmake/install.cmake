# Installation layout (GNU directories) and the Debian package. An installed binary finds its
# resources in ../share/zentrova beside its own folder, so the prefix can be moved or copied.
include(GNUInstallDirs)

set(ZEN_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/zentrova")

install(TARGETS zentrova RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${ZEN_RESOURCE_DIR}/" DESTINATION "${ZEN_SHARE_DIR}/resources")
# Generated content without the tools' stamps; the icons go to the icon theme instead.
install(DIRECTORY "${ZEN_CONTENT_DIR}/" DESTINATION "${ZEN_SHARE_DIR}/content"
  PATTERN ".stamps" EXCLUDE
  PATTERN "Icons" EXCLUDE
  PATTERN "Grids" EXCLUDE)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES "${ZEN_CONTENT_DIR}/Icons/zentrova_${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME zentrova.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/packaging/zentrova.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_SOURCE_DIR}/packaging/zentrova.metainfo.xml" "${CMAKE_BINARY_DIR}/zentrova.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/zentrova.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The licence, followed by that of the Vorbis encoder built into the binary (third_party/vorbis).
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" ZEN_LICENCE_TEXT)
set(ZEN_COPYRIGHT_TEXT "${ZEN_LICENCE_TEXT}")
if(TARGET zen_vorbis_fast)
  file(READ "${CMAKE_SOURCE_DIR}/third_party/vorbis/COPYING" ZEN_VORBIS_LICENCE_TEXT)
  string(APPEND ZEN_COPYRIGHT_TEXT "\n\nThe Vorbis encoder built into the program (libvorbis 1.3.7):\n\n${ZEN_VORBIS_LICENCE_TEXT}")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/copyright" "${ZEN_COPYRIGHT_TEXT}")
install(FILES "${CMAKE_BINARY_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The manual page is made from the program's own --help (section 6: games).
find_program(ZEN_HELP2MAN help2man)
if(ZEN_HELP2MAN)
  set(ZEN_MAN_PAGE "${CMAKE_BINARY_DIR}/zentrova.6")
  add_custom_command(OUTPUT "${ZEN_MAN_PAGE}"
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            ${ZEN_HELP2MAN} --no-info --section=6 --name "a one-touch rhythm game"
            --output "${ZEN_MAN_PAGE}" $<TARGET_FILE:zentrova>
    DEPENDS zentrova
    COMMENT "Writing the manual page from zentrova --help"
    VERBATIM)
  add_custom_target(manpage ALL DEPENDS "${ZEN_MAN_PAGE}")
  install(FILES "${ZEN_MAN_PAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(WARNING "help2man not found: the manual page is not built (scripts/install-deps installs it)")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zentrova")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch rhythm game")
set(CPACK_PACKAGE_DESCRIPTION "Pick a song and climb to its beat: every beat becomes a wall, a tap dashes across, and a dash on the beat is a perfect hit that builds a combo.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zentrova developers <maintainers@zentrova.invalid>")
# Dependencies from the shared libraries the binary links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
