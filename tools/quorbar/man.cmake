# Builds quorbar.1 with help2man from the program's own help texts: the overview from `--help`,
# and a COMMANDS section holding each command's `COMMAND --help`.
# Variables: QUORBAR (the program), OUT (the page), WORK (a scratch folder), HELP2MAN.
execute_process(COMMAND ${QUORBAR} --help OUTPUT_VARIABLE overview RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "quorbar --help failed")
endif()
string(REGEX MATCHALL "\n  [a-z]+ +[^\n]+" lines "${overview}")
set(include "[COMMANDS]\n")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^\n  ([a-z]+)" _ "${line}")
    set(command ${CMAKE_MATCH_1})
    execute_process(COMMAND ${QUORBAR} ${command} --help OUTPUT_VARIABLE text)
    # Backslashes print as themselves (roff's \e); lines starting with a dot or a quote would be
    # read as roff requests.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
    string(APPEND include ".SS ${command}\n.nf\n${text}\n.fi\n")
endforeach()
string(APPEND include "[SEE ALSO]\nzint(1), rsvg-convert(1), pdftoppm(1), lp(1)\n")
file(WRITE ${WORK}/quorbar.h2m "${include}")
execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr
                        --name "bar code toolkit command line: translate, draw, print and verify bar codes"
                        --section 1 --include ${WORK}/quorbar.h2m --output ${OUT} ${QUORBAR}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "help2man failed")
endif()
