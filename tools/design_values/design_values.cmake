# SPDX-License-Identifier: GPL-3.0-or-later
# The window's design is defined in the toolkit-free core (quiz/form_design.h).
# What the build hands to scripts, installers and desktop files (the program's
# name, the window's title and size, the spots where tests click), and the
# captions and messages that the manual pages quote (from the content), is
# printed from there by print_design_values, so that each value stands in one
# place. CMake needs them before anything is built, so the program is compiled
# and run here, by the build machine's own compiler: in a cross build the
# target's programs cannot run (the core needs no more than a bare compiler).
if(CMAKE_CROSSCOMPILING)
    find_program(QUIZ_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
else()
    set(QUIZ_HOST_CXX ${CMAKE_CXX_COMPILER})
endif()
# The values follow from the design tables and the content's rows, which are
# compiled with the text encoding and the range check they use.
set(design_sources ${CMAKE_CURRENT_LIST_DIR}/print_design_values.cpp
    ${PROJECT_SOURCE_DIR}/quiz/text_encoding.cpp ${PROJECT_SOURCE_DIR}/quiz/quiz_types.cpp
    ${PROJECT_SOURCE_DIR}/quiz/form_design.cpp ${PROJECT_SOURCE_DIR}/quiz/quiz_content.cpp)
set(design_tool ${CMAKE_BINARY_DIR}/print_design_values)
set(design_values ${CMAKE_BINARY_DIR}/design_values.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${design_sources}
    ${PROJECT_SOURCE_DIR}/quiz/form_design.h ${PROJECT_SOURCE_DIR}/quiz/quiz_types.h
    ${PROJECT_SOURCE_DIR}/quiz/text_encoding.h ${PROJECT_SOURCE_DIR}/quiz/quiz_content.h)
execute_process(
    COMMAND ${QUIZ_HOST_CXX} -std=c++17 -I${PROJECT_SOURCE_DIR}/quiz ${design_sources}
            -o ${design_tool}
    RESULT_VARIABLE built
    ERROR_VARIABLE errors)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "print_design_values does not build:\n${errors}")
endif()
execute_process(COMMAND ${design_tool} OUTPUT_FILE ${design_values} RESULT_VARIABLE printed)
if(NOT printed EQUAL 0)
    message(FATAL_ERROR "print_design_values failed (${printed})")
endif()
include(${design_values})
