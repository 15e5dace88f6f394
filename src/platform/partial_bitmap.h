#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A saved bitmap that holds only the part of its picture one view showed (the viewer
// decoded no more) ends in a trailer after its pixels that names the picture and its
// turn, so that whoever shows it in another view makes it again from the picture.
// The rest of such a bitmap is black. Readers of BMP files pass over the trailer.
struct PartialSource
{
    QString picture;
    QString rotation; // "N", "L" or "R"

    bool operator==(const PartialSource &) const = default;
};

// The trailer for a bitmap of this picture, turned so.
QByteArray partialBitmapTrailer(const PartialSource &source);

// The picture a bitmap holds a part of; nullopt for a whole bitmap (no trailer), and for
// a file that is no uncompressed bitmap.
std::optional<PartialSource> readPartialSource(const QString &bitmapPath);

} // namespace platform
