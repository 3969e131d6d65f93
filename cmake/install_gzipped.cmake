# SPDX-License-Identifier: GPL-3.0-or-later
# Installs `input` as `destination`/`name`, compressed as Debian's policy asks
# of manual pages and documents (gzip -9n: no name, no time). Each call adds
# the compressed file to the calling directory's `gzipped` list, which the
# directory builds by a target of its own.
include_guard(GLOBAL)
find_program(QUIZ_GZIP gzip REQUIRED)
function(quiz_install_gzipped input name destination)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${destination}/${name})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${destination}
        COMMAND ${QUIZ_GZIP} -9n -c ${input} > ${output}
        DEPENDS ${input})
    install(FILES ${output} DESTINATION ${destination})
    set(gzipped ${gzipped} ${output} PARENT_SCOPE)
endfunction()
