// SPDX-License-Identifier: GPL-2.0-or-later
// Running xprop, xwininfo and xwd and reading what they print and write.
#include "support/x_tools.h"

#include <cstdint>
#include <sstream>

#include "support/child_process.h"

namespace testing_support {

namespace {

// Asks the X server about windows and pixels by running xprop, xwininfo and xwd as child processes
// and parsing what they give back. Small parsers pull window ids and numbers out of the text,
// Describe puts one ClientWindow together from them, and the XTools functions build the stacking
// list, the managed check and the screenshot on top. Nothing is kept between calls, so each answer
// comes from new processes and a window may vanish between two of them. A tool that fails gives
// empty text, which the parsers turn into an empty list or -1.
const char* const kXprop = "/usr/bin/xprop";
const char* const kXwininfo = "/usr/bin/xwininfo";
const char* const kXwd = "/usr/bin/xwd";
constexpr double kToolSeconds = 30.0;

// A tool that failed and one that printed nothing look alike to the callers: both give empty text.
std::string Run(const char* tool, const std::vector<std::string>& args) {
    const ChildResult result = RunChild(tool, args, kToolSeconds);
    return result.exitCode == 0 ? result.output : std::string();
}

// The form the tools take after -id: 10485763 becomes 0xa00003.
std::string Hex(unsigned long id) {
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

// The window ids after "window id #" on the line of `property`.
std::vector<unsigned long> WindowIds(const std::string& output, const std::string& property) {
    std::vector<unsigned long> ids;
    // The type in brackets is printed only for a property that is set; for an absent one xprop
    // prints a message without it, and the list stays empty.
    const std::size_t line = output.find(property + "(WINDOW)");
    const std::size_t marker = line == std::string::npos ? line : output.find('#', line);
    if (marker == std::string::npos)
        return ids;
    // From after the '#' to the newline. Without a newline the length is larger than what is left,
    // and substr stops at the end of the text.
    std::istringstream list(output.substr(marker + 1, output.find('\n', marker) - marker - 1));
    std::string word;
    while (list >> word) {
        // Ids are separated by a comma and a space, so each word but the last comes with a comma
        // to drop.
        if (!word.empty() && word.back() == ',')
            word.pop_back();
        ids.push_back(std::stoul(word, nullptr, 16));
    }
    return ids;
}

// The numbers after "label" up to the end of its line.
std::vector<int> NumbersAfter(const std::string& output, const std::string& label) {
    std::vector<int> numbers;
    const std::size_t at = output.find(label);
    if (at == std::string::npos)
        return numbers;
    std::string rest = output.substr(at + label.size(), output.find('\n', at) - at - label.size());
    // Commas become spaces because the extraction below stops at the first thing that is not a
    // number: "1, 1, 20, 5" would otherwise give only the 1.
    for (char& c : rest)
        if (c == ',')
            c = ' ';
    std::istringstream words(rest);
    int number = 0;
    while (words >> number)
        numbers.push_back(number);
    return numbers;
}

// -1 when the label is missing or no number follows it.
int NumberAfter(const std::string& output, const std::string& label) {
    const std::vector<int> numbers = NumbersAfter(output, label);
    return numbers.empty() ? -1 : numbers.front();
}

// Takes two tool runs for one window. When either gives nothing, as for a window that has gone,
// the result is false and `window` is left as it was.
bool Describe(unsigned long id, ClientWindow* window) {
    const std::string info = Run(kXwininfo, {"-id", Hex(id)});
    const std::string properties = Run(kXprop, {"-id", Hex(id), "_NET_FRAME_EXTENTS", "WM_TRANSIENT_FOR"});
    if (info.empty() || properties.empty())
        return false;
    window->id = id;
    // The title is the first quoted text xwininfo prints; a window without a name has none and
    // keeps an empty title.
    const std::size_t open = info.find('"');
    const std::size_t close = open == std::string::npos ? open : info.find('"', open + 1);
    if (close != std::string::npos)
        window->title = info.substr(open + 1, close - open - 1);
    window->client = wxRect(NumberAfter(info, "Absolute upper-left X:"), NumberAfter(info, "Absolute upper-left Y:"),
                            NumberAfter(info, "Width:"), NumberAfter(info, "Height:"));
    // Left, right, top and bottom.
    const std::vector<int> extents = NumbersAfter(properties, "_NET_FRAME_EXTENTS(CARDINAL) =");
    // A window without extents keeps a frame equal to its client area. With extents 1, 1, 20, 5 a
    // client at (100, 120) of 480 by 480 gets a frame at (99, 100) of 482 by 505.
    window->frame = window->client;
    if (extents.size() == 4) {
        window->frame.x -= extents[0];
        window->frame.y -= extents[2];
        window->frame.width += extents[0] + extents[1];
        window->frame.height += extents[2] + extents[3];
    }
    const std::vector<unsigned long> transient = WindowIds(properties, "WM_TRANSIENT_FOR");
    window->transientFor = transient.empty() ? 0 : transient.front();
    return true;
}

// The caller makes sure that four bytes follow `at`. The cast keeps bytes from 0x80 up from being
// widened as negative numbers.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8U | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Shifts mask and pixel down together until the mask starts at bit 0, then stretches the value to
// 0..255: 16 under a five-bit mask gives 16 * 255 / 31 = 131. An empty mask must return first, as
// the loop would never end on it.
unsigned char Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    while ((mask & 1U) == 0) {
        mask >>= 1U;
        pixel >>= 1U;
    }
    return static_cast<unsigned char>((pixel & mask) * 255 / mask);
}

} // namespace

std::string XTools::WindowManagerName() {
    const std::vector<unsigned long> check =
        WindowIds(Run(kXprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}), "_NET_SUPPORTING_WM_CHECK");
    // A window manager that ended leaves the property behind, naming a window that is gone with it.
    if (check.empty())
        return std::string();
    // When the property is a leftover, this call fails on the vanished window and the name comes
    // out empty.
    const std::string name = Run(kXprop, {"-id", Hex(check.front()), "_NET_WM_NAME"});
    const std::size_t open = name.find('"');
    const std::size_t close = open == std::string::npos ? open : name.find('"', open + 1);
    return close == std::string::npos ? std::string() : name.substr(open + 1, close - open - 1);
}

