# `make package`: the game, inkdots-author and the content as a Debian package (CPack DEB).
# Configured with -DCMAKE_INSTALL_PREFIX=/usr -DINKDOTS_CONTENT_DIR=/usr/share/inkdots so the
# installed game finds its content where the package puts it.
include(GNUInstallDirs)

set(INKDOTS_APP_ID org.inkdots.game)
# Debian keeps games in /usr/games; the authoring tool is an ordinary program.
install(TARGETS inkdots RUNTIME DESTINATION games)
if(TARGET inkdots-author)
    install(TARGETS inkdots-author RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/inkdots
    PATTERN "README.md" EXCLUDE PATTERN "FORMAT.md" EXCLUDE)

# The icon: the logo's SVG as the scalable one, rendered by rsvg-convert at the fixed sizes.
set(INKDOTS_LOGO ${CMAKE_SOURCE_DIR}/content/ui/logo.svg)
set(icons)
foreach(size 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${INKDOTS_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
        COMMAND rsvg-convert -w ${size} -h ${size} -o ${png} ${INKDOTS_LOGO}
        DEPENDS ${INKDOTS_LOGO} VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(inkdots_icons ALL DEPENDS ${icons})
install(FILES ${INKDOTS_LOGO} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${INKDOTS_APP_ID}.svg)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${INKDOTS_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${INKDOTS_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documentation files: the copyright (every licence) and a compressed changelog.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(inkdots_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(page inkdots inkdots-author)
    set(gz ${CMAKE_BINARY_DIR}/${page}.6.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/${page}.6 > ${gz}
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${page}.6 VERBATIM)
    add_custom_target(inkdots_man_${page} ALL DEPENDS ${gz})
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkdots)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Inkdots developers")
set(CPACK_PACKAGE_CONTACT "The Inkdots developers <maintainers@inkdots.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual picture-drawing game")
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Hold a finger or the mouse and a pen runs from dot to dot along the
curves of a line picture; then paint each region in one of three offered
colours. Over three hundred pictures from OpenMoji, a gallery of finished
ones, a pen shop.
.
The package holds the game, the level authoring tool inkdots-author and
the game's content.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://inkdots.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand | fonts-dejavu-core")
# Opened, not linked: only remote configuration over the web needs it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin, xdg-user-dirs")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# Control files and every packaged file root-owned with Debian's modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
