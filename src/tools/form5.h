#pragma once

#include "tools/missing_file_search.h"
#include "tools/wizard_busy.h"

#include <QDialog>
#include <QList>
#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace core {
struct MainState;
}
namespace platform {
class Dialogs;
}
namespace list {
class DirListBox;
class DriveListBox;
class ListFile;
class ListSelection;
class WallpaperListModel;
} // namespace list
namespace changer {
class QpLink;
}

namespace tools {

// Form5 "Kaleidon - ﾘｽﾄのﾌｧｲﾙが本当にあるかﾁｪｯｸする": the three-page wizard over the
// entries of the main window's list marked "？". Page 1 chooses what to do with them
// (search folders, remove them, leave them), page 2 searches folders for files of the
// same names, page 3 shows each entry's candidates; "次へ" there relinks every entry
// to its first candidate and starts again with what is still missing.
class Form5 : public QDialog
{
public:
    struct Controls
    {
        platform::Dialogs *dialogs = nullptr; // the folder dialog
        list::WallpaperListModel *listModel = nullptr; // the main window's list
    };

    struct Parts
    {
        core::MainState &state;
        Controls controls;
        list::ListFile &listFile;
        list::ListSelection &selection;
        changer::QpLink &link;
    };

    // startFolder: where the folder box opens.
    Form5(Parts parts, const QString &startFolder, QWidget *parent);
    ~Form5() override;

    // The start procedure: the rows are the marked entries; closes when there are none.
    void Form_Load();
    int WizardPage() const { return page_; }
    // A search runs (the wizard's bar is shown).
    bool searching();

    void Command5_Click();
    void Command2_Click();
    void Command1_Click();
    // Searches the folder open in Dir1: alone (Command4) or with its sub-folders (Command7).
    void Command4_Click() { search(false); }
    void Command7_Click() { search(true); }
    void Combo1_Click();
    void Command3_Click();
    void List3_DblClick();
    void Drive1_Change();
    // Opens a folder in Dir1 through the folder dialog.
    void chooseFolder();

    // The close box and Escape: refused while a search runs, which they stop.
    void reject() override;

private:
    void buildControls();
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void wire();
    void showPage(int page);
    void search(bool subfolders);
    void SearchMissingFiles(const QStringList &names, const QStringList &paths);
    void removeMissingEntries();
    void applyCandidates();

    Parts p_;
    int page_ = 0;
    // Row r stands for entry MissingRows[r] of the main window's list.
    QList<int> MissingRows;
    CandidateStore candidates_;
    // The row of each line of Combo1.
    QList<qsizetype> FoundRows;
    // Set by the user to end the running search.
    bool stopRequested_ = false;

    std::array<QGroupBox *, 3> frame2_{};
    QLabel *label1_ = nullptr;
    QListWidget *list1_ = nullptr;
    QRadioButton *option1_ = nullptr;
    QRadioButton *option2_ = nullptr;
    QRadioButton *option3_ = nullptr;
    QLabel *label2_ = nullptr;
    QListWidget *list2_ = nullptr;
    QGroupBox *frame3_ = nullptr;
    list::DriveListBox *drive1_ = nullptr;
    list::DirListBox *dir1_ = nullptr;
    QPushButton *chooseFolder_ = nullptr;
    QPushButton *command4_ = nullptr;
    QPushButton *command7_ = nullptr;
    QLabel *label5_ = nullptr;
    QFrame *image2_ = nullptr;
    QFrame *shape2_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QLabel *label3_ = nullptr;
    QListWidget *list3_ = nullptr;
    QLabel *label4_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command5_ = nullptr;
    std::unique_ptr<WizardBusy> busy_;
};

} // namespace tools
