// SPDX-License-Identifier: GPL-2.0-or-later
// An icon turned about a point with interpolation, pixel for pixel as wxImage::Rotate turns it, in fewer steps.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// The result of image.Rotate(angle, pivot, true): same size, colours and alpha. Images with a mask go to
// wxImage::Rotate itself.
wxImage TurnedImage(const wxImage& image, double angle, const wxPoint& pivot);
