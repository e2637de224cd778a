#include "platform/text/shelf_packer.h"

namespace engine {

bool ShelfPacker::Place(int w, int h, int gap, int maxSide, int& x, int& y) {
    if (w <= 0 || h <= 0) return false;
    int cw = w + gap, ch = h + gap;
    if (cw > maxSide || ch > maxSide) return false;
    for (;;) {
        if (rowX_ + cw <= width_ && rowY_ + ch <= height_) break;           // fits in this row
        if (cw <= width_ && rowY_ + rowHeight_ + ch <= height_) {            // a new row
            rowY_ += rowHeight_;
            rowX_ = 0;
            rowHeight_ = 0;
            break;
        }
        // Growing keeps every place already given out: the old sheet sits in the new one's corner.
        bool wider = width_ <= height_ || cw > width_;
        if (wider && width_ * 2 <= maxSide) width_ *= 2;
        else if (height_ * 2 <= maxSide) height_ *= 2;
        else if (width_ * 2 <= maxSide) width_ *= 2;
        else return false;
    }
    x = rowX_;
    y = rowY_;
    rowX_ += cw;
    if (ch > rowHeight_) rowHeight_ = ch;
    return true;
}

}  // namespace engine
