#pragma once

#include <QString>

namespace platform {

// The file extensions of pictures, in the order the file box's picture pattern lists
// them. The viewer tells a format by a file's first bytes, never by its name; every
// extension here but "p2" names a format it reads (tests/unit/picture_pattern_test).
inline constexpr const char *kPictureExtensions[] = {
        "bmp", "gif", "jpg",  "jpeg", "mag",  "pi",   "pic",  "p2",
        "tif", "png", "webp", "tiff", "heic", "heif", "avif", "jxl",
};

// The file box's picture pattern: every extension above as "*.ext", separated by ";".
QString picturePattern();

} // namespace platform
