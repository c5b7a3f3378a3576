// SPDX-License-Identifier: GPL-2.0-or-later
// What the scope's course vectors stand for, shared by the targets' vectors and own ship's.
#pragma once

struct CourseVector {
    // At or below this speed (knots) a vessel gets no course vector.
    static constexpr double kSlowLimitKnots = 0.2;
};
