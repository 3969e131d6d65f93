# SPDX-License-Identifier: GPL-3.0-or-later
# The time of the commit that the sources are, in seconds since 1970: as
# `git archive` writes it into the source archive (commit-time.txt), or as git
# tells it in a clone; empty when neither does. release_record.cmake asks it
# for the build; scripts ask it by running this file (cmake -P), which prints
# it.
function(quiz_commit_time variable)
    set(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
    file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/commit-time.txt time REGEX "^[0-9]+$")
    if(NOT time)
        find_program(QUIZ_GIT git)
        if(QUIZ_GIT AND EXISTS ${root}/.git)
            execute_process(COMMAND ${QUIZ_GIT} log -1 --format=%ct WORKING_DIRECTORY ${root}
                OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
    endif()
    set(${variable} "${time}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    quiz_commit_time(time)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${time}")
endif()
