# Installs the font area into a scratch prefix with its real install rules, follows the documented
# step for a prefix that fontconfig does not search (a link to the installed snippet in the user's
# fontconfig folder), and checks that fontconfig then finds every face there by name, that the web
# fonts, their style sheet and sample page are installed, and that the command line warns about a
# face that fontconfig substitutes and stays quiet about installed ones.
#   cmake -DBUILD_DIR=<font area build dir> -DSCRATCH=<folder> -DQUORBAR=<quorbar> [-DDRAW=ON] -P InstallCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
# A user of its own: the system configuration, a home whose fontconfig folder starts empty, and a
# cache of its own (fc-cache, run by the install, writes there).
set(ENV{HOME} ${SCRATCH}/home)
set(ENV{XDG_CONFIG_HOME} ${SCRATCH}/home/.config)
set(ENV{XDG_CACHE_HOME} ${SCRATCH}/home/.cache)
unset(ENV{FONTCONFIG_FILE})
unset(ENV{FONTCONFIG_PATH})
file(MAKE_DIRECTORY ${SCRATCH}/home)

execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix} -P ${BUILD_DIR}/cmake_install.cmake
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
endif()

# Before the documented step fontconfig does not know the prefix: the command line says so.
execute_process(COMMAND ${QUORBAR} translate code39 QUOR OUTPUT_QUIET ERROR_VARIABLE warning)
if(NOT warning MATCHES "quorbar: warning: font \"QUOR 39 L\" is not installed; fontconfig substitutes")
    message(FATAL_ERROR "no warning for a face that is not installed: \"${warning}\"")
endif()

# The documented step (docs/fonts.md, "Installing").
set(snippet ${prefix}/share/fontconfig/conf.avail/65-quorbar.conf)
file(MAKE_DIRECTORY $ENV{XDG_CONFIG_HOME}/fontconfig/conf.d)
file(CREATE_LINK ${snippet} $ENV{XDG_CONFIG_HOME}/fontconfig/conf.d/65-quorbar.conf SYMBOLIC)

set(font_dir ${prefix}/share/fonts/truetype/quorbar)
file(GLOB installed RELATIVE ${font_dir} ${font_dir}/QUOR-*)
list(LENGTH installed count)
if(NOT count EQUAL 43)
    message(FATAL_ERROR "expected 43 font files in ${font_dir}, found ${count}: ${installed}")
endif()
foreach(file IN LISTS installed)
    string(REGEX REPLACE "\\.(ttf|otf)$" "" family "${file}")
    string(REPLACE "-" " " family "${family}")
    execute_process(COMMAND fc-match -f "%{family[0]}|%{file}" "${family}" OUTPUT_VARIABLE match RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT match STREQUAL "${family}|${font_dir}/${file}")
        message(FATAL_ERROR "fc-match \"${family}\" gave \"${match}\"")
    endif()
endforeach()
message(STATUS "fontconfig finds all ${count} faces in ${font_dir}")
execute_process(COMMAND fc-match -f "%{hinting}" "QUOR 128 H" OUTPUT_VARIABLE hinting)
if(NOT hinting STREQUAL "False")
    message(FATAL_ERROR "hinting of the bar code faces should be off, is \"${hinting}\"")
endif()

# Web fonts: a WOFF2 file for every face, the style sheet naming each, the sample page.
set(web_dir ${prefix}/share/quorbar/webfonts)
file(READ ${web_dir}/quorbar-fonts.css css)
foreach(file IN LISTS installed)
    string(REGEX REPLACE "\\.(ttf|otf)$" ".woff2" woff2 "${file}")
    if(NOT EXISTS ${web_dir}/${woff2} OR NOT css MATCHES "url\\(\"${woff2}\"\\)")
        message(FATAL_ERROR "${woff2} missing from ${web_dir} or its style sheet")
    endif()
endforeach()
if(DRAW AND NOT EXISTS ${web_dir}/quorbar-fonts.html)
    message(FATAL_ERROR "the sample page is not installed in ${web_dir}")
endif()

# Now installed: no warning for the bar code faces, nor for the default caption font; a warning for a
# caption font that fontconfig substitutes.
execute_process(COMMAND ${QUORBAR} translate --text code39 QUOR OUTPUT_QUIET ERROR_VARIABLE warning)
if(NOT warning STREQUAL "")
    message(FATAL_ERROR "unexpected warning for an installed face: \"${warning}\"")
endif()
if(DRAW)
    execute_process(COMMAND ${QUORBAR} draw code39std QUOR ${SCRATCH}/ok.png --align below-center
                    OUTPUT_QUIET ERROR_VARIABLE warning)
    if(warning MATCHES "warning: font")
        message(FATAL_ERROR "unexpected warning for the installed caption font: \"${warning}\"")
    endif()
    execute_process(COMMAND ${QUORBAR} draw code39std QUOR ${SCRATCH}/missing.png --align below-center
                            --font "QUOR OCR Z" OUTPUT_QUIET ERROR_VARIABLE warning)
    if(NOT warning MATCHES "quorbar draw: warning: font \"QUOR OCR Z\" is not installed; fontconfig substitutes")
        message(FATAL_ERROR "no warning for a missing caption font: \"${warning}\"")
    endif()
endif()
file(REMOVE_RECURSE ${SCRATCH})
