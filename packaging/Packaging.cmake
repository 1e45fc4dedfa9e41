# Debian packages through CPack, one per install component:
#   libquorbar1      library   the translation library, the drawing engine, the surfaces and the
#                              host layer, with the unversioned names that callers bind by name
#   libquorbar-dev   dev       headers, static helper libraries, the CMake package, pkg-config files
#   fonts-quorbar    fonts     the bar code and caption fonts
#   quorbar-tools    tools     quorbar (with its manual page and bash completion), quor_font_specimen
#   quorbar-controls controls  the control plugins and their saved forms
#   quorbar-demos    demos     the demonstration programs
# `cpack -G DEB` in the build folder (or the `package` target) writes them. Install them with
# `apt install ./*.deb`. The packages are built for the prefix /usr.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT library)
install(FILES ${PROJECT_SOURCE_DIR}/QUORFont/fonts/OFL.txt ${PROJECT_SOURCE_DIR}/QUORFont/fonts/NOTICE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fonts-quorbar COMPONENT fonts)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbar)
set(CPACK_PACKAGE_VENDOR "The Quorbar developers")
set(CPACK_PACKAGE_CONTACT "The Quorbar developers <quorbar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies on Debian's libraries come from dpkg-shlibdeps; ours are found in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(QUOR_DEB_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libquorbar1)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libquorbar-dev)
set(CPACK_DEBIAN_FONTS_PACKAGE_NAME fonts-quorbar)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME quorbar-tools)
set(CPACK_DEBIAN_CONTROLS_PACKAGE_NAME quorbar-controls)
set(CPACK_DEBIAN_DEMOS_PACKAGE_NAME quorbar-demos)
set(CPACK_DEBIAN_FONTS_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_FONTS_PACKAGE_SECTION fonts)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_DEMOS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FONTS_PACKAGE_DEPENDS "fontconfig")
# Maintainer scripts take the names postinst and postrm.
foreach(script postinst postrm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts-${script} ${PROJECT_BINARY_DIR}/packaging/fonts/${script} COPYONLY)
    list(APPEND CPACK_DEBIAN_FONTS_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/fonts/${script})
endforeach()
set(CPACK_DEBIAN_FONTS_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The CMake package finds Qt for its consumers; C callers need only the headers.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev, libzint-dev")

# Only components that have files become packages.
get_cmake_property(QUOR_COMPONENTS COMPONENTS)
list(REMOVE_ITEM QUOR_COMPONENTS Unspecified)
set(CPACK_COMPONENTS_ALL ${QUOR_COMPONENTS})
include(CPack)
foreach(component IN ITEMS dev tools controls demos)
    if(component IN_LIST QUOR_COMPONENTS)
        cpack_add_component(${component} DEPENDS library)
    endif()
endforeach()
if("fonts" IN_LIST QUOR_COMPONENTS)
    # The drawn captions and the font road need the fonts.
    cpack_add_component(tools DEPENDS library fonts)
    cpack_add_component(controls DEPENDS library fonts)
endif()
cpack_add_component(library)
cpack_add_component(fonts)
