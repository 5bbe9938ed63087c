# Checks that the program, its launcher entry and its metainfo all use the one application id:
# cmake -DAPP_ID=<id> -DMAIN=<app/main.cpp> -DDESKTOP=<.desktop> -DMETAINFO=<.metainfo.xml> -P
file(READ ${MAIN} main)
string(FIND "${main}" "setDesktopFileName(QStringLiteral(\"${APP_ID}\"))" announced)
if(announced EQUAL -1)
    message(FATAL_ERROR "${MAIN} does not announce the desktop file name ${APP_ID}")
endif()

get_filename_component(desktop_name ${DESKTOP} NAME)
if(NOT desktop_name STREQUAL "${APP_ID}.desktop")
    message(FATAL_ERROR "the launcher entry is named ${desktop_name}, not ${APP_ID}.desktop")
endif()
file(STRINGS ${DESKTOP} icon REGEX "^Icon=")
file(STRINGS ${DESKTOP} exec REGEX "^Exec=")
if(NOT icon STREQUAL "Icon=${APP_ID}" OR NOT exec STREQUAL "Exec=orbolith")
    message(FATAL_ERROR "the launcher entry has ${icon} and ${exec}")
endif()

file(READ ${METAINFO} metainfo)
foreach(expected "<id>${APP_ID}</id>"
                 "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
                 "<binary>orbolith</binary>")
    string(FIND "${metainfo}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${METAINFO} lacks ${expected}")
    endif()
endforeach()
