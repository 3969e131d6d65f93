# SPDX-License-Identifier: GPL-3.0-or-later
# The version and its date, from the one record of the releases
# (releases.toml), read before project() so that the project's version is the
# record's; and the time that the build writes wherever a file keeps one.
find_program(QUIZ_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(QUIZ_RELEASES ${CMAKE_SOURCE_DIR}/releases.toml)
set(QUIZ_RELEASES_TOOL ${CMAKE_CURRENT_LIST_DIR}/releases.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUIZ_RELEASES} ${QUIZ_RELEASES_TOOL})

# Runs the record's tool and puts what it prints into `variable`.
function(quiz_releases variable)
    execute_process(COMMAND ${QUIZ_PYTHON} ${QUIZ_RELEASES_TOOL} ${QUIZ_RELEASES} ${ARGN}
        OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

quiz_releases(newest version)
list(GET newest 0 QUIZ_RELEASE_VERSION)
list(GET newest 1 QUIZ_RELEASE_DATE)
list(GET newest 2 release_day_time)
# The manual pages' date: the release's month, in English and in Bulgarian.
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)" month "${QUIZ_RELEASE_DATE}")
set(year ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2} - 1")
set(months January February March April May June July August September October November December)
set(months_bg януари февруари март април май юни юли август септември октомври ноември декември)
list(GET months ${month} QUIZ_RELEASE_MONTH)
list(GET months_bg ${month} QUIZ_RELEASE_MONTH_BG)
set(QUIZ_RELEASE_MONTH "${QUIZ_RELEASE_MONTH} ${year}")
set(QUIZ_RELEASE_MONTH_BG "${QUIZ_RELEASE_MONTH_BG} ${year}")

# The time written into the files that keep one (the Debian package's
# members, the font of the web page, the files inside the Windows installers)
# is not the build's, so that the same sources give the same files: the
# reproducible-builds convention's SOURCE_DATE_EPOCH when it is set, else the
# time of the commit, as `git archive` writes it into the source archive or
# as git tells it in a clone, else the release's day.
include(${CMAKE_CURRENT_LIST_DIR}/commit_time.cmake)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(QUIZ_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    quiz_commit_time(QUIZ_SOURCE_DATE_EPOCH)
    if(NOT QUIZ_SOURCE_DATE_EPOCH)
        set(QUIZ_SOURCE_DATE_EPOCH ${release_day_time})
    endif()
endif()
if(NOT QUIZ_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${QUIZ_SOURCE_DATE_EPOCH}', not a number of seconds")
endif()
