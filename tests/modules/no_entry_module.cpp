// SPDX-License-Identifier: GPL-2.0-or-later
// A loadable library that is no plug-in: it exports a function, but neither create_pi nor destroy_pi.
extern "C" int skarvo_test_not_a_plugin() {
    return 42;
}
