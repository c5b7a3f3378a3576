# SPDX-License-Identifier: GPL-2.0-or-later
# Toolchain file: Debian's cross compiler and multiarch packages for 64-bit ARM (Raspberry Pi OS arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SKARVO_CROSS_TRIPLET aarch64-linux-gnu)
set(SKARVO_CROSS_QEMU qemu-aarch64-static)
set(SKARVO_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/cross_debian.cmake)
