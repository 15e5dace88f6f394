# Installs Kaleidon as a desktop program and packages it for Debian:
#   bin/kaleidon, libexec/kaleidon/qp (where kaleidon looks for its viewer),
#   share/kaleidon/Kaleidon.HLP, the menu entry, the AppStream metainfo, the icons.
include(GNUInstallDirs)

# Installing and packaging take what is built and build nothing more: ./run.sh builds the
# two programs, and the package needs nothing else (not the tests and benchmarks).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kaleidon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS qp RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kaleidon)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Kaleidon.HLP
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kaleidon)
install(FILES ${PROJECT_SOURCE_DIR}/resources/kaleidon.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/kaleidon.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kaleidon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME kaleidon.png)
endforeach()

set(CPACK_PACKAGE_NAME kaleidon)
set(CPACK_PACKAGE_VENDOR "Kaleidon")
set(CPACK_PACKAGE_CONTACT "Kaleidon <kaleidon-author@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop wallpaper changer with a Japanese user interface")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kaleidon)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The libraries the programs link come from dpkg-shlibdeps; Qt's plugins and the font
# are loaded at run time, so they are named here: the X11 platform plugin, the TIFF and
# WebP readers, the Japanese translation of Qt's texts, the Japanese font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Desktop wallpaper changer with a Japanese user interface\n Kaleidon keeps a list of pictures, each with a display mode and a rotation,\n and makes them the desktop wallpaper on command or on a timer. It lives in\n the notification area and drives its own picture viewer, qp.")
include(CPack)
