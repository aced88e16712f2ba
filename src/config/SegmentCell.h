// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the meter's display: a seven-segment digit with its decimal
// point, drawn from the segment byte of the status frame.
//
// Segment bit order (the meter's, the same as the simulator's):
//
//        a            bit 0 = a  top
//      -----          bit 1 = b  top right
//   f |     | b       bit 2 = c  bottom right
//     |  g  |         bit 3 = d  bottom
//      -----          bit 4 = e  bottom left
//   e |     | c       bit 5 = f  top left
//     |  d  |         bit 6 = g  middle
//      -----  .dp     bit 7 = dp decimal point after the digit
#pragma once

#include <QWidget>

#include <cstdint>

namespace audrel::config {

namespace segment {
inline constexpr std::uint8_t kA = 0x01;
inline constexpr std::uint8_t kB = 0x02;
inline constexpr std::uint8_t kC = 0x04;
inline constexpr std::uint8_t kD = 0x08;
inline constexpr std::uint8_t kE = 0x10;
inline constexpr std::uint8_t kF = 0x20;
inline constexpr std::uint8_t kG = 0x40;
inline constexpr std::uint8_t kPoint = 0x80;
} // namespace segment

class SegmentCell : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentCell(QWidget* parent = nullptr);

    void setSegments(std::uint8_t segments);
    [[nodiscard]] std::uint8_t segments() const { return m_segments; }
    // Whether segment image n (bit n) is showing.
    [[nodiscard]] bool segmentVisible(int n) const { return (m_segments >> n) & 1u; }

    [[nodiscard]] QSize sizeHint() const override { return {30, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint8_t m_segments = 0;
};

} // namespace audrel::config
