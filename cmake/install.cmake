# Installing the suite: `cmake --install build --prefix DIR` and the Debian package.
#
#   DIR/bin                         xfer, xfer01 ... xfer26, Desinstalador
#   DIR/share/xfer/tabulon          the bundled Tabulon definitions (found by the programs)
#   DIR/share/applications          one desktop entry per window program
#   DIR/share/icons/hicolor/scalable/apps/xfer-tabulon.svg
#   DIR/share/doc/xfer-tabulon      README.md
#   DIR/share/xfer/installed-files.txt   what the install put there, for the uninstaller
#
# The build tree mirrors share/xfer/tabulon (build/share/xfer/tabulon), so that programs run from
# it find the definitions the same way as installed ones: no source path is compiled in.

include(GNUInstallDirs)

file(GLOB xfer_definitions CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tabulon/*.QX*")
foreach(definition ${xfer_definitions})
  get_filename_component(name ${definition} NAME)
  configure_file(${definition} ${PROJECT_BINARY_DIR}/share/xfer/tabulon/${name} COPYONLY)
endforeach()
install(FILES ${xfer_definitions} DESTINATION ${CMAKE_INSTALL_DATADIR}/xfer/tabulon)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/xfer-tabulon)
install(FILES ${PROJECT_SOURCE_DIR}/install/xfer-tabulon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The programs, the desktop entries (named from `xfer list`, with the final bin folder) and the
# list of installed files come last, from the apps folder once its targets exist.
function(xfer_install_programs)
  set(programs xfer ${ARGN})
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(CODE "
    set(xfer_program \"$<TARGET_FILE:xfer>\")
    set(xfer_source \"${PROJECT_SOURCE_DIR}\")
    set(xfer_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(xfer_datadir \"${CMAKE_INSTALL_DATADIR}\")
    set(xfer_gui \"$<TARGET_EXISTS:Desinstalador>\")
  ")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_entries.cmake)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xfer-tabulon)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Conversores a Tabulon <soporte@conversores-tabulon.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Conversores de contabilidades antiguas a empresas de Tabulon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)  # the install runs with prefix /usr: desktop entries name /usr/bin
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.2), libqt6gui6 (>= 6.2), libqt6core6 (>= 6.2), qt6-qpa-plugins, libmdb3, libglib2.0-0, libstdc++6, libc6")
include(CPack)
