// SPDX-License-Identifier: GPL-2.0-or-later
// Draws onto a real wxSVGFileDC and reads back what it wrote: lines with their pen colour, texts at their top-left
// corner, circles, and bitmaps with their position and pixels, in drawing order.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stream.h>

// Readable failure messages for points.
inline void PrintTo(const wxPoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}
inline void PrintTo(const wxColour& colour, std::ostream* os) {
    *os << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

namespace testing_support {

struct RecordedLine {
    int x1, y1, x2, y2;
    std::string stroke; // "#RRGGBB"
    int penWidth = 1;
    bool dashed = false; // any pen style with a dash pattern (dots included)
};

struct RecordedCircle {
    int x, y, radius;
    std::string stroke;
    int penWidth = 1;
    bool dashed = false;
    bool filled = true; // false for a transparent brush
};

struct RecordedText {
    int x, y; // the point given to DrawText
    std::string text;
    std::string colour; // "#RRGGBB", the text foreground
};

struct RecordedBitmap {
    int x, y, width, height;
    wxImage image;
};

struct SvgRecording {
    std::vector<RecordedLine> lines;
    std::vector<RecordedCircle> circles;
    std::vector<RecordedText> texts;
    std::vector<RecordedBitmap> bitmaps;
    // One letter per element in drawing order: 'L' line, 'C' circle, 'B' bitmap, 'T' text.
    std::string order;
};

namespace svg_detail {

// Keeps each bitmap the DC hands over and leaves a numbered marker in the file, so that the order survives.
class KeepingBitmapHandler : public wxSVGBitmapHandler {
public:
    explicit KeepingBitmapHandler(std::vector<RecordedBitmap>* bitmaps) : m_bitmaps(bitmaps) {}
    bool ProcessBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, wxOutputStream& stream) const override {
        const std::string marker = "<bitmap index=\"" + std::to_string(m_bitmaps->size()) + "\"/>\n";
        m_bitmaps->push_back({x, y, bitmap.GetWidth(), bitmap.GetHeight(), bitmap.ConvertToImage()});
        stream.Write(marker.data(), marker.size());
        return true;
    }

private:
    std::vector<RecordedBitmap>* m_bitmaps;
};

inline std::string Unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), plain);
    }
    return text;
}

} // namespace svg_detail

// Runs `draw` on a fresh SVG DC of the given size and parses the result. Text positions are turned back from
// the baseline the file holds into the top-left corner DrawText was given, using the DC's font after drawing.
inline SvgRecording RecordSvg(const std::function<void(wxDC&)>& draw, int width = 400, int height = 400) {
    SvgRecording recording;
    const wxString path = wxFileName::CreateTempFileName("skarvo-svg");
    int ascent = 0;
    {
        wxSVGFileDC dc(path, width, height);
        dc.SetBitmapHandler(new svg_detail::KeepingBitmapHandler(&recording.bitmaps));
        draw(dc);
        wxCoord w = 0, h = 0, descent = 0;
        dc.GetTextExtent("0Ag", &w, &h, &descent);
        ascent = h - descent;
    }
    wxString content;
    {
        wxFFile file(path, "rb");
        file.ReadAll(&content);
    }
    wxRemoveFile(path);
    const std::string svg = content.utf8_string();

    // wx writes one element per line, in drawing order; a <g> opens a new pen and brush whose stroke colour,
    // width and fill opacity apply to the elements after it.
    std::string stroke;
    int penWidth = 1;
    bool filled = true;
    std::istringstream lines(svg);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t begin = line.find('<');
        if (begin == std::string::npos)
            continue;
        const char* const element = line.c_str() + begin;
        int a = 0, b = 0, c = 0, d = 0;
        double x = 0, y = 0, rx = 0, ry = 0;
        if (line.compare(begin, 3, "<g ") == 0) {
            const std::size_t at = line.find("stroke:#");
            if (at != std::string::npos)
                stroke = line.substr(at + 7, 7);
            const std::size_t widthAt = line.find("stroke-width:");
            if (widthAt != std::string::npos)
                penWidth = std::atoi(line.c_str() + widthAt + 13);
            filled = line.find("fill-opacity:0.0;") == std::string::npos;
        } else if (std::sscanf(element, R"(<path d="M%d %d L%d %d")", &a, &b, &c, &d) == 4 ||
                   std::sscanf(element, R"(<line x1="%d" y1="%d" x2="%d" y2="%d")", &a, &b, &c, &d) == 4) {
            const bool dashed = line.find("stroke-dasharray") != std::string::npos;
            recording.lines.push_back({a, b, c, d, stroke, penWidth, dashed});
            recording.order += 'L';
        } else if (std::sscanf(element, R"(<ellipse cx="%lf" cy="%lf" rx="%lf" ry="%lf")", &x, &y, &rx, &ry) == 4 &&
                   rx == ry) {
            const bool dashed = line.find("stroke-dasharray") != std::string::npos;
            recording.circles.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                         static_cast<int>(std::lround(rx)), stroke, penWidth, dashed, filled});
            recording.order += 'C';
        } else if (line.compare(begin, 8, "<bitmap ") == 0) {
            recording.order += 'B';
        } else if (std::sscanf(element, R"(<text x="%lf" y="%lf")", &x, &y) == 2) {
            const std::size_t open = line.find('>', begin);
            const std::size_t close = line.find("</text>", open);
            const std::string text = open != std::string::npos && close != std::string::npos
                                         ? line.substr(open + 1, close - open - 1)
                                         : std::string();
            const std::size_t fill = line.find("fill:#", begin);
            const std::string colour = fill != std::string::npos && fill < open ? line.substr(fill + 5, 7) : "";
            recording.texts.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)) - ascent,
                                       svg_detail::Unescape(text), colour});
            recording.order += 'T';
        }
    }
    return recording;
}

} // namespace testing_support
