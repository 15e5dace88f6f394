#include "shell/version_dialog.h"

#include "core/module1.h"
#include "platform/screen_metrics.h"
#include "shell/app_icon.h"
#include "shell/caption_fit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace shell {

namespace {

constexpr char kAppName[] = "Kaleidon";
// From this launch on the thanks grow.
constexpr int kFaithfulUser = 100;

} // namespace

VersionTexts versionTexts(int16_t launchCount)
{
    const int major = static_cast<int>(std::floor(kVersion));
    const int minor = (kBuildCount - 1000 * major) / 10;
    const QString app = QString::fromLatin1(kAppName);
    VersionTexts t;
    t.caption = QStringLiteral("バージョン情報 - ") + app;
    t.appName = app;
    t.version = QStringLiteral("Version %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    t.builds = QStringLiteral("(%1回目のコンパイル)").arg(kBuildCount);
    t.launches = QStringLiteral("%1回目の起動").arg(launchCount);
    t.thanks = launchCount < kFaithfulUser ? QStringLiteral("ご使用ありがとうございます")
                                           : QStringLiteral("ご愛用ありがとうございます ＼(^o^)／");
    return t;
}

Form2::Form2(const QString &appDir, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setFont(windowFont());
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    auto place = [&m](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(m.toPixelsX(x), m.toPixelsY(y), m.toPixelsX(width), m.toPixelsY(height));
    };
    auto label = [this, &place](const char *name, const QString &text, int x, int y, int width) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        place(l, x, y, width, 255);
        return l;
    };

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setAccessibleName(QStringLiteral("アイコン"));
    place(icon, 240, 240, 1005, 1005);
    icon->setPixmap(appIcon().pixmap(icon->size()));
    icon->setScaledContents(true);

    Label1 = label("Label1", QStringLiteral("AppName"), 1560, 240, 3000);
    QFont big = Label1->font();
    big.setPointSize(14);
    big.setBold(true);
    Label1->setFont(big);
    place(Label1, 1560, 200, 3000, 420);
    Label3 = label("Label3", QStringLiteral("Version 0.00"), 1560, 720, 3000);
    Label4 = label("Label4", QStringLiteral("(000回目のコンパイル)"), 1560, 1020, 3000);
    Label5 = label("Label5", QStringLiteral("製作 :"), 240, 1440, 840);
    Label6 = label("Label6", QStringLiteral("Kaleidon の作者"), 1080, 1440, 3480);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setAccessibleName(QStringLiteral("区切り線"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, 240, 1755, 4350, 30);
    Label2 = label("Label2", QStringLiteral("Label2"), 240, 1920, 2400);
    Label7 = label("Label7", QStringLiteral("ご使用ありがとうございます ＼(^o^)／"), 240, 2280,
                   4350);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("OK"));
    Command1->setDefault(true);
    place(Command1, 3480, 1860, 1110, 375);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(m.toPixelsX(4830), m.toPixelsY(2850));
    Form_Load(appDir);
}

void Form2::Form_Load(const QString &appDir)
{
    const VersionTexts t
            = versionTexts(core::ReadCount(appDir + QStringLiteral("Kaleidon_LoadCount.txt")));
    setWindowTitle(t.caption);
    Label1->setText(t.appName);
    Label3->setText(t.version);
    Label4->setText(t.builds);
    Label2->setText(t.launches);
    Label7->setText(t.thanks);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        l->setAccessibleName(l->text());
    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
}

} // namespace shell
