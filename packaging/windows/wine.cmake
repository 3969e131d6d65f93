# SPDX-License-Identifier: GPL-3.0-or-later
# A Windows build made on Linux runs its programs (the tests) under Wine.
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX)
    find_program(QUIZ_WINE wine)
    if(QUIZ_WINE)
        set(QUIZ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
        file(GLOB QUIZ_WINE_FONTS /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf)
        list(JOIN QUIZ_WINE_FONTS " " QUIZ_WINE_FONTS)
        configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                             WORLD_READ WORLD_EXECUTE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
    endif()
endif()
