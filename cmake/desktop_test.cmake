# SPDX-License-Identifier: GPL-3.0-or-later
# A test on a desktop of its own (scripts/desktop.sh: an X server and a
# session bus), whose time limit is given once: desktop.sh stops what the test
# started at LIMIT seconds, and CTest's own timeout, a little later, is only
# for desktop.sh itself, so that a test out of time says so and leaves
# nothing running.
#   quiz_add_desktop_test(NAME name LIMIT seconds [SCREEN WxHxD] COMMAND command...
#                         [LABELS labels...] [ENVIRONMENT entries...])
function(quiz_add_desktop_test)
    cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;LIMIT;SCREEN" "COMMAND;LABELS;ENVIRONMENT")
    if(NOT test_NAME OR NOT test_LIMIT OR NOT test_COMMAND)
        message(FATAL_ERROR "quiz_add_desktop_test needs NAME, LIMIT and COMMAND")
    endif()
    set(screen)
    if(test_SCREEN)
        set(screen --screen ${test_SCREEN})
    endif()
    add_test(NAME ${test_NAME}
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/desktop.sh ${screen} --time-limit ${test_LIMIT} ${test_COMMAND})
    math(EXPR timeout "${test_LIMIT} + 20")
    set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${timeout})
    if(test_LABELS)
        set_tests_properties(${test_NAME} PROPERTIES LABELS "${test_LABELS}")
    endif()
    if(test_ENVIRONMENT)
        set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
    endif()
endfunction()
