// SPDX-License-Identifier: GPL-3.0-or-later
#include "SevenSegment.h"

#include <utility>

namespace audrel::sim {

namespace {

using namespace segment;

// Glyph pairs a character with its segment byte. kGlyphs is searched linearly in both directions:
// character to segments in glyph() and segments to character in cellsText(). So the first entry
// with a given shape wins when reading back.
struct Glyph
{
    char character;
    std::uint8_t segments;
};

// Digits come first so that reading back prefers "5" over "S" and "0" over
// "O" (the shapes are the same).
constexpr Glyph kGlyphs[] = {
    {'0', kA | kB | kC | kD | kE | kF},
    {'1', kB | kC},
    {'2', kA | kB | kD | kE | kG},
    {'3', kA | kB | kC | kD | kG},
    {'4', kB | kC | kF | kG},
    {'5', kA | kC | kD | kF | kG},
    {'6', kA | kC | kD | kE | kF | kG},
    {'7', kA | kB | kC},
    {'8', kA | kB | kC | kD | kE | kF | kG},
    {'9', kA | kB | kC | kD | kF | kG},
    {'A', kA | kB | kC | kE | kF | kG},
    {'b', kC | kD | kE | kF | kG},
    {'C', kA | kD | kE | kF},
    {'c', kD | kE | kG},
    {'d', kB | kC | kD | kE | kG},
    {'E', kA | kD | kE | kF | kG},
    {'F', kA | kE | kF | kG},
    {'G', kA | kC | kD | kE | kF},
    {'H', kB | kC | kE | kF | kG},
    {'h', kC | kE | kF | kG},
    {'I', kE | kF},
    {'J', kB | kC | kD | kE},
    {'L', kD | kE | kF},
    {'n', kC | kE | kG},
    {'o', kC | kD | kE | kG},
    {'P', kA | kB | kE | kF | kG},
    {'q', kA | kB | kC | kF | kG},
    {'r', kE | kG},
    {'S', kA | kC | kD | kF | kG},
    {'t', kD | kE | kF | kG},
    {'U', kB | kC | kD | kE | kF},
    {'u', kC | kD | kE},
    {'y', kB | kC | kD | kF | kG},
    {'-', kG},
    {'_', kD},
    {' ', 0},
};

// Letters that have only one shape answer in either case.
constexpr std::pair<char, char> kSameShape[] = {
    {'a', 'A'},
    {'B', 'b'},
    {'D', 'd'},
    {'e', 'E'},
    {'f', 'F'},
    {'g', 'G'},
    {'i', 'I'},
    {'j', 'J'},
    {'l', 'L'},
    {'N', 'n'},
    {'O', '0'},
    {'p', 'P'},
    {'Q', 'q'},
    {'R', 'r'},
    {'s', 'S'},
    {'T', 't'},
    {'Y', 'y'},
};

} // namespace

std::uint8_t glyph(char c)
{
    // One-shape letters are folded onto the table's spelling first, e.g. 'O' becomes '0' and 's'
    // becomes 'S', so the table needs one entry per shape. At most one substitution is made.
    for (const auto& [from, to] : kSameShape) {
        if (c == from) {
            c = to;
            break;
        }
    }
    for (const auto& g : kGlyphs) {
        if (g.character == c)
            return g.segments;
    }
    // Characters in neither table, such as 'K' or '.', come out blank (no segments).
    return 0;
}

void putText(std::span<std::uint8_t> cells, int first, std::string_view text)
{
    // cell starts one before first, so a leading "." finds no cell and is dropped. Each other
    // character pre-increments onto its own cell.
    int cell = first - 1; // the cell written last
    for (const char c : text) {
        // A point ORs kPoint into the last written cell and keeps its glyph. Several points in a
        // row all land on that same cell.
        if (c == '.') {
            if (cell >= 0 && cell < int(cells.size()))
                cells[std::size_t(cell)] |= kPoint;
            continue;
        }
        ++cell;
        // Out-of-range cells are skipped, not treated as the end, so a negative first still writes
        // the part that fits: putText(cells, -1, "123") puts '2' in cell 0 and '3' in cell 1.
        if (cell >= 0 && cell < int(cells.size()))
            cells[std::size_t(cell)] = glyph(c);
    }
}

void putTextRight(std::span<std::uint8_t> cells, int last, std::string_view text)
{
    int width = 0;
    // Only non-point characters take a cell, so "85.3" has width 3. With last = 11 it starts at
    // cell 9: 8, then 5 with its point, then 3.
    for (const char c : text)
        width += c == '.' ? 0 : 1;
    putText(cells, last - width + 1, text);
}

QString cellsText(std::span<const std::uint8_t> cells)
{
    QString text;
    for (const std::uint8_t cell : cells) {
        // The point is masked off before the lookup, so a cell showing "5." still matches '5'. The
        // point is then appended as ".".
        const auto shape = std::uint8_t(cell & ~kPoint);
        // Patterns not in kGlyphs show "?"; the empty pattern 0 matches ' ', the table's last
        // entry.
        QChar shown = u'?';
        for (const auto& g : kGlyphs) {
            if (g.segments == shape) {
                shown = QLatin1Char(g.character);
                break;
            }
        }
        text += shown;
        if (cell & kPoint)
            text += u'.';
    }
    return text;
}

} // namespace audrel::sim
