# SPDX-License-Identifier: GPL-2.0-or-later
# Toolchain file: Debian's cross compiler and multiarch packages for 32-bit ARM with hardware floating point.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(SKARVO_CROSS_TRIPLET arm-linux-gnueabihf)
set(SKARVO_CROSS_QEMU qemu-arm-static)
set(SKARVO_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/cross_debian.cmake)
