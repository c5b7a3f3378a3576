// SPDX-License-Identifier: GPL-2.0-or-later
// Draws onto a real wxSVGFileDC and reads back what it wrote: lines with their pen colour, texts at their top-left
// corner, and bitmaps with their position and pixels, in drawing order.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <regex>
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

namespace testing_support {

struct RecordedLine {
    int x1, y1, x2, y2;
    std::string stroke; // "#RRGGBB"
};

struct RecordedText {
    int x, y; // the point given to DrawText
    std::string text;
};

struct RecordedBitmap {
    int x, y, width, height;
    wxImage image;
};

struct SvgRecording {
    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    std::vector<RecordedBitmap> bitmaps;
    // One letter per element in drawing order: 'L' line, 'B' bitmap, 'T' text.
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

    // Elements in file order; a <g> opens a new pen whose stroke colour applies to the paths after it.
    const std::regex element(
        R"re(<g style="[^"]*stroke:(#[0-9A-Fa-f]{6})|<path d="M(-?\d+) (-?\d+) L(-?\d+) (-?\d+)"|<line x1="(-?\d+)" y1="(-?\d+)" x2="(-?\d+)" y2="(-?\d+)"|<bitmap index="(\d+)"/>|<text x="(-?[\d.]+)" y="(-?[\d.]+)"[^>]*>([^<]*)</text>)re");
    std::string stroke;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            stroke = m[1].str();
        } else if (m[2].matched) {
            recording.lines.push_back({std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), stroke});
            recording.order += 'L';
        } else if (m[6].matched) {
            recording.lines.push_back({std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8]), std::stoi(m[9]), stroke});
            recording.order += 'L';
        } else if (m[10].matched) {
            recording.order += 'B';
        } else if (m[11].matched) {
            const int x = static_cast<int>(std::lround(std::stod(m[11])));
            const int y = static_cast<int>(std::lround(std::stod(m[12]))) - ascent;
            recording.texts.push_back({x, y, svg_detail::Unescape(m[13].str())});
            recording.order += 'T';
        }
    }
    return recording;
}

} // namespace testing_support