bool XTools::Managed(unsigned long id) {
    const std::string properties = Run(kXprop, {"-id", Hex(id), "_NET_FRAME_EXTENTS", "WM_STATE"});
    // The cheaper text checks come first; xwininfo runs only when both properties are right.
    return properties.find("_NET_FRAME_EXTENTS(CARDINAL) =") != std::string::npos &&
           properties.find("window state: Normal") != std::string::npos &&
           Run(kXwininfo, {"-id", Hex(id)}).find("Map State: IsViewable") != std::string::npos;
}

std::vector<ClientWindow> XTools::Stacking() {
    std::vector<ClientWindow> stacking;
    for (const unsigned long id :
         WindowIds(Run(kXprop, {"-root", "_NET_CLIENT_LIST_STACKING"}), "_NET_CLIENT_LIST_STACKING")) {
        ClientWindow window;
        // A window that went between the two calls is no longer stacked.
        if (Describe(id, &window))
            stacking.push_back(window);
    }
    return stacking;
}

// The result points into the caller's vector and lives no longer than its elements do, so a
// temporary must not be passed. Of equal titles the lowest window is found.
const ClientWindow* XTools::Find(const std::vector<ClientWindow>& stacking, const std::string& title) {
    for (const ClientWindow& window : stacking)
        if (window.title == title)
            return &window;
    return nullptr;
}

// Higher means nearer the user, so comparing two levels tells which window lies on top.
int XTools::Level(const std::vector<ClientWindow>& stacking, const std::string& title) {
    for (std::size_t i = 0; i < stacking.size(); ++i)
        if (stacking[i].title == title)
            return static_cast<int>(i);
    return -1;
}

wxImage XTools::CaptureRoot(const std::string& file) {
    if (RunChild(kXwd, {"-root", "-silent", "-out", file}, kToolSeconds).exitCode != 0)
        return wxImage();
    return ReadXwd(ReadFile(file));
}

wxImage XTools::ReadXwd(const std::string& bytes) {
    // The header: 25 big-endian 32-bit fields, then the window's name up to its size.
    enum Field {
        // The order is that of the header: a field's value times four is its byte offset, so the
        // width, value 4, starts at byte 16.
        kHeaderSize,
        kVersion,
        kFormat,
        kDepth,
        kWidth,
        kHeight,
        kXOffset,
        kByteOrder,
        kBitmapUnit,
        kBitOrder,
        kPad,
        kBitsPerPixel,
        kBytesPerLine,
        kVisualClass,
        kRedMask,
        kGreenMask,
        kBlueMask,
        kBitsPerRgb,
        kColormapEntries,
        kColours,
        // Five more fields follow the last one named; they are not read but count towards the
        // smallest size, 100 bytes.
        kFieldCount = 25
    };
    constexpr std::uint32_t kXwdVersion = 7;
    constexpr std::uint32_t kZPixmap = 2;
    constexpr std::uint32_t kLsbFirst = 0;
    constexpr std::size_t kColourSize = 12;
    // The limit keeps the 32-bit product of width and bits per pixel from overflowing: 32768 * 32
    // is 1048576.
    constexpr std::uint32_t kLargest = 1U << 15U;
    constexpr std::size_t kFieldBytes = 4;
    if (bytes.size() < kFieldCount * kFieldBytes)
        return wxImage();
    const auto field = [&bytes](Field f) { return BigEndian32(bytes, static_cast<std::size_t>(f) * kFieldBytes); };
    const std::uint32_t bitsPerPixel = field(kBitsPerPixel);
    const std::uint32_t width = field(kWidth);
    const std::uint32_t height = field(kHeight);
    if (field(kVersion) != kXwdVersion || field(kFormat) != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) ||
        width == 0 || height == 0 || width > kLargest || height > kLargest)
        return wxImage();
    // The pixels follow the header, whose size includes the name, and the colour table: 107 bytes
    // and 256 colours put them at 107 + 3072 = 3179.
    const std::size_t data = field(kHeaderSize) + static_cast<std::size_t>(field(kColours)) * kColourSize;
    const std::size_t perLine = field(kBytesPerLine);
    // Keeps each index of the loops below inside `bytes`. A line may be longer than its pixels, so
    // lines are stepped by perLine and not by width.
    if (perLine < width * bitsPerPixel / 8 || bytes.size() < data + perLine * height)
        return wxImage();
    const bool lsbFirst = field(kByteOrder) == kLsbFirst;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    wxImage image(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + y * perLine + x * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) {
                // The most significant byte is taken first in either order: with the lowest byte
                // first, 99 66 33 00 is read from its end and gives 0x00336699.
                const auto byte = static_cast<unsigned char>(bytes[at + (lsbFirst ? pixelBytes - 1 - i : i)]);
                pixel = pixel << 8U | byte;
            }
            image.SetRGB(static_cast<int>(x), static_cast<int>(y), Channel(pixel, field(kRedMask)),
                         Channel(pixel, field(kGreenMask)), Channel(pixel, field(kBlueMask)));
        }
    }
    return image;
}

} // namespace testing_support
