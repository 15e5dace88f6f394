#pragma once

#include <memory>

class QListView;

namespace platform {
class ThumbnailProvider;
struct ThumbnailFolders;
} // namespace platform

namespace list {

class FileListBox;
class PictureTooltip;

// The pictures of the list's entries and of the file box's files shown small in their
// tooltips, from the desktop's shared thumbnail cache.
class PicturePreviews
{
public:
    struct Controls
    {
        QListView *List1 = nullptr; // the wallpaper list: its entries' pictures
        FileListBox *File1 = nullptr; // the file box: its files
    };

    PicturePreviews(const Controls &controls, const platform::ThumbnailFolders &folders);
    ~PicturePreviews();
    PicturePreviews(const PicturePreviews &) = delete;
    PicturePreviews &operator=(const PicturePreviews &) = delete;

    platform::ThumbnailProvider &provider() { return *provider_; }

private:
    std::unique_ptr<platform::ThumbnailProvider> provider_;
    std::unique_ptr<PictureTooltip> tooltip_;
};

} // namespace list
