// SPDX-License-Identifier: GPL-2.0-or-later
// Looking up the scope's words in the translation catalogue.
#include "scope_captions.h"

#include <wx/intl.h>

ScopeCaptions ScopeCaptions::Translated() {
    ScopeCaptions captions;
    // TRANSLATORS: scope caption, cut to 7 characters.
    captions.range = _("Range");
    // TRANSLATORS: scope caption for the distance between rings, cut to 8 characters; keep the trailing blank.
    captions.ring = _("Ring ");
    captions.northUp = _("North Up");
    captions.courseUp = _("Course Up");
    // TRANSLATORS: compass letter for north on the scope.
    captions.north = _("N");
    // TRANSLATORS: compass letter for south on the scope.
    captions.south = _("S");
    // TRANSLATORS: compass letter for west on the scope.
    captions.west = _("W");
    // TRANSLATORS: compass letter for east on the scope.
    captions.east = _("E");
    // TRANSLATORS: written at the scope's lower left while no relative vector can be drawn; keep it short.
    captions.relativeVectorsNeedOwnMotion = _("Relative vectors need own course and speed");
    // TRANSLATORS: written on the safe-distance ring around own ship; %s is its radius in nautical miles.
    captions.safeDistance = _("%s NM");
    return captions;
}
