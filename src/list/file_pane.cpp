#include "list/file_pane.h"

#include "core/main_state.h"
#include "core/module1.h"
#include "list/dir_list_box.h"
#include "list/drive_list_box.h"
#include "list/file_list_box.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace list {

namespace {

constexpr int kMaxPatterns = 10;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FilePane::FilePane(core::MainState &state, const Controls &controls)
    : state_(state), controls_(controls)
{ }

void FilePane::attach(const QString &startFolder)
{
    const Controls &c = controls_;
    connect(c.Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(c.Dir1, &DirListBox::pathChanged, this, [this] { Dir1_Change(); });
    connect(c.Combo2, &QComboBox::activated, this, [this] { Combo2_Change(); });
    connect(c.Combo2, &QComboBox::editTextChanged, this, [this] { Combo2_Change(); });
    // A click on the file already chosen changes no selection but is a click all the same.
    connect(c.File1, &QListWidget::itemSelectionChanged, this, [this] { File1_Click(); });
    connect(c.File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(c.File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    connect(c.Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    c.File1->installEventFilter(this);
    // The keyboard focus sits on the pattern box itself, which hands keys on to its text
    // field without passing them through that field's filters.
    c.Combo2->installEventFilter(this);
    c.Combo2->lineEdit()->installEventFilter(this);

    // The pattern chosen while the settings were read was set before these handlers
    // were connected.
    Combo2_Change();
    c.Drive1->setDriveFor(startFolder);
    c.Dir1->setPath(startFolder);
    Dir1_Change();
}

QString FilePane::GetDirPath() const
{
    return core::WithSlash(controls_.Dir1->path());
}

QString FilePane::GetFileBoxPath() const
{
    const QString name = controls_.File1->fileName();
    return name.isEmpty() ? QString() : GetDirPath() + name;
}

void FilePane::SetFile1SelectedIndex()
{
    const FileListBox *box = controls_.File1;
    state_.FileSelFirst = -1;
    state_.FileSelLast = -1;
    const int count = box->count();
    for (int i = 0; i < count; ++i) {
        if (box->item(i)->isSelected()) {
            state_.FileSelFirst = static_cast<int16_t>(i);
            break;
        }
    }
    if (state_.FileSelFirst < 0)
        return;
    for (int i = count - 1; i >= state_.FileSelFirst; --i) {
        if (box->item(i)->isSelected()) {
            state_.FileSelLast = static_cast<int16_t>(i);
            break;
        }
    }
}

void FilePane::setFileRange(int16_t first, int16_t last)
{
    state_.FileSelFirst = first;
    state_.FileSelLast = last;
}

void FilePane::setFileBoxVisible(bool visible)
{
    state_.FileBoxVisible = visible;
}

void FilePane::Drive1_Change()
{
    // A volume that cannot be read leaves the folder and file boxes where they were.
    controls_.Dir1->setPath(controls_.Drive1->drive());
}

void FilePane::Dir1_Change()
{
    // Listing another folder clears the file box's selection; that is no click in it.
    const QSignalBlocker quiet(controls_.File1);
    controls_.File1->setPath(controls_.Dir1->path());
}

void FilePane::Combo2_Change()
{
    const QSignalBlocker quiet(controls_.File1);
    controls_.File1->setPattern(controls_.Combo2->currentText());
}

void FilePane::Combo2_Enter()
{
    QComboBox *box = controls_.Combo2;
    const QString text = box->currentText();
    box->insertItem(2, text);
    for (int i = box->count() - 1; i >= kMaxPatterns; --i)
        box->removeItem(i);
    box->setEditText(text);
}

void FilePane::File1_Click()
{
    if (state_.Busy)
        return;
    state_.ActivePane = core::ActivePaneCode::FileBox;
    state_.CurrentShown = false;
    state_.LastCommand = core::LastCommandCode::Ended;
}

void FilePane::File1_DblClick()
{
    state_.CurrentShown = false;
    state_.LastCommand = core::LastCommandCode::Ended;
    if (show_)
        show_();
}

void FilePane::File1_KeyDown(int key)
{
    state_.ActivePane = core::ActivePaneCode::FileBox;
    if (isEnter(key) && show_)
        show_();
}

void FilePane::Command6_Click()
{
    state_.FileBoxVisible = !state_.FileBoxVisible;
    applyVisibility();
    if (layout_)
        layout_();
}

void FilePane::applyVisibility()
{
    const Controls &c = controls_;
    const bool visible = state_.FileBoxVisible;
    for (QWidget *w : std::initializer_list<QWidget *>{c.Command1, c.Drive1, c.Dir1, c.Combo2,
                                                       c.Command7, c.File1})
        w->setVisible(visible);
    c.ManyFileAddToList->setVisible(visible);
}

bool FilePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == controls_.File1) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            File1_KeyDown(key);
            return isEnter(key);
        }
    } else if (event->type() == QEvent::KeyPress
               && isEnter(static_cast<QKeyEvent *>(event)->key())) {
        Combo2_Enter();
        return true;
    }
    return false;
}

} // namespace list
