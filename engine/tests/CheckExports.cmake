# Fails unless the library's dynamic symbol table defines exactly the engine's four entries
# (nm -D --defined-only), besides the linker's section markers, and unless it stands without the
# translation library.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(names)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
    # The linker's own section markers are in every shared object.
    if(NOT name MATCHES "^(__bss_start|_edata|_end|_init|_fini)$")
        list(APPEND names ${name})
    endif()
endforeach()
list(SORT names)
set(expected BC_DrawBarCode BC_DrawDataMatrix BC_DrawMaxiCode BC_DrawPDF417)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
message(STATUS "exports: ${names}")

# The translation library's rules are linked in: the engine neither needs nor loads it at run time.
execute_process(COMMAND readelf -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
file(STRINGS ${LIBRARY} byName REGEX "TAVO32")
if(NOT rc EQUAL 0 OR dynamic MATCHES "libtavo32" OR byName)
    message(FATAL_ERROR "the engine still reaches the translation library: ${byName}")
endif()
