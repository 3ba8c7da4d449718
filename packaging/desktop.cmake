# The program as a desktop program: installed into the GNU folders (the ability library is installed by
# resources/abilities.cmake), with its desktop entry, icons in the theme sizes, the MIME type of card files
# and its AppStream metadata; and a Debian package made with `cpack -G DEB`.
include(GNUInstallDirs)
set(KVR_APP_ID com.quillora.KestovarCardCreator)
set(KVR_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS kestovar-card-creator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The windows' module, loaded by the program from its own folder of the library folder (CMakeLists.txt).
install(TARGETS kvrwindows LIBRARY DESTINATION ${KVR_WINDOWS_INSTALL_DIR})
install(FILES ${KVR_PACKAGING_DIR}/${KVR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KVR_PACKAGING_DIR}/${KVR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KVR_PACKAGING_DIR}/${KVR_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KVR_APP_ID}.png)
endforeach()

# The manual page and the changelog are installed compressed, as a distribution keeps them; the copyright
# file beside the changelog, in the machine-readable form.
set(KVR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kestovar-card-creator)
set(KVR_COMPRESSED)
foreach(source kestovar-card-creator.1 changelog)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${KVR_PACKAGING_DIR}/${source} > ${compressed}
    DEPENDS ${KVR_PACKAGING_DIR}/${source}
    VERBATIM)
  list(APPEND KVR_COMPRESSED ${compressed})
endforeach()
add_custom_target(kvr-packaging-docs ALL DEPENDS ${KVR_COMPRESSED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/kestovar-card-creator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${KVR_PACKAGING_DIR}/copyright DESTINATION ${KVR_DOC_DIR})

set(CPACK_PACKAGE_NAME kestovar-card-creator)
set(CPACK_PACKAGE_VENDOR Quillora)
set(CPACK_PACKAGE_CONTACT "Kestovar Card Creator developers <kestovar-card-creator@quillora.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design printable cards and pieces for a fantasy adventure board game")
# Lines of the long description are at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Kestovar Card Creator designs the printable components of a fantasy adventure\nboard game: cards, card backs, playing pieces and counters, with a live\npreview, card files, print-ready bitmaps, PNG and PDF output.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.quillora.com/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the program links are found by dpkg-shlibdeps; what it loads or draws with is named here:
# the platform plugins that open its windows, the fonts its cards are set in, and libwmf's interpreter,
# loaded when a metafile is read (its package is named after its soname: libwmflite-0.2.so.7 is in
# libwmflite-0.2-7).
string(REGEX REPLACE "\\.so\\.([0-9]+)$" "-\\1" KVR_WMFLITE_PACKAGE "${LIBWMFLITE_SONAME}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core, ${KVR_WMFLITE_PACKAGE}, libzip4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

if(KVR_BUILD_TESTS)
  # The installed program as a desktop sees it (packaging/check-install).
  add_test(NAME install COMMAND ${KVR_PACKAGING_DIR}/check-install ${CMAKE_BINARY_DIR})
  set_tests_properties(install PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
  # The Debian package as lintian sees it (packaging/check-package; skipped without lintian).
  add_test(NAME package COMMAND ${KVR_PACKAGING_DIR}/check-package ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
