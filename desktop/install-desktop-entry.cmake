# Run by `cmake --install` (and by CPack): writes the launcher entry for the prefix being
# installed to, which is known only now, and installs it. Set by the install step:
# ORBOLITH_DESKTOP_SOURCE, ORBOLITH_DESKTOP_STAGING, ORBOLITH_GAME_DIR, ORBOLITH_APPLICATIONS_DIR
# (each folder absolute or relative to the prefix).
include("${CMAKE_CURRENT_LIST_DIR}/DesktopExec.cmake")

function(orbolith_under_prefix out folder)
    if(IS_ABSOLUTE "${folder}")
        set(${out} "${folder}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
endfunction()

orbolith_under_prefix(game_dir "${ORBOLITH_GAME_DIR}")
orbolith_under_prefix(applications_dir "${ORBOLITH_APPLICATIONS_DIR}")
cmake_path(GET ORBOLITH_DESKTOP_SOURCE FILENAME entry_name)
orbolith_write_desktop_entry("${ORBOLITH_DESKTOP_SOURCE}" "${ORBOLITH_DESKTOP_STAGING}/${entry_name}"
                             "${game_dir}/orbolith")
file(INSTALL DESTINATION "${applications_dir}" TYPE FILE
     FILES "${ORBOLITH_DESKTOP_STAGING}/${entry_name}")
