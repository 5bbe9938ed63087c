# The launcher entry's Exec value for the installed game. Debian puts /usr/games and /usr/bin on
# every player's PATH, so a game installed there is started by its name; under any other prefix
# (/usr/local, ~/.local, /opt/...) the entry names the installed program by its absolute path,
# quoted and escaped as the freedesktop.org desktop entry rules ask when the path needs it.

# orbolith_desktop_exec(<out> <absolute path of the installed program>)
function(orbolith_desktop_exec out program)
    cmake_path(NORMAL_PATH program)
    cmake_path(GET program PARENT_PATH folder)
    cmake_path(GET program FILENAME name)
    if(folder STREQUAL "/usr/games" OR folder STREQUAL "/usr/bin")
        set(${out} "${name}" PARENT_SCOPE)
        return()
    endif()
    set(exec "${program}")
    # A field code starts with %; a literal one is written twice.
    string(REPLACE "%" "%%" exec "${exec}")
    # Characters those rules reserve need the argument quoted; inside the quotes ", `, $
    # and \ take a backslash.
    if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REPLACE "\\" "\\\\" exec "${exec}")
        string(REPLACE "\"" "\\\"" exec "${exec}")
        string(REPLACE "`" "\\`" exec "${exec}")
        string(REPLACE "$" "\\$" exec "${exec}")
        set(exec "\"${exec}\"")
    endif()
    # The whole value is a string of the file, where a backslash is written twice.
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(${out} "${exec}" PARENT_SCOPE)
endfunction()

# orbolith_write_desktop_entry(<source entry> <output file> <absolute path of the program>)
# The source entry with its Exec line set for the program.
function(orbolith_write_desktop_entry source output program)
    orbolith_desktop_exec(exec "${program}")
    file(READ "${source}" text)
    # The value goes in as it is: no regular-expression replacement sees its backslashes.
    string(FIND "${text}" "\nExec=orbolith\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${source} has no line \"Exec=orbolith\"")
    endif()
    string(REPLACE "\nExec=orbolith\n" "\nExec=${exec}\n" text "${text}")
    file(WRITE "${output}" "${text}")
endfunction()
