# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for another Debian architecture (QUIZ_DEB_ARCH: arm64 or
# armhf, a Raspberry Pi's) with Debian's cross compilers and that
# architecture's Qt, installed beside the build machine's by multiarch. Qt's
# build tools (moc, uic, rcc) are the build machine's. The programs built run
# under qemu-user, which is named here, not left to the kernel to find.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUIZ_DEB_ARCH)
if(NOT QUIZ_DEB_ARCH)
    message(FATAL_ERROR "QUIZ_DEB_ARCH names the Debian architecture to build for (arm64, armhf)")
endif()

function(quiz_dpkg_architecture variable query)
    execute_process(COMMAND dpkg-architecture -a${QUIZ_DEB_ARCH} -q${query}
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${value} PARENT_SCOPE)
endfunction()
quiz_dpkg_architecture(triplet DEB_HOST_GNU_TYPE)
quiz_dpkg_architecture(cpu DEB_HOST_GNU_CPU)
quiz_dpkg_architecture(build_multiarch DEB_BUILD_MULTIARCH)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cpu})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
# pkg-config reads the target's .pc files alone.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triplet}/pkgconfig:/usr/share/pkgconfig)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# The target's libraries are the system's own, in their multiarch folders,
# so the emulator's root is the build machine's.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cpu}-static -L /)
