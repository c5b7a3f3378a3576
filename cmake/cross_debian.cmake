# SPDX-License-Identifier: GPL-2.0-or-later
# What the two ARM toolchain files share: Debian multiarch needs no sysroot, the target's libraries and its
# wx-config lie beside the machine's own under /usr/lib/<triplet>, and qemu-user runs what was built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SKARVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SKARVO_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${SKARVO_CROSS_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${SKARVO_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config of the target")
set(wxWidgets_CONFIG_EXECUTABLE /usr/lib/${SKARVO_CROSS_TRIPLET}/wx/config/gtk3-unicode-3.2
    CACHE FILEPATH "wx-config of the target")
# The target's dynamic loader and libraries are installed in /, so qemu needs no prefix of its own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SKARVO_CROSS_QEMU})
