#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

namespace shell {

// The program's version constants.
inline constexpr double kVersion = 1.65;
inline constexpr int kBuildCount = 1650;

// What the version dialog shows for a launch count.
struct VersionTexts
{
    QString caption; // "バージョン情報 - Kaleidon"
    QString appName; // Label1
    QString version; // Label3: "Version 1.65"
    QString builds; // Label4: "(1650回目のコンパイル)"
    QString launches; // Label2: "12回目の起動"
    QString thanks; // Label7
};

// The version is the whole part of kVersion and two digits computed from the
// build count: (1650 - 1000 x 1) / 10 = 65.
VersionTexts versionTexts(int16_t launchCount);

// Form2, the version dialog: the program's name, version and build count, and how
// often it has been started (read from the launch counter in the program's folder).
class Form2 : public QDialog
{
    Q_OBJECT
public:
    explicit Form2(const QString &appDir, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    void Form_Load(const QString &appDir);
};

} // namespace shell
