// The shape of a photo: its size as the camera made it, its mode byte and the user's
// orientation, and the one rule for when a turn puts a picture on its side.
#ifndef ZELCOLOR_PHOTO_SHAPE_H
#define ZELCOLOR_PHOTO_SHAPE_H

namespace develop {

// Whether `quarterTurns` clockwise quarter turns put a picture on its side (width and height
// traded): an odd count, taken modulo 4, so 1 and 3, and -1 as 3.
constexpr bool sideways(int quarterTurns) {
    return (quarterTurns & 3) % 2 == 1;
}

// A picture's width and height.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size of a width x height picture after quarterTurns clockwise quarter turns.
constexpr PictureSize orientedSize(int width, int height, int quarterTurns) {
    return sideways(quarterTurns) ? PictureSize{height, width} : PictureSize{width, height};
}

// The user's orientation of a photo. Every photo is mirrored left to right unless flipH is set;
// quarterTurns counts clockwise turns, taken modulo 4.
struct Orientation {
    bool flipH = false;
    bool flipV = false;
    int quarterTurns = 0;

    constexpr bool sideways() const { return develop::sideways(quarterTurns); }
};

// What a development needs to know of its photo besides the blocks: the record's shape fields.
struct PhotoShape {
    int width = 0; // the camera's width and height, both even
    int height = 0;
    int lightMode = 0; // the mode byte: coding, white-balance pair and brightness target
    Orientation orientation;

    // The developed picture's size: width x height, or height x width on its side.
    constexpr PictureSize orientedSize() const {
        return develop::orientedSize(width, height, orientation.quarterTurns);
    }
};

} // namespace develop

#endif
