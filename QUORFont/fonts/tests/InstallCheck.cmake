# Installs the font area into a scratch prefix with its real install rules and checks that
# fontconfig, given the installed snippet, finds the faces there by name.
#   cmake -DBUILD_DIR=<font area build dir> -DSCRATCH=<folder> -P InstallCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
set(conf ${SCRATCH}/fonts.conf)
file(WRITE ${conf} "<?xml version=\"1.0\"?>
<fontconfig>
  <cachedir>${SCRATCH}/cache</cachedir>
  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>
  <include>${prefix}/share/fontconfig/conf.avail/65-quorbar.conf</include>
</fontconfig>
")
# fc-cache, run by the install, writes into the scratch cache.
set(ENV{FONTCONFIG_FILE} ${conf})
execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${prefix} -P ${BUILD_DIR}/cmake_install.cmake
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
endif()
foreach(family IN ITEMS "QUOR 39 MC" "QUOR UPC EAN JAN" "QUOR POSTNET" "QUOR OCR B" "QUOR MICR")
    execute_process(COMMAND fc-match -f "%{family[0]}|%{file}|%{hinting}" "${family}"
                    OUTPUT_VARIABLE match RESULT_VARIABLE rc)
    string(REPLACE "|" ";" fields "${match}")
    list(GET fields 0 got)
    list(GET fields 1 file)
    if(NOT rc EQUAL 0 OR NOT got STREQUAL family OR NOT file MATCHES "^${prefix}/share/fonts/truetype/quorbar/")
        message(FATAL_ERROR "fc-match \"${family}\" gave \"${match}\"")
    endif()
    message(STATUS "${family}: ${file}")
endforeach()
execute_process(COMMAND fc-match -f "%{hinting}" "QUOR 128 H" OUTPUT_VARIABLE hinting)
if(NOT hinting STREQUAL "False")
    message(FATAL_ERROR "hinting of the bar code faces should be off, is \"${hinting}\"")
endif()
file(REMOVE_RECURSE ${SCRATCH})
