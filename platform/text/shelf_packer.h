#pragma once
// Places rectangles in a growing sheet, row by row: each row is as tall as its tallest
// rectangle. Glyphs of one size are nearly the same height, so little room goes to waste.
namespace engine {

class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes, with `gap` empty pixels kept to its right and below it (so
    // smooth sampling never reads a neighbour). The sheet doubles (the shorter side first) until
    // the rectangle fits, up to `maxSide`; false when it cannot fit at all.
    bool Place(int w, int h, int gap, int maxSide, int& x, int& y);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    int rowY_ = 0, rowHeight_ = 0, rowX_ = 0;
};

}  // namespace engine
