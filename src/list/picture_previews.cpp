#include "list/picture_previews.h"

#include "list/file_list_box.h"
#include "list/list_entry.h"
#include "list/picture_tooltip.h"
#include "platform/thumbnail_provider.h"

#include <QDir>
#include <QListView>

namespace list {

PicturePreviews::PicturePreviews(const Controls &controls,
                                 const platform::ThumbnailFolders &folders)
    : provider_(std::make_unique<platform::ThumbnailProvider>(folders)),
      tooltip_(std::make_unique<PictureTooltip>(*provider_))
{
    // The whole entry under its picture.
    tooltip_->watch(controls.List1, [](const QModelIndex &index) {
        const QString entry = index.data().toString();
        return TooltipSubject{entryPath(entry), entry};
    });
    FileListBox *box = controls.File1;
    tooltip_->watch(box, [box](const QModelIndex &index) {
        const QString name = index.data().toString();
        return TooltipSubject{QDir(box->path()).filePath(name), name};
    });
}

PicturePreviews::~PicturePreviews() = default;

} // namespace list
