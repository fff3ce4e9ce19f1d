# Installing the program as a desktop application, and its Debian package.
#
#   cmake --install BUILD [--prefix PREFIX]    the program, its menu entry, icon and AppStream data
#   cpack -G DEB --config BUILD/CPackConfig.cmake    velkor1_<version>_<arch>.deb for Debian 12
#
# Everything lands in the standard places under the prefix: bin/, share/applications/,
# share/icons/hicolor/<size>/apps/, share/metainfo/ and share/doc/velkor1/.

include(GNUInstallDirs)

# The desktop file, the icon and the AppStream component are all named by VELKOR_APP_ID.
set(VELKOR_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VELKOR_PACKAGE_CONTACT "Velkor1 developers <velkor1@example.org>")

install(TARGETS velkor1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program links no shared library of its own, so it needs no run path, neither installed (Qt's
# project set-up would give it $ORIGIN and $ORIGIN/../lib) nor in the build tree (where CMake would
# reserve room for one as a run path of empty entries). Each entry sends the dynamic loader
# through another folder, the working directory for an empty one, for every library at each start.
set_target_properties(velkor1 PROPERTIES INSTALL_RPATH "" BUILD_WITH_INSTALL_RPATH ON)

configure_file(packaging/velkor1.desktop.in
    ${PROJECT_BINARY_DIR}/packaging/${VELKOR_APP_ID}.desktop @ONLY)
configure_file(packaging/velkor1.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/packaging/${VELKOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELKOR_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELKOR_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VELKOR_ICON_SIZES)
    install(FILES packaging/icons/${size}x${size}/${VELKOR_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page, and the copyright file and changelog that Debian wants in the package's
# documentation folder; compressed files with gzip -9 and no time stamp, as Debian does it. The
# manual page and the changelog take their version from project().
foreach(file IN ITEMS velkor1.1 debian/changelog)
    get_filename_component(name ${file} NAME)
    configure_file(packaging/${file}.in ${PROJECT_BINARY_DIR}/packaging/${name} @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${name}.gz
        COMMAND gzip -9 -n -c ${PROJECT_BINARY_DIR}/packaging/${name}
            > ${PROJECT_BINARY_DIR}/packaging/${name}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/packaging/${name}
        COMMENT "Compressing ${file}")
    list(APPEND VELKOR_COMPRESSED ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(velkor_packaging_files ALL DEPENDS ${VELKOR_COMPRESSED})
install(FILES ${PROJECT_BINARY_DIR}/packaging/velkor1.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/debian/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velkor1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkor1)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELKOR_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personality-type questionnaire in Korean")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velkor1 (성격유형 검사) asks for a name, then for answers to four pages of ten\n\
statement pairs, one page each for the E/I, S/N, T/F and J/P scales, and tells\n\
the four-letter personality type code, such as ESTJ. The result window shows\n\
the code on a chart of all sixteen types and opens a window that describes the\n\
type. The user interface is in Korean.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Hangul reaches Qt programs through an input method's Qt plugin. The ibus one is part of Qt's own
# libraries; fcitx5's comes in a package of its own that fcitx5 only recommends, and without it
# the program receives Latin letters from a Korean keyboard.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fcitx5-frontend-qt6)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the Hangul fonts the windows are set in and Qt's Korean
# translations, which the program loads by path, it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-baekmuk, qt6-translations-l10n")
include(CPack)
