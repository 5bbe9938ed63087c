# The launcher entry's Exec value for installed programs across prefixes, and an entry written
# for a path that needs quoting passes the validator.
#   cmake -DSOURCE_DIR=<repository> -DENTRY=<launcher entry> -DVALIDATE=<desktop-file-validate>
#         -DWORK=<scratch folder> -P desktop-exec-test.cmake
include("${SOURCE_DIR}/desktop/DesktopExec.cmake")

set(failures 0)
# Each case: the installed program | the Exec value expected.
set(cases
    "/usr/games/orbolith|orbolith"
    "/usr/bin/orbolith|orbolith"
    "/usr//games/./orbolith|orbolith"
    "/usr/local/games/orbolith|/usr/local/games/orbolith"
    "/home/ann/.local/games/orbolith|/home/ann/.local/games/orbolith"
    "/usr/games-extra/orbolith|/usr/games-extra/orbolith"
    "/opt/my games/orbolith|\"/opt/my games/orbolith\""
    "/opt/100%/orbolith|/opt/100%%/orbolith"
    "/opt/a$b/orbolith|\"/opt/a\\\\$b/orbolith\""
    "/opt/say \"hi\"/orbolith|\"/opt/say \\\\\"hi\\\\\"/orbolith\"")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 program)
    list(GET parts 1 expected)
    orbolith_desktop_exec(exec "${program}")
    if(NOT exec STREQUAL expected)
        message(SEND_ERROR "${program}: Exec=${exec}, expected Exec=${expected}")
    endif()
endforeach()

set(quoted_entry "${WORK}/quoted.desktop")
orbolith_write_desktop_entry("${ENTRY}" "${quoted_entry}" "/opt/my games/orbolith")
execute_process(COMMAND "${VALIDATE}" "${quoted_entry}" RESULT_VARIABLE status
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR said MATCHES "error|warning|hint")
    message(SEND_ERROR "the entry for a quoted path does not validate: ${said}")
endif()
file(READ "${quoted_entry}" written)
file(READ "${ENTRY}" original)
string(REPLACE "Exec=\"/opt/my games/orbolith\"" "Exec=orbolith" written "${written}")
if(NOT written STREQUAL original)
    message(SEND_ERROR "writing the entry changed more than its Exec line")
endif()
