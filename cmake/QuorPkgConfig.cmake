# quor_pkg_config(NAME DESCRIPTION LIBRARY): a pkg-config file for one of the C libraries, relocatable
# (its prefix is found from where the file lies), installed with the development files.
function(quor_pkg_config name description library)
    file(RELATIVE_PATH up "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_PREFIX}")
    string(REGEX REPLACE "/$" "" up "${up}")
    set(pc "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc")
    file(WRITE "${pc}"
"prefix=\${pcfiledir}/${up}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${name}
Description: ${description}
Version: ${PROJECT_VERSION}
Libs: -L\${libdir} -l${library}
Cflags: -I\${includedir}
")
    install(FILES "${pc}" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endfunction()
