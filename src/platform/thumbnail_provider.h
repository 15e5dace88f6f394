#pragma once

#include "platform/thumbnail_names.h"

#include <QCache>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <deque>

namespace platform {

// Thumbnails for the window without touching a file on its thread: what is known is
// kept in memory; a picture not known yet is looked up in the shared cache, or made and
// written there, by a worker thread (platform/thumbnail_cache), and ready tells when
// it is known. The newest requests are served first, and only so many wait, so moving
// the mouse over many entries of a slow disk leaves no long queue behind.
class ThumbnailProvider : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailProvider(ThumbnailFolders folders, QObject *parent = nullptr);
    // Drops the waiting requests and waits for the running ones.
    ~ThumbnailProvider() override;
    ThumbnailProvider(const ThumbnailProvider &) = delete;
    ThumbnailProvider &operator=(const ThumbnailProvider &) = delete;

    struct Known
    {
        bool known = false; // false: asked for; ready follows
        QImage image; // null: the picture has no thumbnail
    };

    // What is known of the picture's thumbnail, from memory. When nothing is known yet,
    // or it was learnt a while ago (the file may have changed since), a worker is asked.
    Known thumbnail(const QString &path);

signals:
    // The thumbnail of path is known: a null image when it has none.
    void ready(const QString &path, const QImage &image);
    // A worker's answer, carried to the window's thread.
    void made(const QString &path, const QImage &image, QPrivateSignal);

private:
    struct Entry
    {
        QImage image;
        QElapsedTimer age;
    };

    void ask(const QString &path);
    void startWorkers();
    void take(const QString &path, const QImage &image);

    ThumbnailFolders folders_;
    QCache<QString, Entry> known_;
    // Asked for and not started, the newest last.
    std::deque<QString> waiting_;
    // Waiting or running.
    QSet<QString> asked_;
    int running_ = 0;
    QThreadPool pool_;
};

} // namespace platform
