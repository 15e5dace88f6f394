# Installs Kaleidon as a desktop program and packages it for Debian:
#   bin/kaleidon, libexec/kaleidon/qp (where kaleidon looks for its viewer),
#   share/kaleidon/Kaleidon.HLP, the menu entry and the AppStream metainfo (named after
#   the AppStream id), the icons, the manual page, and the copyright file and changelog in
#   share/doc/kaleidon.
include(GNUInstallDirs)

# Installing and packaging take what is built and build nothing more: ./run.sh builds the
# two programs, and the package needs nothing else (not the tests and benchmarks).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Folders as Debian wants them whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KALEIDON_APP_ID io.github.kaleidon.Kaleidon)

# The manual page, made from the command line's options, and the changelog, compressed
# as Debian wants them (gzip -9n: no name or time stamp, the same bytes every build).
# They are built with kaleidon, so that installing finds them.
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${doc_dir}/kaleidon.1 ${doc_dir}/kaleidon.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_dir}
  COMMAND kaleidon_manpage ${doc_dir}/kaleidon.1
  COMMAND gzip -9nkf ${doc_dir}/kaleidon.1
  DEPENDS kaleidon_manpage
  VERBATIM)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/changelog ${doc_dir}/changelog
  COMMAND gzip -9nf ${doc_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/changelog
  VERBATIM)
add_custom_target(kaleidon_docs DEPENDS ${doc_dir}/kaleidon.1.gz ${doc_dir}/changelog.gz)
add_dependencies(kaleidon kaleidon_docs)

install(TARGETS kaleidon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS qp RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kaleidon)
install(FILES ${PROJECT_SOURCE_DIR}/resources/Kaleidon.HLP
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kaleidon)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${KALEIDON_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${KALEIDON_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kaleidon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME kaleidon.png)
endforeach()
install(FILES ${doc_dir}/kaleidon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${doc_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kaleidon)

set(CPACK_PACKAGE_NAME kaleidon)
set(CPACK_PACKAGE_VENDOR "Kaleidon")
set(CPACK_PACKAGE_CONTACT "Kaleidon <kaleidon-author@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop wallpaper changer with a Japanese user interface")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kaleidon)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The libraries the programs link come from dpkg-shlibdeps; Qt's plugins, the viewer's
# HEIF and JPEG XL libraries (cmake/ModernDecoders.cmake) and the font are loaded at run
# time, so they are named here: the X11 platform plugin, the TIFF and WebP readers, the
# Japanese translation of Qt's texts, the packages of those SONAMEs (Debian names a
# library's package after its SONAME: libheif.so.1 is in libheif1), the Japanese font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REPLACE ".so." "" heif_package ${heif_soname})
string(REPLACE ".so." "" jxl_package ${jxl_soname})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, ${heif_package}, ${jxl_package}, fonts-ipafont-gothic")
# GNOME shows status icons only through its AppIndicator extension: without it the icon
# is a small window of its own in the screen's corner.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-shell-extension-appindicator")
# The synopsis is the summary above; this is the body under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Kaleidon keeps a list of pictures, each with a display mode and a rotation,
and makes them the desktop wallpaper on command or on a timer: in list order,
through a selection, or at random. It lives in the notification area, speaks
Japanese, and drives its own picture viewer, qp, which also reads the Japanese
home-computer formats MAG, Pi and PIC.]])
include(CPack)
