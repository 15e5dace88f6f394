#include "platform/thumbnail_provider.h"

#include "platform/thumbnail_cache.h"

#include <utility>

namespace platform {

namespace {

// Workers at a time: a thumbnail is mostly a wait on the disk and a small decode.
constexpr int kWorkers = 2;
// Requests kept waiting; older ones are dropped (the mouse has moved on).
constexpr std::size_t kWaiting = 32;
// Thumbnails kept in memory (at most 64 KiB each).
constexpr int kKept = 256;
// A thumbnail learnt longer ago than this is looked up again when it is shown.
constexpr qint64 kRecheckMs = 10'000;

} // namespace

ThumbnailProvider::ThumbnailProvider(ThumbnailFolders folders, QObject *parent)
    : QObject(parent), folders_(std::move(folders)), known_(kKept)
{
    pool_.setMaxThreadCount(kWorkers);
    connect(this, &ThumbnailProvider::made, this, &ThumbnailProvider::take, Qt::QueuedConnection);
}

ThumbnailProvider::~ThumbnailProvider()
{
    pool_.clear();
    pool_.waitForDone();
}

ThumbnailProvider::Known ThumbnailProvider::thumbnail(const QString &path)
{
    if (path.isEmpty())
        return {true, {}};
    const Entry *entry = known_.object(path);
    if (!entry) {
        ask(path);
        return {};
    }
    if (entry->age.hasExpired(kRecheckMs))
        ask(path);
    return {true, entry->image};
}

void ThumbnailProvider::ask(const QString &path)
{
    if (asked_.contains(path))
        return;
    asked_.insert(path);
    waiting_.push_back(path);
    if (waiting_.size() > kWaiting) {
        asked_.remove(waiting_.front());
        waiting_.pop_front();
    }
    startWorkers();
}

void ThumbnailProvider::startWorkers()
{
    while (running_ < kWorkers && !waiting_.empty()) {
        const QString path = waiting_.back();
        waiting_.pop_back();
        ++running_;
        pool_.start([this, path, folders = folders_] {
            emit made(path, loadOrMakeThumbnail(path, folders).image, QPrivateSignal());
        });
    }
}

void ThumbnailProvider::take(const QString &path, const QImage &image)
{
    --running_;
    asked_.remove(path);
    auto *entry = new Entry{image, {}};
    entry->age.start();
    known_.insert(path, entry);
    emit ready(path, image);
    startWorkers();
}

} // namespace platform
