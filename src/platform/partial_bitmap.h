#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace platform {

// A saved bitmap made for one view only ends in a trailer after its pixels that names
// the picture, its turn and its size, so that whoever shows it in another view makes it
// again from the picture. Such a bitmap holds either the part of its picture that view
// showed (the viewer decoded no more; the rest is black, the bitmap has the picture's
// size) or the picture scaled for a fit or fill (the bitmap is smaller than the picture).
// Readers of BMP files pass over the trailer.
struct PartialSource
{
    QString picture;
    QString rotation; // "N", "L" or "R"
    // As shown at its own size, after the turn; empty in a trailer written before the
    // size was (such a bitmap is always of its picture's size).
    QSize size;

    bool operator==(const PartialSource &) const = default;
};

// The trailer for a bitmap of this picture, turned so.
QByteArray partialBitmapTrailer(const PartialSource &source);

// The picture a bitmap holds a part of; nullopt for a whole bitmap (no trailer), and for
// a file that is no uncompressed bitmap.
std::optional<PartialSource> readPartialSource(const QString &bitmapPath);

} // namespace platform
