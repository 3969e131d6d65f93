# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for the project's own targets only; third-party code keeps its own.
function(quiz_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUIZ_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
            $<$<BOOL:${QUIZ_WERROR}>:-Werror>)
    endif()
endfunction()
